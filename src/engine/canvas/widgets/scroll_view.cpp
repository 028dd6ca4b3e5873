/*
 * Moves the content by its anchored position. Pointer events move it at once, while LateUpdate
 * either measures the speed of a running drag or lets released content coast and spring, and then
 * tells scrollbars and listeners. EdgeOffset is the shared measure of how far the content stands
 * past an edge: dragging, wheel, settling and handle sizes all build on it. Bounds are computed
 * anew at each use; only the last announced pair is kept, to notice a change.
 */
#include "engine/canvas/widgets/scroll_view.h"

#include "engine/canvas/widgets/scrollbar.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace qeld::engine {
namespace {

// Coasting content loses speed with this time constant, and so travels its speed times this.
constexpr float COAST_SECONDS = 0.45f;
constexpr float SPRING_SECONDS = 0.1f;
// How quickly the estimate of a drag's speed forgets.
constexpr float DRAG_SPEED_SECONDS = 0.04f;
constexpr float REST_SPEED = 1;
// Below this, content looks still, and a press on it is meant as a tap.
constexpr float CATCH_SPEED = 120;
constexpr float EDGE_TOLERANCE = 0.001f;
constexpr float SPRING_REST_DISTANCE = 0.05f;
constexpr float OVERFLOW_TOLERANCE = 0.5f;
constexpr float SMALLEST_HANDLE = 0.08f;
// The share of a pull that the content follows just past its edge.
constexpr float RUBBER_GIVE = 0.55f;
constexpr float LARGEST_STRETCH_SHARE = 0.99f;

// How far content stands past its edge when pulled that far past it: never a whole view.
float Stretch(float pull, float viewSize) {
    // With a view of 100, a pull of 100 gives 55 and shows as 55 * 100 / 155, about 35.5. However
    // long the pull, the result stays below the view's size.
    const float given = pull * RUBBER_GIVE;
    return given * viewSize / (std::abs(given) + viewSize);
}

// The inverse of Stretch: 35.5 in a view of 100 leads back to a pull of about 100. The share is
// capped because the divisor reaches zero when the stretch is a whole view.
float PullFor(float stretch, float viewSize) {
    const float share = std::min(std::abs(stretch) / viewSize, LARGEST_STRETCH_SHARE);
    return stretch / (1 - share) / RUBBER_GIVE;
}

// These two advance the speed by one frame and return the way travelled.
float Coast(float& speed, float deltaTime) {
    const float kept = std::exp(-deltaTime / COAST_SECONDS);
    // This is the exact integral of the decaying speed over the frame, so the way travelled hardly
    // depends on the frame rate. A speed of 1000 carries the content about 450 units in all.
    const float travel = speed * (1 - kept) * COAST_SECONDS;
    speed = std::abs(speed * kept) < REST_SPEED ? 0 : speed * kept;
    return travel;
}

float Spring(float toEdge, float& speed, float deltaTime) {
    const float travel = SmoothDamp(0, toEdge, speed, SPRING_SECONDS, deltaTime);
    // Close to the edge the rest of the way is covered in one step, so that the spring ends
    // exactly there instead of creeping on.
    if (std::abs(toEdge - travel) > SPRING_REST_DISTANCE)
        return travel;
    speed = 0;
    return toEdge;
}

} // namespace

RectTransform& ScrollView::Viewport() const {
    return viewport ? *viewport : GetRect();
}

Scrollbar* ScrollView::GetScrollbar(Axis axis) const {
    return bars[axis].bar.Get();
}

void ScrollView::SetScrollbar(Axis axis, Scrollbar* bar) {
    bars[axis] = {bar, {}};
    if (bar)
        bars[axis].moved =
            bar->changed.Subscribe([this, axis](float value) { SetNormalizedPosition(axis, value); });
    // Forgetting the announced bounds lets the next AnnounceScroll see a difference and set up the
    // new bar even if nothing moved.
    announcedContent = {};
}

Vec2 ScrollView::ContentPosition() const {
    return content ? content->AnchoredPosition() : Vec2(0);
}

void ScrollView::SetContentPosition(Vec2 position) {
    if (!content)
        return;
    const Vec2 current = content->AnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : current.x, vertical ? position.y : current.y});
}

RectTransform& ScrollView::ContentSpace() const {
    return content && content->ParentRect() ? *content->ParentRect() : Viewport();
}

