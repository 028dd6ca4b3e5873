/*
 * Keeps each document's versions in a map under its name and, for the folder kind, copies them
 * between that map and the disk. Reads, writes and removals touch only the map, so a change
 * reaches the disk only once a flush is asked for after it. A refresh goes the other way and fills
 * in a name the map does not have yet. Disk work runs on workers over copies, and the map is not
 * touched there.
 */
#include "cloudsave/development/mock_cloud_storage.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::cloudsave {
namespace {

using engine::FileSystem;
using engine::Path;

engine::Task<> Done() {
    co_return;
}

bool IsVersionFile(const Path& path) {
    return path.extension() == FolderMockCloudStorage::EXTENSION;
}

// A missing folder reads as no versions, the same answer as for a document that was flushed empty.
std::vector<CloudStoreVersion> ReadFolder(const Path& folder) {
    std::vector<CloudStoreVersion> versions;
    if (!FileSystem::FolderExists(folder))
        return versions;
    for (const Path& file : FileSystem::ListFiles(folder)) {
        if (!IsVersionFile(file))
            continue;
        const std::string bytes = FileSystem::ReadBytes(file);
        versions.push_back({Share(ByteBuffer(bytes.begin(), bytes.end())), FileSystem::LastWriteTime(file),
                            std::make_shared<Path>(file)});
    }
    return versions;
}

void WriteFolder(const Path& folder, const std::vector<CloudStoreVersion>& versions) {
    if (versions.empty()) {
        FileSystem::Remove(folder);
        return;
    }
    FileSystem::CreateFolders(folder);
    std::vector<Path> wrote;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // The place in the list becomes the name: 0 gives 000.save and 12 gives 012.save, so up to
        // 999 the names sort in the cloud's order.
        const Path file = folder / fmt::format("{:03}{}", i, FolderMockCloudStorage::EXTENSION);
        const auto bytes = View(versions[i].bytes);
        // A leftover 000.save.tmp has the extension .tmp, so neither the reading nor the cleanup
        // below takes it for a version.
        FileSystem::WriteReplacing(file, Path(file.native() + ".tmp"),
                                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        // Must follow the write, which would otherwise leave the current time on the file;
        // ReadFolder takes the version's time from here.
        FileSystem::SetLastWriteTime(file, versions[i].modifiedUtc);
        wrote.push_back(file);
    }
    // Going from three versions to one rewrites 000.save and then removes 001.save and 002.save.
    // Files with another extension stay.
    for (const Path& file : FileSystem::ListFiles(folder)) {
        if (IsVersionFile(file) && std::ranges::find(wrote, file) == wrote.end())
            FileSystem::Remove(file);
    }
}

Path DefaultRoot() {
    const Path data = FileSystem::DataFolder();
    // A file system root is its own parent, and a bare relative name has none; in both cases the
    // data folder itself is the base.
    const Path parent = data.has_parent_path() && data.parent_path() != data ? data.parent_path() : data;
    return parent / "Library" / "IvroMobile" / "MockCloud";
}

} // namespace

std::vector<CloudStoreVersion> IMockCloudStorage::Read(const std::string& documentName) const {
    const auto found = documents.find(documentName);
    return found == documents.end() ? std::vector<CloudStoreVersion>() : found->second;
}

void IMockCloudStorage::Write(const std::string& documentName, std::vector<CloudStoreVersion> versions) {
    documents[documentName] = std::move(versions);
}

void IMockCloudStorage::Remove(const std::string& documentName) {
    documents.erase(documentName);
}

std::vector<std::string> IMockCloudStorage::DocumentNames() const {
    std::vector<std::string> names;
    // A folder document that was removed stays in the map with an empty list, so it is skipped
    // here.
    for (const auto& [name, versions] : documents)
        if (!versions.empty())
            names.push_back(name);
    return names;
}

std::optional<MockSaveOnThePhone> IMockCloudStorage::ReadOnThePhone(const std::string& documentName) const {
    const auto found = onThePhone.find(documentName);
    return found == onThePhone.end() ? std::nullopt : std::optional(found->second);
}

void IMockCloudStorage::WriteOnThePhone(const std::string& documentName,
                                        std::optional<MockSaveOnThePhone> save) {
    if (save)
        onThePhone[documentName] = std::move(*save);
    else
        onThePhone.erase(documentName);
}

engine::Task<> InMemoryMockCloudStorage::RefreshAsync(std::string) {
    return Done();
}

engine::Task<> InMemoryMockCloudStorage::FlushAsync(std::string) {
    return Done();
}

FolderMockCloudStorage::FolderMockCloudStorage(std::optional<Path> given)
    : root(given.value_or(DefaultRoot())) {}

void FolderMockCloudStorage::Remove(const std::string& documentName) {
    // An empty entry instead of an erased one: RefreshAsync goes by the name being present, and
    // would otherwise bring the old files back before a flush deletes them.
    documents[documentName] = {};
}

std::optional<Path> FolderMockCloudStorage::FolderFor(const std::string& documentName) const {
    return root / documentName;
}

engine::Task<> FolderMockCloudStorage::Refresh(FolderMockCloudStorage& self, std::string documentName) {
    const Path folder = *self.FolderFor(documentName);
    std::vector<CloudStoreVersion> read =
        co_await engine::RunOnWorker([folder] { return ReadFolder(folder); });
    // A write meanwhile is newer than what the disk held.
    if (!self.documents.contains(documentName))
        self.documents[documentName] = std::move(read);
}

engine::Task<> FolderMockCloudStorage::RefreshAsync(std::string documentName) {
    if (documents.contains(documentName))
        return Done();
    return Refresh(*this, std::move(documentName));
}

engine::Task<> FolderMockCloudStorage::FlushAsync(std::string documentName) {
    // Numbers the flushes of one document in the order asked for. If flush 2 gets the lock before
    // flush 1, it records 2, and flush 1 then sees 2 >= 1 and writes nothing.
    const std::int64_t flush = ++flushesAsked[documentName];
    // The versions are copied now, so a later Write does not leak into this flush. The shared
    // record is captured by pointer and so outlives the storage if the worker does.
    return engine::RunOnWorker([written = written, versions = Read(documentName),
                                folder = *FolderFor(documentName), name = documentName, flush] {
        const std::scoped_lock lock(written->mutex);
        std::int64_t& last = written->flushes[name];
        if (last >= flush)
            return;
        last = flush;
        WriteFolder(folder, versions);
    });
}

} // namespace qeld::cloudsave
