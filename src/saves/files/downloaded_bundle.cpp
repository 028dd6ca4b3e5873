/*
 * Replaces the slot folders with a downloaded bundle and works out which slot to play afterwards.
 * The bundle passes through Read, Check, the setting aside and Unpack in that order, because each
 * step relies on the one before: the copies must be taken while the old folders still stand.
 */
#include "saves/files/downloaded_bundle.h"

#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"

#include <algorithm>

namespace qeld {
namespace {

using DirectoryBundle::Entry;

void SetAsideWhatChanges(const SaveFolders& folders, std::span<const Entry> entries) {
    const engine::Path root = folders.Saves();
    // A slot that cannot be read is missing from this list, so it is set aside like a changed one.
    const std::vector<std::string> unchanged = DirectoryBundle::SlotsUnchangedBy(root, entries);
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(root)) {
        if (std::ranges::find(unchanged, slot) == unchanged.end())
            SetAsideSnapshot(folders, slot);
    }
}

std::optional<std::string> SlotToFollow(const engine::Path& root, std::string_view active,
                                        const std::string& activeId, const std::vector<std::string>& slots) {
    if (slots.empty() || engine::FileSystem::FolderExists(root / active))
        return std::nullopt;
    // Without this test an empty identity would match the first slot that has none, instead of
    // falling through to the front.
    if (!activeId.empty()) {
        for (const std::string& slot : slots)
            if (DirectoryBundle::ReadSlotId(root, slot) == activeId)
                return slot;
    }
    return slots.front();
}

} // namespace

AppliedBundle ApplyDownloadedBundle(const SaveFolders& folders, std::span<const std::uint8_t> compressed,
                                    std::string_view activeSlot) {
    const engine::Path root = folders.Saves();
    AppliedBundle applied;
    const std::vector<Entry> entries = DirectoryBundle::Read(compressed, applied.hash);
    // Everything that a bundle may not bring, and a bundle past the limits of a saves folder, is refused
    // here, before a slot is touched or a copy set aside.
    DirectoryBundle::Check(entries);
    // Read before the unpack, which may remove the active folder and its identity with it.
    const std::string activeId = DirectoryBundle::ReadSlotId(root, activeSlot);
    SetAsideWhatChanges(folders, entries);
    applied.slots = DirectoryBundle::Unpack(entries, root).SlotNames;
    applied.follow = SlotToFollow(root, activeSlot, activeId, applied.slots);
    return applied;
}

} // namespace qeld
