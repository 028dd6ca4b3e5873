#pragma once

#include "engine/base/files/file_system.h"
#include "saves/files/save_folders.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A bundle of the saves folder that a sync brought down, written into the slot folders.
//
// It is read and checked whole before any slot is touched; every farm that it changes or removes is then set
// aside in the backups, where thinning never takes it, and the slot folders are replaced by the bundle's. A
// farm that comes back byte for byte needs no copy, so the copies grow only with what changed. The player
// stays on the same farm when it came back under another folder name. Nothing here holds state, so it may
// run on a worker; the caller sees to it that no pack of the folder runs meanwhile.
namespace qeld {

struct AppliedBundle {
    // The folders that now hold the bundle's slots, in bundle order.
    std::vector<std::string> slots;
    // The bundle's hash, as a pack of the folder now gives it.
    std::string hash;
    // The slot to play from now on, when the active one is gone: the same farm under its new name, else the
    // first slot. None while the active slot stays.
    std::optional<std::string> follow;
};

// Throws DirectoryBundle::BundleError or engine::InflateError for a bundle that may not be written, before
// any slot is touched; engine::IoError when the disk fails, with the state reached left for the next apply or
// the next start to complete.
AppliedBundle ApplyDownloadedBundle(const SaveFolders& folders, std::span<const std::uint8_t> compressed,
                                    std::string_view activeSlot);

} // namespace qeld
