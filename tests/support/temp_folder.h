#pragma once

#include "engine/base/files/file_system.h"

namespace qeld {

// An empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // Writes a file under the folder, making the folders on its way.
    engine::Path Write(const engine::Path& relative, std::string_view bytes) const;

    const engine::Path path;
};

// One that is the persistent data folder while it lives.
class TempDataFolder : public TempFolder {
public:
    TempDataFolder() { engine::FileSystem::SetDataFolder(path); }
    ~TempDataFolder() { engine::FileSystem::SetDataFolder({}); }
};

// A file or folder under tests/ in the checkout.
engine::Path TestSourcePath(const engine::Path& relative);

} // namespace qeld
