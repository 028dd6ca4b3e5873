#pragma once

#include "content/worldgen/ground_feature.h"

namespace qeld {

struct GroundSO;

// The body of the underground. It fills every tile that is still empty with dirt and rock that get
// harder with depth, starting soft again at the top of each ground loop. Bands of one ground cut
// through it at fixed depths.
class LayeredGroundGenFeature : public GroundFeature {
public:
    explicit LayeredGroundGenFeature(FeatureRow& row);

    std::optional<Boxes> Generate(FeatureContext& context) const override;

private:
    enum class HardnessBehaviorAfterTransition { ContinueWithSameHardness, AddOne, Reset };

    // The levels from `start` up to, and without, `end`, counted from the top of the loop.
    struct Band {
        int start = -1;
        int end = -1;
        const GroundSO* ground = nullptr;
        HardnessBehaviorAfterTransition hardnessAfterTransition = HardnessBehaviorAfterTransition::Reset;
    };

    void ReadBands(FeatureRow& row);
    void FillLevel(FeatureContext& context, int depth, int noiseSeed) const;
    void FillGap(FeatureContext& context, int depth, int loopDepth, const Band& above, int noiseSeed) const;

    const GroundSO& dirt;
    const GroundSO& rock;
    const GroundSO& bedrock;
    float hardnessIncreaseFrequency = 0.2f; // Per level.
    std::vector<Band> bands;
};

} // namespace qeld
