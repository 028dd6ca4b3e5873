#pragma once

#include "engine/base/math/math.h"

namespace qeld::engine {

// Indexes a Vec2: `size[X]`, `size[axis]`.
enum Axis : int { X = 0, Y = 1 };

inline constexpr Axis BOTH_AXES[] = {X, Y};

// A distance from each side of a rectangle, positive inward: a padding, a margin or a sprite's border.
struct Edges {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static constexpr Edges All(float distance) { return {distance, distance, distance, distance}; }
    static constexpr Edges Symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }

    // What the two sides of each axis take together.
    Vec2 Total() const { return {left + right, bottom + top}; }

    Rect Shrink(const Rect& rect) const {
        return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)};
    }

    bool operator==(const Edges&) const = default;
};

// The nine named points of a rectangle.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The point as fractions of the rectangle, (0, 0) being its lower left corner.
inline Vec2 AnchorPoint(Anchor anchor) {
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

} // namespace qeld::engine
