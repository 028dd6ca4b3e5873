#include "saves/files/saves_at_start.h"

#include "engine/base/files/json.h"
#include "engine/base/log.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_limits.h"

#include <algorithm>

namespace qeld {

using engine::FileSystem;

namespace {

std::optional<SaveGame> RecordOf(const SaveFolders& folders, std::string_view slot) try {
    const engine::Path record = folders.Record(slot);
    if (!FileSystem::FileExists(record) || FileSystem::FileSize(record) > SaveLimits::MAX_SLOT_BYTES)
        return std::nullopt;
    return SaveGame::Parse(FileSystem::ReadText(record));
} catch (const std::runtime_error&) {
    return std::nullopt;
}

using DirectoryBundle::Entry;
using EKind = CodeFileRepair::EKind;

const Entry* FileIn(std::span<const Entry> bundle, std::string_view slot, std::string_view file) {
    const auto found = std::ranges::find_if(bundle, [&](const Entry& entry) {
        return entry.Slot == slot && entry.File == file && ReadsAsText(entry.Data);
    });
    return found == bundle.end() ? nullptr : &*found;
}

// The files that the recovery of a record could not read, which it kept aside.
std::vector<std::string> LeftUnread(const Recovery& recovery) {
    std::vector<std::string> files{std::string(SAVE_FILE)};
    if (recovery.KeptAside && FileSystem::FolderExists(*recovery.KeptAside)) {
        for (const engine::Path& file : FileSystem::ListFiles(*recovery.KeptAside))
            files.push_back(file.filename());
    }
    return files;
}

// The bundle's copy of the slot: by its name, else by its identity, as a slot put back after an account
// change takes a free name while the cloud still knows the farm by the name it went by.
std::string NameInTheBundle(const SaveFolders& folders, std::span<const Entry> bundle,
                            const std::string& slot) {
    if (std::ranges::any_of(bundle, [&](const Entry& entry) { return entry.Slot == slot; }))
        return slot;
    return DirectoryBundle::SlotWithId(bundle, DirectoryBundle::ReadSlotId(folders.Saves(), slot))
        .value_or(slot);
}

void TakeBack(const SaveFolders& folders, std::span<const Entry> bundle, SlotMendedAtStart& slot) {
    const std::string theirName = NameInTheBundle(folders, bundle, slot.name);
    const Entry* record = FileIn(bundle, theirName, SAVE_FILE);
    const std::optional<SaveGame> theirs = record ? SaveGame::Parse(record->Data) : std::nullopt;
    const std::optional<SaveGame> ours = RecordOf(folders, slot.name);
    if (!theirs || (ours && ours->lastPlayed > theirs->lastPlayed))
        return;
    const engine::Path folder = folders.Slot(slot.name);
    const auto write = [&](const Entry& entry) {
        FileSystem::CreateFolders(folder);
        FileSystem::WriteAtomically(folder / entry.File, entry.Data);
        engine::LogWarning("{} comes back as this device last handed it to the cloud or took it from there.",
                           (folder / entry.File).string());
    };
    if (slot.recovery.Outcome == ERecoveryOutcome::Restored ||
        slot.recovery.Outcome == ERecoveryOutcome::StartedAnew) {
        for (const std::string& file : LeftUnread(slot.recovery)) {
            if (const Entry* copy = FileIn(bundle, theirName, file))
                write(*copy);
        }
        slot.recovery.Outcome = ERecoveryOutcome::Restored;
        slot.recovery.BackupPlayedUtc = engine::UtcTime::ParseIso8601(theirs->lastPlayed);
    }
    // Code comes back only from the bundle's copy of the farm that lies here: a farm that this device never
    // took, as a download still owed to it or one that an apply cut short undid, is another farm, and its
    // code in this one would leave the player's code in no farm at all.
    const engine::Path onDisk = folders.Record(slot.name);
    if (!record || !FileSystem::FileExists(onDisk) || FileSystem::ReadBytes(onDisk) != record->Data)
        return;
    for (CodeFileRepair& repair : slot.repairs) {
        if (const Entry* copy = FileIn(bundle, theirName, repair.fileName)) {
            write(*copy);
            repair.kind = repair.kind == EKind::Lost || repair.kind == EKind::Returned ? EKind::Returned
                                                                                       : EKind::Restored;
        }
    }
}

} // namespace

void TakeBackFromTheLastBundle(const SaveFolders& folders, std::span<const std::uint8_t> packed,
                               SavesAtStart& start) {
    if (start.mended.empty() || packed.empty())
        return;
    std::vector<Entry> bundle;
    try {
        std::string hash;
        bundle = DirectoryBundle::Read(packed, hash);
    } catch (const std::exception& error) {
        engine::LogWarning("The saves that this device last shared with the cloud do not read: {}",
                           error.what());
        return;
    }
    for (SlotMendedAtStart& slot : start.mended)
        TakeBack(folders, bundle, slot);
}

SlotMendedAtStart MendSlot(const SaveFolders& folders, const std::string& slot, EUnreadableRecords records) {
    SlotMendedAtStart mended{slot};
    try {
        RemoveLeftoverStaging(folders, slot);
        if (records == EUnreadableRecords::Recover)
            mended.recovery = RecoverUnreadableSave(folders, slot);
        else if (IsSaveDataUnreadable(folders, slot))
            return mended;
        mended.repairs = RepairCodeFiles(folders, slot, RecordOf(folders, slot));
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

SavesAtStart OpenSavesAtStart(const SaveFolders& folders, EUnreadableRecords records) {
    const engine::Path root = folders.Saves();
    SavesAtStart start;
    // Before anything reads a slot: a power cut may have stopped a download half-way through the slots.
    engine::CallLogged([&] {
        start.unpackFinished = DirectoryBundle::FinishInterruptedUnpack(root);
        if (start.unpackFinished)
            engine::LogWarning("A download of the saves was cut short, and is now completed or undone.");
    });
    for (const std::string& slot : SlotsInAnInterruptedRecovery(folders))
        engine::CallLogged([&] { FinishInterruptedRecovery(folders, slot); });
    std::vector<std::string> slots;
    engine::CallLogged([&] { slots = DirectoryBundle::SlotNamesOnDisk(root); });
    start.mended = MendSlots(folders, slots, records).mended;
    return start;
}

SavesAtStart MendSlots(const SaveFolders& folders, std::span<const std::string> slots,
                       EUnreadableRecords records) {
    SavesAtStart mends;
    for (const std::string& slot : slots) {
        SlotMendedAtStart mended = MendSlot(folders, slot, records);
        if (mended.recovery.Outcome != ERecoveryOutcome::NotNeeded || !mended.repairs.empty())
            mends.mended.push_back(std::move(mended));
    }
    return mends;
}

std::vector<std::string> SlotsThatDoNotRead(std::span<const Entry> pack) {
    std::vector<std::string> slots;
    const auto doesNotRead = [](const Entry& entry) {
        if (entry.File != SAVE_FILE)
            return entry.File.ends_with(CODE_EXTENSION) && !ReadsAsText(entry.Data);
        try {
            SaveGame::Parse(entry.Data);
            return false;
        } catch (const engine::JsonError&) {
            return true;
        }
    };
    for (const Entry& entry : pack) {
        if (doesNotRead(entry) && std::ranges::find(slots, entry.Slot) == slots.end())
            slots.push_back(entry.Slot);
    }
    return slots;
}

} // namespace qeld
