#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <optional>

// Vectors start as zero, matrices and rotations as the identity. Angles are in degrees.
namespace qeld::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;
using Mat4 = glm::mat4;
using Quat = glm::quat;

constexpr float PI = std::numbers::pi_v<float>;

// Truncates. What does not fit becomes the nearest value that does, and NaN the smallest.
template <std::integral Integer = int>
constexpr Integer SaturatingCast(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (!(value > static_cast<double>(Limits::min())))
        return Limits::min();
    return value >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<Integer>(value);
}

template <std::floating_point Real>
Real RoundHalfToEven(Real value) {
    return std::nearbyint(value);
}

inline int RoundToInt(double value) {
    return SaturatingCast(RoundHalfToEven(value));
}
inline int FloorToInt(double value) {
    return SaturatingCast(std::floor(value));
}
inline int CeilToInt(double value) {
    return SaturatingCast(std::ceil(value));
}

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Unlike std::clamp this allows `low` above `high`; `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    static_assert(!std::is_integral_v<T>);
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const std::type_identity_t<T>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Within 0..1; 0 for an empty range.
constexpr float InverseLerp(float from, float to, float value) {
    return from != to ? Clamp01((value - from) / (to - from)) : 0.0f;
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

bool Approximately(float a, float b);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// One step of a critically damped spring, which carries `speed` along and never passes `to`.
float SmoothDamp(float from, float to, float& speed, float smoothTime, float deltaTime);
// Zero for a vector too short to have a direction.
Vec3 NormalizedOrZero(Vec3 vector);

// The same direction, but no longer than `maxLength`.
template <glm::length_t N>
glm::vec<N, float> ClampMagnitude(glm::vec<N, float> vector, float maxLength) {
    const float length = glm::length(vector);
    return length > maxLength ? vector * (maxLength / length) : vector;
}

// Turns about z, then x, then y. The angles read back lie in 0..360.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
Quat FromToRotation(Vec3 from, Vec3 to);

Mat4 Trs(Vec3 translation, Quat rotation = Quat(), Vec3 scale = Vec3(1));
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0);
}

// An upright rectangle by its lower left and upper right corner.
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect FromSize(Vec2 lowerLeft, Vec2 size) { return {lowerLeft, lowerLeft + size}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }

    // The lower and left edges belong to it, the other two do not.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Expanded(float margin) const { return {min - margin, max + margin}; }
    Rect Moved(Vec2 offset) const { return {min + offset, max + offset}; }

    bool operator==(const Rect&) const = default;
};

// A box along the axes.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds FromCenter(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    void Encapsulate(Vec3 point) { *this = {glm::min(min, point), glm::max(max, point)}; }
    void Encapsulate(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
    // The box around this one after a transform.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal) { return {normal, -glm::dot(normal, point)}; }

    float DistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }
    // How far along the ray it lies; none when the ray runs beside it or away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

} // namespace qeld::engine
