#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// Writes nothing, but claims the farm's surface before any other feature can.
class DummyGrasslandFeature : public GroundFeature {
public:
    DummyGrasslandFeature();

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;
};

// A box of one ground at a random place.
class BlockFeature : public GroundFeature {
public:
    explicit BlockFeature(FeatureRow& row);

    float GetProbability(const FeatureContext&) const override { return probability; }
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    const GroundSO& ground;
    float probability = 0;
    engine::Vec3i sizeMin{0};
    engine::Vec3i sizeMax{0}; // Inclusive.
};

// A layer of one ground across the top of the chunk.
class FullSizeFeature : public GroundFeature {
public:
    explicit FullSizeFeature(FeatureRow& row);

    float GetProbability(const FeatureContext&) const override { return probability; }
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    const GroundSO& ground;
    float probability = 0;
    int heightMin = 0;
    int heightMax = 0; // Inclusive.
};

} // namespace qeld
