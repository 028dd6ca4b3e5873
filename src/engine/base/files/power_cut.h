#pragma once

#include "engine/base/files/file_system.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace qeld::engine {

// Plays a power cut on one folder tree, for tests of what a save leaves on the disk.
//
// While it lives it watches every operation of FileSystem under its folder and keeps what the disk is sure
// to hold: a file's bytes as they were at its last flush, and a folder's names as they were at the last
// flush of that folder. That is the least that a file system promises, and what an ext4 disk shows when its
// power goes before the journal's next commit: a file written and never flushed comes back empty, and a
// rename, a new file or a removal whose folder was not flushed is undone. Files are told apart by their
// inode, so a rename carries the bytes that were flushed under the old name.
//
// At the operation chosen, the power goes: that operation and every later one fail with EIO, as a disk that
// is gone fails, until `Restore` puts the tree back as the disk held it and turns the power on again. Only
// one lives at a time. Operations that bypass FileSystem are not seen, and what they wrote counts as lost.
class PowerCut {
public:
    // Everything under `root` now counts as on the disk.
    explicit PowerCut(Path root);
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;
    ~PowerCut();

    // The power goes at the `operation`th change from now on: 1 is the next write, flush, rename, new
    // folder or removal under the root. Reads and listings are no changes.
    void CutAt(std::int64_t operation);
    // The power goes at the `operation`th change after the next change for which `landmark` answers true:
    // 1 is the change right after it.
    void CutAfter(FileFaults::Predicate landmark, std::int64_t operation);
    void CutNow();
    bool IsCut() const;
    // The changes seen since the last `Restore`: the range over which a test moves its cut.
    std::int64_t Changes() const;

    // Cuts the power if it is still on, rewrites the tree as the disk held it, and turns the power on.
    void Restore();

    // Told by FileSystem through the hooks below.
    void Before(FileOperation operation, const Path& path);
    void Created(const Path& path);
    void Truncated(const Path& path);
    void FileFlushed(const Path& path);
    // False for a folder that is gone or lies outside the root.
    bool FolderFlushed(const Path& folder);

private:
    using Inode = std::pair<std::uint64_t, std::uint64_t>;
    enum class Kind { File, Folder, Link };
    struct Entry {
        Inode inode;
        Kind kind = Kind::File;
        std::string linkTarget;
    };
    using Listing = std::map<std::string, Entry>;

    bool IsUnderRoot(const Path& path) const;
    void TakeAll(const Path& folder);
    void Rebuild(const Path& folder, const Listing& listing, int depth) const;

    Path root;
    Inode rootInode;
    std::map<Inode, std::string> bytes;
    std::map<Inode, Listing> listings;
    std::int64_t changes = 0;
    std::optional<std::int64_t> cutAt;
    FileFaults::Predicate landmark;
    std::int64_t afterTheLandmark = 0;
    bool cut = false;
};

// What FileSystem tells the living PowerCut. Each does nothing while none lives.
namespace power_cut_hooks {
bool IsLive();
// Throws IoError once the power is gone.
void Before(FileOperation operation, const Path& path);
void Created(const Path& path);
void Truncated(const Path& path);
void FileFlushed(const Path& path);
void FolderFlushed(const Path& folder);
} // namespace power_cut_hooks

} // namespace qeld::engine
