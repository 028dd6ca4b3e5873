#pragma once

#include "saves/files/backups.h"
#include "saves/files/code_file_repair.h"
#include "saves/files/directory_bundle.h"

#include <span>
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
SavesAtStart OpenSavesAtStart(const SaveFolders& folders, EUnreadableRecords records);
// Where the bundle that this device last handed to the cloud or took from it holds a mended file whole, and
// its farm is no older than what the mend put back, its copy comes back instead, so that the cloud and the
// device hold the same farm again. A code file comes back only where the bundle holds the slot's record as it
// lies on the disk: another farm's code, as that of a download that the farms never took, stays out. Mends
// that it completes are told as files put back. A bundle that does not read is logged and takes nothing back.
// Throws engine::IoError.
void TakeBackFromTheLastBundle(const SaveFolders& folders, std::span<const std::uint8_t> packed,
                               SavesAtStart& start);

// The slots of a pack that hold a code file that is no text, or a record that does not read: damage that the
// disk took, which is mended before it travels.
std::vector<std::string> SlotsThatDoNotRead(std::span<const DirectoryBundle::Entry> pack);
// Mends those slots as the start does.
SavesAtStart MendSlots(const SaveFolders& folders, std::span<const std::string> slots,
                       EUnreadableRecords records);

// The same for one slot, as one that a download brought after the start.
SlotMendedAtStart MendSlot(const SaveFolders& folders, const std::string& slot, EUnreadableRecords records);

} // namespace qeld
