// The structures that the grid controllers bring to life, one of each kind in a chunk at most. They may
// cut through veins and patches, but not through each other.
#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;
struct Pyramid;

// Layers of mushroom blocks in which no block has the colour of the one above it.
class MushroomFeature : public GroundFeature {
public:
    explicit MushroomFeature(FeatureRow& row);

    float GetProbability(const FeatureContext&) const override { return probability; }
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    float probability = 0;
    int heightMin = 0;
    int heightMax = 0; // Inclusive.
    int typesMax = 0;  // The number of colours.
};

// A step pyramid on a foundation, with a few columns worn away and loose dirt on top.
class PyramidFeature : public GroundFeature {
public:
    explicit PyramidFeature(FeatureRow& row);

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    void Build(FeatureContext& context, const Pyramid& pyramid) const;

    const GroundSO& ground;
    const GroundSO& pyramidFoundationGround;
    const GroundSO& dirt;
    float probability = 0.7f;
};

// The minefield's crates, and the counters below them.
class SweeperStratumFeature : public GroundFeature {
public:
    explicit SweeperStratumFeature(FeatureRow& row);

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    const GroundSO& topGround;
    const GroundSO& bottomGround;
    float probability = 0;
};

// A layer with one map block below it, and below that room for the path.
class TreasureMapFeature : public GroundFeature {
public:
    explicit TreasureMapFeature(FeatureRow& row);

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    const GroundSO& strataGround;
    const GroundSO& mapGround;
    float probability = 0;
};

} // namespace qeld
