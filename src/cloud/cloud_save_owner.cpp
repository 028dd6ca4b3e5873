/*
 * Moves this device's save slots out of the way when their owner changes, and brings them back
 * from their backups. SetAsideSaves::Note has to run before the sync, because PutBack recognizes a
 * slot that was set aside only by a backup number higher than the one noted. The backup folder is
 * the only link between the two steps: clearing writes to it, and putting back copies from it.
 */
#include "cloud/cloud_save_owner.h"

#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

// The folder test alone misses names that differ as text yet count as the same file name, so each
// slot on disk is compared as well.
bool SlotNameIsFree(const Path& root, std::string_view name) {
    if (FileSystem::FolderExists(root / name))
        return false;
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(root))
        if (engine::IsSameFileName(slot, name))
            return false;
    return true;
}

// Counts up from 0 and takes the first gap: with Save0 and Save2 in use the answer is Save1. A
// record file without a slot folder also makes a name taken.
std::string FirstFreeDefaultName(const SaveFolders& folders) {
    const Path root = folders.Saves();
    for (int number = 0;; ++number) {
        const std::string name = "Save" + std::to_string(number);
        if (!FileSystem::FileExists(folders.Record(name)) && SlotNameIsFree(root, name))
            return name;
    }
}

std::optional<std::string> PutBackOne(const SaveFolders& folders, const std::string& slot,
                                      const Path& backup) {
    const Path root = folders.Saves();
    const std::string name = SlotNameIsFree(root, slot) ? slot : FirstFreeDefaultName(folders);
    try {
        // The copy is built under a name such as ".Save1.kept" and moved into place when complete,
        // so a copy that breaks off never stands under the slot's name. A leftover from an earlier
        // try is removed first.
        const Path staging = root / ("." + name + ".kept");
        FileSystem::Remove(staging);
        CopyFolderDurably(backup, staging);
        FileSystem::Move(staging, root / name);
        engine::LogInfo("Cloud save: the save {} set aside is back as {}, from {}.", slot, name,
                        backup.string());
        return name;
    } catch (const std::exception& error) {
        engine::LogWarning(
            "Cloud save: the save {} set aside could not be put back from {}, it stays there: {}", slot,
            backup.string(), error.what());
        return std::nullopt;
    }
}

} // namespace

bool CloudSaveOwner::ClearForFreshStart(const SaveFolders& folders, std::string_view activeSlot) {
    const Path root = folders.Saves();
    const std::vector<std::string> slots = DirectoryBundle::SlotNamesOnDisk(root);
    if (slots.empty() && activeSlot == FIRST_SAVE)
        return false;
    // Every backup is made before the unpacking of an empty bundle clears the folder; an exception
    // here leaves the slots in place.
    for (const std::string& slot : slots)
        SetAsideSnapshot(folders, slot);
    DirectoryBundle::Unpack({}, root);
    engine::LogInfo(
        "Cloud save: fresh start, {} slot(s) of the previous player taken out of Saves/ and backed up.",
        slots.size());
    return true;
}

int SetAsideSaves::NewestBackup(const SaveFolders& folders, std::string_view slot, Path* folder) {
    const std::vector<Path> backups = BackupsNewestFirst(folders, slot);
    if (backups.empty())
        return -1;
    if (folder)
        *folder = backups.front();
    return *SnapshotNumber(backups.front().filename().native(), slot);
}

SetAsideSaves SetAsideSaves::Note(const SaveFolders& folders) {
    SetAsideSaves noted;
    try {
        for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(folders.Saves()))
            noted.newestBefore[slot] = NewestBackup(folders, slot);
    } catch (const std::exception& error) {
        engine::LogWarning(
            "Cloud save: the saves on this device could not be read before the sync, so none it "
            "sets aside can be put back: {}",
            error.what());
    }
    return noted;
}

PutBackResult SetAsideSaves::PutBack(const SaveFolders& folders, const std::string& activeBefore) const {
    PutBackResult result;
    std::optional<std::string> firstName;
    try {
        // A slot noted at 3 comes back when its newest backup is now 4 and is skipped at 3. One
        // noted at -1 had no backup, so any backup counts as new.
        for (const auto& [slot, numberBefore] : newestBefore) {
            Path backup;
            if (NewestBackup(folders, slot, &backup) <= numberBefore)
                continue;
            const std::optional<std::string> name = PutBackOne(folders, slot, backup);
            // PutBackOne catches its own errors, so one failed slot does not stop the others.
            if (!name) {
                ++result.failed;
                continue;
            }
            ++result.broughtBack;
            if (!firstName)
                firstName = name;
            if (slot == activeBefore)
                result.activate = name;
        }
    } catch (const std::exception& error) {
        engine::LogWarning(
            "Cloud save: the saves set aside could not be put back, they stay in the backup folder: {}",
            error.what());
        ++result.failed;
    }
    if (!result.activate)
        result.activate = firstName;
    return result;
}

} // namespace qeld
