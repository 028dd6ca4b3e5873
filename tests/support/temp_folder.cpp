#include "support/temp_folder.h"

#include "engine/base/crypto.h"

namespace qeld {

using engine::FileSystem;
using engine::Path;

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / ("qeld-test-" + engine::NewGuid())) {
    FileSystem::CreateFolders(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Path TempFolder::Write(const Path& relative, std::string_view bytes) const {
    const Path file = path / relative;
    FileSystem::CreateFolders(file.parent_path());
    FileSystem::Write(file, bytes);
    return file;
}

Path TestSourcePath(const Path& relative) {
    // The build links this in beside the programs; a path compiled in would keep checkouts from sharing
    // ccache.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test_sources" / relative;
}

} // namespace qeld