Rect ScrollView::ViewBounds() const {
    return Viewport().RectIn(ContentSpace());
}

Rect ScrollView::ContentBounds() const {
    const Rect view = ViewBounds();
    if (!content)
        return view;
    const Rect bounds = content->RectIn(ContentSpace());
    // Content of 60 in a view of 100 with its pivot at 0.5 misses 40, so its low edge moves out by
    // 20 and the bounds become as wide as the view.
    const Vec2 missing = glm::max(view.Size() - bounds.Size(), Vec2(0));
    const Vec2 min = bounds.min - missing * content->Pivot();
    return Rect(min, min + bounds.Size() + missing);
}

Vec2 ScrollView::EdgeOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (movement == ScrollMovement::Unrestricted)
        return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    // A negative low offset or a positive high one means a gap between the content's edge and the
    // view's. With a view from 0 to 100 and content from 10 to 210, the low offset is -10. The
    // bounds are at least as large as the view, so both gaps cannot be open at once.
    const Vec2 toLowEdge = view.min - (bounds.min + delta);
    const Vec2 toHighEdge = view.max - (bounds.max + delta);
    for (const Axis axis : BOTH_AXES) {
        if (Scrolls(axis) && toLowEdge[axis] < -EDGE_TOLERANCE)
            offset[axis] = toLowEdge[axis];
        else if (Scrolls(axis) && toHighEdge[axis] > EDGE_TOLERANCE)
            offset[axis] = toHighEdge[axis];
    }
    return offset;
}

Vec2 ScrollView::Overflow() const {
    return ContentBounds().Size() - ViewBounds().Size();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 overflow = Overflow();
    const Vec2 scrolledBy = ViewBounds().min - ContentBounds().min;
    // Content that fits counts as at its start, which is left and top.
    Vec2 position(0, 1);
    for (const Axis axis : BOTH_AXES) {
        // A view from 0 to 100 over content from -50 to 250 has scrolled by 50 of an overflow of
        // 200, which gives 0.25. Stretched content gives values below 0 or above 1.
        if (overflow[axis] > EDGE_TOLERANCE)
            position[axis] = scrolledBy[axis] / overflow[axis];
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float value) {
    if (!content)
        return;
    Vec2 position = content->AnchoredPosition();
    // Solves NormalizedPosition for the content's low edge and moves by the difference: 0.25 of an
    // overflow of 200 puts that edge 50 below the view's. It writes the position directly, so it
    // also moves an axis that is switched off for dragging.
    position[axis] += (ViewBounds().min - value * Overflow() - ContentBounds().min)[axis];
    content->SetAnchoredPosition(position);
    velocity[axis] = 0;
}

void ScrollView::OnPotentialDrag(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    // The speed must be read before StopMovement clears it.
    if (!drag && glm::length(velocity) > CATCH_SPEED)
        event.eligibleForClick = false;
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // From here and not from the press, so that the content does not jump by the drag threshold.
    if (event.IsPrimary() && content)
        drag = Drag{event.pointerId, event.position, ContentPosition()};
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!drag || drag->pointerId != event.pointerId || !event.IsPrimary())
        return;
    // The exchange stores the new pointer position while the old one is read, so each event adds
    // only its own step.
    const Vec2 delta =
        ContentSpace().ToLocalVector(event.position - std::exchange(drag->lastPointer, event.position));
    SetContentPosition(ContentPosition() + Resisted(delta));
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (drag && drag->pointerId == event.pointerId && event.IsPrimary())
        drag.reset();
}

Vec2 ScrollView::Resisted(Vec2 delta) const {
    // EdgeOffset is zero for unrestricted content, so the step passes whole; for clamped content
    // it cuts the step off at the edge.
    if (movement != ScrollMovement::Elastic)
        return delta + EdgeOffset(delta);

    // A view without size would make Stretch and PullFor divide by zero.
    const Vec2 view = glm::max(ViewBounds().Size(), Vec2(1));
    const Vec2 stretch = -EdgeOffset();
    // The present stretch is turned back into the pull behind it, the step is added, and the sum
    // is stretched anew. In a view of 100, content pulled by 100 stands at 35.5; another 100 makes
    // the pull 200 and the stretch 52.4, so it moves by 16.9. The result thus follows the whole
    // pull and not the number of events.
    const Vec2 freeMove = Vec2(PullFor(stretch.x, view.x), PullFor(stretch.y, view.y)) - stretch + delta;
    const Vec2 pull = -EdgeOffset(freeMove);
    return freeMove - pull + Vec2(Stretch(pull.x, view.x), Stretch(pull.y, view.y));
}

