/*
 * Lets the kernel queue inotify notices for one folder on a non-blocking descriptor and turns
 * them, when polled, into a list of distinct paths.
 */
#include "engine/base/files/folder_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

namespace qeld::engine {

FolderWatcher::FolderWatcher(Path watched)
    : folder(std::move(watched)), descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (inotify_add_watch(descriptor, folder.c_str(), IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVE) < 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        close(descriptor);
        throw IoError(folder.string() + ": cannot be watched");
    }
}

FolderWatcher::~FolderWatcher() {
    close(descriptor);
}

std::vector<Path> FolderWatcher::TakeChanges() {
    std::vector<Path> changed;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size = 0; (size = read(descriptor, buffer, sizeof buffer)) > 0;) {
        for (const char* next = buffer; next < buffer + size;) {
            const auto& notice = *reinterpret_cast<const inotify_event*>(next);
            // The name follows the fixed part, and `len` counts it with its padding, so both lead
            // to the next notice.
            next += sizeof notice + notice.len;
            if (notice.len > 0 && std::ranges::count(changed, folder / notice.name) == 0)
                changed.push_back(folder / notice.name);
        }
    }
    return changed;
}

} // namespace qeld::engine
