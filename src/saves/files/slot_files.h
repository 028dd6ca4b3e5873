#pragma once

#include "engine/base/files/file_system.h"
#include "saves/files/save_limits.h"

#include <vector>

// Which of a slot's files a farm takes in. Opening the slot and packing it for the cloud follow this one
// rule, so a file that stays closed on this device never travels, and no version leaves it that another
// device would refuse.
//
// The slot's identity counts first, then its record, then its code files by name; each is taken while the
// slot keeps within its limits. A link, or a code file whose name the game does not take, is left out
// without counting.
namespace qeld {

struct SlotFiles {
    struct Out {
        engine::Path path;
        SaveLimits::EPast past;
    };

    std::vector<engine::Path> within;
    // These stay on the disk as they are.
    std::vector<Out> leftOut;
};

// A slot holds a farm once it holds a record or a code file. A folder with nothing else, or with only its
// identity, is one that the game made before anything was played in it: it is no save of the player's.
bool HoldsAFarm(const engine::Path& folder);

// Counted into `tally`, which may already hold the slots before this one. Reads no file's contents.
SlotFiles FilesWithin(const engine::Path& folder, SaveLimits::Tally& tally);

} // namespace qeld
