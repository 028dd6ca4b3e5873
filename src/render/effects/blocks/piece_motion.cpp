/*
 * Advances one tumbling piece by a time step, with all changing state kept in the piece itself.
 * Age moves `elapsedTime` on at a pace that depends on speed and on the view of the drone. Move
 * applies gravity, pushes the piece out of the ground, turns it and sets its size from the share
 * of its life that has passed. Collisions go through Bounce, which changes velocity and spin
 * together.
 */
#include "render/effects/blocks/piece_motion.h"

#include "render/effects/blocks/block_space.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {

using namespace engine;

namespace {

constexpr float RISING_SPEED = 0.1f;
constexpr float CONTACT_GAP = 0.001f;
constexpr float MIN_ROLLING_SPEED = 0.01f;

} // namespace

PieceMotion::PieceMotion(const Design& design)
    : design(design),
      moveSpeedLifetimeTable(design.crumbleEffectMoveSpeedLifetimeSpeedMultiplier),
      collisionFrictionTable(design.crumbleEffectCollisionFrictionOverLifetime),
      sizeTable(design.crumbleEffectSizeOverLifetime),
      specialSizeTable(design.crumbleEffectSpecialSizeOverLifetime) {
    // A pace of 0 would stop `elapsedTime` at some speed, and the piece would never reach its
    // lifetime.
    if (moveSpeedLifetimeTable.Lowest() <= 0)
        throw std::invalid_argument("DesignConstants.json: vfx.crumbleEffectMoveSpeedLifetimeSpeedMultiplier "
                                    "must be above 0 everywhere");
}

bool PieceMotion::Age(CrumbleEffect& piece, float deltaTime, const DroneView& view,
                      float proximityRadius) const {
    float pace = moveSpeedLifetimeTable.Evaluate(glm::length(piece.velocity));
    // Pieces still on their way up are exempt, and so are the other kinds.
    if (piece.kind == CrumbleEffectKind::Crumble && piece.velocity.z <= RISING_SPEED)
        pace *= view.GetCrumbleLifetimeSpeedMultiplierNearMainDrone(
            piece.localPosition, proximityRadius, design.crumbleEffectDroneProximityLifetimeSpeedMultiplier);
    piece.elapsedTime += deltaTime * pace;
    return piece.elapsedTime < piece.lifetime;
}

float PieceMotion::Move(CrumbleEffect& piece, float deltaTime, const GroundData& groundData) const {
    piece.velocity.z -= design.crumbleEffectGravity * deltaTime;
    piece.localPosition += piece.velocity * deltaTime;
    // The collision uses the scale set by the previous step, as the new one is read further down.
    // It comes before the rotation so that a changed spin already counts in this step.
    const float impactSpeed = ResolveCrumbleVoxelCollision(piece, groundData);
    piece.rotation = glm::normalize(FromEuler(piece.angularVelocity * deltaTime) * piece.rotation);
    const CurveTable& size = piece.kind == CrumbleEffectKind::SpecialCrumble ? specialSizeTable : sizeTable;
    piece.scale = size.Evaluate(piece.elapsedTime / piece.lifetime);
    return impactSpeed;
}

float PieceMotion::ResolveCrumbleVoxelCollision(CrumbleEffect& piece, const GroundData& groundData) const {
    // Bounce divides by the radius, so a piece shrunk to nothing must not get there.
    if (piece.scale <= 0)
        return 0;
    const std::optional<VoxelContact> contact =
        TryGetSphereVoxelCollision(piece.localPosition, piece.scale / 2, groundData);
    if (!contact)
        return 0;
    // The extra gap leaves the piece just clear of the surface instead of exactly on it.
    piece.localPosition += contact->normal * (contact->penetration + CONTACT_GAP);
    // Positive only when the piece moves into the surface. One that already moves away is pushed
    // out but keeps its velocity.
    const float impactSpeed = std::max(-glm::dot(piece.velocity, contact->normal), 0.f);
    if (impactSpeed > 0)
        Bounce(piece, contact->normal, impactSpeed);
    // Rolling spin grows as the radius shrinks, so the limit has to follow the bounce.
    piece.angularVelocity = ClampMagnitude(piece.angularVelocity, design.crumbleEffectMaxAngularSpeed);
    return impactSpeed;
}

void PieceMotion::Bounce(CrumbleEffect& piece, Vec3 normal, float impactSpeed) const {
    const float friction = design.crumbleEffectCollisionFriction *
                           collisionFrictionTable.Evaluate(piece.elapsedTime / piece.lifetime);
    // A piece on its way up keeps its speed along a wall, or it would never clear the hole.
    const float grip = piece.velocity.z > 0 ? 0 : std::clamp(friction, 0.f, 1.f);
    const float restitution = std::clamp(design.crumbleEffectCollisionRestitution, 0.f, 1.f);

    // Adding the impact speed back along the normal leaves only the sliding part. With velocity
    // (3, 0, -4) on flat ground that is (3, 0, 0). A grip of 0.5 and a restitution of 0.25 then
    // give (1.5, 0, 1).
    const Vec3 alongSurface = piece.velocity + normal * impactSpeed;
    piece.velocity = alongSurface * (1 - grip) + normal * (impactSpeed * restitution);
    if (glm::length(alongSurface) > MIN_ROLLING_SPEED) {
        // The spin of a ball that rolls without slipping: speed over radius, in degrees. At speed
        // 1 and scale 0.5 that is 4 radians, or about 229 degrees, per second. Grip sets how far
        // the piece takes it on.
        const Vec3 rollingSpin = glm::degrees(glm::cross(normal, alongSurface) / (piece.scale / 2));
        piece.angularVelocity = glm::mix(piece.angularVelocity, rollingSpin, grip);
    }
}

} // namespace qeld
