/*
 * Roughens ground in two ways: one feature scatters cubes of rock that harden with depth, the
 * other shifts the stability of existing blocks by noise. The rock feature reports the boxes of
 * its cubes, while the noise feature reports none. The noise only reaches blocks written before it
 * runs.
 */
#include "content/worldgen/features/body_features.h"

#include "content/worldgen/feature_context.h"
#include "content/worldgen/feature_row.h"
#include "content/worldgen/lattice.h"
#include "core/design_constants.h"
#include "engine/base/math/noise.h"

#include <algorithm>

namespace qeld {

using engine::Vec3i;

namespace {

constexpr int PATCH_SIZE = 2;
constexpr double STABILITY_NOISE_WIDTH = 3;
constexpr float STABILITY_NOISE_RANGE = 3;

int MaxStability() {
    return DesignConstants::Inst()->balancingDesignConstants.maxStability;
}

} // namespace

HardPatchesFeature::HardPatchesFeature(FeatureRow& row) : GroundFeature(row), rock(row.FixedGround("rock")) {
    row.ReadAtLeast("periodHorizontal", periodHorizontal, 1);
    row.ReadAtLeast("periodVertical", periodVertical, 1);
    row.Read("skipAllChance", skipAllChance);
    row.Read("skipTileChance", skipTileChance);
    row.Read("hardnessIncreaseFrequency", hardnessIncreaseFrequency);
    row.ReadAtLeast("baseHardness", baseHardness, 1);
}

std::optional<GroundFeature::Boxes> HardPatchesFeature::Generate(FeatureContext& context) const {
    Boxes patches;
    const Vec3i period(periodHorizontal, periodHorizontal, periodVertical);
    for (const BoundingBoxInt& cell : LatticeCells(context.Layers(context.top, context.bottom), period)) {
        // The size is tested first, so a cell without room for a cube uses up no random number.
        if (!CubeFits(cell, PATCH_SIZE) || context.random.NextDouble() < skipAllChance)
            continue;
        // The whole cube is reported, even where WritePatch leaves gaps in it.
        patches.push_back(RandomCubeIn(cell, PATCH_SIZE, context.random));
        WritePatch(context, patches.back().min);
    }
    return patches;
}

void HardPatchesFeature::WritePatch(FeatureContext& context, Vec3i corner) const {
    for (int x = corner.x; x < corner.x + PATCH_SIZE; ++x) {
        for (int y = corner.y; y < corner.y + PATCH_SIZE; ++y) {
            for (int z = corner.z; z < corner.z + PATCH_SIZE; ++z) {
                // A skipped block keeps the ground that was there before.
                if (context.random.NextDouble() < skipTileChance)
                    continue;
                const auto loopDepth = static_cast<float>(z - context.loopStartDepth);
                // The fraction is cut off. With a frequency of 0.2 and a base of 2, a block 12
                // levels into the loop gets 4.4, thus hardness 4. Only the stability is capped by
                // the design constants; the hardness goes on growing with depth.
                const auto hardness = static_cast<int>(hardnessIncreaseFrequency * loopDepth +
                                                       static_cast<float>(baseHardness));
                context.Write({x, y, z}, {&rock, hardness, std::min(hardness, MaxStability())});
            }
        }
    }
}

std::optional<GroundFeature::Boxes> AdditiveStabilityNoiseFeature::Generate(FeatureContext& context) const {
    const int seed = context.random.Next();
    const int maxStability = MaxStability();
    for (int z = context.top; z < context.bottom; ++z) {
        for (int y = 0; y < context.size.y; ++y) {
            for (int x = 0; x < context.size.x; ++x) {
                GroundData::Ground& tile = context.chunk.GroundAt({x, y, z});
                // Blocks without ground stay as they are.
                if (!tile.groundSo)
                    continue;
                const float noise = engine::SimplexNoise(
                    seed, x / STABILITY_NOISE_WIDTH, y / STABILITY_NOISE_WIDTH, z / STABILITY_NOISE_WIDTH);
                // The size of the noise counts, not its sign: 0.2 gives 0.6 and a change of -1,
                // -0.5 gives 1.5 and no change, 0.8 gives 2.4 and a change of +1.
                const int change = static_cast<int>(std::abs(noise) * STABILITY_NOISE_RANGE) - 1;
                // Ground never drops below stability 1 here, so a block at 1 that draws -1 stays
                // at 1.
                tile.stability = std::clamp(tile.stability + change, 1, maxStability);
            }
        }
    }
    // An empty list means success without claiming any space, unlike nullopt.
    return Boxes{};
}

} // namespace qeld
