#include "editor/find/search_box_placement.h"

#include "editor/field/code_input_field.h"
#include "engine/canvas/canvas.h"
#include "engine/device/device.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float RIM = 8;
constexpr float HEIGHT = style::WINDOW_BUTTON.height + 2 * RIM;
// Narrower than this, the buttons would leave no room for the term.
constexpr float MIN_WIDTH = 440;
constexpr float PORTRAIT_GAP_ABOVE_BAR = 24;
constexpr float LIFT_PADDING_PX = 20;

} // namespace

SearchBoxPlace PlaceSearchBox(const SearchBoxSurroundings& around) {
    const bool portrait = around.screenSize.x < around.screenSize.y;
    const float scale = portrait ? around.phoneScale.value_or(around.buttonScale) : around.buttonScale;
    if (portrait && around.phoneScale && around.keyboardHeight > 0)
        return {Rect::FromSize({0, around.keyboardHeight}, {around.screenSize.x, HEIGHT * scale}), scale,
                true};

    const float widest = around.safeArea.Width() - 2 * around.buttonGap;
    const Vec2 size(std::min(std::max(around.buttons.Width(), MIN_WIDTH * scale), widest), HEIGHT * scale);
    Vec2 corner = Vec2(around.buttons.max.x, around.buttons.min.y - around.buttonGap) - size;
    if (around.portraitStackTop)
        corner = {around.safeArea.Center().x - size.x / 2, *around.portraitStackTop};
    corner.x = std::max(corner.x, around.safeArea.min.x);
    if (around.keyboardHeight > 0)
        corner.y = std::max(corner.y, around.keyboardHeight + LIFT_PADDING_PX);
    return {Rect::FromSize(corner, size), scale};
}

SearchBoxSurroundings SearchBoxPortraitPlacement::Surroundings() const {
    const Device& device = *Device::Inst();
    SearchBoxSurroundings around{.screenSize = device.ScreenSize(),
                                 .safeArea = device.SafeArea(),
                                 .buttonScale = buttonRow.WorldScale().x};
    std::optional<Rect> buttons;
    for (const auto& child : buttonRow.Owner().Children()) {
        if (child->IsActive() && child->Get<ColoredButton>()) {
            const Rect button = RectOf(*child)->WorldRect();
            buttons = button.Union(buttons.value_or(button));
        }
    }
    around.buttons = buttons.value_or(buttonRow.WorldRect());
    if (const auto* row = buttonRow.Owner().Get<LinearLayoutGroup>())
        around.buttonGap = row->Spacing() * around.buttonScale;

    if (around.buttons.Center().y < around.screenSize.y / 2) {
        const float canvasScale = GetRect().RootCanvas()->ScaleFactor();
        around.portraitStackTop = std::max(around.safeArea.min.y + workspace.hud.portraitStack * canvasScale,
                                           around.buttons.max.y) +
                                  PORTRAIT_GAP_ABOVE_BAR * canvasScale;
    }
    if (UIScale::Applies() && UIScale::IsPhone())
        around.phoneScale = UIScale::FullscreenPixelsPerUnit();
    if (parts.field.IsFocused())
        around.keyboardHeight = static_cast<float>(Window::CurrentKeyboardPx());
    return around;
}

void SearchBoxPortraitPlacement::LateUpdate() {
    const SearchBoxSurroundings around = Surroundings();
    const SearchBoxPlace place = PlaceSearchBox(around);
    GetRect().PlaceOnScreen(place.rect, place.scale);
    parts.card.SetActive(!place.standsOnKeyboard);
    parts.flatBackdrop.SetActive(place.standsOnKeyboard);

    Edges padding = Edges::All(RIM);
    padding.left += std::max(around.safeArea.min.x - place.rect.min.x, 0.0f) / place.scale;
    padding.right += std::max(place.rect.max.x - around.safeArea.max.x, 0.0f) / place.scale;
    Owner().Get<LayoutGroup>()->SetPadding(padding);
}

} // namespace qeld
