/*
 * Turns a gain into a short hop: OnCountChanged records its start and strength, and PoseAt
 * computes the pose for a given time from these alone.
 */
#include "workspace/hud/inventory/icon_hop.h"

#include "engine/base/math/math.h"

namespace qeld {
namespace {

constexpr float RISE_SECONDS = 0.05f;
constexpr float FALL_SECONDS = 2 * RISE_SECONDS;
constexpr float SMALL_GAIN_STRETCH = 1.1f;
constexpr float LARGE_GAIN_STRETCH = 1.3f;
constexpr double LARGE_GAIN_SHARE = 0.3;
constexpr float PEAK_LIFT = 5;

} // namespace

void IconHop::OnCountChanged(double oldCount, double newCount, double now) {
    if (newCount <= oldCount || (startTime && now - *startTime < RISE_SECONDS + FALL_SECONDS))
        return;
    // The added ones make gains from zero large without dividing by zero: 0 to 1 gives 2/2 = 1,
    // while 9 to 10 gives 2/11, about 0.18, which is small.
    const double share = (newCount - oldCount + 1) / (newCount + 1);
    peakStretch = share > LARGE_GAIN_SHARE ? LARGE_GAIN_STRETCH : SMALL_GAIN_STRETCH;
    startTime = now;
}

IconHop::Pose IconHop::PoseAt(double now) const {
    if (!startTime)
        return {};
    const auto elapsed = static_cast<float>(now - *startTime);
    // The lower of a rising and a falling line. Both are 1 at 0.05 s; at 0.1 s the fall gives 0.5,
    // and from 0.15 s on the clamp holds 0, the resting pose.
    const float height =
        engine::Clamp01(std::min(elapsed / RISE_SECONDS, 1 - (elapsed - RISE_SECONDS) / FALL_SECONDS));
    return {engine::Lerp(1.0f, peakStretch, height), height * PEAK_LIFT};
}

} // namespace qeld
