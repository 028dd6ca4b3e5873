/*
 * Places iron, coal and quartz in a new chunk. The constructors take the tuning from a catalogue
 * row, and Generate then picks spots with context.random, grows a body of blocks from each and
 * returns their boxes. Iron and quartz pass their blocks through Record, which fills the chunk's
 * oreCache; coal skips that step. All draws come from one random sequence, so adding, dropping or
 * moving a draw changes what the same seed yields.
 */
#include "content/worldgen/features/vein_features.h"

#include "content/level_factor.h"
#include "content/random_order.h"
#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "content/worldgen/features/body_features.h"
#include "content/worldgen/features/petrified_pumpkins_feature.h"
#include "content/worldgen/lattice.h"
#include "core/design_constants.h"
#include "sim/farm.h"

#include <numeric>
#include <queue>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

namespace {

constexpr int DEFAULT_ORE_VEIN_SIZE = 7;
constexpr int DEFAULT_NEEDLE_LENGTH = 4;
constexpr int BLOCKS_ABOVE_KINK = 2; // At least.
constexpr float VEIN_SPACING = 1.5f; // In widths of a vein of twice the base size.
constexpr float SHEET_COVERAGE = 0.8f;

// Notes a vein's blocks for prospecting, and answers the box around them.
BoundingBoxInt Record(const std::vector<Vec3i>& vein, std::vector<Vec3i>& oreCache) {
    // Starts inverted, so the first block sets both corners. An empty vein returns the box in that
    // state, and a reader of bounds has to expect it.
    BoundingBoxInt box = BoundingBoxInt::ReverseMaxBounds();
    for (Vec3i block : vein) {
        oreCache.push_back(block);
        box.Encapsulate(block);
    }
    return box;
}

int VolumeOf(Vec3i size) {
    return size.x * size.y * size.z;
}

} // namespace

// The minimum applies to the base alone, not to the random extra.
VeinSize::VeinSize(FeatureRow& row, int defaultBase, int minimum) : base(defaultBase) {
    row.ReadAtLeast("veinSize", base, minimum);
    row.ReadRange("randomAdditionalVeinSize", extraMin, extraMax);
}

int VeinSize::Draw(FeatureContext& context) const {
    // Computed as a double and cast with saturation, so many doublings cannot overflow an int. A
    // base of 7 at level 2 gives 28, and the default extra makes it 28 or 29.
    const double boosted = base * BoostFactor(context.grid.farm.NumUnlocked("ore_boost"));
    return engine::SaturatingCast(context.random.Next(extraMin, extraMax) + boosted);
}

OreVeinFeature::OreVeinFeature(FeatureRow& row)
    : GroundFeature(row), oreGround(row.RequireGround("oreGround")), veinSize(row, DEFAULT_ORE_VEIN_SIZE, 1) {
    row.Read("veinProbability", veinProbability);
}

std::optional<GroundFeature::Boxes> OreVeinFeature::Generate(FeatureContext& context) const {
    // With the default base of 7, the cube root of 14 is about 2.41, times 1.5 is 3.6, rounded up
    // and plus one is 5, so cells measure 5 by 5 by 5.
    const Vec3i period(
        static_cast<int>(std::ceil(VEIN_SPACING * std::cbrt(2.0f * static_cast<float>(veinSize.base)))) + 1);
    std::vector<Vec3i>& ores = context.chunk.oreCache["iron"] = {};
    Boxes boxes;
    for (const BoundingBoxInt& cell : LatticeCells(context.Layers(context.top, context.bottom), period)) {
        // The roll comes before the start is drawn, so a rejected cell uses up one draw and no
        // more.
        if (context.random.NextDouble() >= veinProbability)
            continue;
        const Vec3i start = RandomCubeIn(cell, 1, context.random).min;
        // Cells that are cut short get fewer veins, but even the smallest farm gets its first.
        const float fullness =
            static_cast<float>(VolumeOf(cell.Size())) / static_cast<float>(VolumeOf(period));
        // With a period of 5, a cell of 5 by 5 by 2 has a fullness of 50 / 125 = 0.4. While there
        // are no boxes yet, the short circuit also saves the draw.
        if (!boxes.empty() && context.random.NextDouble() >= fullness)
            continue;
        // A vein is empty when its start lies in another feature. It then adds no box, and the
        // next cell still counts as the first.
        if (const std::vector<Vec3i> vein = GrowVein(context, start); !vein.empty())
            boxes.push_back(Record(vein, ores));
    }
    return boxes;
}

