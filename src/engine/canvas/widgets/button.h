#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widgets/selectable.h"

namespace qeld::engine {

class Button : public Selectable, public IClickHandler {
public:
    Event<> clicked;

    void OnPointerClick(PointerEvent& event) override;
};

// A control that each click switches on or off.
class Toggle : public Selectable, public IClickHandler {
public:
    Event<bool> changed;

    bool IsOn() const { return on; }
    void SetOn(bool value);
    void SetOnWithoutNotice(bool value);

    // Shown only while the toggle is on.
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(PointerEvent& event) override;

private:
    Ref<Graphic> checkmark;
    bool on = false;
};

} // namespace qeld::engine
