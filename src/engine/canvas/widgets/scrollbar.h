#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widgets/selectable.h"

namespace qeld::engine {

// Shows and sets a position between 0 (left or bottom) and 1. Pressing it leaves the selection alone.
class Scrollbar : public Selectable, public IDragHandler, public IRetainsInputFieldFocus {
public:
    // The scrollbar sets the handle's anchors along the axis; the handle's parent is the track.
    Scrollbar(Axis axis, RectTransform& handle);

    Event<float> changed;

    RectTransform* Handle() const { return handle.Get(); }

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotice(float newValue);

    // The share of the track that the handle covers.
    float HandleSize() const { return handleSize; }
    void SetHandleSize(float share);

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    float TrackFraction(Vec2 screenPoint) const;
    void MoveTo(Vec2 screenPoint);
    void PlaceHandle();

    Axis axis;
    Ref<RectTransform> handle;
    float value = 0;
    float handleSize = 1;
    float grabFraction = 0;
};

} // namespace qeld::engine
