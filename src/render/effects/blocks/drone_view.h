#pragma once

#include "engine/base/math/math.h"

namespace qeld {

// The camera's line of sight to the main drone, in the farm's local space. Pieces that would hide the
// drone age faster.
struct DroneView {
    engine::Vec3 cameraPosition{0};
    engine::Vec3 cameraForward{0, 0, -1};
    engine::Vec3 mainDroneLocalPosition{0};

    // How far beside the drone a point appears, measured at the drone's distance from the camera.
    // Infinite for a point that is not between the two.
    float GetCameraProjectedDistanceToMainDrone(engine::Vec3 localPosition) const;

    // `maxMultiplier` right in front of the drone, falling to 1 at `radius` beside it.
    float GetCrumbleLifetimeSpeedMultiplierNearMainDrone(engine::Vec3 localPosition, float radius,
                                                         float maxMultiplier) const;
};

} // namespace qeld
