// How brightly and in which colour the backlight lights one key: a rainbow that drifts across the keyboard,
// rings that run outward from pressed keys, and a flash on the pressed key itself.
#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "keyboard/look/keyboard_look.h"

#include <array>

namespace qeld {

struct Ripple {
    engine::Vec2 centre{0};
    double start = 0;
    // 0 for an empty slot.
    float strength = 0;
};

inline constexpr int MAX_RIPPLES = 8;
using Ripples = std::array<Ripple, MAX_RIPPLES>;

// `position` is the key's centre over the keyboard's width (0 to 1 across), `centre` the same in pixels;
// `level` the fade from 0 (off) to 1.
engine::Color BacklightColor(const KeyboardBacklightSettings& settings, engine::Vec2 position,
                             engine::Vec2 centre, float keyHeight, const Ripples& ripples, double now,
                             float level);

} // namespace qeld
