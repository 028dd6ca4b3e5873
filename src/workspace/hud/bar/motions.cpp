/*
 * Advances both motions in linear steps by the frame's time and eases the progress only when it is
 * read.
 */
#include "workspace/hud/bar/motions.h"

#include "engine/scene/tween.h"

namespace qeld {

void ExecutionBarMotion::Tick(float deltaTime, bool wanted) {
    // A frame may end the hold and spend its remainder on the slide: with 0.01 s held and a frame
    // of 0.03 s, 0.02 / 0.25 = 0.08 of the slide follows.
    const float held = std::min(deltaTime, holdLeft);
    holdLeft -= held;
    entering = wanted && !Holding();
    progress = engine::MoveTowards(progress, wanted ? 1.0f : 0.0f, (deltaTime - held) / SLIDE_SECONDS);
}

void ExecutionBarMotion::StopPressed() {
    if (progress > 0) {
        entering = false;
        holdLeft = HOLD_SECONDS;
    }
}

float ExecutionBarMotion::Shown() const {
    return engine::EaseOutCubic(progress);
}

float ExecutionBarMotion::SlotShown(float slideInSlots) const {
    return engine::Clamp01(1 - (1 - Shown()) * slideInSlots);
}

void RecenterViewMotion::Tick(float deltaTime, bool nothingInView, bool viewMoving) {
    rested = nothingInView && !viewMoving ? rested + deltaTime : 0;
    // Once set, `wanted` survives a moving view, which merely resets `rested`.
    wanted = nothingInView && (wanted || rested >= REST_SECONDS);
    fade = engine::MoveTowards(fade, wanted ? 1.0f : 0.0f, deltaTime / FADE_SECONDS);
}

void RecenterViewMotion::Pressed() {
    wanted = false;
    rested = 0;
}

float RecenterViewMotion::Shown() const {
    return engine::SmoothStep(0, 1, fade);
}

} // namespace qeld
