#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "ui/theme/themed_graphic.h"
#include "workspace/hud/bar/bar_metrics.h"
#include "workspace/hud/bar/motions.h"

#include <optional>

namespace qeld::engine {
class Label;
}

namespace qeld {

class IRunnableWindowContent;
class ColoredButton;
class Workspace;

// Repeats the running window's name and its run and step buttons at the bottom of the screen, since on a
// small screen the window's own are often out of sight or covered. A tap on the name pans to the window.
//
// Its own rectangle is the area that clips the bar, which slides up from below that area's lower edge.
class ExecutionBar : public ThemedWidget, public engine::IClickHandler {
public:
    // Builds it beside the row, and drawn under it.
    static ExecutionBar& Attach(engine::Node buttonRow, Workspace& workspace);

    explicit ExecutionBar(Workspace& workspace) : workspace(workspace) {}

    // How much of its slot above the buttons the bar takes, from 0 to 1.
    float SlotShown() const { return slotShown; }
    // Whether it should stand above the buttons: a program runs, and neither the keyboard nor the research
    // screen is up. It stands there also while the running window is in sight.
    bool WantedNow() const { return Wanted(RunningWindow()); }
    // The bar's step button while the bar shows, for that window; else null.
    const ColoredButton* StepButtonFor(const IRunnableWindowContent& window) const;

    void OnPointerClick(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Before what stands on it.
    int ExecutionOrder() const override { return -1; }
    void ApplyTheme(const ColorTheme& theme) override;

private:
    IRunnableWindowContent* RunningWindow() const;
    bool Wanted(const IRunnableWindowContent* running) const;
    bool ShownWindowRuns() const;
    void Mirror(IRunnableWindowContent& window);
    void Place();
    void HoldStopButton(bool held);
    void PressExecute();
    void PressStepByStep();

    Workspace& workspace;
    engine::RectTransform* bar = nullptr;
    ColoredButton* executeButton = nullptr;
    ColoredButton* stepByStepButton = nullptr;
    engine::Label* title = nullptr;

    ExecutionBarMotion motion;
    engine::Ref<IRunnableWindowContent> shownWindow;
    // Kept while the bar leaves, so that it leaves from where it stood.
    std::optional<ExecutionBarRest> rest;
    float slotShown = 0;
    bool stopHeld = false;
};

} // namespace qeld
