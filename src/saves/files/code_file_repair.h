#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

struct LeftClosed;
struct SaveFolders;
struct SaveGame;

// Code files that did not come through, mended before a slot is read.
//
// A file that is no UTF-8 text is first copied byte for byte into a new "_unreadable" folder of the slot's
// backups, so that what could not be read is never written over; it then comes back from the newest backup
// whose copy reads, or else as what could be read of it. A file that the record lists as a code window, but
// that the folder lacks, comes back from the newest backup that holds it. Each mend is named for the player.
struct CodeFileRepair {
    enum class EKind {
        // Damaged, and put back from a backup.
        Restored,
        // Damaged, and no backup holds a copy that reads: what could be read takes its place.
        KeptAside,
        // Missing, and put back from a backup.
        Returned,
        // Missing, and no backup holds it. Nothing is told: the window may have been closed by hand.
        Lost,
        // Past what a slot may hold: it stays on the disk as it is, and no window shows it.
        TooLarge,
        // The first of the files past the count that a slot may hold, which all stay closed so.
        PastCount,
    };

    std::string fileName;
    EKind kind = EKind::Restored;
};

// Whether the bytes are UTF-8 text, as every code file is.
bool ReadsAsText(std::string_view bytes);

// Throws engine::IoError when a file cannot be read or kept aside; then nothing has been written over.
std::vector<CodeFileRepair> RepairCodeFiles(const SaveFolders& folders, std::string_view slot,
                                            const std::optional<SaveGame>& record);

// Those of the slot's files that its limits keep from opening.
void AddLeftClosed(std::vector<CodeFileRepair>& repairs, const LeftClosed& closed);

// One message for all of them, or none when there is nothing to tell.
std::optional<std::u16string> DescribeRepairs(const std::vector<CodeFileRepair>& repairs);

} // namespace qeld
