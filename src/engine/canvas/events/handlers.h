// A component receives events by deriving from these interfaces and overriding what it needs.
//
// Presses, clicks, drags and the wheel bubble: they go to the nearest object at or above the hit that has
// an enabled handler of the kind, and there to every such handler. Hover events go to the whole chain.
#pragma once

#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/widget.h"

namespace qeld::engine {

class IHoverHandler {
public:
    // Moving between an object's descendants neither enters nor exits the object. A lifted finger exits.
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerMove(PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

class IPressHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    // Comes wherever the pointer is by then, and early when another object's drag takes the press over.
    virtual void OnPointerUp(PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IClickHandler {
public:
    virtual void OnPointerClick(PointerEvent&) = 0;

protected:
    ~IClickHandler() = default;
};

class IDragHandler {
public:
    // A press that may become a drag.
    virtual void OnPotentialDrag(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(PointerEvent&) = 0;

protected:
    ~IWheelHandler() = default;
};

// A press selects the nearest object with such a handler that accepts, and otherwise clears the selection.
class ISelectHandler {
public:
    virtual bool AcceptsSelection() const { return true; }
    // `press` is what changed the selection, or null when code did.
    virtual void OnSelect(const PointerEvent* /*press*/) {}
    virtual void OnDeselect(const PointerEvent* /*press*/) {}

protected:
    ~ISelectHandler() = default;
};

// Marks a widget, such as a key or a completion row, that is pressed without the selection changing: the
// text field being edited keeps its focus. It covers the widget's descendants too.
class IRetainsInputFieldFocus {
protected:
    ~IRetainsInputFieldFocus() = default;
};

// Lets rays pass through parts of its object and of the object's descendants. An answer that changes with
// anything but the tree, its transforms and sizes calls NoteRaysChanged when it does.
class IRayFilter {
public:
    virtual bool AcceptsRay(Vec2 screenPoint) const = 0;

protected:
    ~IRayFilter() = default;
};

// The nearest object at or above `from` with an enabled `Handler`.
template <class Handler>
Object* FindHandlerObject(Object* from) {
    while (from && !FindEnabled<Handler>(*from))
        from = from->Parent();
    return from;
}

// Calls every enabled handler on `target`, which may be null. This is also how an event is forwarded:
//     Send(FindHandlerObject<IDragHandler>(parent), &IDragHandler::OnDrag, event);
template <class Handler, class Parameter, class Argument>
void Send(Object* target, void (Handler::*method)(Parameter), Argument&& argument) {
    if (!target)
        return;
    ForEachEnabled<Handler>(*target,
                            [&](Handler& handler) { CallLogged([&] { (handler.*method)(argument); }); });
}

} // namespace qeld::engine
