/*
 * Works out from each pointer's position and button edges which objects get hover, press, drag,
 * click, wheel and selection calls. Process first clears a selection that went inactive and drops
 * pointers without a sample, then ProcessPointer casts one ray per sample, updates hover and steps
 * each button. A button's PointerEvent carries a press from Press through Drag to Release, which
 * work on the targets found at the press rather than on whatever lies beneath by then. SetSelected
 * is the one place where the selection changes.
 */
#include "engine/canvas/events/event_system.h"

#include "engine/base/ranges.h"
#include "engine/canvas/events/raycast.h"
#include "engine/input/input.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr double DOUBLE_CLICK_SECONDS = 0.3;

// A click handler counts too, so that a press on it does not reach a press handler further up.
Object* FindPressTarget(Object* from) {
    while (from && !FindEnabled<IPressHandler>(*from) && !FindEnabled<IClickHandler>(*from))
        from = from->Parent();
    return from;
}

// A handler that declines does not end the search; it goes on to the parent.
Object* FindSelectable(Object* from) {
    for (; from; from = from->Parent()) {
        const ISelectHandler* handler = FindEnabled<ISelectHandler>(*from);
        if (handler && handler->AcceptsSelection())
            return from;
    }
    return nullptr;
}

PointerSample SampleMouse(const Input& input) {
    const auto button = [&](KeyCode key) {
        return PointerSample::Button{input.WentDown(key), input.WentUp(key)};
    };
    return {.position = input.MousePosition(),
            .wheelNotches = input.WheelNotches(),
            .buttons = {button(KeyCode::Mouse0), button(KeyCode::Mouse1), button(KeyCode::Mouse2)}};
}

PointerSample SampleTouch(const Touch& touch) {
    return {.id = touch.id,
            .kind = PointerKind::Touch,
            .position = touch.position,
            .buttons = {{touch.phase == TouchPhase::Began, !touch.IsDown()}},
            .canceled = touch.phase == TouchPhase::Canceled};
}

} // namespace

// Without a mouse no sample is made for it, so the other overload drops its pointer and ends its
// presses.
void EventSystem::Process(const Input& input, double now) {
    deviceSamples.clear();
    if (input.HasMouse())
        deviceSamples.push_back(SampleMouse(input));
    for (const Touch& touch : input.Touches())
        deviceSamples.push_back(SampleTouch(touch));
    Process(deviceSamples, now);
}

void EventSystem::Process(std::span<const PointerSample> samples, double now) {
    if (selected && !selected->IsActiveInHierarchy())
        SetSelected(nullptr);
    DropMissingPointers(samples);
    for (const PointerSample& sample : samples)
        ProcessPointer(PointerFor(sample), sample, now);
}

void EventSystem::DropMissingPointers(std::span<const PointerSample> samples) {
    for (Pointer& pointer : pointers) {
        const int id = pointer.buttons[0].pointerId;
        if (Contains(samples, id, &PointerSample::id))
            continue;
        // Eligibility goes first, so Release still sends the pointer up and the end of a drag but
        // no click.
        for (PointerEvent& event : pointer.buttons) {
            event.eligibleForClick = false;
            Release(event);
        }
        Hover(pointer, nullptr);
        pointer.gone = true;
    }
    // This also removes fingers that ProcessPointer marked last frame, even when their id has a
    // sample again, so a reused id starts with fresh records.
    pointers.remove_if([](const Pointer& pointer) { return pointer.gone; });
}

EventSystem::Pointer& EventSystem::PointerFor(const PointerSample& sample) {
    for (Pointer& pointer : pointers) {
        if (pointer.buttons[0].pointerId == sample.id)
            return pointer;
    }
    Pointer& pointer = pointers.emplace_back();
    for (int i = 0; i < POINTER_BUTTON_COUNT; ++i) {
        PointerEvent& event = pointer.buttons[i];
        event.pointerId = sample.id;
        event.kind = sample.kind;
        event.button = static_cast<PointerButton>(i);
        // Makes the first delta zero; a mouse first seen at (400, 300) would otherwise report a
        // move of that length.
        event.position = sample.position;
    }
    return pointer;
}

