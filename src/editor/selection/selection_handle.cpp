/*
 * Lays out a handle's images around an origin at the bottom of its text line, and reports drags
 * through events. Show derives the grip, the drawn bounds and the touch area from the look and the
 * screen's density, then decides whether a card hides the handle. The `dragged` flag pairs each
 * reported begin with one end, and while it is set, the card neither hides the handle nor blocks
 * its rays.
 */
#include "editor/selection/selection_handle.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/events/ray_setting.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"

#include <algorithm>

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

void Place(engine::RectTransform& rect, Vec2 centre, Vec2 size) {
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
}

} // namespace

SelectionHandle::Look SelectionHandle::PlatformLook() {
    return PlatformManager::CurrentPlatform() == EPlatform::IPhonePlayer ? Look::Ios : Look::Android;
}

SelectionHandle::SelectionHandle(engine::Image& stem, engine::Image& knob, engine::Image& corner,
                                 engine::RectTransform& touchArea)
    : stem(stem), knob(knob), corner(corner), touchArea(touchArea) {}

SelectionHandle& SelectionHandle::AddTo(Node layer, std::string name) {
    // The handle has no size and its parts are anchored to its centre, so their offsets count from
    // the line's bottom.
    const Node handle =
        layer.Child(std::move(name)).Anchors(Vec2(0), Vec2(0)).Pivot(Vec2(0.5f)).Size(Vec2(0));
    const auto centred = [&](std::string part) {
        return handle.Child(std::move(part)).Anchors(Vec2(0.5f), Vec2(0.5f)).Pivot(Vec2(0.5f));
    };
    const Node touch = centred("TouchArea").CatchRays();
    engine::Image& stem = centred("Stem").AddFill(engine::Color::WHITE);
    engine::Image& corner = centred("Corner").AddFill(engine::Color::WHITE);
    engine::Image& knob = centred("Knob").AddIcon("Sprites/Circle");
    // Only the touch area catches presses.
    stem.rayTarget = corner.rayTarget = knob.rayTarget = false;
    SelectionHandle& added = handle.Add<SelectionHandle>(stem, knob, corner, touch.GetRect());
    handle.GetObject().SetActive(false);
    return added;
}

void SelectionHandle::Show(Look look, bool start, Vec2 lineTop, Vec2 lineBottom, engine::Color color,
                           engine::Rect card) {
    isStart = start;
    textPoint = (lineTop + lineBottom) * 0.5f;
    GetRect().SetAnchoredPosition(lineBottom);
    const float mm = DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH;
    const bool ios = look == Look::Ios;
    stem.Owner().SetActive(ios);
    corner.Owner().SetActive(!ios);
    Vec2 grip;
    engine::Rect drawn;
    if (ios) {
        const float lineHeight = std::max(lineTop.y - lineBottom.y, 0.0f);
        const float k = KNOB_DIAMETER_MM * mm;
        const Vec2 stemSize(STEM_WIDTH_MM * mm, lineHeight);
        Place(stem.GetRect(), {0, lineHeight / 2}, stemSize);
        // The knob's radius is 0.5 diameters but its centre lies only 0.4 beyond the line, so it
        // overlaps the stem by 0.1 and the two look joined.
        grip = {0, start ? lineHeight + KNOB_REACH * k : -KNOB_REACH * k};
        Place(knob.GetRect(), grip, Vec2(k));
        drawn = engine::Rect{grip - k / 2, grip + k / 2}.Union(
            engine::Rect{{-stemSize.x / 2, 0}, {stemSize.x / 2, lineHeight}});
    } else {
        const float r = DROP_DIAMETER_MM * mm / 2;
        // At 254 dpi a millimetre is 10 pixels, so r is 18 and the grip lies at (-18, -18) for the
        // start and (18, -18) for the end.
        grip = {start ? -r : r, -r};
        Place(knob.GetRect(), grip, Vec2(2 * r));
        // The quarter of the knob's square that touches the text point turns the circle into a drop.
        Place(corner.GetRect(), {grip.x / 2, -r / 2}, Vec2(r));
        drawn = {grip - r, grip + r};
    }
    const float s = TOUCH_SIZE_MM * mm / 2;
    // The union lets a stem that reaches beyond the touch square be grabbed along its whole
    // length.
    const engine::Rect touch = engine::Rect{grip - s, grip + s}.Union(drawn);
    Place(touchArea, touch.Center(), touch.Size());
    bounds = drawn.Moved(lineBottom);
    // Hiding a dragged handle would end its drag through OnDisable, so it stays.
    if (!dragged && bounds.Overlaps(card)) {
        Hide();
        return;
    }
    if (!IsShown())
        Owner().SetActive(true);
    if (card != coveredBy) {
        coveredBy = card;
        engine::NoteRaysChanged();
    }
    // Made opaque because the parts overlap, and a translucent colour would show there.
    color.a = 1;
    stem.SetColor(color);
    knob.SetColor(color);
    corner.SetColor(color);
}

void SelectionHandle::Hide() {
    if (IsShown())
        Owner().SetActive(false);
}

bool SelectionHandle::AcceptsRay(Vec2 screenPoint) const {
    return dragged || coveredBy.IsEmpty() || !coveredBy.Contains(screenPoint);
}

void SelectionHandle::OnPotentialDrag(engine::PointerEvent& event) {
    event.useDragThreshold = false;
}

void SelectionHandle::OnBeginDrag(engine::PointerEvent& event) {
    // Set before the event, so listeners already see IsDragged as true.
    dragged = true;
    dragBegan.Raise(*this, &event);
}

void SelectionHandle::OnDrag(engine::PointerEvent& event) {
    if (dragged)
        dragMoved.Raise(*this, &event);
}

void SelectionHandle::OnEndDrag(engine::PointerEvent& event) {
    // The flag is cleared before the event is raised, so a listener that hides the handle does not
    // cause a second end through OnDisable.
    if (std::exchange(dragged, false))
        dragEnded.Raise(*this, &event);
}

void SelectionHandle::OnDisable() {
    if (std::exchange(dragged, false))
        dragEnded.Raise(*this, nullptr);
}

} // namespace qeld
