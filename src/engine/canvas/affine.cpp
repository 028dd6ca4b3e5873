/*
 * Finds the upright box around a transformed rectangle and inverts a transform, using the
 * determinant, the factor by which areas grow, to tell when no inverse exists.
 */
#include "engine/canvas/affine.h"

#include <cmath>

namespace qeld::engine {
namespace {

constexpr float SMALLEST_AREA_SCALE = 1e-12f;

float Determinant(const Affine& affine) {
    return affine.xAxis.x * affine.yAxis.y - affine.yAxis.x * affine.xAxis.y;
}

} // namespace

Rect Affine::Apply(const Rect& rect) const {
    const Vec2 center = Apply(rect.Center());
    // Absolute values give the farthest reach on each side: a 4 by 2 rectangle turned by 90
    // degrees has half extents (1, 2).
    const Vec2 half = (glm::abs(xAxis * rect.Width()) + glm::abs(yAxis * rect.Height())) / 2.0f;
    return {center - half, center + half};
}

bool Affine::IsDegenerate() const {
    // Written so that NaN counts too.
    return !(std::abs(Determinant(*this)) > SMALLEST_AREA_SCALE);
}

Affine Affine::Inverse() const {
    if (IsDegenerate())
        return {Vec2(0), Vec2(0), Vec2(0)};
    const float determinant = Determinant(*this);
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // The inverse must take the old origin back to zero, so that point goes through the inverted
    // axes and is negated.
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
}

} // namespace qeld::engine
