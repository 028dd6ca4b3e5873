/*
 * Implements the scalar, vector, rotation and box helpers of the math header. Directions pass
 * through NormalizedOrZero, so that a vector too short to have one yields an identity rotation or
 * no movement instead of a division by zero.
 */
#include "engine/base/math/math.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace qeld::engine {
namespace {

constexpr float TINY = 1e-6f;

} // namespace

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: about 0.001 near 1000. The inner TINY keeps it
    // above zero near 0.
    return std::abs(a - b) <= TINY * std::max({std::abs(a), std::abs(b), TINY});
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + NormalizedOrZero(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& speed, float smoothTime, float deltaTime) {
    constexpr float SHORTEST_TIME = 0.0001f;
    // The lower bound keeps a smooth time of zero from dividing by zero.
    const float omega = 2 / std::max(smoothTime, SHORTEST_TIME);
    const float x = omega * deltaTime;
    // A cubic that is close to exp(-x).
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float distance = from - to;
    const float drift = (speed + omega * distance) * deltaTime;
    const float result = to + (distance + drift) * decay;
    // A step that would cross the target ends on it at rest, so a long frame cannot overshoot.
    const bool passes = (to > from) == (result > to);
    speed = passes ? 0 : (speed - omega * drift) * decay;
    return passes ? to : result;
}

Vec3 NormalizedOrZero(Vec3 vector) {
    const float length = glm::length(vector);
    return length > TINY ? vector / length : Vec3(0);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 ToEuler(Quat rotation) {
    Vec3 radians;
    // The order YXZ must match the product in FromEuler, or the angles would not describe the same
    // rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), radians.y, radians.x, radians.z);
    // Brings negative angles into range: -90 becomes 270.
    return glm::mod(glm::degrees(radians) + 360.0f, 360.0f);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = NormalizedOrZero(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = NormalizedOrZero(from);
    to = NormalizedOrZero(to);
    // glm::rotation expects unit vectors, hence the normalizing above.
    return from == Vec3(0) || to == Vec3(0) ? Quat() : glm::rotation(from, to);
}

Mat4 Trs(Vec3 translation, Quat rotation, Vec3 scale) {
    // Scaling the rotated axes means that scale applies first, then rotation, then translation.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
            Vec4(translation, 1)};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 size = Size();
    Vec3 spread(0);
    // Absolute values give the full size of the enclosing box: a size of (4, 2, 1) turned 90
    // degrees about z becomes (2, 4, 1).
    for (int axis = 0; axis < 3; ++axis)
        spread += glm::abs(Vec3(matrix[axis])) * size[axis];
    return FromCenter(TransformPoint(matrix, Center()), spread);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(normal, ray.direction);
    if (std::abs(approach) < TINY)
        return std::nullopt;
    // Counted in lengths of the direction: from height 5 straight down to the plane y = 0 it is -5
    // / -1 = 5. A negative result lies behind the origin.
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

} // namespace qeld::engine
