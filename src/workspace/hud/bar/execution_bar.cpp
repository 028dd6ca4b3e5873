/*
 * Copies the running window's name and button icons onto a bar of its own and slides that bar in
 * and out at the bottom of the screen. In LateUpdate the running window is found and mirrored, the
 * motion is ticked, and Place then turns the motion's progress into a position, so Place must come
 * last. Presses are passed on to shownWindow, and they are dropped once that window no longer
 * runs. `rest` and `shownWindow` outlast the run, which lets the bar leave with the look and the
 * place it had.
 */
#include "workspace/hud/bar/execution_bar.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::Edges;

constexpr float RIM = 7;
constexpr float BUTTON_WIDTH = 68;
// The rim is taken off above and below: 60 - 2 * 7 leaves a button 46 units high.
constexpr style::ButtonSize BUTTON{
    .height = BAR_HEIGHT - 2 * RIM, .corner = 9, .fontSize = 22, .iconSize = 34};
// The buttons take a finger that lands a little beside them.
constexpr Edges BUTTON_REACH = Edges::Symmetric(-RIM / 2, -15);
constexpr engine::TextFormat TITLE{.size = 22, .bold = true, .richText = false};
constexpr float SMALLEST_TITLE = 14;
// The bar slides this far beyond the hide line, which takes its shadow out of sight as well.
constexpr float SLIDE_MARGIN = style::CORNER * style::SPRITE_SHADOW_PX / style::SPRITE_CORNER_PX + 4;

ColoredButton& AddRunButton(engine::Node node, Icon icon) {
    ColoredButton& button = AddIconButton(node, icon, {}, BUTTON);
    node.Width(BUTTON_WIDTH);
    button.SetRunning(true);
    button.button.TargetGraphic()->rayPadding = BUTTON_REACH;
    return button;
}

engine::Label& AddTitle(engine::Node node) {
    // Without a minimum or preferred width the title takes just what the two buttons leave, so a
    // long name cannot push them aside. The name shrinks to SMALLEST_TITLE first and is clipped
    // after that.
    node.Min(engine::X, 0).Preferred(engine::X, 0).Flexible(engine::X).Height(BUTTON.height).Clip();
    engine::Label& label = AddPlainLabel(node.Child("RunningName").Stretch(), TITLE,
                                         [](const ColorTheme& theme) { return theme.ui.text.text; });
    label.SetWrap(false);
    label.SetMargins({.left = RIM});
    label.SetAutoSize(engine::Label::SizeRange{SMALLEST_TITLE, TITLE.size});
    // OnPointerClick compares the object that was hit with the title, so the label must catch
    // touches itself.
    label.rayTarget = true;
    return label;
}

engine::StateColors StopHeldColors(const ColorTheme& theme) {
    ColorTheme::SelectableColors colors = theme.code.buttonExec;
    // The idle states borrow the pressed colour, so the button still looks held after the finger
    // has gone.
    colors.normal = colors.highlighted = colors.selected = colors.pressed;
    return colors.ToColorBlock();
}

} // namespace

ExecutionBar& ExecutionBar::Attach(engine::Node buttonRow, Workspace& workspace) {
    const engine::Node area = engine::Node(*buttonRow.GetRect().ParentRect()).Child("ExecutionBar");
    area.GetObject().SetSiblingIndex(buttonRow.GetObject().SiblingIndex());
    return area.Stretch().Clip().Add<ExecutionBar>(workspace);
}

void ExecutionBar::OnCreated() {
    // Starts inactive; Place turns it on once there is a rest position and the motion has left 0.
    const engine::Node node = engine::Node(*this).Child("Bar").Active(false).With<engine::CanvasGroup>();
    node.Row({.spacing = RIM, .padding = Edges::All(RIM), .alignment = engine::Anchor::MiddleLeft});
    AddCard(node, [](const ColorTheme& theme) { return theme.code.windowFrameExec; }, style::CORNER);
    bar = &node.GetRect();
    executeButton = &AddRunButton(node.Child("BarRun"), Icon::Stop);
    stepByStepButton = &AddRunButton(node.Child("BarStep"), Icon::Pause);
    title = &AddTitle(node.Child("Title"));

    Keep(executeButton->OnClick().Subscribe([this] { PressExecute(); }));
    Keep(stepByStepButton->OnClick().Subscribe([this] { PressStepByStep(); }));
}

void ExecutionBar::OnDisable() {
    ThemedWidget::OnDisable();
    // Place does not run while the bar is disabled, so the slot must be given back here, or
    // SlotShown would keep its last value.
    slotShown = 0;
}

void ExecutionBar::LateUpdate() {
    IRunnableWindowContent* running = RunningWindow();
    // During the hold after a stop press the bar keeps its name and icons, even if another window
    // is running by then.
    if (running && !motion.Holding())
        Mirror(*running);

    if (const PortraitBottomBar* buttons = workspace.hudCover.BottomBar()) {
        const bool wanted = Wanted(running);
        motion.Tick(engine::Time::UnscaledDeltaTime(), wanted);
        // An empty result, when the row has no active button, makes Place hide the bar at once,
        // without a slide.
        if (wanted)
            rest = buttons->Rest();
    } else {
        motion.HideNow();
    }
    Place();
}

