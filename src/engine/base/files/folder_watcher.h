#pragma once

#include "engine/base/files/file_system.h"

#include <vector>

namespace qeld::engine {

// Tells which files directly in a folder were written, created, moved or removed. It has no thread: the
// system queues the notices, and the owner polls for them.
class FolderWatcher {
public:
    // Throws IoError when the folder cannot be watched.
    explicit FolderWatcher(Path folder);
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;
    ~FolderWatcher();

    // Each path that changed since the last call, once. Never blocks.
    std::vector<Path> TakeChanges();

private:
    Path folder;
    int descriptor = -1;
};

} // namespace qeld::engine
