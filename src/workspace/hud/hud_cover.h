#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <optional>

namespace qeld {

namespace engine {
class Object;
class RectTransform;
} // namespace engine

class ButtonRow;
class ExecutionBar;
class IRunnableWindowContent;
class PortraitBottomBar;
class ResourceBar;

// The areas of the screen that the HUD covers, for what places itself around them: the editor's error notice
// and find box, the tooltip and the farm's items. On a desktop it knows only the row of the main buttons;
// before the wiring has attached the bars, it answers that nothing is covered. Answers are in screen pixels.
class HudCover {
public:
    // Both live as long as the scene; the execution bar stands on the bottom bar.
    void Attach(PortraitBottomBar& bottomBar, ExecutionBar& executionBar);
    // The strip of items along the top of a phone or tablet screen.
    void AttachResourceStrip(ResourceBar& strip);
    // The row of the main buttons, on every device: along the bottom of a phone or tablet, in the top corner
    // of a desktop.
    void AttachButtonRow(ButtonRow& row);

    // Null on a desktop and while the row is hidden by a fullscreen window or the menu.
    const PortraitBottomBar* BottomBar() const;
    // The row of the main buttons while it shows, else null.
    const ButtonRow* ShownButtonRow() const;
    // The resource strip while it shows, else null.
    const ResourceBar* ShownResourceStrip() const;
    // The part of the shown strip that its items take; none while it is away or empty.
    std::optional<engine::Rect> ResourceItems() const;
    // The on-screen keyboard's height; 0 while it is down.
    float KeyboardHeight() const;
    bool KeyboardUp() const { return KeyboardHeight() > 0; }
    // The buttons' upper edge, for something inside an upright row at the bottom of the screen.
    std::optional<float> PortraitRowTop(const engine::Object& item) const;

    // Where the running program's bar stands, even before it has slid in; none while it is away or leaving.
    std::optional<engine::Rect> ExecutionBarStanding() const;
    // Where that bar stands whenever a program runs, also while none does; none on a desktop.
    std::optional<engine::Rect> ExecutionBarPlace() const;
    // How much of its slot above the buttons that bar takes, from 0 to 1.
    float ExecutionBarShown() const;
    // The running program's bar's step button while the bar shows that window, else null.
    const engine::RectTransform* ExecutionBarStepButton(const IRunnableWindowContent& window) const;

private:
    engine::Ref<PortraitBottomBar> bottomBar;
    engine::Ref<ButtonRow> buttonRow;
    engine::Ref<ExecutionBar> executionBar;
    engine::Ref<ResourceBar> resourceStrip;
};

} // namespace qeld
