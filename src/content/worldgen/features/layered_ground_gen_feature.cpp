/*
 * Fills a chunk's empty tiles one level at a time, so tiles that already have a ground keep it.
 * Generate draws one noise seed and hands it to FillLevel, which turns each level into a depth
 * within the loop and chooses bedrock, a band's ground or the gap between bands. FillGap works out
 * a hardness for each cell from LevelHardness, shifted to follow on from the band above. The
 * lookup relies on ReadBands leaving the bands sorted, with the first one starting at level 0 or
 * higher up.
 */
#include "content/worldgen/features/layered_ground_gen_feature.h"

#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "core/design_constants.h"
#include "engine/base/math/noise.h"
#include "sim/grid/grid_manager.h"

#include <algorithm>

namespace qeld {

using Ground = GroundData::Ground;

namespace {

constexpr int TOPSOIL_LEVELS = 16;
constexpr int SOFTEST_ROCK = 2;
constexpr int HARDEST_ROCK = 3;

// The hardness on one level of the loop: a ramp that broad waves push up and down, blended with a
// wobble from block to block. The blend changes with depth, so some strata are smoother than others.
class LevelHardness {
public:
    LevelHardness(int noiseSeed, int loopDepth, float increasePerLevel)
        : seed(noiseSeed), depth(static_cast<float>(loopDepth)), increasePerLevel(increasePerLevel) {
        // Sampled at one fixed horizontal point, so the share is the same for every cell of the
        // level and varies only with depth.
        const float blendNoise =
            engine::SimplexNoise(seed, -NOISE_OFFSET, -NOISE_OFFSET, depth / BLEND_HEIGHT);
        // Noise of -1 gives a share of 0.33 and noise of 1 gives 0.99, so the wobble never drops
        // out entirely.
        rampShare = std::clamp((blendNoise / 2 + 0.5f) * RAMP_SHARE_RANGE + MIN_RAMP_SHARE, 0.0f, 1.0f);
    }

    int At(engine::Vec2i cell) const {
        const engine::Vec2 wavePos = engine::Vec2(cell) / WAVE_WIDTH + NOISE_OFFSET;
        const float wave = engine::SimplexNoise(seed, wavePos.x, wavePos.y, depth / WAVE_HEIGHT);
        // With an increase of 0.2 at depth 20, a wave of 0 gives 4, a wave of 1 gives 0.2 * 35 = 7
        // and a wave of -1 gives 1.
        const float ramp = increasePerLevel * (wave * WAVE_AMPLITUDE + depth);
        const float wobble = engine::SimplexNoise(seed, cell.x, cell.y, depth) + 1;
        const float blended = wobble + (ramp - wobble) * rampShare;
        // Rounds to a multiple of 1.2 and then cuts off the fraction, which makes uneven steps:
        // 4.8 becomes 4 and the next multiple, 6.0, becomes 6, so 5 is skipped.
        return static_cast<int>(engine::RoundHalfToEven(blended / HARDNESS_STEP) * HARDNESS_STEP);
    }

private:
    static constexpr float NOISE_OFFSET = 100;
    static constexpr float WAVE_WIDTH = 25;
    static constexpr float WAVE_HEIGHT = 10;
    static constexpr float WAVE_AMPLITUDE = 15; // In levels.
    static constexpr float BLEND_HEIGHT = 15;
    static constexpr float MIN_RAMP_SHARE = 0.33f;
    static constexpr float RAMP_SHARE_RANGE = 0.66f;
    static constexpr float HARDNESS_STEP = 1.2f;

