/*
 * Lays a sheet of one ground, two blocks thick, whose depth varies from cell to cell. A hill steps
 * down in rings around a seed piece, a slope steps down along one axis, and the noise variant lets
 * the sheet wave between dirt above and rock below. Hill and slope overwrite what they meet,
 * whereas noise gives up if another feature overlaps its box. All of them draw from the context's
 * random generator, so adding or reordering draws changes what a seed produces.
 */
#include "content/worldgen/features/clay_feature.h"

#include "content/grid_square.h"
#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "content/worldgen/features/soils_feature.h"
#include "sim/grid/neighbors.h"

#include <algorithm>

namespace qeld {

using engine::Vec2;
using engine::Vec2i;

namespace {

// These are levels of the first chunk, whichever chunk is being generated.
constexpr int END_LEVEL = GroundData::CHUNK_EXTENT;
constexpr int LAST_LEVEL = END_LEVEL - 1;
// A sheet also fills the level below its own, so it must start one level above the last.
constexpr int DEEPEST_SHEET = LAST_LEVEL - 1;

} // namespace

// Grows from a flat top in rings, each one level lower than the ring inside it.
class ClayFeature::Hill {
public:
    Hill(const ClayFeature& clay, FeatureContext& context)
        : clay(clay),
          context(context),
          random(context.random),
          level(context.top + clay.DrawOffset(context)),
          visited(static_cast<std::size_t>(context.size.x * context.size.y)) {}

    BoundingBoxInt Grow() {
        const int top = level;
        LaySeedPiece();
        ResetTerraceCounter();
        while (!nextRing.empty()) {
            // Once the deepest sheet is reached, the remaining rings go on at that level until the
            // grid is full.
            level = std::min(level + 1, DEEPEST_SHEET);
            // The ring is taken out of `nextRing` before it is laid, because Lay collects the
            // following ring there.
            LayRing(std::exchange(nextRing, {}));
        }
        return context.Layers(top, level);
    }

private:
    // The return type is deduced because a vector of bool hands out a proxy object by value,
    // through which Lay can still set the flag.
    auto Visited(Vec2i cell) {
        return visited.at(static_cast<std::size_t>(cell.x + cell.y * context.size.x));
    }

    void Lay(Vec2i cell) {
        clay.WriteSheet(context, cell, level);
        Visited(cell) = true;
        // Neighbors may be listed several times or be laid already; LayRing skips those that are
        // visited. Cells off the grid must be dropped here, since Visited would throw or hit
        // another row's cell.
        std::ranges::copy_if(Neighboring8Positions(cell), std::back_inserter(nextRing),
                             [&](Vec2i neighbor) { return context.IsOnGrid(neighbor); });
    }

    // Its far sides are ragged.
    void LaySeedPiece() {
        const int longSide = random.Next(clay.seedPieceLongSideMin, clay.seedPieceLongSideMax);
        const int shortSide = clay.seedPieceShortSide;
        const Vec2i extent =
            random.NextDouble() > 0.5 ? Vec2i(shortSide, longSide) : Vec2i(longSide, shortSide);
        const Vec2i corner{random.Next(context.size.x - extent.x), random.Next(context.size.y - extent.y)};
        // Stays fixed from here on; terrace pieces use it to tell which way is outward.
        center = Vec2(corner) + Vec2(extent) / 2.0f;
        // Both limits are drawn anew at each test of their loop, so neighboring lines can end at
        // different lengths.
        for (int x = 0; x < extent.x + random.Next(-1, 1); ++x) {
            for (int y = 0; y < extent.y + random.Next(-1, 1); ++y)
                Lay(corner + Vec2i(x, y));
        }
    }

    void ResetTerraceCounter() {
        cellsUntilTerrace = random.Next(clay.addTerracePieceCounterMin, clay.addTerracePieceCounterMax);
    }

    void LayRing(const std::vector<Vec2i>& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (Visited(ring[i]))
                continue;
            // Counts only ring cells not yet visited, and carries on from one ring to the next.
            // Cells of terrace pieces do not count.
            if (--cellsUntilTerrace <= 0) {
                ResetTerraceCounter();
                // The span looks into `ring`, which stays valid because Lay appends to `nextRing`
                // only.
                LayTerracePiece(std::span(ring).subspan(i));
            }
            Lay(ring[i]);
        }
    }

    // Copies the way that the ring goes on, one cell further out.
    void LayTerracePiece(std::span<const Vec2i> restOfRing) {
        const int length =
            random.Next(clay.randomlyAddedTerracePieceMinLength, clay.randomlyAddedTerracePieceMaxLength);
        // The longer component picks the axis, and a tie picks y. From a center at (4, 4), a piece
        // starting at (9, 5) is (5, 1) away and shifts by (1, 0). All its cells shift the same
        // way.
        const Vec2 away = Vec2(restOfRing.front()) - center;
        const Vec2i outward = std::abs(away.x) > std::abs(away.y) ? Vec2i(away.x > 0 ? 1 : -1, 0)
                                                                  : Vec2i(0, away.y > 0 ? 1 : -1);
        for (Vec2i cell :
             restOfRing.first(std::min(restOfRing.size(), static_cast<std::size_t>(length) + 1))) {
            if (context.IsOnGrid(cell + outward))
                Lay(cell + outward);
        }
    }