void EventSystem::ProcessPointer(Pointer& pointer, const PointerSample& sample, double now) {
    Object* const hit = Raycast(sample.position);
    for (PointerEvent& event : pointer.buttons) {
        event.delta = sample.position - std::exchange(event.position, sample.position);
        event.wheel = sample.wheelNotches * wheelScale;
        event.hit = hit;
        // Must precede ProcessButton, whose Release would otherwise send the click of a canceled
        // touch.
        event.eligibleForClick = event.eligibleForClick && !sample.canceled;
    }
    Hover(pointer, hit);

    for (int i = 0; i < POINTER_BUTTON_COUNT; ++i)
        ProcessButton(pointer.buttons[i], sample.buttons[i], now);

    PointerEvent& primary = pointer.buttons[0];
    if (primary.wheel != Vec2(0))
        Send(FindHandlerObject<IWheelHandler>(hit), &IWheelHandler::OnWheel, primary);
    // The finger exits now, but its record stays in the list until DropMissingPointers runs in the
    // next frame.
    if (sample.kind == PointerKind::Touch && !primary.held) {
        Hover(pointer, nullptr);
        pointer.gone = true;
    }
}

void EventSystem::ProcessButton(PointerEvent& event, PointerSample::Button button, double now) {
    // With both edges in one frame, a button that was held went up first, any other down first.
    const bool wasHeld = event.held;
    // A down edge on a held button ends the old press too, so each press is released before the
    // next begins. Drag runs first, so the movement of the final frame still reaches the drag
    // target.
    if (wasHeld) {
        Drag(event);
        if (button.wentUp || button.wentDown)
            Release(event);
    }
    if (button.wentDown) {
        Press(event, now);
        if (button.wentUp && !wasHeld)
            Release(event);
    }
}

// Exits are sent before enters. Going from one button to another in the same panel, the first
// exits, the second enters, and the panel gets only OnPointerMove. A null hit makes everything
// exit.
void EventSystem::Hover(Pointer& pointer, Object* hit) {
    PointerEvent& event = pointer.buttons[0];
    std::vector<Ref<Object>>& hovered = pointer.hovered;
    for (Ref<Object>& entry : hovered) {
        if (entry && !(hit && hit->IsInside(*entry)))
            Send(std::exchange(entry, nullptr).Get(), &IHoverHandler::OnPointerExit, event);
    }
    std::erase_if(hovered, [](const Ref<Object>& entry) { return !entry; });

    for (Object* object = hit; object; object = object->Parent()) {
        if (!Contains(hovered, object, &Ref<Object>::Get)) {
            hovered.emplace_back(object);
            Send(object, &IHoverHandler::OnPointerEnter, event);
        }
        if (event.delta != Vec2(0))
            Send(object, &IHoverHandler::OnPointerMove, event);
    }
}

void EventSystem::Press(PointerEvent& event, double now) {
    Object* const hit = event.hit.Get();
    event.held = true;
    event.eligibleForClick = true;
    event.useDragThreshold = true;
    event.pressPosition = event.position;
    event.pressHit = hit;
    event.pressTarget = FindPressTarget(hit);
    event.clickTarget = FindHandlerObject<IClickHandler>(hit);
    event.dragTarget = FindHandlerObject<IDragHandler>(hit);

    // Each press is compared with the one before it: presses on one object at 1.0, 1.2 and 1.4
    // seconds count 1, 2 and 3, and one at 1.8 starts again at 1. The last press is shared by all
    // pointers, so two fingers can make a double click.
    const bool repeats = hit && hit == lastPress.hit.Get() && event.button == lastPress.button &&
                         now - lastPress.time < DOUBLE_CLICK_SECONDS;
    event.clickCount = repeats ? lastPress.count + 1 : 1;
    lastPress = {hit, event.button, now, event.clickCount};

    // Selection changes before OnPointerDown, so press handlers already see the new one.
    SelectFromPress(event);
    Send(event.pressTarget.Get(), &IPressHandler::OnPointerDown, event);
    Send(event.dragTarget.Get(), &IDragHandler::OnPotentialDrag, event);
}