    int seed;
    float depth;
    float increasePerLevel;
    float rampShare;
};

template <class BlockAt>
void FillEmptyTiles(FeatureContext& context, int depth, BlockAt blockAt) {
    for (int y = 0; y < context.size.y; ++y) {
        for (int x = 0; x < context.size.x; ++x) {
            if (Ground& tile = context.chunk.GroundAt({x, y, depth}); !tile.groundSo)
                tile = blockAt(engine::Vec2i(x, y));
        }
    }
}

} // namespace

LayeredGroundGenFeature::LayeredGroundGenFeature(FeatureRow& row)
    : GroundFeature(row),
      dirt(row.FixedGround("dirt")),
      rock(row.FixedGround("rock")),
      bedrock(row.FixedGround("bedrock")) {
    row.Read("hardnessIncreaseFrequency", hardnessIncreaseFrequency);
    ReadBands(row);
}

void LayeredGroundGenFeature::ReadBands(FeatureRow& row) {
    row.ReadRows("bands", [&](TableRow& entry) {
        Band& band = bands.emplace_back(Band{.ground = &dirt});
        entry.Require("start", band.start);
        entry.Require("end", band.end);
        entry.ReadChoice("hardnessAfterTransition", band.hardnessAfterTransition,
                         {"ContinueWithSameHardness", "AddOne", "Reset"});
        // A band without a ground keeps the dirt set above. It has to be Reset because the other
        // two choices derive the next hardness from the band's ground.
        if (const engine::JsonView ground = entry.Field("ground"); ground.Exists())
            band.ground = &row.GroundNamedBy(ground);
        else
            entry.Check(band.hardnessAfterTransition == HardnessBehaviorAfterTransition::Reset,
                        "hardnessAfterTransition", "must be Reset for a band without a ground");
    });
    if (bands.empty())
        bands.push_back({.ground = &dirt});
    // FillLevel takes the first band that ends below a level and treats its predecessor as the
    // band above, which needs this order.
    std::ranges::stable_sort(bands, {}, &Band::start);
    row.Check(bands.front().start <= 0, "bands", "must begin at level 0 or above it");
}

std::optional<GroundFeature::Boxes> LayeredGroundGenFeature::Generate(FeatureContext& context) const {
    const int noiseSeed = context.random.Next();
    for (int depth = context.top; depth < context.bottom; ++depth)
        FillLevel(context, depth, noiseSeed);
    return Boxes{};
}

void LayeredGroundGenFeature::FillLevel(FeatureContext& context, int depth, int noiseSeed) const {
    // The chunk's depth in the loop plus the level's depth in the chunk. With the loop starting at
    // 30 and the chunk at 40, level 43 gives 10 + 43 - 40 = 13.
    const int loopDepth =
        context.pretendedChunkDepth.value_or(context.top - context.loopStartDepth) + depth - context.top;
    const auto band =
        std::ranges::find_if(bands, [&](const Band& candidate) { return candidate.end > loopDepth; });
    // Tested first, so bedrock wins over a band at the same level.
    if (depth >= GridManager::MAX_DEPTH)
        FillEmptyTiles(context, depth, [&](engine::Vec2i) { return Ground::Of(bedrock); });
    else if (band != bands.end() && loopDepth >= band->start)
        FillEmptyTiles(context, depth, [&](engine::Vec2i) { return Ground::Of(*band->ground); });
    else
        FillGap(context, depth, loopDepth, bands.at(static_cast<std::size_t>(band - bands.begin() - 1)),
                noiseSeed);
}

void LayeredGroundGenFeature::FillGap(FeatureContext& context, int depth, int loopDepth, const Band& above,
                                      int noiseSeed) const {
    using enum HardnessBehaviorAfterTransition;
    const auto& limits = DesignConstants::Inst()->balancingDesignConstants;
    const LevelHardness here(noiseSeed, loopDepth, hardnessIncreaseFrequency);
    // Taken at the band's end for every level of the gap, so a cell's shift stays constant all the
    // way down.
    const LevelHardness belowBand(noiseSeed, above.end, hardnessIncreaseFrequency);
    const int startingHardness =
        above.ground->maxHardness + (above.hardnessAfterTransition == AddOne ? 1 : 0);

    FillEmptyTiles(context, depth, [&](engine::Vec2i cell) {
        // Makes the first level under the band start at startingHardness. If that is 5 and the
        // noise there gives 3, the shift is 2, and a deeper level with 4 becomes 6.
        const int shift = above.hardnessAfterTransition == Reset ? 0 : startingHardness - belowBand.At(cell);
        // The wave can push the ramp below zero near the top of the loop, hence the floor of 1.
        const int value = std::max(shift + here.At(cell), 1);
        const int hardness = std::min(value, limits.maxHardness);
        // From 16 levels down, hardness 2 and 3 become rock, while softer and harder tiles stay
        // dirt.
        const bool isRock =
            loopDepth >= TOPSOIL_LEVELS && hardness >= SOFTEST_ROCK && hardness <= HARDEST_ROCK;
        return Ground{isRock ? &rock : &dirt, hardness, std::min(value, limits.maxStability)};
    });
}

} // namespace qeld
