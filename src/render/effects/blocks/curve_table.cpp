/*
 * Samples a curve at evenly spaced times and answers reads by blending the two nearest samples, or
 * hands them to the curve itself when `direct` is set.
 */
#include "render/effects/blocks/curve_table.h"

#include <algorithm>
#include <cmath>

namespace qeld {

CurveTable::CurveTable(const engine::Curve& curve) : curve(curve) {
    start = curve.keys.empty() ? 0 : curve.keys.front().time;
    const float step = curve.keys.empty() ? 0 : (curve.keys.back().time - start) / (SAMPLES - 1);
    direct = step <= 0 || curve.wrap != engine::Curve::Wrap::Clamp;
    samplesPerTime = direct ? 0 : 1 / step;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = curve.Evaluate(start + static_cast<float>(i) * step);
}

float CurveTable::Evaluate(float time) const {
    if (direct)
        return curve.Evaluate(time);
    const float x = (time - start) * samplesPerTime;
    // Negated so that a NaN also ends here and never reaches the cast to an index.
    if (!(x > 0))
        return values.front();
    if (x >= SAMPLES - 1)
        return values.back();
    // x lies below SAMPLES - 1, so index + 1 is at most the last element.
    const auto index = static_cast<size_t>(x);
    return std::lerp(values[index], values[index + 1], x - static_cast<float>(index));
}

float CurveTable::Lowest() const {
    return std::ranges::min(values);
}

} // namespace qeld
