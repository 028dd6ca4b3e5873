#pragma once

#include "engine/base/math/math.h"

#include <array>
#include <optional>

namespace qeld::engine {

struct Lens {
    // Vertical, in degrees.
    float fieldOfView = 60;
    // Half the height of an orthographic view; none for perspective.
    std::optional<float> orthographicSize;
    float nearClip = 0.3f;
    float farClip = 1000;
};

// Where a camera stands and what it sees. It looks along its own +z with +x to the right and +y up,
// which makes the world left-handed.
struct View {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Lens lens;
    Vec2i pixelSize{1};

    Vec3 Forward() const { return rotation * Vec3(0, 0, 1); }
    float Aspect() const;
    Mat4 WorldToView() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * WorldToView(); }

    // x and y run from 0 to 1 across the picture; z is the distance in front of the camera.
    Vec3 WorldToViewport(const Vec3& point) const;
    // The same with x and y in pixels.
    Vec3 WorldToScreen(const Vec3& point) const;
    Ray ScreenPointToRay(const Vec2& pixel) const;
};

// The six sides of what a view sees.
class Frustum {
public:
    explicit Frustum(const View& view);

    // Moves every side outward.
    void Grow(float distance);

    bool Touches(const Vec3& center, float radius) const;
    bool Touches(const Bounds& box) const;

private:
    // Inward normal in xyz, distance in w.
    std::array<Vec4, 6> sides;
};

} // namespace qeld::engine
