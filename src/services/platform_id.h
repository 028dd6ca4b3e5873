#pragma once

#include "core/platform_kind.h"

#include <string>

namespace qeld {

// What one thing, such as an achievement or the cloud document, is called in each store.
struct PlatformId {
    std::string android;
    std::string ios;

    // Desktop builds use the Android identifier. Throws for an unknown platform. The running platform is
    // handed in by whoever knows it, so that this knows no game.
    const std::string& ResolveFor(EPlatform platform) const;
};

} // namespace qeld
