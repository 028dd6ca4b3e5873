#pragma once

#include "engine/gfx/camera.h"
#include "engine/scene/object.h"
#include "render/effects/piggy/piggy_flight.h"
#include "render/update_order.h"
#include "render/world_visibility.h"

#include <optional>

namespace qeld {

class ISimRunner;

// The piggy bank that hovers over a farm. It builds its own looks, on an object whose parent's space is
// the farm's.
class PiggyBank : public engine::Component {
public:
    // The runner must outlive the last frame.
    PiggyBank(const ISimRunner& simRunner, const WorldVisibility& visibility, engine::Camera& camera);

    engine::Vec3 Position() const { return flight.position; }

    // Grows for a moment, as it does when an item arrives. A new swell replaces a running one.
    void Swell() { swellTime = 0; }

    void OnCreated() override;
    void Update() override;
    int ExecutionOrder() const override { return PIGGY_BANK_ORDER; }

private:
    static constexpr float SWELL_SECONDS = 0.2f;

    // None while the pointer has never been over the player's farm.
    std::optional<engine::Vec2> PointerAtOwnHeight();
    void ForgetPointer();
    void Pose();

    const ISimRunner& simRunner;
    const bool isMainWorld;
    const WorldVisibility& visibility;
    engine::Ref<engine::Camera> camera;
    PiggyFlight flight;
    std::optional<engine::Vec2> lastPointerPosition;
    // Where a mouse rested when the farm came back from behind the menu. It lures nothing until it moves.
    std::optional<engine::Vec2> restingMouse;
    float swellTime = SWELL_SECONDS;
};

} // namespace qeld
