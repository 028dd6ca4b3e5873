#pragma once

#include "engine/base/key_code.h"
#include "engine/base/math/math.h"
#include "engine/base/singleton.h"

#include <bitset>
#include <deque>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qeld::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger. One that was lifted stays in the list for that frame.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 startPosition{};
    Vec2 delta{};
    // On the clock of Time::UnscaledNow.
    double startTime = 0;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const KeyModifiers&) const = default;
};

// A key going down or repeating, or else a typed character: never both. A key that types comes first as the
// key and then as its character; Enter types "\n" and Tab "\t", with or without Shift.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    char32_t character = 0;
    KeyModifiers modifiers;
    bool isRepeat = false;
};

enum class PointerDevice { None, Mouse, Touch };

// What the host or a test reports. Positions are screen pixels from the bottom left.
namespace report {

// Mouse buttons are keys too.
struct Key {
    KeyCode key;
    bool down;
    bool isRepeat = false;
};
struct Text {
    std::u16string text;
};
struct Composition {
    std::u16string text;
};
struct MouseMove {
    Vec2 position;
};
struct MouseLeave {};
struct Wheel {
    Vec2 notches;
};
struct Finger {
    int id;
    TouchPhase phase;
    Vec2 position;
};
// The app lost the focus, and will not hear of the release of what is held.
struct ReleaseAll {};

} // namespace report

using InputReport = std::variant<report::Key, report::Text, report::Composition, report::MouseMove,
                                 report::MouseLeave, report::Wheel, report::Finger, report::ReleaseAll>;

// Keys, mouse and fingers as of the start of this frame.
//
// Reports are applied in order, and one that would hide an earlier one waits for the next frame. So however
// slow the frames are, a tap is seen pressed and then released, each at its own place.
class Input : public Singleton<Input> {
public:
    Input() { Register(); }
    ~Input() { Unregister(); }

    void Report(InputReport report) { pending.push_back(std::move(report)); }
    bool HasPendingReports() const { return !pending.empty(); }
    void BeginFrame(double now);

    // A code that names no key is never pressed.
    bool IsHeld(KeyCode key) const { return Test(held, key); }
    bool WentDown(KeyCode key) const { return Test(wentDown, key); }
    bool WentUp(KeyCode key) const { return Test(wentUp, key); }
    bool AnyKeyboardKeyWentDown() const;
    bool AnyKeyOrButtonWentDown() const { return wentDown.any(); }
    KeyModifiers Modifiers() const;
    // This frame's, in order.
    std::span<const KeyEvent> KeyEvents() const { return keyEvents; }

    // False until a mouse has moved over the screen, and while it is off it. Its position is then (-1, -1).
    bool HasMouse() const { return hasMouse; }
    Vec2 MousePosition() const { return mousePosition; }
    // y is positive away from the player.
    Vec2 WheelNotches() const { return wheelNotches; }

    // Oldest first.
    std::span<const Touch> Touches() const { return touches; }
    PointerDevice LastPointerDevice() const { return lastPointerDevice; }

    // What an input method is composing; it arrives as characters once it is accepted.
    const std::u16string& Composition() const { return composition; }
    // A text field switches the input method on while it has the focus, and says where its caret is.
    void SetTextInputActive(bool active);
    bool IsTextInputActive() const { return textInputActive; }
    void SetCompositionPosition(Vec2 position) { compositionPosition = position; }
    Vec2 CompositionPosition() const { return compositionPosition; }

private:
    using KeySet = std::bitset<KEY_CODE_COUNT>;

    static bool Test(const KeySet& keys, KeyCode key);

    // Each answers false when the report must wait for the next frame.
    bool Apply(const report::Key& report);
    bool Apply(const report::Text& report);
    bool Apply(const report::Composition& report);
    bool Apply(const report::MouseMove& report);
    bool Apply(const report::MouseLeave& report);
    bool Apply(const report::Wheel& report);
    bool Apply(const report::Finger& report);
    bool Apply(const report::ReleaseAll& report);

    std::deque<InputReport> pending;
    double frameTime = 0;

    KeySet held;
    KeySet wentDown;
    KeySet wentUp;
    std::vector<KeyEvent> keyEvents;

    bool hasMouse = false;
    bool mouseButtonChanged = false;
    Vec2 mousePosition{-1};
    Vec2 wheelNotches{};
    std::vector<Touch> touches;
    PointerDevice lastPointerDevice = PointerDevice::None;

    std::u16string composition;
    bool textInputActive = false;
    Vec2 compositionPosition{};
};

} // namespace qeld::engine
