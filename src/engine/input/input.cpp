/*
 * Turns a queue of reports into the state of one frame. BeginFrame clears what belonged to the
 * last frame alone, then applies reports from the front until one answers false; that one and
 * those behind it stay queued, which keeps their order. Keys, mouse moves and fingers each have
 * their own test for waiting, which puts a press and its reported release in different frames.
 */
#include "engine/input/input.h"

#include "engine/base/text/unicode.h"

namespace qeld::engine {
namespace {

bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::Mouse0;
}

// The system's text input leaves these out.
char32_t ControlCharacterOf(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter ? '\n' : key == KeyCode::Tab ? '\t' : 0;
}

} // namespace

void Input::BeginFrame(double now) {
    frameTime = now;
    wentDown.reset();
    wentUp.reset();
    keyEvents.clear();
    wheelNotches = {};
    mouseButtonChanged = false;
    // Touches lifted in the last frame have been seen by now. Removing them also frees their ids
    // for a new touch from the queue below.
    std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }

    // If a press, a release and a mouse move are queued at once, the press is applied in this
    // frame, the release in the next and the move in the third.
    while (!pending.empty() &&
           std::visit([this](const auto& report) { return Apply(report); }, pending.front()))
        pending.pop_front();
}

bool Input::AnyKeyboardKeyWentDown() const {
    // Shifts the mouse buttons out at the top. With 10 codes and Mouse0 at 7, a shift of 3 drops
    // codes 7 to 9 and keeps 0 to 6.
    return (wentDown << (KEY_CODE_COUNT - static_cast<int>(KeyCode::Mouse0))).any();
}

KeyModifiers Input::Modifiers() const {
    return {.shift = IsHeld(KeyCode::LeftShift) || IsHeld(KeyCode::RightShift),
            .control = IsHeld(KeyCode::LeftControl) || IsHeld(KeyCode::RightControl),
            .alt = IsHeld(KeyCode::LeftAlt) || IsHeld(KeyCode::RightAlt)};
}

void Input::SetTextInputActive(bool active) {
    textInputActive = active;
    if (!active)
        composition.clear();
}

bool Input::Test(const KeySet& keys, KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < keys.size() && keys[index];
}

bool Input::Apply(const report::Key& report) {
    const auto index = static_cast<size_t>(report.key);
    // Such a report counts as applied. Answering false would block the queue behind it for good.
    if (report.key == KeyCode::None || index >= held.size())
        return true;
    if (!report.isRepeat) {
        // Any release waits behind a press, so that a shortcut is seen with its modifiers still held.
        if (report.down ? wentUp[index] : wentDown.any())
            return false;
        (report.down ? wentDown : wentUp)[index] = held[index] != report.down;
        held[index] = report.down;
    }

    if (IsMouseButton(report.key)) {
        mouseButtonChanged = true;
        lastPointerDevice = PointerDevice::Mouse;
    } else if (report.down) {
        const KeyModifiers modifiers = Modifiers();
        keyEvents.push_back({report.key, 0, modifiers, report.isRepeat});
        if (const char32_t character = ControlCharacterOf(report.key);
            character && !modifiers.control && !modifiers.alt)
            keyEvents.push_back({KeyCode::None, character, modifiers, report.isRepeat});
    }
    return true;
}

bool Input::Apply(const report::Text& report) {
    composition.clear();
    for (size_t index = 0; index < report.text.size();)
        keyEvents.push_back({KeyCode::None, NextCodePoint(report.text, index), Modifiers()});
    return true;
}

bool Input::Apply(const report::Composition& report) {
    composition = report.text;
    return true;
}

bool Input::Apply(const report::MouseMove& report) {
    if (mouseButtonChanged)
        return false;
    hasMouse = true;
    mousePosition = report.position;
    lastPointerDevice = PointerDevice::Mouse;
    return true;
}

bool Input::Apply(const report::MouseLeave&) {
    if (mouseButtonChanged)
        return false;
    hasMouse = false;
    mousePosition = Vec2(-1);
    return true;
}

bool Input::Apply(const report::Wheel& report) {
    wheelNotches += report.notches;
    return true;
}

bool Input::Apply(const report::Finger& report) {
    lastPointerDevice = PointerDevice::Touch;
    const auto touch = std::ranges::find(touches, report.id, &Touch::id);
    // A finger that is not in the list can only begin. Its other reports are dropped, such as
    // moves that still come after ReleaseAll canceled it.
    if (touch == touches.end()) {
        if (report.phase == TouchPhase::Began)
            touches.push_back(
                {report.id, TouchPhase::Began, report.position, report.position, {}, frameTime});
        return true;
    }
    // The start and the end of a touch each stay visible for a frame, and an id that is used again
    // waits until BeginFrame has removed the old touch.
    if (touch->phase == TouchPhase::Began || !touch->IsDown())
        return false;
    // Several moves in one frame add up: x going from 10 to 14 and then to 17 leaves a delta of 7.
    touch->delta += report.position - touch->position;
    touch->position = report.position;
    touch->phase = report.phase == TouchPhase::Began ? TouchPhase::Moved : report.phase;
    return true;
}

bool Input::Apply(const report::ReleaseAll&) {
    // Must come before the reset, which forgets what there was to release.
    wentUp |= held;
    held.reset();
    for (Touch& touch : touches) {
        if (touch.IsDown())
            touch.phase = TouchPhase::Canceled;
    }
    return true;
}

} // namespace qeld::engine
