/*
 * Reduces the content's position to one offset along the scroll axis and, after a drag, glides it
 * to a stop. OnEndDrag chooses the target, LateUpdate moves toward it frame by frame, and JumpTo
 * ends the glide on the exact spot. A new drag, a jump or disabling the view clears the target, so
 * the glide never competes with them.
 */
#include "ui/scroll/snap_scroll_rect.h"

#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using namespace engine;

constexpr float SNAP_TIME = 0.12f;
constexpr float FLICK_LOOK_AHEAD = 0.15f;
constexpr float SETTLED_DISTANCE = 0.5f;

auto DistanceTo(float offset) {
    return [offset](float candidate) { return std::abs(candidate - offset); };
}

} // namespace

float SnapScrollRect::ScrollOffset() const {
    return Content() ? Along(ContentPosition()) : 0;
}

float SnapScrollRect::MaxOffset() const {
    return Content() ? std::max((Content()->Size() - Viewport().Size())[vertical ? Y : X], 0.0f) : 0;
}

bool SnapScrollRect::AtEnd() const {
    return MaxOffset() > SETTLED_DISTANCE && ScrollOffset() >= MaxOffset() - SETTLED_DISTANCE;
}

// The index counts active children only, as ItemOffsets does, and matches what ScrollTo takes. An
// empty list gives 0.
int SnapScrollRect::FirstInView() const {
    const std::vector<float> offsets = ItemOffsets();
    return static_cast<int>(std::ranges::min_element(offsets, {}, DistanceTo(ScrollOffset())) -
                            offsets.begin());
}

std::vector<float> SnapScrollRect::ItemOffsets() const {
    std::vector<float> offsets;
    std::optional<Vec2> firstCorner;
    for (int i = 0; Content() && i < Content()->Owner().ChildCount(); ++i) {
        const RectTransform* item = Content()->ChildRect(i);
        if (!item || !item->Owner().IsActive())
            continue;
        const Rect rect = item->RectIn(*Content());
        const Vec2 upperLeft(rect.min.x, rect.max.y);
        // Keeps the corner of the first active item, from which all the offsets are measured, so
        // that item's own offset is 0.
        firstCorner = firstCorner.value_or(upperLeft);
        offsets.push_back(Along(*firstCorner - upperLeft));
    }
    return offsets;
}

float SnapScrollRect::RestPoint(float offset, std::span<const float> itemOffsets, float maxOffset) {
    // Both ends of the list are stops too. With items at 0, 100 and 200 and a maxOffset of 150, an
    // offset of 130 rests at 150: the end is 20 away, the item at 100 is 30 away, and the item at
    // 200 is clamped to the end.
    float best = std::ranges::min(0.0f, maxOffset, {}, DistanceTo(offset));
    for (const float item : itemOffsets)
        best = std::ranges::min(best, std::clamp(item, 0.0f, maxOffset), {}, DistanceTo(offset));
    return best;
}

void SnapScrollRect::ScrollTo(int index) {
    const std::vector<float> offsets = ItemOffsets();
    JumpTo(index >= 0 && index < std::ssize(offsets) ? offsets[index] : 0);
}

void SnapScrollRect::ScrollToEnd() {
    JumpTo(MaxOffset());
}

void SnapScrollRect::JumpTo(float offset) {
    target.reset();
    StopMovement();
    SetOffset(std::clamp(offset, 0.0f, MaxOffset()));
}

void SnapScrollRect::SetOffset(float offset) {
    if (!Content())
        return;
    const Vec2 position = ContentPosition();
    // A sideways offset grows as the content moves left, hence the minus sign, which mirrors
    // Along. The other axis keeps its value.
    SetContentPosition(vertical ? Vec2(position.x, offset) : Vec2(-offset, position.y));
}

void SnapScrollRect::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    target.reset();
}

void SnapScrollRect::OnEndDrag(PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    // The stop is sought ahead of the release point, so a flick can carry past the nearest item: a
    // velocity of 400 along the axis looks 60 units further on.
    target = RestPoint(ScrollOffset() + Along(velocity) * FLICK_LOOK_AHEAD, ItemOffsets(), MaxOffset());
    snapSpeed = 0;
}

void SnapScrollRect::LateUpdate() {
    ScrollView::LateUpdate();
    if (!target)
        return;
    // While there is a target, the glide alone should move the content, so the base view's own
    // movement is stopped first.
    StopMovement();
    const float offset = SmoothDamp(ScrollOffset(), *target, snapSpeed, SNAP_TIME, Time::UnscaledDeltaTime());
    // The last half unit is jumped, which lands exactly on the target and clears it.
    if (std::abs(offset - *target) < SETTLED_DISTANCE)
        JumpTo(*target);
    else
        SetOffset(offset);
}

void SnapScrollRect::OnDisable() {
    target.reset();
    ScrollView::OnDisable();
}

} // namespace qeld