void ScrollView::OnWheel(PointerEvent& event) {
    Vec2 delta = -event.wheel * wheelSensitivity;
    // A view that scrolls only sideways takes the vertical wheel: a notch of 1 at sensitivity 60
    // gives a y of -60 and so an x of 60.
    if (horizontal && !vertical && delta.x == 0)
        delta.x = -delta.y;
    // Elastic content may overshoot here, and Settle then springs it back.
    if (movement == ScrollMovement::Clamped)
        delta += EdgeOffset(delta);
    StopMovement();
    SetContentPosition(ContentPosition() + delta);
}

void ScrollView::OnDisable() {
    // A drag left in place would keep LateUpdate from settling the content once the view is
    // enabled again.
    drag.reset();
    StopMovement();
}

void ScrollView::LateUpdate() {
    const float deltaTime = Time::UnscaledDeltaTime();
    // TrackDragSpeed divides by the frame's time, so a frame without duration is skipped.
    if (!content || deltaTime <= 0)
        return;
    if (drag)
        TrackDragSpeed(deltaTime);
    else
        Settle(deltaTime);
    AnnounceScroll();
}

void ScrollView::TrackDragSpeed(float deltaTime) {
    const Vec2 moved = ContentPosition() - std::exchange(drag->positionLastFrame, ContentPosition());
    // The older estimate is weighted by its age, so a pointer held still lets the speed fade:
    // after 0.2 seconds less than 1% is left, and the release hardly coasts.
    if (inertia)
        velocity = glm::mix(moved / deltaTime, velocity, std::exp(-deltaTime / DRAG_SPEED_SECONDS));
}

void ScrollView::Settle(float deltaTime) {
    const Vec2 offset = EdgeOffset();
    if (offset == Vec2(0) && velocity == Vec2(0))
        return;

    // Each axis decides for itself, so one may spring back while the other coasts. The spring
    // takes over the coasting speed, which carries elastic content past its edge before it
    // returns.
    Vec2 move(0);
    for (const Axis axis : BOTH_AXES) {
        float& speed = velocity[axis];
        if (movement == ScrollMovement::Elastic && offset[axis] != 0)
            move[axis] = Spring(offset[axis], speed, deltaTime);
        else if (inertia && Scrolls(axis))
            move[axis] = Coast(speed, deltaTime);
        else
            speed = 0;
    }
    if (movement == ScrollMovement::Clamped) {
        // With 5 units left to the edge and a move of 8, back is -3: the content stops at the edge
        // and that axis loses its speed. The same step brings in content that a change of size
        // left outside.
        const Vec2 back = EdgeOffset(move);
        move += back;
        velocity = {back.x == 0 ? velocity.x : 0, back.y == 0 ? velocity.y : 0};
    }
    SetContentPosition(ContentPosition() + move);
}

void ScrollView::AnnounceScroll() {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    if (view == announcedView && bounds == announcedContent)
        return;
    // Stored before the calls below: UpdateScrollbars reads these, and a listener that calls
    // AnnounceScroll again finds nothing new unless it moved something.
    announcedView = view;
    announcedContent = bounds;
    UpdateScrollbars();
    scrolled.Raise(NormalizedPosition());
}

void ScrollView::UpdateScrollbars() {
    for (const Axis axis : BOTH_AXES) {
        Scrollbar* bar = GetScrollbar(axis);
        if (!bar)
            continue;
        const bool overflows = Overflow()[axis] > OVERFLOW_TOLERANCE;
        bar->Owner().SetActive(overflows);
        if (!overflows)
            continue;
        // The handle is squeezed while the content is stretched past an edge.
        const float shown = announcedView.Size()[axis] - std::abs(EdgeOffset()[axis]);
        // A view of 100 on content of 300, stretched by 20, shows a handle of 80 / 300, about
        // 0.27.
        bar->SetHandleSize(std::max(shown / announcedContent.Size()[axis], SMALLEST_HANDLE));
        // With notice, the bar would call SetNormalizedPosition with its clamped value, which
        // would end a stretch at once and clear the speed.
        bar->SetValueWithoutNotice(NormalizedPosition()[axis]);
    }
}

} // namespace qeld::engine
