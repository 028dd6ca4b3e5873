#include "keyboard/look/backlight_light.h"

#include <algorithm>
#include <cmath>

namespace qeld {

engine::Color BacklightColor(const KeyboardBacklightSettings& s, engine::Vec2 position, engine::Vec2 centre,
                             float keyHeight, const Ripples& ripples, double now, float level) {
    const float angle = glm::radians(s.hueAngle);
    const float along = position.x * std::cos(angle) + position.y * std::sin(angle);
    const double turns = now * s.hueSpeed + along * s.hueSpread;
    const auto hue = static_cast<float>(turns - std::floor(turns));
    float boost = 0;
    for (const Ripple& ripple : ripples) {
        if (ripple.strength <= 0 || keyHeight <= 0)
            continue;
        const auto age = static_cast<float>(now - ripple.start);
        const float distance = glm::distance(centre, ripple.centre) / keyHeight;
        const float ring = (distance - age * s.rippleSpeed) / std::max(s.rippleWidth, 0.01f);
        const float fade = std::exp(-age / std::max(s.rippleLifetime, 0.01f));
        boost += ripple.strength * s.rippleIntensity * std::exp(-ring * ring) * fade *
                 std::exp(-s.rippleDistanceFalloff * distance);
        if (distance < 0.5f)
            boost += ripple.strength * s.pressFlash * std::exp(-age / std::max(s.pressDecay, 0.01f));
    }
    engine::Color color = engine::Color::FromHsv({hue, s.saturation, std::clamp(s.brightness, 0.0f, 1.0f)});
    color.a = std::clamp(level * s.glowIntensity * (1 + boost * s.glowRippleBoost) / (1 + s.glowRippleBoost),
                         0.0f, 1.0f);
    return color;
}

} // namespace qeld
