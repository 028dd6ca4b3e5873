#pragma once

#include <vector>

namespace qeld::engine {

// A Hermite curve through keys that are sorted by time. Without keys it is 0.
struct Curve {
    // Tangents are slopes, so the default makes a flat key.
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };
    // What the curve does before its first key and after its last.
    enum class Wrap { Clamp, Loop, PingPong };

    std::vector<Key> keys;
    Wrap wrap = Wrap::Clamp;

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};

} // namespace qeld::engine
