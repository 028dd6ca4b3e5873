/*
 * Reads the saves on this device, or those inside a bundle, into one SavesReading for display.
 * Both readers turn each slot's save file into counts through FactsIn and finish in ReadingOf,
 * which adds the best unlock count; a std::exception on the way becomes an unreadable reading. The
 * async forms gather the folder, the active slot and the catalogue first, then run the same
 * readers on a worker. Inspect runs the bundle reader on the calling thread and keeps only part of
 * its result.
 */
#include "cloud/saves_reading.h"

#include "engine/base/log.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/slots/unlock_catalog.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::FileSystem;
namespace Bundle = DirectoryBundle;

UnlockCatalog::Counts FactsIn(const std::optional<std::string>& saveJson, const UnlockCatalog& catalog) {
    // A slot without a save file is read as empty text, so it still gets counts and a place in the
    // list. The view points into the caller's string and is used up within this call.
    return SaveFacts::Read(saveJson ? *saveJson : std::string_view(), catalog).counts;
}

SavesReading ReadingOf(std::vector<SaveSummary> saves, std::optional<engine::UtcTime> savedUtc) {
    int best = 0;
    for (const SaveSummary& save : saves)
        best = std::max(best, save.Unlocks);
    // No saves at all still make a readable result, with a best count of 0; only Unreadable()
    // clears the flag.
    return {true, std::move(saves), best, savedUtc};
}

// Which save of a bundle the game would run on after applying it: the active one by name, else the slot
// that carries the active slot's identity, else the first.
std::string ActiveSaveIn(std::span<const Bundle::Entry> entries, const std::vector<std::string>& names,
                         const engine::Path* root, const std::string& activeSave) {
    // front() below needs at least one name.
    if (names.empty())
        return {};
    if (std::ranges::find(names, activeSave) != names.end())
        return activeSave;
    // Without a root there is no local identity to compare, so this step is skipped. For example,
    // with "A" active and a bundle of "B" and "C", the answer is "C" if it carries the identity of
    // "A", else "B".
    if (root)
        if (std::optional<std::string> same =
                Bundle::SlotWithId(entries, Bundle::ReadSlotId(*root, activeSave)))
            return *same;
    return names.front();
}

} // namespace

SavesReading ReadThisDevice(const engine::Path& root, const std::string& activeSave,
                            const UnlockCatalog& catalog) {
    try {
        std::vector<SaveSummary> saves;
        // Stays empty until the first counted file, so a device with no such file reports no time
        // rather than a default one.
        std::optional<engine::UtcTime> newest;
        for (const std::string& slot : Bundle::SlotNamesOnDisk(root)) {
            const engine::Path folder = root / slot;
            std::optional<std::string> record;
            if (FileSystem::FileExists(folder / Bundle::SAVE_FILE))
                record = FileSystem::ReadBytes(folder / Bundle::SAVE_FILE);
            const UnlockCatalog::Counts counts = FactsIn(record, catalog);
            saves.push_back({slot, counts.unlocks, counts.hats, slot == activeSave});
            // A new identity is no new save: it must not make this device look newer.
            for (const engine::Path& file : FileSystem::ListFiles(folder)) {
                const std::string name = file.filename().string();
                if (Bundle::IsBundledFile(name) && name != Bundle::SLOT_ID_FILE)
                    newest = std::max(newest.value_or(engine::UtcTime{}), FileSystem::LastWriteTime(file));
            }
        }
        return ReadingOf(std::move(saves), newest);
    } catch (const std::exception& failure) {
        engine::LogWarning("Cloud save: the saves on this device cannot be read: {}", failure.what());
        return SavesReading::Unreadable();
    }
}

SavesReading ReadVersion(std::span<const std::uint8_t> bundle, const engine::Path* root,
                         const std::string& activeSave, const UnlockCatalog& catalog) {
    try {
        std::string hash;
        const std::vector<Bundle::Entry> entries = Bundle::Read(bundle, hash);
        // What the apply would refuse reads as no save, and no name of it reaches a card.
        Bundle::Check(entries);
        std::vector<std::string> names;
        for (const Bundle::Entry& entry : entries)
            names.push_back(entry.Slot);
        // Each entry is one file, so a slot comes up once per file. std::unique drops only
        // neighbouring duplicates, hence the sort first: B, A, B becomes A, B, B and then A, B.
        // The sort also makes the fallback to the first name independent of the order of entries.
        std::ranges::sort(names);
        names.erase(std::unique(names.begin(), names.end()), names.end());

        const std::string active = ActiveSaveIn(entries, names, root, activeSave);
        std::vector<SaveSummary> saves;
        for (const std::string& name : names) {
            // Slot and file name must both match, since every slot may hold a file of this name; a
            // slot without one counts as empty text.
            const auto record = std::ranges::find_if(entries, [&](const Bundle::Entry& entry) {
                return entry.Slot == name && entry.File == Bundle::SAVE_FILE;
            });
            const UnlockCatalog::Counts counts =
                FactsIn(record == entries.end() ? std::nullopt : std::optional(record->Data), catalog);
            saves.push_back({name, counts.unlocks, counts.hats, name == active});
        }
        return ReadingOf(std::move(saves), std::nullopt);
    } catch (const std::exception& failure) {
        engine::LogWarning("Cloud save: a version cannot be read: {}", failure.what());
        return SavesReading::Unreadable();
    }
}

BundleInspection Inspect(std::span<const std::uint8_t> payload) {
    // Which save counts as active does not matter here, since the inspection does not take over
    // that flag.
    const SavesReading reading = ReadVersion(payload, nullptr, {}, UnlockCatalog::OfGame());
    if (!reading.Readable)
        engine::LogWarning("Cloud save: cannot inspect a conflicting version.");
    // An unreadable reading leaves no names and a best count of 0, just as an empty bundle would;
    // `readable` tells the two apart.
    BundleInspection inspection{{}, reading.BestUnlocks, reading.Readable};
    for (const SaveSummary& save : reading.Saves)
        inspection.names.push_back(save.Name);
    return inspection;
}

engine::Task<SavesReading> ReadThisDeviceAsync() {
    const UnlockCatalog& catalog = UnlockCatalog::OfGame();
    // Folder and active slot are evaluated into the closure before the worker starts. The
    // catalogue goes by reference, so it must outlive the work.
    co_return co_await engine::RunOnWorker([root = SavesRoot(), active = ActiveSave(), &catalog] {
        return ReadThisDevice(root, active, catalog);
    });
}

engine::Task<SavesReading> ReadVersionAsync(std::vector<std::uint8_t> bundle) {
    const UnlockCatalog& catalog = UnlockCatalog::OfGame();
    // The bytes move into the closure, which owns them while the worker reads. `&root` points at
    // the closure's own copy, so it stays valid for the whole call.
    co_return co_await engine::RunOnWorker(
        [bundle = std::move(bundle), root = SavesRoot(), active = ActiveSave(), &catalog] {
            return ReadVersion(bundle, &root, active, catalog);
        });
}

} // namespace qeld
