#include "cloud/cloud_save_owner.h"

#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

bool SlotNameIsFree(const Path& root, std::string_view name) {
    if (FileSystem::FolderExists(root / name))
        return false;
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(root))
        if (engine::IsSameFileName(slot, name))
            return false;
    return true;
}

std::string FirstFreeDefaultName(const Path& root) {
    for (int number = 0;; ++number) {
        const std::string name = "Save" + std::to_string(number);
        if (!FileSystem::FileExists(GetPathOfSaveFile(name)) && SlotNameIsFree(root, name))
            return name;
    }
}

std::optional<std::string> PutBackOne(const Path& root, const std::string& slot, const Path& backup) {
    const std::string name = SlotNameIsFree(root, slot) ? slot : FirstFreeDefaultName(root);
    try {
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

bool CloudSaveOwner::ClearForFreshStart() {
    WaitForSaves();
    const Path root = SavesRoot();
    const std::vector<std::string> slots = DirectoryBundle::SlotNamesOnDisk(root);
    const bool firstActive = OptionHolder::GetString(ACTIVE_SAVE_OPTION, FIRST_SAVE) == FIRST_SAVE;
    if (slots.empty() && firstActive)
        return false;
    for (const std::string& slot : slots)
        SetAsideSnapshot(slot);
    DirectoryBundle::Unpack({}, root);
    engine::LogInfo(
        "Cloud save: fresh start, {} slot(s) of the previous player taken out of Saves/ and backed up.",
        slots.size());
    return true;
}

int SetAsideSaves::NewestBackup(std::string_view slot, Path* folder) {
    const std::vector<Path> backups = BackupsNewestFirst(slot);
    if (backups.empty())
        return -1;
    if (folder)
        *folder = backups.front();
    return *SnapshotNumber(backups.front().filename().native(), slot);
}

SetAsideSaves SetAsideSaves::Note(const Path& savesRoot) {
    SetAsideSaves noted;
    try {
        for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(savesRoot))
            noted.newestBefore[slot] = NewestBackup(slot);
    } catch (const std::exception& error) {
        engine::LogWarning(
            "Cloud save: the saves on this device could not be read before the sync, so none it "
            "sets aside can be put back: {}",
            error.what());
    }
    return noted;
}

PutBackResult SetAsideSaves::PutBack(const Path& savesRoot, const std::string& activeBefore) const {
    PutBackResult result;
    std::optional<std::string> firstName;
    try {
        for (const auto& [slot, numberBefore] : newestBefore) {
            Path backup;
            if (NewestBackup(slot, &backup) <= numberBefore)
                continue;
            const std::optional<std::string> name = PutBackOne(savesRoot, slot, backup);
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
