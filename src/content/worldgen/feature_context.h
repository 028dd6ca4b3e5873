#pragma once

#include "engine/base/math/random.h"
#include "sim/grid/ground_data.h"

#include <optional>

namespace qeld {

class GridManager;

// What the features of one new chunk work with.
class FeatureContext {
public:
    // Says which of the earlier features are in the way; null counts all of them.
    using Obstacles = bool (*)(const GroundFeature&);

    FeatureContext(GridManager& grid, GroundData::Chunk& chunk, int loopStartDepth)
        : grid(grid),
          chunk(chunk),
          size(chunk.size),
          top(chunk.startingDepth),
          bottom(top + GroundData::CHUNK_EXTENT),
          loopStartDepth(loopStartDepth) {}

    // A position outside the chunk throws std::out_of_range.
    void Write(engine::Vec3i pos, GroundData::Ground block) { chunk.GroundAt(pos) = block; }
    void Write(engine::Vec3i pos, const GroundSO& kind) { Write(pos, GroundData::Ground::Of(kind)); }
    void Fill(const BoundingBoxInt& box, const GroundSO& kind);

    bool IsOnGrid(engine::Vec2i cell) const;
    // All cells of the levels from `depth` up to, and without, `endDepth`.
    BoundingBoxInt Layers(int depth, int endDepth) const { return {{0, 0, depth}, {size, endDepth}}; }

    bool OtherFeatureContains(engine::Vec3i point, Obstacles counts = nullptr) const;
    bool OtherFeatureOverlaps(const BoundingBoxInt& box, Obstacles counts = nullptr) const;

    // A free box of that size somewhere in the chunk.
    std::optional<BoundingBoxInt> TryPlaceRandomly(engine::Vec3i boxSize, int attempts,
                                                   Obstacles counts = nullptr);

    GridManager& grid; // For its research and controllers. Looking at its ground from here is not allowed.
    GroundData::Chunk& chunk;
    const engine::Vec2i size;
    const int top;    // The chunk's first level,
    const int bottom; // and the first below it.
    const int loopStartDepth;
    std::optional<int> pretendedChunkDepth; // On a leaderboard, where in the loop `top` seems to lie.
    engine::Random random{0};               // Seeded anew for each feature.
};

} // namespace qeld
