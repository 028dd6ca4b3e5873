#pragma once

#include "cloud/standing.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace qeld {

namespace engine {
class Image;
}

class SimpleButton;

// The title's cloud button in one of three looks: settled, signed out, or an issue, whose icon swells
// gently so that the player notices it without being nagged.
class CloudButton : public engine::Component {
public:
    static constexpr float PULSE_SECONDS = 1.6f;
    static constexpr float PULSE_SCALE = 1.08f;

    explicit CloudButton(SimpleButton& button) : button(button) {}

    // Before the button starts the look is only recorded; the same look again changes nothing.
    void SetLook(ELook value);
    ELook Look() const { return look; }
    engine::Event<> clicked;

    static float PulseAt(float seconds);

private:
    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Apply();
    void SetIconScale(float scale);

    SimpleButton& button;
    engine::Image* icon = nullptr;
    ELook look = ELook::Settled;
    bool started = false;
    double pulseStartedAt = 0;
};

} // namespace qeld
