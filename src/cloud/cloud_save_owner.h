#pragma once

#include "engine/base/files/file_system.h"
#include "saves/files/save_folders.h"

#include <map>
#include <optional>
#include <string>

namespace qeld {

// What happens to this device's slots when the saves change owner.
namespace CloudSaveOwner {

// Backs up every slot and removes them all; the caller makes the first slot the active one. False when there
// was nothing to clear. A failed backup passes on, and then nothing is removed. The game's writer must have
// written what it was handed.
bool ClearForFreshStart(const SaveFolders& folders, std::string_view activeSlot);

} // namespace CloudSaveOwner

struct PutBackResult {
    int broughtBack = 0;
    int failed = 0;
    // The slot to play afterwards: the one that was active, under its new name, or else the first back.
    std::optional<std::string> activate;
};

// The slots on the device before a sync, with the newest backup of each, so that the slots that a sign-in
// set aside can be brought back beside the player's own.
class SetAsideSaves {
public:
    static SetAsideSaves Note(const SaveFolders& folders);
    // The newest "<slot>_backup<N>" in the backup folder; -1 when there is none.
    static int NewestBackup(const SaveFolders& folders, std::string_view slot,
                            engine::Path* folder = nullptr);

    // Each slot backed up since it was noted comes back, under its own name when that is free, else under
    // the first free "SaveN".
    PutBackResult PutBack(const SaveFolders& folders, const std::string& activeBefore) const;

private:
    std::map<std::string, int, std::less<>> newestBefore;
};

} // namespace qeld
