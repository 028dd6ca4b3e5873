#pragma once

#include "engine/base/files/file_system.h"

#include <string_view>

namespace qeld {

// How many lines of the stand-in game service's "calls.log" in `service` record this call, for example
// "commit saves: written".
inline int CallsLogged(const engine::Path& service, std::string_view call) {
    const engine::Path log = service / "calls.log";
    if (!engine::FileSystem::FileExists(log))
        return 0;
    const std::string text = engine::FileSystem::ReadText(log);
    int calls = 0;
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + call.size()))
        ++calls;
    return calls;
}

} // namespace qeld
