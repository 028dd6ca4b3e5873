#pragma once

#include <limits>

namespace qeld {

// Decides what share of the removed blocks become tumbling pieces, so that about `effectCountLimit`
// are alive however fast the farm is dug.
//
// A single burst simply shares out the free places. Doing so in a lasting avalanche would spawn in
// waves, so there it blends over to a steady rate. All times are real seconds.
class CrumbleSpawnRate {
public:
    float CalculateCrumbleSpawnChanceForBatch(double now, int effectCountLimit, int activeEffectCount,
                                              int candidateCount);

    // Once per frame.
    void UpdateCrumbleExpirationRate(int expiredEffectCount, float deltaTime);

private:
    // Both per second.
    float candidateRate = 0;
    float expirationRate = 0;
    float historyTime = 0;
    double lastBatchTime = -std::numeric_limits<double>::infinity();
};

} // namespace qeld
