// Features that make plain ground less even to dig.
#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// Small cubes of hard rock, at most one in each cell of a lattice. They overwrite what is there.
class HardPatchesFeature : public GroundFeature {
public:
    explicit HardPatchesFeature(FeatureRow& row);

    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    void WritePatch(FeatureContext& context, engine::Vec3i corner) const;

    const GroundSO& rock;
    int periodHorizontal = 4;
    int periodVertical = 8;
    float skipAllChance = 0.35f;
    float skipTileChance = 0.1f;
    float hardnessIncreaseFrequency = 0.2f; // Per level of the loop.
    int baseHardness = 2;
};

// Shakes the stability of all blocks written so far, so that cave-ins leave ragged walls.
class AdditiveStabilityNoiseFeature : public GroundFeature {
public:
    using GroundFeature::GroundFeature;

    std::optional<Boxes> Generate(FeatureContext& context) const override;
};

} // namespace qeld
