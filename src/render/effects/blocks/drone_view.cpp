/*
 * Projects a point along the camera's ray to the drone's depth, and turns its distance from the
 * drone there into a factor for ageing.
 */
#include "render/effects/blocks/drone_view.h"

#include <algorithm>
#include <limits>

namespace qeld {

using namespace engine;

float DroneView::GetCameraProjectedDistanceToMainDrone(Vec3 localPosition) const {
    const Vec3 toPoint = localPosition - cameraPosition;
    const Vec3 toDrone = mainDroneLocalPosition - cameraPosition;
    const float pointDepth = glm::dot(toPoint, cameraForward);
    const float droneDepth = glm::dot(toDrone, cameraForward);
    // This also keeps a zero depth out of the division below.
    if (pointDepth <= 0 || pointDepth >= droneDepth)
        return std::numeric_limits<float>::infinity();
    // A point 1 off the axis at depth 5 lands 2 off it when the drone is at depth 10.
    return glm::distance(toPoint * (droneDepth / pointDepth), toDrone);
}

float DroneView::GetCrumbleLifetimeSpeedMultiplierNearMainDrone(Vec3 localPosition, float radius,
                                                                float maxMultiplier) const {
    if (radius <= 0)
        return 1;
    // An infinite distance is capped at 1 here, which gives closeness 0 and a multiplier of 1.
    const float closeness = 1 - std::min(GetCameraProjectedDistanceToMainDrone(localPosition) / radius, 1.f);
    return 1 + (std::max(maxMultiplier, 1.f) - 1) * closeness;
}

} // namespace qeld
