#pragma once

#include "engine/base/math/math.h"
#include "engine/scene/task.h"

#include <functional>

namespace qeld::engine {

class Object;

// Each takes 0..1 to a share of the way, from 0 to 1.
float EaseLinear(float t);
float EaseOutCubic(float t);
float EaseOutQuint(float t);
float EaseInBack(float t);
float EaseOutBack(float t);

struct TweenOptions {
    float seconds = 0;
    std::function<float(float)> ease = EaseLinear;
    bool unscaledTime = false;
};

// Calls `apply` with the eased share at once and then every frame, last with that of 1. A tween is a task:
// it ends with its owner, and its handle cancels it, awaits it and tells whether it is running.
Task<> Tween(const Referable& owner, TweenOptions options, std::function<void(float)> apply);

// From the object's present scale.
Task<> TweenScale(Object& object, Vec3 target, TweenOptions options);

} // namespace qeld::engine
