#pragma once

#include "engine/gfx/resources/mesh.h"
#include "render/farm/ground/terrain.h"

#include <vector>

namespace qeld {

// The visible faces of one column of ground, in farm space: its top, and its walls down to each
// neighbour. Corners are darkened by the blocks around them, and wall blocks that look alike share a quad.
struct CellFaces {
    // Reuses its memory. `minimumBrightness` is that of a corner closed in on all sides.
    void Build(const Terrain& terrain, engine::Vec2i cell, float minimumBrightness);

    std::vector<engine::Vertex> vertices;
    // Counted from this cell's first vertex.
    std::vector<uint32_t> triangles;
};

} // namespace qeld
