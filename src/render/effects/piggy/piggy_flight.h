#pragma once

#include "core/design_constants.h"
#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

struct RenderPackage;

// Where the piggy bank is and how it drifts: after a pointer that comes near, else back to the farm's
// origin, round raised columns, and at a fixed height above the average ground. All in farm-local space.
struct PiggyFlight {
    using Design = DesignConstants::PiggyBankDesignConstants;

    // `pointer` is the point under the player's pointer at the piggy bank's own height.
    void Step(const Design& design, const RenderPackage& package, std::optional<engine::Vec2> pointer,
              float deltaTime);

    // The acceleration away from the nearby columns that stand above the average.
    engine::Vec2 ObstacleDodge(const Design& design, const RenderPackage& package) const;

    engine::Vec3 position{0};
    engine::Vec2 velocity{0};
    engine::Quat rotation{1, 0, 0, 0};

private:
    void FollowHeight(const Design& design, float goal, float deltaTime);
    void TurnAhead(float maxDegrees);
};

} // namespace qeld
