#pragma once

#include "engine/base/math/math.h"

namespace qeld::engine {

// A transform of the canvas plane: all that the interface needs of a 4x4 matrix, at a fraction of its cost.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0};

    static Affine Of(const Mat4& matrix) { return {Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])}; }

    Vec2 ApplyToVector(Vec2 v) const {
        return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
    }
    Vec2 Apply(Vec2 p) const {
        return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
    }
    // The upright box around the transformed rectangle.
    Rect Apply(const Rect& rect) const;

    // `inner` first, then this.
    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }

    // Whether it flattens the plane, as a scale of zero does.
    bool IsDegenerate() const;
    // That of a degenerate transform maps everything to zero.
    Affine Inverse() const;

    bool operator==(const Affine&) const = default;
};

} // namespace qeld::engine
