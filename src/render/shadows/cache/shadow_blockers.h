#pragma once

#include "render/shadows/cache/shadow_layout.h"
#include "render/shadows/shadow_cells.h"

#include <memory>
#include <vector>

namespace qeld::shadow_cache {

enum BlockerKind : int { GRID_BOX = 0, SHAPE = 1 };

// A simple solid that the sun's rays are traced against.
struct Blocker {
    // A box's lowest corner or a shape's centre, relative to TRACE_ORIGIN.
    Vec3 a{0};
    // A box's highest corner relative to TRACE_ORIGIN, or a shape's bounding half extents.
    Vec3 b{0};
    // Into the space of the unit shape; zero for a box.
    glm::mat3 inverse{0};
    // GRID_BOX, or SHAPE plus the shape's kind.
    int kind = GRID_BOX;
    float cap = 0;
    TexelRect texels = NO_TEXELS;
    // A box of a box mesh, which the GPU stamps as the mesh itself.
    bool fromMesh = false;
};

// Every box of each box mesh, in its own space with z up.
struct BoxMeshBoxes {
    std::vector<std::vector<engine::Bounds>> boxes;
    // The highest box top of each.
    std::vector<float> tops;
};

// What the blockers of the listed cells are built from.
struct BlockerSource {
    Vec2i size{0};
    std::span<const ShadowCells::Cell> cells;
    std::span<const GridShadowShapes::Part> fitted;
    // The fitted parts of cell c are parts[partStarts[c] ... partStarts[c + 1] - 1].
    std::span<const int> partStarts;
    std::span<const int> parts;
    std::span<const float> tops;
    std::span<const float> bottoms;
    const BoxMeshBoxes* boxMeshes = nullptr;
    Vec3i across{0};
    Vec3i up{0};
};

// The grid that blockers are built from, kept by whoever builds them.
struct BlockerGrid {
    std::vector<ShadowCells::Cell> cells;
    std::vector<GridShadowShapes::Part> fitted;
    // The fitted parts of cell c are parts[partStarts[c] ... partStarts[c + 1] - 1].
    std::vector<int> partStarts;
    std::vector<int> parts;
    std::vector<float> tops;
    std::vector<float> bottoms;
    std::shared_ptr<const BoxMeshBoxes> boxMeshes;

    BlockerSource Source(Vec2i size, Vec3i across, Vec3i up) const {
        return {size, cells, fitted, partStarts, parts, tops, bottoms, boxMeshes.get(), across, up};
    }
};

// Appends the ground column and the shapes of each listed cell to `blockers` when `add` is set, and writes
// the texels that each cell's shapes cover into `shapeTexels` (at the cell's index) when it is not empty.
void BuildCellBlockers(const BlockerSource& source, std::span<const int> cellList, bool add,
                       std::vector<Blocker>& blockers, std::span<TexelRect> shapeTexels);

// Kept between calls of BuildSpans, so that it allocates only to grow.
struct SpanScratch {
    std::vector<Vec3i> sorted;
    std::vector<int> rowStarts;
};

// The texel row spans (v, first u, last u) to trace again: those of the dirty rectangles inside the window
// at `center`, and when the window moved from `oldCenter`, the texels that it did not store before. Sorted by
// row and then first u, merged where they touch.
void BuildSpans(std::span<const TexelRect> dirty, std::span<const Vec2i> storedRows, Vec2i center,
                Vec2i oldCenter, int below, bool scroll, std::vector<Vec3i>& spans, SpanScratch& scratch);

} // namespace qeld::shadow_cache
