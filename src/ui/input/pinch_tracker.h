#pragma once

#include "engine/base/math/math.h"
#include "engine/input/input.h"

#include <optional>
#include <span>

namespace qeld {

// Follows two of the fingers on the screen: their midpoint and how their distance changes.
//
// When one of the two lifts, the oldest other finger takes its place, and neither the ratio nor the
// midpoint's movement jumps.
class PinchTracker {
public:
    // Needs at least two touches. Fingers that start closer than `minStartDistance` give no ratio.
    void Track(std::span<const engine::Touch> touches, float minStartDistance);

    // Keeps only the last midpoint.
    void Release();

    engine::Vec2 Center() const { return center; }
    engine::Vec2 CenterDelta() const { return centerDelta; }

    // The fingers' distance over the one they started with.
    std::optional<float> Ratio() const { return ratio; }

    // By how many pixels the fingers came closer in this frame.
    float Shrink() const { return shrink; }

private:
    static constexpr int NO_TOUCH = -1;

    int firstId = NO_TOUCH;
    int secondId = NO_TOUCH;
    engine::Vec2 center{0};
    engine::Vec2 centerDelta{0};
    std::optional<float> startDistance;
    std::optional<float> ratio;
    float shrink = 0;
};

} // namespace qeld
