/*
 * Measures the screen and lays the button row out again on every Update, so a turned screen needs
 * no event of its own. Update moves the warning slide first, because Fit reads it for the upright
 * position. Pixel measures are divided by the canvas scale before they reach the row. LateUpdate
 * then decides whether the row can be seen and touched, and other widgets read the metrics that
 * the last Fit left behind.
 */
#include "workspace/hud/bar/portrait_bottom_bar.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "ui/scale/canvas_scalers.h"
#include "ui/scale/safe_area.h"
#include "workspace/button_row.h"
#include "workspace/hud/warning_icon.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr float WARNING_SLIDE_SECONDS = 0.25f;
constexpr engine::Vec2 BOTTOM_CENTER{0.5f, 0};

} // namespace

std::optional<ExecutionBarRest> PortraitBottomBar::Rest() const {
    const std::optional<engine::Rect> buttons = Owner().Get<ButtonRow>()->ButtonsWorldRect();
    return buttons ? std::optional(metrics.Rest(buttons->Width())) : std::nullopt;
}

void PortraitBottomBar::OnCreated() {
    // Saved before Fit overwrites pivot and position, since the sideways placement is restored
    // from this copy alone.
    landscapePlacement = {GetRect().Pivot(), GetRect().AnchoredPosition()};
    warning = Owner().GetInChildren<WarningIcon>();
    Owner().Add<engine::CanvasGroup>();
}

void PortraitBottomBar::OnDisable() {
    workspace.hud.hasPortraitBar = false;
}

// After the canvas has its scale, and before the workspace frames the farm above the bar.
int PortraitBottomBar::ExecutionOrder() const {
    return SCALER_EXECUTION_ORDER + 1;
}

void PortraitBottomBar::Update() {
    const bool warningUp = warning && warning->IsUp();
    warningSlide = engine::MoveTowards(warningSlide, warningUp ? 1.0f : 0.0f,
                                       engine::Time::UnscaledDeltaTime() / WARNING_SLIDE_SECONDS);
    Fit();
}

void PortraitBottomBar::LateUpdate() {
    const bool shown = IsLandscape() || !workspace.hudCover.KeyboardUp();
    engine::CanvasGroup& group = *Owner().Get<engine::CanvasGroup>();
    // The row turns transparent and deaf to touches but stays active, so Update keeps its measures
    // current behind the keyboard.
    group.SetAlpha(shown ? 1 : 0);
    group.SetInteractable(shown);
    group.blocksRays = shown;
}

void PortraitBottomBar::Fit() {
    metrics = BarMetrics::OfThisScreen();
    engine::RectTransform& row = GetRect();
    const float canvasScale = row.RootCanvas()->ScaleFactor();
    const Placement placement = IsLandscape() ? landscapePlacement : PortraitPlacement(canvasScale);
    Owner().Get<SafeArea>()->SetDesignAnchors(placement.anchor, placement.anchor);
    // With the pivot equal to the anchor, the position is the distance between the same point of
    // the row and of its area.
    row.SetPivot(placement.anchor);
    row.SetAnchoredPosition(placement.position);
    // The canvas scale already applies to the row, so only the quotient is set: 3 pixels per unit
    // on a canvas scaled by 2 needs 1.5.
    row.SetLocalScale(engine::Vec3(metrics.rowScale / canvasScale));
    PlaceWarningIcon();

    workspace.hud.hasPortraitBar = true;
    workspace.hud.portraitStack =
        (metrics.RowTop() + metrics.ExecutionSlotHeight() - metrics.safeArea.min.y) / canvasScale;
}

float PortraitBottomBar::BottomStackHeightPx() const {
    return IsLandscape() ? 0 : metrics.RowTop() + metrics.ExecutionSlotHeight() - metrics.safeArea.min.y;
}

PortraitBottomBar::Placement PortraitBottomBar::PortraitPlacement(float canvasScale) const {
    // The row moves aside by half a place, so that row and warning icon are centred together.
    const float halfPlace = (ButtonRow::BUTTON_SIZE + ButtonRow::GAP) * metrics.rowScale / 2;
    // The height counts from the bottom of the safe area and may be negative: with an inset of 40
    // pixels and Bottom() at 20 the row sits at -20, inside the inset.
    const engine::Vec2 pixels(engine::SmoothStep(0, halfPlace, warningSlide),
                              metrics.Bottom() - metrics.safeArea.min.y);
    return {BOTTOM_CENTER, pixels / canvasScale};
}

// Sideways it keeps its place in the row, seen or not. Upright it hangs beside the row.
void PortraitBottomBar::PlaceWarningIcon() const {
    if (!warning)
        return;
    // Upright, the row's layout must not reserve a place for the icon, because the icon is
    // positioned by hand below.
    warning->Owner().GetOrAdd<engine::LayoutElement>().SetIgnoreLayout(!IsLandscape());
    if (IsLandscape())
        return;
    const engine::Vec2 left = engine::AnchorPoint(engine::Anchor::MiddleLeft);
    engine::Node(*warning)
        .Anchors(left, left)
        .Position({-ButtonRow::GAP - ButtonRow::BUTTON_SIZE / 2, 0})
        .Size(engine::Vec2(ButtonRow::BUTTON_SIZE));
}

} // namespace qeld
