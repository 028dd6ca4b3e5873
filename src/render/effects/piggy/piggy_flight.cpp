/*
 * Moves the piggy bank by one time step, with velocity carried over from step to step. Step adds
 * up the pull towards a goal and the push from ObstacleDodge, limits the speed and then moves the
 * position. Height is handled apart from this, without a velocity of its own. The turn comes last,
 * so that it follows the velocity just computed.
 */
#include "render/effects/piggy/piggy_flight.h"

#include "render/effects/blocks/block_space.h"
#include "sim/render_package.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

constexpr float MIN_DODGE_RADIUS = 0.01f;
constexpr float ON_CENTER_DISTANCE = 0.001f;
constexpr float RESTING_SPEED_SQUARED = 0.001f;

} // namespace

void PiggyFlight::Step(const Design& design, const RenderPackage& package, std::optional<Vec2> pointer,
                       float deltaTime) {
    const Vec2 place(position);
    const bool followsPointer = pointer && glm::distance(*pointer, place) < design.maxDistance;
    // Both pulls grow with the distance to their goal, like a spring. A pointer at `maxDistance`
    // or further away counts as none.
    const Vec2 pull =
        followsPointer ? (*pointer - place) * design.accelerationTowardsCursor : -place * design.acceleration;
    velocity =
        ClampMagnitude(velocity + (pull + ObstacleDodge(design, package)) * deltaTime, design.maxSpeed);
    position += Vec3(velocity * deltaTime, 0);
    FollowHeight(design, design.hoverHeight - package.averageDepth, deltaTime);
    TurnAhead(design.maxRotation * deltaTime);
}

Vec2 PiggyFlight::ObstacleDodge(const Design& design, const RenderPackage& package) const {
    const float radius = std::max(design.obstacleDodgeRadius, MIN_DODGE_RADIUS);
    const int reach = CeilToInt(radius);
    const Vec2i center(LocalToVoxelBlock(position + 0.5f));
    // Stands in as the push direction right above a column's centre, where the offset has no
    // usable direction. At rest there is no heading either, so a fixed one is taken.
    const Vec2 heading =
        glm::dot(velocity, velocity) > RESTING_SPEED_SQUARED ? glm::normalize(velocity) : Vec2(1, 0);

    Vec2 sum(0);
    for (int x = center.x - reach; x <= center.x + reach; ++x) {
        for (int y = center.y - reach; y <= center.y + reach; ++y) {
            const std::optional<int> depth = ColumnDepth(package, {x, y});
            // Depth counts downwards, so a column of depth 2 under an average of 5 stands 3 high.
            // At half the radius it adds a push of 3 * 0.5 = 1.5. A column without a depth counts
            // as level and adds nothing.
            const float height = depth ? package.averageDepth - static_cast<float>(*depth) : 0;
            // Block x runs against local x, hence the sign.
            const Vec2 away = Vec2(position) - Vec2(-x, y);
            const float distance = glm::length(away);
            if (height > 0 && distance <= radius)
                sum += (distance < ON_CENTER_DISTANCE ? heading : away / distance) * height *
                       (1 - distance / radius);
        }
    }
    return sum * design.obstacleDodgeAcceleration;
}

void PiggyFlight::FollowHeight(const Design& design, float goal, float deltaTime) {
    // The speed grows faster than the gap, so after a long jump an unlimited step would overshoot for ever.
    const float gap = std::abs(goal - position.z);
    const float step = deltaTime * design.zFollowSpeedFactor * std::pow(gap, design.zFollowSpeedPower);
    position.z += std::copysign(std::min(step, gap), goal - position.z);
}

void PiggyFlight::TurnAhead(float maxDegrees) {
    // Its nose points along -x.
    const Quat goal = glm::angleAxis(std::atan2(velocity.y, velocity.x) + PI, Vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
    // way round. Rounding can lift the dot product just above 1, where acos would give NaN.
    const float degrees = glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(rotation, goal)), 1.f)));
    // With 90 degrees to go and 9 allowed, it turns a tenth of the way. Once the rest fits into
    // the step it takes the goal exactly.
    rotation = degrees > maxDegrees ? glm::normalize(glm::slerp(rotation, goal, maxDegrees / degrees)) : goal;
}

} // namespace qeld
