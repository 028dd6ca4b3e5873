/*
 * Evaluates a keyed curve: the time is first wrapped into the range of the keys, then the two keys
 * around it are blended by their values and tangents.
 */
#include "engine/base/math/curve.h"

#include "engine/base/math/math.h"

namespace qeld::engine {
namespace {

float WrapTime(float time, float start, float length, Curve::Wrap wrap) {
    // A curve without length cannot repeat, and mod by zero is avoided.
    if (wrap == Curve::Wrap::Clamp || length <= 0)
        return time;
    if (wrap == Curve::Wrap::Loop)
        return start + glm::mod(time - start, length);
    // With start 0 and length 2, time 3 is on its way back and gives 1.
    return start + length - std::abs(glm::mod(time - start, 2 * length) - length);
}

} // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    time = WrapTime(time, keys.front().time, keys.back().time - keys.front().time, wrap);
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin())
        return after->value;
    const Key& before = *std::prev(after);
    if (after == keys.end())
        return before.value;

    const float span = after->time - before.time;
    const float t = (time - before.time) / span;
    // The tangents' share of the Hermite form. It is 0 at both keys, so the curve still meets
    // their values.
    const float bend = t * (1 - t) * span * ((1 - t) * before.outTangent - t * after->inTangent);
    return SmoothStep(before.value, after->value, t) + bend;
}

} // namespace qeld::engine
