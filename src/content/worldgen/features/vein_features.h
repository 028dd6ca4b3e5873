// The ores. Iron and quartz also note their blocks in the chunk, where prospecting looks them up.
#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// The blocks in one vein: a base that "ore_boost" doubles with each level, and a random few more.
struct VeinSize {
    VeinSize(FeatureRow& row, int defaultBase, int minimum);

    int Draw(FeatureContext& context) const;

    int base;
    int extraMin = 0;
    int extraMax = 2; // Exclusive.
};

// Clumps of ore, at most one starting in each cell of a lattice. They flow around other features.
class OreVeinFeature : public GroundFeature {
public:
    explicit OreVeinFeature(FeatureRow& row);

    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    // The blocks that it wrote.
    std::vector<engine::Vec3i> GrowVein(FeatureContext& context, engine::Vec3i start) const;

    const GroundSO& oreGround;
    VeinSize veinSize;
    float veinProbability = 0.3f;
};

// Flat sheets that cover much of a level, more of them with each level of "coal".
class CoalFeature : public GroundFeature {
public:
    explicit CoalFeature(FeatureRow& row);

    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    BoundingBoxInt GrowSheet(FeatureContext& context, int depth) const;

    const GroundSO& coal;
    int loopRelativeDepthStart = 2;
    int loopRelativeDepthEnd = 16; // Exclusive.
    float veinCornerSkipChance = 0.2f;
    std::vector<int> sheetCountPerUnlock; // From level 0.
};

// Upright needles, some with one kink.
class QuartzVeinFeature : public GroundFeature {
public:
    explicit QuartzVeinFeature(FeatureRow& row);

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    // The blocks that it wrote.
    std::vector<engine::Vec3i> GrowNeedle(FeatureContext& context) const;

    const GroundSO& oreGround;
    VeinSize veinSize;
    float veinRollsPer4x4WorldSize = 0.0625f; // Attempts per cell.
    float veinChance = 1;
    float changeNeedleXYChance = 0.7f;
};

} // namespace qeld
