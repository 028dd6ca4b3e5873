#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/scene/component.h"

#include <utility>

namespace qeld::engine {

// A component of an object that has a RectTransform.
//
// The engine's widgets do their bookkeeping in OnEnable, OnDisable and OnRectResized: an override of one
// of these calls its base.
class Widget : public Component {
public:
    RectTransform& GetRect() const { return dynamic_cast<RectTransform&>(GetTransform()); }

    // The size or the pivot changed. Only enabled widgets are told.
    virtual void OnRectResized() {}
    // A CanvasGroup at or above the object changed whether it is interactable.
    virtual void OnGroupChanged() {}

protected:
    // For setters: these store the value and, when it differs, mark what depends on it.
    template <class T>
    void SetAndMarkLayout(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            MarkOwnLayout();
    }
    template <class T>
    void SetAndMarkAppearance(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            GetRect().MarkAppearanceChanged();
    }
    // For what rays never look at.
    template <class T>
    void SetAndMarkPaint(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            GetRect().MarkPaintChanged();
    }

    void MarkOwnLayout();

    // Enter and leave a slot of RectTransform::attached.
    template <class T>
    void Attach(T*& slot, T* self) {
        slot = self;
        GetRect().MarkAppearanceChanged();
    }
    template <class T>
    void Detach(T*& slot, T* self) {
        GetRect().MarkAppearanceChanged();
        if (slot == self)
            slot = nullptr;
    }
};

// Visits the object's enabled components that are a `T`. A visit may add further components.
template <class T, class Visit>
void ForEachEnabled(const Object& object, Visit&& visit) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (T* match = component.IsActiveAndEnabled() ? dynamic_cast<T*>(&component) : nullptr)
            visit(*match);
    }
}

// The first of those, or null.
template <class T>
T* FindEnabled(const Object& object) {
    T* first = nullptr;
    ForEachEnabled<T>(object, [&](T& match) { first = first ? first : &match; });
    return first;
}

} // namespace qeld::engine
