#pragma once

#include "content/catalogue/ground_so.h"
#include "content/worldgen/ground_feature.h"

namespace qeld {

// Buried cubes of petrified pumpkin, each under a cap of loose dirt, at most one in each cell of a
// lattice. Every block on the outside of a cube is a variant of the ground that carries its own part of
// the pumpkin's skin.
class PetrifiedPumpkinsFeature : public GroundFeature {
public:
    explicit PetrifiedPumpkinsFeature(FeatureRow& row);

    float GetProbability(const FeatureContext& context) const override;
    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    // The grounds of one size of cube, by x, then y, then depth.
    struct Cube {
        int side;
        std::vector<GroundSO> blocks;
    };

    void Bury(FeatureContext& context, const Cube& cube, engine::Vec3i corner) const;

    const GroundSO& dirt;
    float probability = 0.4f;
    int periodHorizontalSmall = 6; // On farms that are wide enough for large cubes,
    int periodHorizontalLarge = 8; // and on the others.
    int periodVertical = 8;
    float skipSpawnChance = 0.4f;
    float largePumpkinChance = 0.3f;
    Cube small;
    Cube large;
};

} // namespace qeld
