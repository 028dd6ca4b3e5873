/*
 * Converts between the world, the camera's space and the picture, and tests shapes against what
 * the camera sees. The projection and the rays both derive from the lens and Aspect, so a change
 * to one must be matched in the other. Frustum takes its planes from the combined matrix and does
 * not follow later changes of the view.
 */
#include "engine/gfx/view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace qeld::engine {

float View::Aspect() const {
    // A window of no height would otherwise divide by zero.
    return static_cast<float>(std::max(pixelSize.x, 1)) / static_cast<float>(std::max(pixelSize.y, 1));
}

Mat4 View::WorldToView() const {
    // The conjugate of a unit quaternion is its inverse, so the rotation must be normalized.
    return glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

Mat4 View::Projection() const {
    if (!lens.orthographicSize)
        return glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), Aspect(), lens.nearClip, lens.farClip);
    const Vec2 half = *lens.orthographicSize * Vec2(Aspect(), 1);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, lens.nearClip, lens.farClip);
}

Vec3 View::WorldToViewport(const Vec3& point) const {
    const Vec4 inView = WorldToView() * Vec4(point, 1);
    const Vec4 clip = Projection() * inView;
    // In perspective w is the distance in front, which is zero for points in the camera's own
    // plane.
    if (clip.w == 0)
        return Vec3(0);
    return {Vec2(clip) / clip.w * 0.5f + 0.5f, inView.z};
}

Vec3 View::WorldToScreen(const Vec3& point) const {
    return WorldToViewport(point) * Vec3(Vec2(pixelSize), 1);
}

Ray View::ScreenPointToRay(const Vec2& pixel) const {
    // On a picture 200 wide, x = 150 gives 0.5, then times the aspect.
    const Vec2 offCenter = (pixel / Vec2(glm::max(pixelSize, Vec2i(1))) * 2.0f - 1.0f) * Vec2(Aspect(), 1);
    if (lens.orthographicSize)
        return {position + rotation * Vec3(offCenter * *lens.orthographicSize, lens.nearClip), Forward()};
    // With z left at 1, scaling by nearClip lands on the near plane; normalizing first would miss
    // it.
    const Vec3 direction = rotation * Vec3(offCenter * std::tan(glm::radians(lens.fieldOfView) / 2), 1);
    return {position + direction * lens.nearClip, glm::normalize(direction)};
}

Frustum::Frustum(const View& view) {
    // A point is inside while -w <= x <= w, and likewise for y and z. The fourth row plus or minus
    // another gives these planes, and transposing makes rows accessible as glm's columns.
    const Mat4 rows = glm::transpose(view.ViewProjection());
    for (int axis = 0; axis < 3; ++axis) {
        sides[2 * axis] = rows[3] + rows[axis];
        sides[2 * axis + 1] = rows[3] - rows[axis];
    }
    // Unit normals make w a length in world units, as Grow and the radius test need.
    for (Vec4& side : sides)
        side /= glm::length(Vec3(side));
}

void Frustum::Grow(float distance) {
    for (Vec4& side : sides)
        side.w += distance;
}

// May say yes to a sphere just outside a corner, but does not reject one that is in view.
bool Frustum::Touches(const Vec3& center, float radius) const {
    for (const Vec4& side : sides) {
        if (side.x * center.x + side.y * center.y + side.z * center.z + side.w < -radius)
            return false;
    }
    return true;
}

bool Frustum::Touches(const Bounds& box) const {
    return std::ranges::all_of(sides, [&](const Vec4& side) {
        const Vec3 normal(side);
        // The extents projected on the normal are the box's reach toward that side, its
        // counterpart of a radius.
        return glm::dot(normal, box.Center()) + side.w >= -glm::dot(glm::abs(normal), box.Extents());
    });
}

} // namespace qeld::engine
