#pragma once

#include "engine/base/math/math.h"

namespace qeld {

// What block effects ask of the farm that they play on.
class IBlockEffectHost {
public:
    virtual ~IBlockEffectHost() = default;

    // While a block slides, the ground is drawn without it.
    virtual void SuppressBlock(engine::Vec2i column) = 0;
    virtual void ReleaseBlockSuppression(engine::Vec2i column) = 0;

    virtual void PlayAvalancheStartSound(engine::Vec3 localPosition, int blockCount) = 0;
    virtual void PlayCollisionSound(engine::Vec3 localPosition, float force) = 0;
};

} // namespace qeld
