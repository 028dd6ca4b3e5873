/*
 * Keeps a value and a handle size, both from 0 to 1, and turns them into the handle's anchors on
 * its track. A press notes where the handle was grabbed, and drags then solve for the value that
 * keeps that point under the pointer. Whatever changes the value or the size ends in PlaceHandle.
 */
#include "engine/canvas/widgets/scrollbar.h"

namespace qeld::engine {

Scrollbar::Scrollbar(Axis axis, RectTransform& handle) : axis(axis), handle(&handle) {
    PlaceHandle();
}

void Scrollbar::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotice(newValue);
    if (value != before)
        changed.Raise(value);
}

void Scrollbar::SetValueWithoutNotice(float newValue) {
    value = Clamp01(newValue);
    PlaceHandle();
}

void Scrollbar::SetHandleSize(float share) {
    handleSize = Clamp01(share);
    PlaceHandle();
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!event.IsPrimary() || !IsInteractable() || !handle)
        return;
    // At value 0.5 and size 0.2 the handle starts at 0.4, so a press at 0.45 grabs it at 0.05.
    grabFraction = TrackFraction(event.position) - value * (1 - handleSize);
    const bool besideHandle = grabFraction < 0 || grabFraction > handleSize;
    if (besideHandle) {
        // A press beside the handle centres it under the pointer, as far as the track allows, and
        // a drag goes on from there.
        grabFraction = handleSize / 2;
        MoveTo(event.position);
    }
}

void Scrollbar::OnPotentialDrag(PointerEvent& event) {
    event.useDragThreshold = false;
}

void Scrollbar::OnDrag(PointerEvent& event) {
    if (event.IsPrimary() && IsInteractable() && handle)
        MoveTo(event.position);
}

float Scrollbar::TrackFraction(Vec2 screenPoint) const {
    const RectTransform& track = *handle->ParentRect();
    const float length = track.Size()[axis];
    return length > 0 ? (track.ToLocal(screenPoint) - track.LocalRect().min)[axis] / length : 0;
}

void Scrollbar::MoveTo(Vec2 screenPoint) {
    // A handle that fills the track has no way to travel, and the division would be by zero.
    if (handleSize < 1)
        SetValue((TrackFraction(screenPoint) - grabFraction) / (1 - handleSize));
}

void Scrollbar::PlaceHandle() {
    const float start = value * (1 - handleSize);
    if (handle)
        handle->SetAnchors(axis, start, start + handleSize);
}

} // namespace qeld::engine