// Floods outward from the start, breadth first, until the target is reached or no reachable block
// is left. A vein that is hemmed in therefore ends up smaller than its target.
std::vector<Vec3i> OreVeinFeature::GrowVein(FeatureContext& context, Vec3i start) const {
    const bool wraps = DesignConstants::Inst()->caveIn.allowWrappingDigAndMeasure;
    const int target = veinSize.Draw(context);
    std::vector<Vec3i> vein;
    std::vector<bool> visited(context.chunk.tiles.size());
    std::queue<Vec3i> pending({start});
    for (; std::ssize(vein) < target && !pending.empty(); pending.pop()) {
        // Wrapping applies to x and y but not to depth. A vein that crosses an edge has blocks on
        // both sides of the grid, so its box spans the full width.
        const Vec3i pos =
            wraps ? Vec3i(context.grid.Wrap(pending.front()), pending.front().z) : pending.front();
        // Must precede the lookup in `visited`, which does not check its index.
        if (!context.chunk.Contains(pos))
            continue;
        // `auto` yields a vector<bool> proxy here, so the assignment below sets the bit in
        // `visited`. Declared as bool, it would change a copy and blocks would be written twice.
        auto wasVisited = visited[static_cast<std::size_t>(context.chunk.TileIndex(pos))];
        if (wasVisited)
            continue;
        wasVisited = true;
        // Blocked positions are already marked as visited, and their neighbors are not queued, so
        // the vein cannot pass through them.
        if (context.OtherFeatureContains(pos))
            continue;

        context.Write(pos, oreGround);
        vein.push_back(pos);
        auto neighbors = Neighboring3DPositions(pos);
        OrderByRandomKeys(neighbors, context.random);
        for (Vec3i neighbor : neighbors)
            pending.push(neighbor);
    }
    return vein;
}

CoalFeature::CoalFeature(FeatureRow& row) : GroundFeature(row), coal(row.RequireGround("coal")) {
    row.Read("loopRelativeDepthStart", loopRelativeDepthStart);
    row.Read("loopRelativeDepthEnd", loopRelativeDepthEnd);
    row.Read("veinCornerSkipChance", veinCornerSkipChance);
    row.Require("sheetCountPerUnlock", sheetCountPerUnlock);
    // Generate relies on both halves: for an empty list size() - 1 would wrap around, and a
    // negative count would turn into a huge size_t.
    row.Check(!sheetCountPerUnlock.empty() && std::ranges::min(sheetCountPerUnlock) >= 0,
              "sheetCountPerUnlock", "must list a count of at least 0 for each level");
}

std::optional<GroundFeature::Boxes> CoalFeature::Generate(FeatureContext& context) const {
    // Levels past the end of the list use its last count: with 0, 1 and 3 listed, level 5 gets 3
    // sheets.
    const auto level = static_cast<std::size_t>(context.grid.farm.NumUnlocked("coal"));
    const auto sheets =
        static_cast<std::size_t>(sheetCountPerUnlock[std::min(level, sheetCountPerUnlock.size() - 1)]);
    // The window is relative to the loop, not the chunk. With a loop start of 40 and the defaults
    // it covers depths 42 to 55, and where it misses this chunk no depths remain.
    const int start = std::max(context.loopStartDepth + loopRelativeDepthStart, context.top);
    const int end = std::min(context.loopStartDepth + loopRelativeDepthEnd, context.bottom);

    // Shuffling the distinct depths and keeping the first few ensures that no two sheets share a
    // level. If more sheets are asked for than there are levels, each level gets one.
    std::vector<int> depths(static_cast<std::size_t>(std::max(end - start, 0)));
    std::iota(depths.begin(), depths.end(), start);
    OrderByRandomKeys(depths, context.random);
    depths.resize(std::min(depths.size(), sheets));

    Boxes boxes;
    for (int depth : depths)
        boxes.push_back(GrowSheet(context, depth));
    return boxes;
}

