/*
 * Keeps three independent values, presence, fade and press, and turns them into the alpha and
 * scales of a notice. The setters only choose a direction; Tick moves the values, and the getters
 * apply the easing.
 */
#include "workspace/errors/error_popup_motion.h"

#include "engine/base/math/math.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float APPEAR_SECONDS = 0.3f;
// Of the time it takes to appear.
constexpr float LEAVE_SHARE = 0.6f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float PRESENCE_SMALLEST = 0.6f;
constexpr float PRESS_SCALE = 0.94f;
constexpr float PRESS_SECONDS = 0.09f;
constexpr float SPRING_SECONDS = 0.45f;
constexpr float OVERSHOOT = 2.2f;

// From 0 to 1, passing it on the way by as much as `overshoot` says.
float BackOut(float time, float overshoot) {
    // With an overshoot of 2.2, half the time gives 1 - 0.4 + 0.55 = 1.15; with 0 the curve never
    // passes 1.
    const float t = Clamp01(time) - 1;
    return 1 + (overshoot + 1) * t * t * t + overshoot * t * t;
}

} // namespace

void ErrorPopupMotion::Tick(float deltaTime) {
    presence = MoveTowards(presence, appearing ? 1 : 0,
                           deltaTime / (appearing ? APPEAR_SECONDS : APPEAR_SECONDS * LEAVE_SHARE));
    fade = MoveTowards(fade, fading ? 0 : 1, deltaTime / FADE_SECONDS);
    pressTime += deltaTime;
}

void ErrorPopupMotion::SetPressed(bool held) {
    if (held == pressHeld)
        return;
    // Read before the state changes, so that a press or release midway continues from the current
    // depth without a jump.
    pressFrom = Press();
    pressTime = 0;
    pressHeld = held;
}

float ErrorPopupMotion::Press() const {
    if (pressHeld)
        return LerpUnclamped(pressFrom, 1.0f, BackOut(pressTime / PRESS_SECONDS, 0));
    // Dips below zero on the way back, so PressScale briefly exceeds 1 before it settles.
    return pressFrom * (1 - BackOut(pressTime / SPRING_SECONDS, OVERSHOOT));
}

float ErrorPopupMotion::Alpha() const {
    return fade * PresenceAlpha();
}

float ErrorPopupMotion::PresenceAlpha() const {
    return SmoothStep(0, 1, presence);
}

float ErrorPopupMotion::PresenceScale() const {
    return Lerp(PRESENCE_SMALLEST, 1.0f, BackOut(presence, 0));
}

float ErrorPopupMotion::PressScale() const {
    return LerpUnclamped(1.0f, PRESS_SCALE, Press());
}

} // namespace qeld
