/*
 * Derives the bar's scales from the screen's size, density and the user's setting, and from them
 * the place where a centred row of buttons rests.
 */
#include "workspace/hud/bar/bar_metrics.h"

#include "platform/display_metrics.h"
#include "ui/scale/ui_scale.h"
#include "workspace/button_row.h"
#include "workspace/screen_metrics.h"

namespace qeld {
namespace {

constexpr float SIZING_SLOTS = 7;
// Seven buttons with a gap between neighbours and at both ends, hence eight gaps.
constexpr float EVEN_ROW_WIDTH = SIZING_SLOTS * ButtonRow::BUTTON_SIZE + (SIZING_SLOTS + 1) * ButtonRow::GAP;
constexpr float MAX_BUTTON_MM = 7.5f;
constexpr float BOTTOM_INSET_CLEARANCE = 0.5f;

} // namespace

float RowPixelsPerUnit(float shortSidePixels, float dpi, float sizeSetting) {
    // The scale at which the bar is 7.5 mm high, 75 pixels at 254 dpi. The setting multiplies
    // after this cap, so it can exceed it.
    const float largest = dpi * MAX_BUTTON_MM / DisplayMetrics::MM_PER_INCH / BAR_HEIGHT;
    return sizeSetting * std::min(shortSidePixels / EVEN_ROW_WIDTH, largest);
}

BarMetrics BarMetrics::OfThisScreen() {
    const bool landscape = !ScreenIsPortrait();
    const float scale =
        RowPixelsPerUnit(DisplayMetrics::ShortSidePixels(), UIScale::Dpi(), UIScale::Setting());
    return {.landscape = landscape,
            .safeArea = ScreenSafeArea(),
            .rowScale = scale,
            .popupScale = !landscape && UIScale::IsPhone() ? UIScale::FullscreenPixelsPerUnit() : scale};
}

float BarMetrics::Gap() const {
    return ButtonRow::GAP * rowScale;
}

float BarMetrics::Bottom() const {
    // An inset of 100 pixels asks for 50, unless two gaps are more.
    return std::max(2 * Gap(), BOTTOM_INSET_CLEARANCE * safeArea.min.y);
}

ExecutionBarRest BarMetrics::Rest(float buttonsWidth) const {
    const engine::Vec2 corner(safeArea.Center().x - buttonsWidth / 2,
                              landscape ? Bottom() : RowTop() + Gap());
    return {engine::Rect::FromSize(corner, {buttonsWidth, BAR_HEIGHT * popupScale}),
            landscape ? 0 : RowTop()};
}

} // namespace qeld
