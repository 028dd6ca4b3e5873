/*
 * Computes the light of the keyboard's backlight at a point: a moving rainbow, and the power of
 * the ripples that spread from pressed keys. LabelLight joins the two, fading a label's rainbow
 * tint to white as the power rises.
 */
#include "keyboard/look/backlight_light.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

// Floor for the divisors, so that a zero setting or unit does not divide by zero.
constexpr float SMALLEST = 0.0001f;

} // namespace

float RipplePower(const KeyboardBacklightSettings& s, engine::Vec2 at, float time, float unit,
                  const Ripples& ripples) {
    float sum = 0;
    for (const engine::Vec4& ripple : ripples) {
        const float age = time - ripple.z;
        if (ripple.w <= 0 || age < 0)
            continue;
        const float dist = glm::distance(at, engine::Vec2(ripple)) / std::max(unit, SMALLEST);
        // Distance from the crest in ring widths. At speed 10 and age 0.2 the crest is 2 key units
        // out, where ring is 0 and the bell curve peaks.
        const float ring = (dist - age * s.rippleSpeed) / std::max(s.rippleWidth, SMALLEST);
        const float life = std::exp(-age / std::max(s.rippleLifetime, SMALLEST));
        const float flash = std::exp(-age / std::max(s.pressDecay, SMALLEST));
        // Only the pressed key itself, within half a key of its centre, flashes.
        const float near = std::clamp(1 - 2 * dist, 0.0f, 1.0f);
        sum += ripple.w *
               (s.rippleIntensity * std::exp(-ring * ring) * life / (dist * s.rippleDistanceFalloff + 1) +
                s.pressFlash * near * flash);
    }
    return sum;
}

engine::Color RainbowColor(const KeyboardBacklightSettings& s, engine::Vec2 at, float time, float width) {
    const float angle = glm::radians(s.hueAngle);
    const float along = at.x * std::cos(angle) + at.y * std::sin(angle);
    const float h = s.hueSpread * along / std::max(width, 1.0f) - s.hueSpeed * time;
    // Taking off the floor wraps negative hues too: -0.3 becomes 0.7.
    return engine::Color::FromHsv({std::clamp(h - std::floor(h), 0.0f, 1.0f), s.saturation, 1});
}

engine::Color LabelLight(const KeyboardBacklightSettings& s, engine::Vec2 centre, float time, float unit,
                         float width, const Ripples& ripples, float level) {
    const float tint = s.labelTint * level;
    const float power = RipplePower(s, centre, time, unit, ripples);
    // A tint of 0.5 and a power of 0.4 give 0.3; a power of 1 or more gives white.
    const float r = std::clamp(power < 0 ? tint : tint * (1 - std::min(power, 1.0f)), 0.0f, 1.0f);
    const engine::Color rainbow = RainbowColor(s, centre, time, width);
    return {1 + r * (rainbow.r - 1), 1 + r * (rainbow.g - 1), 1 + r * (rainbow.b - 1), 1};
}

} // namespace qeld
