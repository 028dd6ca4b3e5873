#pragma once

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/events/handlers.h"

namespace qeld::engine {

// The tints of a Selectable's graphic.
struct StateColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1;
    float fadeSeconds = 0.1f;
};

// Base of the controls: it takes the selection when pressed and tints a graphic by its state. Only a mouse
// or a pen highlights it, and a finger's selection does not show, since nothing would ever clear that look. A
// subclass that overrides a handler or Update calls the base's.
class Selectable : public Widget, public IHoverHandler, public IPressHandler, public ISelectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    // Its own switch; IsInteractable also asks the groups above.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;

    // Without a target, which is how it starts, nothing is tinted.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const StateColors& Colors() const { return colors; }
    // Takes effect without a fade.
    void SetColors(const StateColors& value);

    State CurrentState() const;
    void Select();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    bool AcceptsSelection() const override { return IsInteractable(); }
    void OnSelect(const PointerEvent* press) override;
    void OnDeselect(const PointerEvent* press) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGroupChanged() override;
    void Update() override;

private:
    Color StateTint() const;
    void FadeToState();
    void JumpToState();

    Ref<Graphic> targetGraphic;
    StateColors colors;
    bool interactable = true;
    bool highlighted = false;
    bool pointerInside = false;
    bool pressed = false;
    bool selected = false;
    bool selectedByTouch = false;
    Color fadeFrom;
    float fadeSecondsLeft = 0;
};

} // namespace qeld::engine
