#include "saves/files/saves_at_start.h"

#include "engine/base/log.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_limits.h"

#include <algorithm>

namespace qeld {

using engine::FileSystem;

namespace {

std::optional<SaveGame> RecordOf(std::string_view slot) try {
    const engine::Path record = GetPathOfSaveFile(slot);
    if (!FileSystem::FileExists(record) || FileSystem::FileSize(record) > SaveLimits::MAX_SLOT_BYTES)
        return std::nullopt;
    return SaveGame::Parse(FileSystem::ReadText(record));
} catch (const std::runtime_error&) {
    return std::nullopt;
}

} // namespace

SlotMendedAtStart MendSlot(const std::string& slot, EUnreadableRecords records) {
    SlotMendedAtStart mended{slot};
    try {
        RemoveLeftoverStaging(slot);
        if (records == EUnreadableRecords::Recover)
            mended.recovery = RecoverUnreadableSave(slot);
        else if (IsSaveDataUnreadable(slot))
            return mended;
        mended.repairs = RepairCodeFiles(slot, RecordOf(slot));
    } catch (const std::exception& failure) {
        // Opening the slot meets the same failure, and tells the player.
        engine::LogWarning("The save {} could not be checked: {}", slot, failure.what());
    }
    return mended;
}

const SlotMendedAtStart* SavesAtStart::Find(std::string_view slot) const {
    const auto found = std::ranges::find(mended, slot, &SlotMendedAtStart::name);
    return found == mended.end() ? nullptr : &*found;
}

SavesAtStart OpenSavesAtStart(const engine::Path& dataFolder, EUnreadableRecords records) {
    const DataFolderInUse use(dataFolder);
    const engine::Path root = SavesRoot();
    SavesAtStart start;
    // Before anything reads a slot: a power cut may have stopped a download half-way through the slots.
    engine::CallLogged([&] {
        start.unpackFinished = DirectoryBundle::FinishInterruptedUnpack(root);
        if (start.unpackFinished)
            engine::LogWarning("A download of the saves was cut short, and is now completed or undone.");
    });
    for (const std::string& slot : SlotsInAnInterruptedRecovery())
        engine::CallLogged([&] { FinishInterruptedRecovery(slot); });
    std::vector<std::string> slots;
    engine::CallLogged([&] { slots = DirectoryBundle::SlotNamesOnDisk(root); });
    for (const std::string& slot : slots) {
        SlotMendedAtStart mended = MendSlot(slot, records);
        if (mended.recovery.Outcome != ERecoveryOutcome::NotNeeded || !mended.repairs.empty())
            start.mended.push_back(std::move(mended));
    }
    return start;
}

} // namespace qeld