const ColoredButton* ExecutionBar::StepButtonFor(const IRunnableWindowContent& window) const {
    // Entering is false during the hold and the slide out, so a bar that is on its way out no
    // longer offers its step button.
    const bool shows =
        bar && bar->Owner().IsActiveInHierarchy() && motion.Entering() && shownWindow.Get() == &window;
    return shows ? stepByStepButton : nullptr;
}

bool ExecutionBar::Wanted(const IRunnableWindowContent* running) const {
    return running && !workspace.hudCover.KeyboardUp() && !IsOpen(workspace.overlays.researchMenu);
}

IRunnableWindowContent* ExecutionBar::RunningWindow() const {
    // The window already on the bar has precedence while it runs, so the bar does not jump between
    // windows when several run. The others are gathered only if it has stopped and the simulation
    // still executes.
    if (ShownWindowRuns())
        return shownWindow.Get();
    if (!workspace.sim.IsExecuting())
        return nullptr;
    const std::vector<IRunnableWindowContent*> windows = workspace.ContentsOf<IRunnableWindowContent>();
    const auto running = std::ranges::find_if(windows, &IRunnableWindowContent::IsExecuting);
    return running != windows.end() ? *running : nullptr;
}

bool ExecutionBar::ShownWindowRuns() const {
    return shownWindow && shownWindow->IsExecuting();
}

void ExecutionBar::Mirror(IRunnableWindowContent& window) {
    shownWindow = window;
    executeButton->icon->SetSprite(SpriteOf(window.ExecuteIcon()));
    stepByStepButton->icon->SetSprite(SpriteOf(window.StepByStepIcon()));
    title->SetText(engine::ToUtf16(window.FileName()));
}

void ExecutionBar::Place() {
    const bool shown = rest && motion.Shown() > 0;
    bar->Owner().SetActive(shown);
    // A bar that holds or leaves takes no touches, so a second tap cannot reach the stop button.
    bar->Owner().Get<engine::CanvasGroup>()->blocksRays = motion.Entering();
    // A run that starts while the bar is leaving must not inherit the pressed look.
    if (!shown || motion.Entering())
        HoldStopButton(false);
    if (!shown) {
        slotShown = 0;
        return;
    }

    const engine::RectTransform& canvas = *GetRect().ParentRect();
    // The clipping area begins at the hide line or at the keyboard's top, whichever is higher, so
    // the bar is not drawn below either. The division turns pixels into canvas units, and the cap
    // at the canvas height keeps the area from turning inside out.
    const float line = std::max(rest->hideLine, static_cast<float>(Window::CurrentKeyboardPx()));
    GetRect().SetOffsets({0, std::min(line / canvas.WorldScale().y, canvas.Size().y)}, {});

    // A rectangle 90 pixels high gives 90 / 60 = 1.5 pixels per unit.
    const float scale = rest->rect.Height() / BAR_HEIGHT;
    const float travel = rest->rect.max.y - rest->hideLine;
    const float slide = travel + SLIDE_MARGIN * scale;
    // The slide is longer than the slot by the margin, so the slot stays at 0 until the bar's top
    // crosses the hide line. With a travel of 70 and a margin of 10 pixels the slide is 80: at
    // Shown() = 0.125 the bar is still 70 pixels down, and 1 - 0.875 * 80 / 70 is 0.
    slotShown = motion.SlotShown(slide / travel);
    bar->PlaceOnScreen(rest->rect.Moved({0, -slide * (1 - motion.Shown())}), scale);
}

void ExecutionBar::HoldStopButton(bool held) {
    // Place calls this on each frame it runs while the bar enters or is hidden, so a repaint is
    // worth it only when the state changes.
    if (std::exchange(stopHeld, held) != held)
        Repaint();
}

void ExecutionBar::ApplyTheme(const ColorTheme& theme) {
    executeButton->SetOverrideColors(stopHeld ? std::optional(StopHeldColors(theme)) : std::nullopt);
}

void ExecutionBar::PressExecute() {
    if (!ShownWindowRuns())
        return;
    // Read before the press, which may change the mode. A press in step-by-step mode lets the bar
    // stay as it is; otherwise the hold begins and the button keeps its pressed look until Place
    // releases it.
    const bool resumes = workspace.sim.StepByStepMode();
    shownWindow->PressExecuteOrStop();
    if (!resumes) {
        motion.StopPressed();
        HoldStopButton(true);
    }
}

void ExecutionBar::PressStepByStep() {
    if (ShownWindowRuns())
        shownWindow->PressStepByStepButton();
}

void ExecutionBar::OnPointerClick(engine::PointerEvent& event) {
    if (event.pressHit.Get() == &title->Owner() && ShownWindowRuns())
        workspace.view.MoveCameraTo(*shownWindow->HostWindow(), true);
}

} // namespace qeld
