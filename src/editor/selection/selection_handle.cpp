#include "editor/selection/selection_handle.h"

#include "engine/canvas/draw/image.h"
#include "platform/display_metrics.h"

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

void Place(engine::RectTransform& rect, Vec2 centre, Vec2 size) {
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
}

} // namespace

SelectionHandle::SelectionHandle(engine::Image& knob, engine::Image& corner, engine::RectTransform& touchArea)
    : knob(knob), corner(corner), touchArea(touchArea) {}

SelectionHandle& SelectionHandle::AddTo(Node layer, std::string name) {
    const Node handle =
        layer.Child(std::move(name)).Anchors(Vec2(0), Vec2(0)).Pivot(Vec2(0.5f)).Size(Vec2(0));
    const auto centred = [&](std::string part) {
        return handle.Child(std::move(part)).Anchors(Vec2(0.5f), Vec2(0.5f)).Pivot(Vec2(0.5f));
    };
    const Node touch = centred("TouchArea").CatchRays();
    engine::Image& corner = centred("Corner").AddFill(engine::Color::WHITE);
    engine::Image& knob = centred("Knob").AddIcon("Sprites/Circle");
    corner.rayTarget = knob.rayTarget = false;
    SelectionHandle& added = handle.Add<SelectionHandle>(knob, corner, touch.GetRect());
    handle.GetObject().SetActive(false);
    return added;
}

void SelectionHandle::Show(bool start, Vec2 lineTop, Vec2 lineBottom, engine::Color color) {
    if (!IsShown())
        Owner().SetActive(true);
    isStart = start;
    textPoint = (lineTop + lineBottom) * 0.5f;
    GetRect().SetAnchoredPosition(lineBottom);
    const float r = DROP_DIAMETER_MM * (DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH) / 2;
    const Vec2 grip(start ? -r : r, -r);
    Place(knob.GetRect(), grip, Vec2(2 * r));
    Place(corner.GetRect(), {grip.x / 2, -r / 2}, Vec2(r));
    const engine::Rect drawn{grip - r, grip + r};
    const float s = TOUCH_SIZE_MM * (DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH) / 2;
    const engine::Rect touch = engine::Rect{grip - s, grip + s}.Union(drawn);
    Place(touchArea, touch.Center(), touch.Size());
    bounds = drawn.Moved(lineBottom);
    color.a = 1;
    knob.SetColor(color);
    corner.SetColor(color);
}

void SelectionHandle::Hide() {
    if (IsShown())
        Owner().SetActive(false);
}

void SelectionHandle::OnPotentialDrag(engine::PointerEvent& event) {
    event.useDragThreshold = false;
}

void SelectionHandle::OnBeginDrag(engine::PointerEvent& event) {
    dragged = true;
    dragBegan.Raise(*this, &event);
}

void SelectionHandle::OnDrag(engine::PointerEvent& event) {
    if (dragged)
        dragMoved.Raise(*this, &event);
}

void SelectionHandle::OnEndDrag(engine::PointerEvent& event) {
    if (std::exchange(dragged, false))
        dragEnded.Raise(*this, &event);
}

void SelectionHandle::OnDisable() {
    if (std::exchange(dragged, false))
        dragEnded.Raise(*this, nullptr);
}

} // namespace qeld
