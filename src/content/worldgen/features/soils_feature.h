#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// A rolling sheet of one ground, two levels thick, across the whole farm. It overwrites what is there.
class SpecialSoilsFeature : public GroundFeature {
public:
    explicit SpecialSoilsFeature(FeatureRow& row);

    float GetProbability(const FeatureContext&) const override { return probability; }
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    const GroundSO& ground;
    float probability = 0.3f;
    int startOffset = 0; // Levels below the chunk's top.
    int randomStartOffsetMin = 0;
    int randomStartOffsetMax = 10; // Exclusive.
    float noiseSamplingScale = 0.1f;
    float hillRange = 4; // In levels.
};

// The height of a noise landscape over a cell, from 0 to 1.
double NoiseHeight(int seed, engine::Vec2i cell, float samplingScale);

} // namespace qeld
