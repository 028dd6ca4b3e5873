#pragma once

#include "saves/files/backups.h"
#include "saves/files/code_file_repair.h"

#include <string>
#include <string_view>
#include <vector>

// What the start does to the saves before anything reads them, for play or for the cloud: a download or a
// recovery that the app died in is completed, what a cut-off save left behind is removed, and every slot is
// mended as opening it would mend it, so that what the cloud packs next is the player's farm and never the
// damage that the disk took while the game was closed.
namespace qeld {

// A PC leaves a record that does not read to the player, who can get at the backups there.
enum class EUnreadableRecords { Recover, Leave };

struct SlotMendedAtStart {
    std::string name;
    Recovery recovery;
    std::vector<CodeFileRepair> repairs;
};

struct SavesAtStart {
    bool unpackFinished = false;
    // Only the slots that needed mending, in the order of their names.
    std::vector<SlotMendedAtStart> mended;

    const SlotMendedAtStart* Find(std::string_view slot) const;
};

// Never throws: a slot that cannot be mended is logged and left for opening it to refuse.
SavesAtStart OpenSavesAtStart(const engine::Path& dataFolder, EUnreadableRecords records);
// The same for one slot of the process's data folder, as one that a download brought after the start.
SlotMendedAtStart MendSlot(const std::string& slot, EUnreadableRecords records);

} // namespace qeld