void EventSystem::SelectFromPress(const PointerEvent& press) {
    Object* const hit = press.hit.Get();
    if (FindHandlerObject<IRetainsInputFieldFocus>(hit))
        return;
    Object* const target = FindSelectable(hit);
    // Another button than the left never selects: pressed on the selected object it changes
    // nothing, and anywhere else it clears the selection.
    if (target != Selected())
        SetSelected(press.IsPrimary() ? target : nullptr, &press);
}

void EventSystem::Drag(PointerEvent& event) const {
    if (!event.dragTarget || event.delta == Vec2(0))
        return;
    if (!event.dragging) {
        // With a threshold of 10, a pointer 6 pixels from the press waits. If it then moves 8
        // pixels at a right angle it is exactly 10 away, and the drag begins with a delta of (6,
        // 8).
        if (event.useDragThreshold && glm::distance(event.position, event.pressPosition) < dragThreshold)
            return;
        event.dragging = true;
        // The whole way so far, or what is dragged would trail the pointer by the threshold.
        event.delta = event.position - event.pressPosition;
        Send(event.dragTarget.Get(), &IDragHandler::OnBeginDrag, event);
    }
    // A button inside a dragged list gets its OnPointerUp here and loses its click. Clearing
    // pressTarget keeps Release from sending a second one. When one object is both targets, the
    // press goes on and may still end in a click.
    if (event.pressTarget.Get() != event.dragTarget.Get()) {
        event.eligibleForClick = false;
        Send(std::exchange(event.pressTarget, nullptr).Get(), &IPressHandler::OnPointerUp, event);
    }
    Send(event.dragTarget.Get(), &IDragHandler::OnDrag, event);
}

void EventSystem::Release(PointerEvent& event) {
    // Makes a call for a button that is not held do nothing, which DropMissingPointers relies on.
    if (!std::exchange(event.held, false))
        return;
    Object* const clickTargetHere = FindHandlerObject<IClickHandler>(event.hit.Get());
    Send(event.pressTarget.Get(), &IPressHandler::OnPointerUp, event);
    // The pointer may have left and come back; only the click target under it now counts.
    // Eligibility is read after OnPointerUp, so that handler can still withhold the click.
    if (event.eligibleForClick && event.clickTarget.Get() == clickTargetHere)
        Send(clickTargetHere, &IClickHandler::OnPointerClick, event);
    if (event.dragging)
        Send(event.dragTarget.Get(), &IDragHandler::OnEndDrag, event);

    event.eligibleForClick = false;
    event.dragging = false;
    event.pressTarget = nullptr;
    event.clickTarget = nullptr;
    event.dragTarget = nullptr;
}

void EventSystem::SetSelected(Object* object, const PointerEvent* press) {
    if (changingSelection || object == Selected())
        return;
    // During OnDeselect, Selected() still returns the old object; during OnSelect it returns the
    // new one.
    changingSelection = true;
    Send(Selected(), &ISelectHandler::OnDeselect, press);
    selected = object;
    Send(object, &ISelectHandler::OnSelect, press);
    changingSelection = false;
}

const PointerEvent* EventSystem::FindPointer(int pointerId) const {
    for (const Pointer& pointer : pointers) {
        if (pointer.buttons[0].pointerId == pointerId)
            return &pointer.buttons[0];
    }
    return nullptr;
}

Object* EventSystem::HoveredObject(int pointerId) const {
    const PointerEvent* event = FindPointer(pointerId);
    return event ? event->hit.Get() : nullptr;
}

// The addresses hold until a call of Process removes their pointer.
std::vector<PointerEvent*> EventSystem::PointerEvents() {
    std::vector<PointerEvent*> events;
    for (Pointer& pointer : pointers) {
        for (PointerEvent& event : pointer.buttons)
            events.push_back(&event);
    }
    return events;
}

} // namespace qeld::engine
