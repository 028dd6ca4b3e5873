/*
 * Drives a value over time in a coroutine that turns elapsed time into an eased share, hands it to
 * a callback and sleeps a frame; scaling an object is that same loop with an interpolating
 * callback.
 */
#include "engine/scene/tween.h"

#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace qeld::engine {
namespace {

// Overshoots by a tenth.
constexpr float BACK_STRENGTH = 1.70158f;

} // namespace

float EaseLinear(float t) {
    return t;
}

float EaseOutCubic(float t) {
    return 1 - std::pow(1 - t, 3.0f);
}

float EaseOutQuint(float t) {
    return 1 - std::pow(1 - t, 5.0f);
}

float EaseInBack(float t) {
    return t * t * (t + BACK_STRENGTH * (t - 1));
}

float EaseOutBack(float t) {
    return 1 - EaseInBack(1 - t);
}

Task<> Tween(const Referable& /*owner*/, TweenOptions options, std::function<void(float)> apply) {
    // Zero or negative seconds skip the loop, so nothing is divided by zero and only the final
    // call is made.
    for (float elapsed = 0; elapsed < options.seconds;) {
        apply(options.ease(elapsed / options.seconds));
        co_await NextFrame();
        elapsed += options.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    }
    apply(options.ease(1));
}

Task<> TweenScale(Object& object, Vec3 target, TweenOptions options) {
    Transform& transform = object.GetTransform();
    return Tween(object, std::move(options),
                 [&transform, start = transform.LocalScale(), target](float share) {
                     // Unclamped, since EaseInBack dips below 0 and EaseOutBack rises above 1.
                     transform.SetLocalScale(LerpUnclamped(start, target, share));
                 });
}

} // namespace qeld::engine