// A cell may be queued more than once and counts each time, so sheets come out smaller than the limit.
BoundingBoxInt CoalFeature::GrowSheet(FeatureContext& context, int depth) const {
    const int width = context.size.x;
    // Braces evaluate from left to right, so x is drawn before y. Parentheses would leave that
    // order open.
    const Vec2i start{context.random.Next(width), context.random.Next(context.size.y)};
    // A grid 10 wide processes at most 80 queue entries.
    const auto limit = static_cast<int>(static_cast<float>(width * width) * SHEET_COVERAGE);
    std::vector<bool> visited(static_cast<std::size_t>(width * context.size.y));
    // Returns a proxy by value, which is why the loop can assign through the call.
    const auto isVisited = [&](Vec2i cell) {
        return visited[static_cast<std::size_t>(cell.x + cell.y * width)];
    };

    BoundingBoxInt box = BoundingBoxInt::FromPoint({start, depth});
    std::queue<Vec2i> pending({start});
    for (int processed = 0; processed < limit && !pending.empty(); ++processed, pending.pop()) {
        const Vec2i cell = pending.front();
        isVisited(cell) = true;
        context.Write({cell, depth}, coal);
        box.Encapsulate(Vec3i(cell, depth));
        for (Vec2i next : Neighboring4Positions(cell)) {
            if (context.IsOnGrid(next) && !isVisited(next))
                pending.push(next);
        }
        for (Vec2i next : NeighboringDiagonals(cell)) {
            // The draw is made before the visited test, so visited diagonals on the grid use one
            // too. IsOnGrid has to stay first, as it guards the index.
            if (context.IsOnGrid(next) && context.random.NextDouble() > veinCornerSkipChance &&
                !isVisited(next))
                pending.push(next);
        }
    }
    return box;
}

QuartzVeinFeature::QuartzVeinFeature(FeatureRow& row)
    : GroundFeature(row),
      oreGround(row.RequireGround("oreGround")),
      veinSize(row, DEFAULT_NEEDLE_LENGTH, BLOCKS_ABOVE_KINK) {
    row.Read("veinRollsPer4x4WorldSize", veinRollsPer4x4WorldSize);
    row.Read("veinChance", veinChance);
    row.Read("changeNeedleXYChance", changeNeedleXYChance);
}

// Applies to turns that are left to chance; a Certain turn generates without asking for it.
float QuartzVeinFeature::GetProbability(const FeatureContext& context) const {
    return context.grid.farm.IsUnlocked("quartz") ? 1 : 0;
}

std::optional<GroundFeature::Boxes> QuartzVeinFeature::Generate(FeatureContext& context) const {
    std::vector<Vec3i>& quartz = context.chunk.oreCache["quartz"] = {};
    const float rolls =
        veinRollsPer4x4WorldSize * static_cast<float>(context.size.x) * static_cast<float>(context.size.y);
    // The fraction becomes the chance of one more attempt: on a 10 by 10 grid the default rate
    // gives 6.25, so 6 attempts and a 7th in a quarter of cases.
    const bool roundUp = context.random.NextDouble() < rolls - std::trunc(rolls);
    Boxes boxes;
    for (int attempts = static_cast<int>(rolls) + (roundUp ? 1 : 0); attempts > 0; --attempts) {
        if (context.random.NextDouble() <= veinChance)
            boxes.push_back(Record(GrowNeedle(context), quartz));
    }
    return boxes;
}

std::vector<Vec3i> QuartzVeinFeature::GrowNeedle(FeatureContext& context) const {
    engine::Random& random = context.random;
    const int length = std::min(veinSize.Draw(context), GroundData::CHUNK_EXTENT);
    // A kink equal to the length is never reached in the loop, which leaves the needle straight.
    // For a length of 5 it otherwise falls at 2, 3 or 4.
    const int kink =
        random.NextDouble() < changeNeedleXYChance ? random.Next(BLOCKS_ABOVE_KINK, length) : length;
    Vec2i cell{random.Next(context.size.x), random.Next(context.size.y)};
    const int top = random.Next(context.top, context.bottom - length);

    std::vector<Vec3i> needle;
    for (int i = 0; i < length; ++i) {
        // Both shifts can be 0, and the clamp can cancel one at the edge, so a kink does not
        // always show.
        if (i == kink)
            cell =
                glm::clamp(cell + Vec2i{random.Next(-1, 2), random.Next(-1, 2)}, Vec2i(0), context.size - 1);
        const Vec3i block(cell, top + i);
        // A blocked level leaves a gap and the needle goes on below it. The filter leaves out
        // features of these three classes.
        if (context.OtherFeatureContains(
                block, &IsNoneOf<PetrifiedPumpkinsFeature, OreVeinFeature, HardPatchesFeature>))
            continue;
        context.Write(block, oreGround);
        needle.push_back(block);
    }
    return needle;
}

} // namespace qeld
