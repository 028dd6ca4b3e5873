#pragma once

#include "core/design_constants.h"
#include "render/effects/blocks/crumble_effect.h"
#include "render/effects/blocks/curve_table.h"
#include "render/effects/blocks/drone_view.h"

namespace qeld {

class GroundData;

// How a tumbling piece ages, falls and bounces.
class PieceMotion {
public:
    using Design = DesignConstants::VFXDesignConstants;

    // Throws std::invalid_argument for curves with which a piece could live for ever.
    explicit PieceMotion(const Design& design);

    // False once its life is over. `proximityRadius` is how far beside the drone pieces are hurried.
    bool Age(CrumbleEffect& piece, float deltaTime, const DroneView& view, float proximityRadius) const;

    // Answers the speed at which it hit the ground, or 0.
    float Move(CrumbleEffect& piece, float deltaTime, const GroundData& groundData) const;

private:
    float ResolveCrumbleVoxelCollision(CrumbleEffect& piece, const GroundData& groundData) const;
    void Bounce(CrumbleEffect& piece, engine::Vec3 normal, float impactSpeed) const;

    const Design& design;
    CurveTable moveSpeedLifetimeTable;
    CurveTable collisionFrictionTable;
    CurveTable sizeTable;
    CurveTable specialSizeTable;
};

} // namespace qeld
