/*
 * Routes one frame's wheel or pinch to a single target. Update prefers the wheel and looks at
 * touch only when the wheel is still. A pinch is computed from a start value and the finger ratio,
 * not added up frame by frame, so HandlePinch must record that value when the gesture begins.
 * PinchedValue reads the same quantity that is written afterwards: the editor's font size, the
 * research zoom or the workspace zoom.
 */
#include "workspace/input/zoom_input.h"

#include "core/options/option_holder.h"
#include "core/scroll_zoom_util.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr float SMALLEST_WHEEL_GAIN = 0.01f;

float WheelAmount() {
    const float sensitivity = OptionHolder::GetFloat("scroll sensitivity", 1);
    // The cube gives fine control at low settings: 0.5 becomes 0.125 and 2 becomes 8. At 0.1 the
    // cube is 0.001 and the minimum of 0.01 applies, so the wheel never goes dead.
    const float gain = std::max(sensitivity * sensitivity * sensitivity, SMALLEST_WHEEL_GAIN);
    return GameInput::ScrollDetentsY() * ScrollZoomUtil::SCROLL_PER_DETENT * gain;
}

} // namespace

void ZoomInput::Update() {
    if (GameInput::ScrollDetentsY() != 0)
        HandleWheel();
    else if (CustomStandaloneInputModule::UsesTouch() && TouchController::Inst())
        HandlePinch(*TouchController::Inst());
}

void ZoomInput::HandleWheel() {
    const float scroll = WheelAmount() * WheelDirection::ScrollSign();
    const float zoom = WheelAmount() * WheelDirection::ZoomSign();
    const Overlays& overlays = workspace.overlays;
    // An open menu takes the wheel away from everything beneath it.
    if (IsOpen(overlays.menu))
        return;
    if (IsOpen(overlays.researchMenu))
        overlays.researchMenu->Scroll(zoom);
    else if (IsOpen(overlays.codeCompleter) && overlays.codeCompleter->Contains(GameInput::PointerPosition()))
        overlays.codeCompleter->Scroll(scroll);
    else
        workspace.Scroll(scroll, zoom);
}

void ZoomInput::HandlePinch(TouchController& touch) {
    // Recorded before the early returns, so that lifting the fingers is noticed too. `begins` is
    // also true with no fingers down, which the next check sorts out.
    const bool begins = !std::exchange(wasPinchingLastFrame, touch.TwoFingerActive());
    const Window* covering = Window::CoveringFullscreenWindow();
    ICodeWindowContent* editor = covering ? covering->Content<ICodeWindowContent>() : nullptr;
    if (!touch.TwoFingerActive() || (covering && !editor))
        return;
    // A pinch that starts on the game's keyboard does not zoom.
    if (const IKeyboardHost* keyboard = IKeyboardHost::Inst();
        keyboard && keyboard->IsTwoFingerGestureOverKeyboard())
        return;

    // The ratio may already have left 1, and the value must not jump.
    if (begins)
        touch.pinchStartZoom = PinchedValue(editor) / (touch.PinchRatio() > 0 ? touch.PinchRatio() : 1);
    // Checked after the start value is taken, so a pinch still going on when the menu closes has
    // one to work from.
    if (IsOpen(workspace.overlays.menu))
        return;
    if (!editor)
        PinchView(touch);
    else if (touch.HasPinchRatio())
        editor->SetFullscreenFontSize(touch.pinchStartZoom * touch.PinchRatio());
}

float ZoomInput::PinchedValue(const ICodeWindowContent* editor) const {
    if (editor)
        return editor->FullscreenFontSize();
    const IResearchScreen* research = workspace.overlays.researchMenu;
    return IsOpen(research) ? research->CurrentZoom() : workspace.ZoomFactor();
}

void ZoomInput::PinchView(const TouchController& touch) {
    // The start value was divided by the ratio of its first frame, so the zoom continues from
    // where it was. A zoom of 1.5 at ratio 1.2 stores 1.25, which gives 1.5 again, and ratio 1.8
    // then gives 2.25.
    const float zoom = touch.pinchStartZoom * touch.PinchRatio();
    const engine::Vec2 center = touch.PinchCenter();
    const engine::Vec2 previousCenter = center - touch.PinchCenterDelta();
    // Panning first keeps what was between the fingers between them.
    if (IResearchScreen* research = workspace.overlays.researchMenu; IsOpen(research)) {
        research->Pan(previousCenter, center);
        if (touch.HasPinchRatio())
            research->SetZoom(zoom);
    } else {
        // Two fingers pan even when there is no ratio yet; only the zoom needs one.
        workspace.view.Pan(previousCenter, center);
        if (touch.HasPinchRatio())
            workspace.view.SetZoom(zoom, center);
    }
}

} // namespace qeld
