/*
 * Lets one pointer at a time drag a scroll view, and gives that drag up while a pinch is going on.
 * The pointer's id is the state that ties the handlers together: it is set when a drag is taken,
 * cleared on release, and decides whose events count. NestedScrollRect adds a choice at the start
 * of each drag, handing the gesture to an enclosing scroll view or keeping it.
 */
#include "ui/scroll/pinch_aware_scroll_rect.h"

#include "engine/canvas/layout/layout.h"
#include "ui/input/touch_controller.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float OVERFLOW_TOLERANCE = 0.5f;

} // namespace

bool PinchAwareScrollRect::FlingSuspended() const {
    return TouchController::IsPinching();
}

void PinchAwareScrollRect::TakeDrag(PointerEvent& event) {
    dragPointerId = event.pointerId;
    BeginPointerDrag(event);
}

void PinchAwareScrollRect::ReleaseDrag(PointerEvent& event) {
    if (!dragPointerId)
        return;
    // The base lets go only for the pointer that it follows, which need not be this event's.
    PointerEvent release = event;
    // The id is cleared as it is read, so a second release does nothing.
    release.pointerId = *std::exchange(dragPointerId, std::nullopt);
    FlingScrollRect::OnEndDrag(release);
}

void PinchAwareScrollRect::OnBeginDrag(PointerEvent& event) {
    if (!TouchController::IsPinching() && !dragPointerId)
        TakeDrag(event);
}

void PinchAwareScrollRect::OnDrag(PointerEvent& event) {
    if (TouchController::IsPinching()) {
        ReleaseDrag(event);
        // Comes after the release, so that no speed from it moves the content during the pinch.
        StopMovement();
    } else if (!dragPointerId) {
        // After a pinch, the first pointer that moves takes the drag without a new press.
        TakeDrag(event);
    } else if (dragPointerId == event.pointerId) {
        DragPointer(event);
    }
}

void PinchAwareScrollRect::OnEndDrag(PointerEvent& event) {
    // An empty id equals no pointer, so the end of a finger whose drag a pinch has already
    // released is ignored.
    if (dragPointerId == event.pointerId)
        ReleaseDrag(event);
}

void PinchAwareScrollRect::OnDisable() {
    dragPointerId.reset();
    FlingScrollRect::OnDisable();
}

void PinchAwareScrollRect::PanByScreenDelta(Vec2 previousScreen, Vec2 currentScreen) {
    // Measured in the content's own parent, which may lie under a zoom.
    if (const RectTransform* space = Content() ? Content()->ParentRect() : nullptr)
        SetContentPosition(ContentPosition() + space->ToLocalVector(currentScreen - previousScreen));
}

ScrollView* NestedScrollRect::ParentScroll() const {
    // Starting from the parent object keeps this view itself out of the search.
    Object* parent = Owner().Parent();
    return parent ? parent->GetInParents<ScrollView>() : nullptr;
}

bool NestedScrollRect::ContentOverflows() const {
    // Content of 300.4 units in a viewport of 300 still counts as fitting.
    return Content() && Content()->Size().x > Viewport().Size().x + OVERFLOW_TOLERANCE;
}

void NestedScrollRect::OnPotentialDrag(PointerEvent& event) {
    // Both views are told, because the direction that decides between them is not known before the
    // drag begins.
    PinchAwareScrollRect::OnPotentialDrag(event);
    if (ScrollView* parent = ParentScroll())
        parent->OnPotentialDrag(event);
}

void NestedScrollRect::OnBeginDrag(PointerEvent& event) {
    const Vec2 moved = glm::abs(event.position - event.pressPosition);
    // Decided once for the whole gesture. A move of 30 across and 10 down stays here if the
    // content overflows; one of 10 across and 30 down goes to the parent. Without a parent this
    // view takes both.
    routedTo = moved.y > moved.x || !ContentOverflows() ? ParentScroll() : nullptr;
    if (routedTo)
        routedTo->OnBeginDrag(event);
    else
        PinchAwareScrollRect::OnBeginDrag(event);
}

void NestedScrollRect::OnDrag(PointerEvent& event) {
    if (routedTo)
        routedTo->OnDrag(event);
    else
        PinchAwareScrollRect::OnDrag(event);
}

void NestedScrollRect::OnEndDrag(PointerEvent& event) {
    if (routedTo)
        routedTo->OnEndDrag(event);
    else
        PinchAwareScrollRect::OnEndDrag(event);
    // Cleared only after the end is delivered, so that the view that got the beginning also gets
    // the end.
    routedTo = nullptr;
}

void NestedScrollRect::OnWheel(PointerEvent& event) {
    // The wheel goes to the parent even when this content overflows sideways.
    if (ScrollView* parent = ParentScroll())
        parent->OnWheel(event);
    else
        PinchAwareScrollRect::OnWheel(event);
}

void NestedScrollRect::OnDisable() {
    routedTo = nullptr;
    PinchAwareScrollRect::OnDisable();
}

LayoutSizes NestedScrollRect::Sizes(Axis axis) {
    if (axis == X || !fitContentHeight || !Content())
        return PinchAwareScrollRect::Sizes(axis);
    const float height = PreferredHeight(*Content());
    // With the minimum equal to the preferred height, a layout that keeps to minimums cannot
    // squeeze the view below its content.
    return {.min = height, .preferred = height};
}

} // namespace qeld
