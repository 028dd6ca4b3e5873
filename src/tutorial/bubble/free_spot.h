// The overlap tests of the bubble's placement, and the search for the free height nearest to a wish.
#pragma once

#include "engine/base/math/math.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

namespace qeld {

struct FreeSpot {
    // The bubble standing on `bottom`, with the room `below` under it, overlaps r. Touching edges do not.
    static bool Covers(const engine::Rect& r, float centerX, float halfWidth, float bottom, float height,
                       float below);
    // The overlap is more than half the target's area.
    static bool Hides(const engine::Rect& bubbleRect, const engine::Rect& target);
    // Whether the bubble there covers any of them.
    static bool CoversAny(std::span<const engine::Rect> rects, float centerX, float halfWidth, float bottom,
                          float height, float below);

    // Among the candidates within [lowest, highest] that `free` accepts, the one strictly nearest to
    // `wanted`; the earlier wins a tie. None when no candidate counts.
    template <class Candidates>
    static std::optional<float> Nearest(const Candidates& candidates, float wanted, float lowest,
                                        float highest, const std::function<bool(float)>& free) {
        std::optional<float> best;
        for (float candidate : candidates) {
            if (candidate < lowest || candidate > highest || !free(candidate))
                continue;
            if (!best || std::abs(candidate - wanted) < std::abs(*best - wanted))
                best = candidate;
        }
        return best;
    }
};

} // namespace qeld