    const ClayFeature& clay;
    FeatureContext& context;
    engine::Random& random;
    int level;
    std::vector<bool> visited;
    std::vector<Vec2i> nextRing;
    Vec2 center{0};
    int cellsUntilTerrace = 0;
};

ClayFeature::ClayFeature(FeatureRow& row)
    : GroundFeature(row),
      ground(row.RequireGround("ground")),
      dirt(row.FixedGround("dirt")),
      rock(row.FixedGround("rock")) {
    row.ReadChoice("algorithm", algorithm, {"Hill", "Slope", "Noise"});
    row.ReadAtLeast("startOffset", startOffset, 0);
    row.ReadRange("randomStartOffset", randomStartOffsetMin, randomStartOffsetMax);
    row.ReadRange("seedPieceLongSide", seedPieceLongSideMin, seedPieceLongSideMax);
    row.ReadAtLeast("seedPieceShortSide", seedPieceShortSide, 1);
    row.ReadRange("addTerracePieceCounter", addTerracePieceCounterMin, addTerracePieceCounterMax);
    row.ReadAtLeast("randomlyAddedTerracePieceMinLength", randomlyAddedTerracePieceMinLength, 0);
    // The minimum has to be read before this, as it is the lower limit for the maximum.
    row.ReadAtLeast("randomlyAddedTerracePieceMaxLength", randomlyAddedTerracePieceMaxLength,
                    randomlyAddedTerracePieceMinLength);
    row.Read("randomizeTerraceWidths", randomizeTerraceWidths);
    row.Read("noiseSamplingScale", noiseSamplingScale);
    row.Read("noiseHeightMultiplier", noiseHeightMultiplier);
    row.Check(noiseHeightMultiplier >= 0 && noiseHeightMultiplier < 1, "noiseHeightMultiplier",
              "must be a fraction below 1");
}

std::optional<GroundFeature::Boxes> ClayFeature::Generate(FeatureContext& context) const {
    if (algorithm == GenerationAlgorithm::Noise)
        return GenerateWithNoise(context);
    // These two always report one box and never test for other features.
    return Boxes{algorithm == GenerationAlgorithm::Hill ? Hill(*this, context).Grow()
                                                        : GenerateSlope(context)};
}

int ClayFeature::DrawOffset(FeatureContext& context) const {
    return startOffset + context.random.Next(randomStartOffsetMin, randomStartOffsetMax);
}

void ClayFeature::WriteSheet(FeatureContext& context, Vec2i cell, int depth) const {
    context.Write({cell, depth}, ground);
    context.Write({cell, depth + 1}, ground);
}

BoundingBoxInt ClayFeature::GenerateSlope(FeatureContext& context) const {
    const int first = context.top + DrawOffset(context);
    // Spreads the levels that are left over the width: 32 cells and 8 levels give terraces of 4. A
    // terrace is never planned narrower than one cell.
    const float terraceWidth =
        std::max(static_cast<float>(context.size.x) / static_cast<float>(END_LEVEL - first), 1.0f);
    const int direction = context.random.Next(4); // Falling to the east, north, west or south.
    const int axis = direction % 2;
    const bool backwards = direction >= 2;

    int level = first;
    float leftOfTerrace = terraceWidth;
    for (int line = 0; line < context.size[axis]; ++line) {
        // With a width of 4 the counter falls below 0 on the fifth line, which then begins the
        // next terrace. The jitter varies later widths by up to one cell.
        if (--leftOfTerrace < 0) {
            const float jitter =
                randomizeTerraceWidths ? static_cast<float>(context.random.NextDouble()) * 2 - 1 : 0;
            leftOfTerrace = terraceWidth + jitter;
            level = std::min(level + 1, DEEPEST_SHEET);
        }
        Vec2i cell(0);
        cell[axis] = backwards ? context.size[axis] - 1 - line : line;
        if (level == LAST_LEVEL)
            context.Write({cell, level}, ground);
        // Runs along the other axis until the cell leaves the grid, so the whole line gets the
        // same level.
        for (; level < LAST_LEVEL && context.IsOnGrid(cell); ++cell[1 - axis])
            WriteSheet(context, cell, level);
    }
    return context.Layers(first, level);
}

std::optional<GroundFeature::Boxes> ClayFeature::GenerateWithNoise(FeatureContext& context) const {
    const int seed = context.random.Next();
    const int offset = DrawOffset(context);
    const int top = context.top + offset;
    const BoundingBoxInt box = context.Layers(top, END_LEVEL);
    // Tested before the first write, so giving up leaves the chunk untouched.
    if (context.OtherFeatureOverlaps(box))
        return std::nullopt;

    for (Vec2i cell : CellsByColumn(context.size)) {
        const double height = NoiseHeight(seed, cell, noiseSamplingScale);
        // A height of 0.6 with 20 levels left and a multiplier of 0.5 puts the sheet 6 levels
        // below `top`.
        const int sheet = top + static_cast<int>(height * (LAST_LEVEL - offset) * noiseHeightMultiplier);
        // Dirt starts at the chunk's first level, not at `top`, so the levels skipped by the
        // offset are filled as well.
        for (int depth = context.top; depth < sheet; ++depth)
            context.Write({cell, depth}, {&dirt, 1, 1});
        WriteSheet(context, cell, sheet);
        // The sheet takes up two levels, so the rock starts at the third and goes down to the
        // chunk's end.
        context.Fill({{cell, sheet + 2}, {cell + 1, context.bottom}}, rock);
    }
    return Boxes{box};
}

} // namespace qeld
