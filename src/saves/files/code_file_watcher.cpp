/*
 * Collects change events for code files and hands out a file's text once no event has come for
 * SETTLE_SECONDS.
 */
#include "saves/files/code_file_watcher.h"

#include <optional>

namespace qeld {

using engine::FileSystem;
using engine::Path;

namespace {

// None while somebody is writing it.
std::optional<std::string> TryReadStableCodeFile(const Path& path) try {
    const auto state = [&] { return std::pair(FileSystem::FileSize(path), FileSystem::LastWriteTime(path)); };
    // A size or write time that changed during the read means the text may be half old, half new.
    const auto before = state();
    std::string text = FileSystem::ReadText(path);
    return state() == before ? std::optional(std::move(text)) : std::nullopt;
} catch (const engine::IoError&) {
    return std::nullopt;
}

} // namespace

CodeTexts CodeFileWatcher::TakeSettledChanges(double now) {
    for (const Path& path : watcher.TakeChanges()) {
        if (path.extension() == CODE_EXTENSION)
            lastEventTimes[path] = now;
    }

    CodeTexts settled;
    for (auto& [path, lastEventTime] : lastEventTimes) {
        if (now - lastEventTime < SETTLE_SECONDS || !FileSystem::FileExists(path))
            continue;
        if (std::optional<std::string> text = TryReadStableCodeFile(path))
            settled.emplace(path.stem(), std::move(*text));
        else
            lastEventTime = now;
    }
    // Drops what was read or is deleted. A busy file had its time set to now, so it stays for
    // another try: one busy at 10.25 is read again from 10.5.
    std::erase_if(lastEventTimes, [&](const auto& change) { return now - change.second >= SETTLE_SECONDS; });
    return settled;
}

} // namespace qeld
