#pragma once

#include "engine/canvas/widget.h"

#include <optional>

namespace qeld {

// The few lines of code that hover on the title screen, and their mover. It jumps to where it is told to
// stand, except while the title is arriving: then it waits for the place to hold still, and glides there.
class TitleCodeWindow : public engine::Widget {
public:
    static constexpr engine::Vec2 SIZE{270, 164};

    void Arrive() { arrival = 0; }
    // Puts the middle of its bottom edge there.
    void StandOn(engine::Vec2 screenPoint);
    bool Gliding() const { return glided.has_value(); }

private:
    void OnCreated() override;
    void Update() override;

    void MoveTo(engine::Vec2 place);
    void StartGlide();
    void MoveRest(engine::Vec2 place);

    // None until it is first told where to stand. The hovering is on top of this.
    std::optional<engine::Vec2> rest;
    engine::Vec2 target{};
    engine::Vec2 glideFrom{};
    // Seconds since each began.
    std::optional<float> glided;
    std::optional<float> arrival;
};

} // namespace qeld
