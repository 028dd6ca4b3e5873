#pragma once

#include "engine/base/event.h"
#include "engine/canvas/widgets/selectable.h"

namespace qeld::engine {

// Chooses a number by a press or a drag along a track, left to right.
class Slider : public Selectable, public IDragHandler {
public:
    // The slider sets the horizontal anchors of both parts: the fill spans its parent up to the value, and
    // the handle stands at the value in its parent, which is the track. Either may be null.
    Slider(RectTransform* fill, RectTransform* handle);

    Event<float> changed;
    Event<> released;

    float Min() const { return min; }
    float Max() const { return max; }
    // A step of 0 allows any value.
    void SetRange(float newMin, float newMax, float newStep = 0);

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotice(float newValue);
    float NormalizedValue() const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    RectTransform& Track() const;
    void MoveTo(Vec2 screenPoint);
    void PlaceParts();

    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    float min = 0;
    float max = 1;
    float step = 0;
    float value = 0;
    // Where the handle was grabbed, so that it does not jump under the pointer.
    float grabOffset = 0;
};

} // namespace qeld::engine
