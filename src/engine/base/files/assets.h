#pragma once

#include "engine/base/files/file_system.h"

#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// The read-only files that ship with the app, by paths such as "Sprites/Panel.png". For any thread.
// A path that is rooted or has a ".." part names no asset.
class Assets {
public:
    // The folder "assets" beside the program, unless a test names another.
    static Path Root();
    static void SetRoot(Path folder);

    static bool Exists(std::string_view path);
    // These throw IoError.
    static std::string ReadBytes(std::string_view path);
    static std::string ReadText(std::string_view path);

    // The names directly in a folder, sorted; none when there is no such folder.
    static std::vector<std::string> ListFiles(std::string_view folder);
    static std::vector<std::string> ListFolders(std::string_view folder);
};

// Whether joining this to a folder gives something inside that folder.
bool StaysInside(std::string_view relativePath);

} // namespace qeld::engine
