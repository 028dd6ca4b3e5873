/*
 * Sets the chance that each candidate of a batch spawns, from the places left under the limit and
 * two smoothed rates. UpdateCrumbleExpirationRate tracks how fast pieces die, and the batch call
 * measures how fast candidates come and reads both. The longer batches keep following each other,
 * up to three seconds, the more the steady answer outweighs the plain share.
 */
#include "render/effects/blocks/crumble_spawn_rate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qeld {
namespace {

constexpr float CRUMBLE_SPAWN_RATE_SMOOTHING_TIME = 3;
constexpr float CRUMBLE_SPAWN_RATE_SETTLING_TIME = 3;
constexpr float CRUMBLE_SPAWN_RATE_IDLE_RESET_TIME = 3;

float Smoothed(float estimate, float sample, float elapsed) {
    // The weight comes from the elapsed time, so two short steps forget as much as one long step
    // of the same total.
    return std::lerp(estimate, sample, 1 - std::exp(-elapsed / CRUMBLE_SPAWN_RATE_SMOOTHING_TIME));
}

} // namespace

float CrumbleSpawnRate::CalculateCrumbleSpawnChanceForBatch(double now, int effectCountLimit,
                                                            int activeEffectCount, int candidateCount) {
    if (candidateCount < 1)
        return 0;
    const auto freePlaces = static_cast<float>(effectCountLimit - activeEffectCount);
    const auto candidates = static_cast<float>(candidateCount);
    const float batchChance = std::clamp(freePlaces / candidates, 0.f, 1.f);

    // The first batch finds minus infinity here, so its gap is infinite and it takes the reset
    // below.
    const auto gap = static_cast<float>(now - std::exchange(lastBatchTime, now));
    if (gap > CRUMBLE_SPAWN_RATE_IDLE_RESET_TIME) {
        candidateRate = expirationRate = historyTime = 0;
        return batchChance;
    }
    if (gap <= 0)
        return batchChance;

    candidateRate = historyTime > 0 ? Smoothed(candidateRate, candidates / gap, gap) : candidates / gap;
    historyTime = std::min(historyTime + gap, CRUMBLE_SPAWN_RATE_SMOOTHING_TIME);

    // With 30 free places and 20 pieces expiring per second it wants 30 / 3 + 20 = 30 per second.
    // At 120 candidates per second that is a chance of 0.25.
    const float wantedRate = freePlaces / CRUMBLE_SPAWN_RATE_SETTLING_TIME + expirationRate;
    const float steadyChance = std::clamp(wantedRate / candidateRate, 0.f, 1.f);
    return std::lerp(batchChance, steadyChance, historyTime / CRUMBLE_SPAWN_RATE_SMOOTHING_TIME);
}

void CrumbleSpawnRate::UpdateCrumbleExpirationRate(int expiredEffectCount, float deltaTime) {
    if (deltaTime > 0)
        expirationRate =
            Smoothed(expirationRate, static_cast<float>(expiredEffectCount) / deltaTime, deltaTime);
}

} // namespace qeld
