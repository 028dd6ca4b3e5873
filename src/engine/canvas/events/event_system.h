#pragma once

#include "engine/base/singleton.h"
#include "engine/canvas/events/handlers.h"

#include <list>
#include <span>
#include <vector>

namespace qeld::engine {

class Input;

// One pointer as the devices report it in one frame.
struct PointerSample {
    struct Button {
        // Both may be set when a whole click fell within the frame.
        bool wentDown = false;
        bool wentUp = false;
    };

    int id = MOUSE_POINTER_ID;
    PointerKind kind = PointerKind::Mouse;
    Vec2 position{0};
    Vec2 wheelNotches{0};
    // By PointerButton.
    Button buttons[POINTER_BUTTON_COUNT]{};
    // The system took the touch away: it is released without a click.
    bool canceled = false;
};

// Turns pointers into the events of handlers.h and keeps the one selected object. The host runs it each
// frame before any update.
class EventSystem : public Singleton<EventSystem> {
public:
    EventSystem() { Register(); }
    ~EventSystem() { Unregister(); }

    // Pixels that a press must travel to become a drag.
    float dragThreshold = 10;
    // PointerEvent::wheel per notch; negative inverts scrolling.
    float wheelScale = 1;

    // The mouse and the fingers of this frame.
    void Process(const Input& input, double now);
    // A pointer that is missing from `samples` is gone: its presses end and it exits.
    void Process(std::span<const PointerSample> samples, double now);

    Object* Selected() const { return selected.Get(); }
    // Null clears it. A change asked for by a select or deselect handler is ignored.
    void SetSelected(Object* object, const PointerEvent* press = nullptr);
    bool IsChangingSelection() const { return changingSelection; }

    // The record of a pointer's left button; null when there is no such pointer. A lifted finger's record
    // stays until the next frame.
    const PointerEvent* FindPointer(int pointerId) const;
    // What that pointer's last ray hit.
    Object* HoveredObject(int pointerId = MOUSE_POINTER_ID) const;
    // The records of all buttons of all pointers.
    std::vector<PointerEvent*> PointerEvents();

private:
    struct Pointer {
        PointerEvent buttons[POINTER_BUTTON_COUNT];
        // The hit and its ancestors.
        std::vector<Ref<Object>> hovered;
        bool gone = false;
    };
    struct LastPress {
        Ref<Object> hit;
        PointerButton button = PointerButton::Left;
        double time = 0;
        int count = 0;
    };

    Pointer& PointerFor(const PointerSample& sample);
    void DropMissingPointers(std::span<const PointerSample> samples);
    void ProcessPointer(Pointer& pointer, const PointerSample& sample, double now);
    void ProcessButton(PointerEvent& event, PointerSample::Button button, double now);
    static void Hover(Pointer& pointer, Object* hit);
    void Press(PointerEvent& event, double now);
    void SelectFromPress(const PointerEvent& press);
    void Drag(PointerEvent& event) const;
    static void Release(PointerEvent& event);

    // A list, so that records stay put while handlers run.
    std::list<Pointer> pointers;
    std::vector<PointerSample> deviceSamples;
    LastPress lastPress;
    Ref<Object> selected;
    bool changingSelection = false;
};

} // namespace qeld::engine
