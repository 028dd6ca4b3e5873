/*
 * Finds where the find box belongs on every late update and moves it there. Screen, buttons, bars
 * and keyboard are first gathered as pixel measures; a function that reads nothing but those turns
 * them into a rectangle and a scale. The result goes to the keyboard dock or to the box's own
 * transform. Heights count upwards from the bottom of the screen.
 */
#include "editor/find/search_box_placement.h"

#include "editor/field/code_input_field.h"
#include "engine/canvas/canvas.h"
#include "engine/device/device.h"
#include "platform/platform_manager.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/bar_metrics.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window.h"
#include "workspace/window/window_face.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float HEIGHT = style::WINDOW_BUTTON.height + 2 * SEARCH_BOX_RIM;
// Narrower than this, the buttons would leave no room for the term.
constexpr float MIN_WIDTH = 440;
constexpr float PORTRAIT_GAP_ABOVE_BAR = 24;
constexpr float LIFT_PADDING_PX = 20;

} // namespace

SearchBoxPlace PlaceSearchBox(const SearchBoxSurroundings& around) {
    const bool portrait = around.screenSize.x < around.screenSize.y;
    // An upright phone takes the scale of a fullscreen window instead of the buttons'. The finger
    // scale is a lower bound either way, and at 0 it has no effect.
    const float scale = std::max(
        portrait ? around.phoneScale.value_or(around.buttonScale) : around.buttonScale, around.fingerScale);
    const float widest = around.safeArea.Width() - 2 * around.buttonGap;
    // The safe area is applied last and so beats the minimum: at scale 1, buttons 300 wide ask for
    // 440, but a widest of 400 gives 400.
    const Vec2 size(std::min(std::max(around.buttons.Width(), MIN_WIDTH * scale), widest), HEIGHT * scale);
    // This is the lower left corner of a box whose right edge lines up with the buttons'. A box
    // wider than the buttons sticks out to their left, into the item strip's side, and so has to
    // drop below the strip.
    Vec2 corner = Vec2(around.buttons.max.x, around.buttons.min.y - around.buttonGap) - size;
    if (around.portraitStackTop)
        corner = {around.safeArea.Center().x - size.x / 2, *around.portraitStackTop};
    else if (corner.x < around.buttons.min.x)
        corner.y = std::min(corner.y, around.safeArea.max.y - around.stripHeight - around.buttonGap - size.y);
    corner.x = std::max(corner.x, around.safeArea.min.x);
    // Comes after the other adjustments so that the keyboard wins; it can raise the box but not
    // lower it.
    if (around.keyboardHeight > 0)
        corner.y = std::max(corner.y, around.keyboardHeight + LIFT_PADDING_PX);
    return {Rect::FromSize(corner, size), scale, portrait && around.phoneScale && around.keyboardHeight > 0};
}

SearchBoxSurroundings SearchBoxPortraitPlacement::Surroundings() const {
    const Device& device = *Device::Inst();
    SearchBoxSurroundings around{.screenSize = device.ScreenSize(),
                                 .safeArea = device.SafeArea(),
                                 .buttonScale = buttonRow.WorldScale().x};
    around.buttons = buttonRow.Owner().Get<ButtonRow>()->ButtonsWorldRect().value_or(buttonRow.WorldRect());
    around.buttonGap = ButtonRow::GAP * around.buttonScale;

    const float canvasScale = GetRect().RootCanvas()->ScaleFactor();
    around.stripHeight = hud.resourceStrip * canvasScale;
    if (PlatformManager::UsesMobileLayout() && ScreenIsPortrait()) {
        const BarMetrics bar = BarMetrics::OfThisScreen();
        around.portraitStackTop = bar.RowTop() + cover.ExecutionBarShown() * bar.ExecutionSlotHeight() +
                                  PORTRAIT_GAP_ABOVE_BAR * canvasScale;
    }
    if (UIScale::Applies()) {
        around.fingerScale = WindowFace::TouchTargetPixelsPerUnit();
        if (UIScale::IsPhone())
            around.phoneScale = UIScale::FullscreenPixelsPerUnit();
    }
    if (field.IsFocused())
        around.keyboardHeight = cover.KeyboardHeight();
    return around;
}

void SearchBoxPortraitPlacement::LateUpdate() {
    const SearchBoxSurroundings around = Surroundings();
    const SearchBoxPlace place = PlaceSearchBox(around);
    if (place.standsOnKeyboard) {
        dock.Stand(around.keyboardHeight);
        return;
    }
    dock.Leave();
    GetRect().PlaceOnScreen(place.rect, place.scale);
}

} // namespace qeld
