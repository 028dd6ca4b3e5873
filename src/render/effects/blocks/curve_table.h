#pragma once

#include "engine/base/math/curve.h"

#include <array>

namespace qeld {

// A curve sampled once, for reading it for every piece in every frame. One that repeats, or has no span
// to sample, is evaluated directly. The curve must outlive the table.
class CurveTable {
public:
    explicit CurveTable(const engine::Curve& curve);

    float Evaluate(float time) const;
    float Lowest() const;

private:
    static constexpr int SAMPLES = 64;

    const engine::Curve& curve;
    std::array<float, SAMPLES> values{};
    float start = 0;
    float samplesPerTime = 0;
    bool direct;
};

} // namespace qeld
