/*
 * Models what a disk would keep of one folder tree when the power fails. Two tables, keyed by
 * inode, hold the bytes of files and the listings of folders as of their last flush, and the hooks
 * at the end pass file operations on to the one live PowerCut, which updates them. Before counts
 * the changes and, once the cut is reached, makes operations under the root throw. Restore then
 * rebuilds the real folder from the tables and starts the model anew. One mutex guards the live
 * pointer and the model's state.
 */
#include "engine/base/files/power_cut.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>

namespace qeld::engine {
namespace {

namespace fs = std::filesystem;

// Far deeper than any saves folder; a folder that the model finds inside itself stops there.
constexpr int MAX_DEPTH = 64;

// Held while a hook runs, and so while the landmark predicate does: that predicate must not call
// CutNow, IsCut or Changes, which lock it again.
std::mutex liveMutex;
PowerCut* live = nullptr;

// Looks at a link itself, not at its target, so that the walk through the folders doesn't follow
// links.
std::optional<struct stat> StatusOf(const Path& path) {
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

std::string ReadWhole(const Path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

template <class Call>
void Tell(Call call) {
    const std::scoped_lock lock(liveMutex);
    if (live)
        call(*live);
}

bool ChangesTheDisk(FileOperation operation) {
    return operation != FileOperation::Read && operation != FileOperation::List;
}

Path Normal(const Path& path) {
    Path whole = fs::absolute(path).lexically_normal();
    // Drops a trailing slash, since the empty last part of "saves/" would match no part of the
    // paths below it.
    return whole.has_filename() ? whole : whole.parent_path();
}

} // namespace

PowerCut::PowerCut(Path root) : root(Normal(root)) {
    const std::scoped_lock lock(liveMutex);
    if (live)
        throw std::logic_error("Only one power cut may be played at a time.");
    TakeAll(this->root);
    const auto status = StatusOf(this->root);
    rootInode = {status->st_dev, status->st_ino};
    // Set last, so that a constructor that throws leaves no pointer to a dead object.
    live = this;
}

PowerCut::~PowerCut() {
    const std::scoped_lock lock(liveMutex);
    live = nullptr;
}

// Counts from now: after 5 changes, CutAt(3) sets 8, so two more go through and the third fails.
void PowerCut::CutAt(std::int64_t operation) {
    const std::scoped_lock lock(liveMutex);
    cutAt = changes + operation;
}

void PowerCut::CutAfter(FileFaults::Predicate landmark, std::int64_t operation) {
    const std::scoped_lock lock(liveMutex);
    this->landmark = std::move(landmark);
    afterTheLandmark = operation;
}

void PowerCut::CutNow() {
    const std::scoped_lock lock(liveMutex);
    cut = true;
}

bool PowerCut::IsCut() const {
    const std::scoped_lock lock(liveMutex);
    return cut;
}

std::int64_t PowerCut::Changes() const {
    const std::scoped_lock lock(liveMutex);
    return changes;
}

void PowerCut::Restore() {
    const std::scoped_lock lock(liveMutex);
    const Listing top = listings[rootInode];
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        fs::remove_all(entry.path());
    Rebuild(root, top, 0);
    bytes.clear();
    listings.clear();
    TakeAll(root);
    const auto status = StatusOf(root);
    rootInode = {status->st_dev, status->st_ino};
    changes = 0;
    cutAt.reset();
    landmark = nullptr;
    cut = false;
}

// Follows names to inodes as last flushed. If a flushed temporary file was moved over "save" but
// the folder was not flushed since, its listing still leads "save" to the old inode, and the old
// bytes return. A listed file or folder with no content of its own in the tables comes back empty.
void PowerCut::Rebuild(const Path& folder, const Listing& listing, int depth) const {
    if (depth > MAX_DEPTH)
        return;
    for (const auto& [name, entry] : listing) {
        const Path path = folder / name;
        if (entry.kind == Kind::Link) {
            fs::create_symlink(entry.linkTarget, path);
        } else if (entry.kind == Kind::Folder) {
            fs::create_directory(path);
            const auto found = listings.find(entry.inode);
            Rebuild(path, found == listings.end() ? Listing() : found->second, depth + 1);
        } else {
            const auto found = bytes.find(entry.inode);
            std::ofstream(path, std::ios::binary) << (found == bytes.end() ? std::string() : found->second);
        }
    }
}

bool PowerCut::IsUnderRoot(const Path& path) const {
    const Path whole = Normal(path);
    // Compares whole parts, so /a/saves2 is not under /a/saves, while the root itself counts as
    // under it.
    return std::mismatch(root.begin(), root.end(), whole.begin(), whole.end()).first == root.end();
}

void PowerCut::TakeAll(const Path& folder) {
    if (!FolderFlushed(folder))
        return;
    for (const fs::directory_entry& child : fs::directory_iterator(folder)) {
        const auto status = StatusOf(child.path());
        if (status && S_ISDIR(status->st_mode))
            TakeAll(child.path());
        else if (status && S_ISREG(status->st_mode))
            bytes[{status->st_dev, status->st_ino}] = ReadWhole(child.path());
    }
}

void PowerCut::Before(FileOperation operation, const Path& path) {
    if (!IsUnderRoot(path))
        return;
    if (!cut && ChangesTheDisk(operation)) {
        ++changes;
        if (landmark && landmark(operation, path)) {
            // With 0 the landmark itself fails, with 1 the change after it. Only the first match
            // counts.
            cutAt = changes + afterTheLandmark;
            landmark = nullptr;
        }
        cut = cutAt && changes >= *cutAt;
    }
    // The operation that reaches the cut fails before it happens. From then on reads fail too,
    // until Restore.
    if (cut)
        throw IoError(fmt::format("{}: the power is gone", path.string()),
                      std::error_code(EIO, std::generic_category()));
}

// The new name isn't kept until its parent's listing is flushed, and a new folder starts out with
// an empty listing.
void PowerCut::Created(const Path& path) {
    const auto status = StatusOf(path);
    if (!status || !IsUnderRoot(path))
        return;
    const Inode inode{status->st_dev, status->st_ino};
    // A new inode may reuse the number of one that was removed: none of that one's bytes are its own.
    bytes.erase(inode);
    if (S_ISDIR(status->st_mode))
        listings[inode].clear();
}

// The loss of the old bytes counts at once, the new ones only with a flush, so a cut between the
// two leaves an empty file.
void PowerCut::Truncated(const Path& path) {
    const auto status = StatusOf(path);
    if (status && IsUnderRoot(path))
        bytes[{status->st_dev, status->st_ino}].clear();
}

void PowerCut::FileFlushed(const Path& path) {
    const auto status = StatusOf(path);
    if (status && IsUnderRoot(path))
        bytes[{status->st_dev, status->st_ino}] = ReadWhole(path);
}

// Keeps names and inodes, not contents: flushing a folder doesn't flush the files in it.
bool PowerCut::FolderFlushed(const Path& folder) {
    const auto status = StatusOf(folder);
    if (!status || !IsUnderRoot(folder))
        return false;
    Listing& listing = listings[{status->st_dev, status->st_ino}];
    listing.clear();
    for (const fs::directory_entry& child : fs::directory_iterator(folder)) {
        const auto childStatus = StatusOf(child.path());
        if (!childStatus)
            continue;
        Entry entry{{childStatus->st_dev, childStatus->st_ino}};
        if (S_ISLNK(childStatus->st_mode)) {
            entry.kind = Kind::Link;
            entry.linkTarget = fs::read_symlink(child.path()).native();
        } else if (S_ISDIR(childStatus->st_mode)) {
            entry.kind = Kind::Folder;
        }
        listing.emplace(child.path().filename().native(), std::move(entry));
    }
    return true;
}

namespace power_cut_hooks {

bool IsLive() {
    const std::scoped_lock lock(liveMutex);
    return live;
}

// Belongs ahead of the operation, as its IoError is what stops it. The hooks below look at the
// path on the disk, so they belong after the change.
void Before(FileOperation operation, const Path& path) {
    Tell([&](PowerCut& cut) { cut.Before(operation, path); });
}

void Created(const Path& path) {
    Tell([&](PowerCut& cut) { cut.Created(path); });
}

void Truncated(const Path& path) {
    Tell([&](PowerCut& cut) { cut.Truncated(path); });
}

void FileFlushed(const Path& path) {
    Tell([&](PowerCut& cut) { cut.FileFlushed(path); });
}

void FolderFlushed(const Path& folder) {
    Tell([&](PowerCut& cut) { cut.FolderFlushed(folder); });
}

} // namespace power_cut_hooks

} // namespace qeld::engine
