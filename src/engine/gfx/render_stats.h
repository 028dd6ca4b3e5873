#pragma once

#include <cstddef>

namespace qeld::engine {

// Totals since the Graphics was made; subtract two readings to measure a frame.
struct RenderStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t meshUploads = 0;
    size_t textureUploads = 0;
};

} // namespace qeld::engine
