/*
 * Maps a range of values onto a horizontal track, whose fill and handle are placed by anchors.
 * Pointer positions become values in MoveTo, and every change of value passes through
 * SetValueWithoutNotice, which snaps, clamps and places the parts; SetValue adds the event when
 * the result differs.
 */
#include "engine/canvas/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace qeld::engine {

Slider::Slider(RectTransform* fill, RectTransform* handle) : fill(fill), handle(handle) {
    PlaceParts();
}

void Slider::SetRange(float newMin, float newMax, float newStep) {
    min = newMin;
    // The clamp on the value needs a maximum that is not below the minimum.
    max = std::max(newMin, newMax);
    step = newStep;
    SetValueWithoutNotice(value);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotice(newValue);
    if (value != before)
        changed.Raise(value);
}

void Slider::SetValueWithoutNotice(float newValue) {
    // Steps count from the minimum, and clamping comes last: from 0 to 10 in steps of 3, 8 becomes
    // 9, while 11 rounds to 12 and ends at 10.
    if (step > 0)
        newValue = min + std::round((newValue - min) / step) * step;
    // NaN would pass through the clamp, so it becomes the minimum.
    value = std::isnan(newValue) ? min : std::clamp(newValue, min, max);
    PlaceParts();
}

float Slider::NormalizedValue() const {
    return max > min ? (value - min) / (max - min) : 0;
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!event.IsPrimary() || !IsInteractable())
        return;
    const bool onHandle = handle && handle->Contains(event.position);
    // Keeping the distance to the handle's position stops a grabbed handle from jumping to the
    // pointer.
    grabOffset = onHandle ? Track().ToLocal(event.position).x - handle->LocalPosition().x : 0;
    if (!onHandle)
        MoveTo(event.position);
}

void Slider::OnPointerUp(PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (event.IsPrimary() && IsInteractable())
        released.Raise();
}

void Slider::OnPotentialDrag(PointerEvent& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEvent& event) {
    if (event.IsPrimary() && IsInteractable())
        MoveTo(event.position);
}

RectTransform& Slider::Track() const {
    // The track is the parent of the handle, or of the fill if there is no handle; failing that,
    // the slider's own rectangle serves.
    const RectTransform* part = handle ? handle.Get() : fill.Get();
    return part && part->ParentRect() ? *part->ParentRect() : GetRect();
}

void Slider::MoveTo(Vec2 screenPoint) {
    const Rect track = Track().LocalRect();
    if (track.Width() > 0)
        SetValue(std::lerp(
            min, max, Clamp01((Track().ToLocal(screenPoint).x - grabOffset - track.min.x) / track.Width())));
}

void Slider::PlaceParts() {
    const float at = NormalizedValue();
    if (fill)
        fill->SetAnchors(X, 0, at);
    if (handle)
        handle->SetAnchors(X, at, at);
}

} // namespace qeld::engine
