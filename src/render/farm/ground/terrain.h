#pragma once

#include "content/catalogue/ground_so.h"
#include "render/farm/ground/block_suppression.h"
#include "sim/render_package.h"

#include <array>

namespace qeld {

// How a snapshot relates to the one that was drawn before it.
enum class SnapshotKind {
    Same,
    // Its dirty bits list every difference.
    Successor,
    // Nothing built so far can be kept.
    Unrelated,
};

struct Wall {
    FaceDirection face;
    engine::Vec2i toNeighbor;
};

inline constexpr std::array<Wall, 4> WALLS{{
    {FaceDirection::West, {-1, 0}},
    {FaceDirection::East, {1, 0}},
    {FaceDirection::South, {0, -1}},
    {FaceDirection::North, {0, 1}},
}};

// The ground of a snapshot as it is drawn: solid from each cell's top down to the last loaded level,
// without the suppressed blocks, and with open air all round. Valid for one frame.
class Terrain {
public:
    Terrain(const RenderPackage& package, const BlockSuppression& suppression);

    bool Contains(engine::Vec2i cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
    }
    int CellCount() const { return size.x * size.y; }
    int IndexOf(engine::Vec2i cell) const { return cell.x + cell.y * size.x; }
    engine::Vec2i CellAt(int index) const { return {index % size.x, index / size.x}; }

    // The depth of the highest block that is drawn; `maxChunkDepth` outside the grid.
    int GetRenderDepth(engine::Vec2i cell) const;
    bool IsBlockPresent(engine::Vec3i block) const;

    const RenderPackage& package;
    const BlockSuppression& suppression;
    const engine::Vec2i size;
    // Just below the last loaded level.
    const int maxChunkDepth;
};

} // namespace qeld
