// The small tinted button of the text selection's action bar.
//
// On its own it tints itself while pressed and fires on a click, or at once and then repeatedly while held.
// Followed by a group, it only reports its presses: the owner tracks one press across all its buttons, so
// that a finger can slide from button to button and lift on the one it wants, and sets the looks and fires
// the chosen button itself.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math/color.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/widget.h"

namespace qeld::engine {
class Graphic;
}

namespace qeld {

class ActionBarButton : public engine::Widget,
                        public engine::IPressHandler,
                        public engine::IHoverHandler,
                        public engine::IClickHandler,
                        public engine::IRetainsInputFieldFocus {
public:
    static constexpr engine::Color DEFAULT_PRESSED_COLOR{0.78f, 0.78f, 0.78f, 1};

    engine::Event<> onPress;
    bool repeatOnHold = false;
    float repeatInitialDelay = 0.4f;
    float repeatInterval = 0.05f;
    // The graphic that is tinted; the button's own when none is set.
    engine::Graphic* targetGraphic = nullptr;

    bool pressFollowedByGroup = false;
    engine::Event<engine::PointerEvent&> groupPressDown;
    engine::Event<engine::PointerEvent&> groupPressUp;

    void Fire() { onPress.Raise(); }
    void ShowPressed(bool shown);
    void ShowHovered(bool shown, const engine::Color& wash);
    void SetColors(const engine::Color& normal, const engine::Color& pressedLook);
    engine::Color CurrentColor() const;
    bool Pressed() const { return pressed; }

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyColor();

    engine::Color normalColor = engine::Color::WHITE;
    engine::Color pressedColor = DEFAULT_PRESSED_COLOR;
    engine::Color hoverColor = engine::Color::WHITE;
    bool pressed = false;
    bool hovered = false;
    double nextRepeatTime = 0;
};

} // namespace qeld
