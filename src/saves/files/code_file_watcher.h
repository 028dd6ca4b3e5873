#pragma once

#include "engine/base/files/folder_watcher.h"
#include "saves/files/save_folders.h"

namespace qeld {

// Notices code files that other programs write. Editors write in bursts, so a file is read only once it has
// been quiet for a moment.
class CodeFileWatcher {
public:
    static constexpr double SETTLE_SECONDS = 0.25;

    // Throws engine::IoError.
    explicit CodeFileWatcher(const engine::Path& folder) : watcher(folder) {}

    // Call it every frame, with a clock in seconds. Deleted files are left out; busy ones come later.
    CodeTexts TakeSettledChanges(double now);

private:
    engine::FolderWatcher watcher;
    std::map<engine::Path, double> lastEventTimes;
};

} // namespace qeld
