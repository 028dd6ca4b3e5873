#pragma once

#include <algorithm>
#include <cmath>

namespace qeld::ScrollZoomUtil {

inline constexpr float SCROLL_PER_DETENT = 0.1f;
inline constexpr float MAX_STEPS_PER_FRAME = 5;

// The zoom factor for a movement of the wheel, where one detent zooms by `zoomSpeed`.
inline float StepFactor(float scroll, float zoomSpeed) {
    return std::pow(zoomSpeed,
                    std::clamp(scroll / SCROLL_PER_DETENT, -MAX_STEPS_PER_FRAME, MAX_STEPS_PER_FRAME));
}

} // namespace qeld::ScrollZoomUtil
