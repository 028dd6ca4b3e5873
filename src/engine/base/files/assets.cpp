/*
 * Resolves relative asset paths against one root folder and passes them to FileSystem. Reads go
 * through Locate, which throws for a path that leaves the root, while Exists and the listings ask
 * StaysInside first and answer false or an empty list. The root is shared between threads under
 * rootMutex.
 */
#include "engine/base/files/assets.h"

#include "engine/base/text/strings.h"

#include <algorithm>
#include <mutex>

namespace qeld::engine {
namespace {

std::mutex rootMutex;
Path root;

Path Locate(std::string_view path) {
    if (!StaysInside(path))
        throw IoError(std::string(path) + ": lies outside the assets");
    return Assets::Root() / path;
}

std::vector<std::string> Names(std::string_view folder, std::vector<Path> (*list)(const Path&)) {
    std::vector<std::string> names;
    if (StaysInside(folder) && FileSystem::FolderExists(Locate(folder))) {
        for (const Path& path : list(Locate(folder)))
            names.push_back(path.filename());
    }
    return names;
}

} // namespace

Path Assets::Root() {
    const std::scoped_lock lock(rootMutex);
    // The default is worked out on first use and kept. A folder set earlier wins, and setting an
    // empty one brings the default back.
    if (root.empty())
        root = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    return root;
}

void Assets::SetRoot(Path folder) {
    const std::scoped_lock lock(rootMutex);
    root = std::move(folder);
}

bool Assets::Exists(std::string_view path) {
    return StaysInside(path) && FileSystem::FileExists(Locate(path));
}

std::string Assets::ReadBytes(std::string_view path) {
    return FileSystem::ReadBytes(Locate(path));
}

std::string Assets::ReadText(std::string_view path) {
    return FileSystem::ReadText(Locate(path));
}

std::vector<std::string> Assets::ListFiles(std::string_view folder) {
    return Names(folder, FileSystem::ListFiles);
}

std::vector<std::string> Assets::ListFolders(std::string_view folder) {
    return Names(folder, FileSystem::ListFolders);
}

bool StaysInside(std::string_view relativePath) {
    // Backslashes count as separators, so "a\..\b" is refused. "a..b" passes, as only a whole part
    // equal to ".." counts.
    const std::string path = ReplaceAll(relativePath, "\\", "/");
    return !path.starts_with('/') && path.find('\0') == path.npos &&
           std::ranges::count(Split(path, "/"), "..") == 0;
}

} // namespace qeld::engine
