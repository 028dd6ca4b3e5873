// The backlight's model of light, as the glow shader draws it and as the key labels are tinted by it: a
// rainbow that drifts across the keyboard, and rings that run outward from pressed keys with a flash on the
// pressed key itself. Positions are screen pixels and times seconds on the effect's own clock.
#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "keyboard/look/keyboard_look.h"

#include <array>

namespace qeld {

inline constexpr int MAX_RIPPLES = 8;
// x, y: the pressed key's centre; z: the start; w: the strength, 0 for an empty slot.
using Ripples = std::array<engine::Vec4, MAX_RIPPLES>;

// How strongly the rings and flashes light a point, with `unit` the height of a key.
float RipplePower(const KeyboardBacklightSettings& settings, engine::Vec2 at, float time, float unit,
                  const Ripples& ripples);

// The rainbow's colour at a point of a keyboard `width` wide.
engine::Color RainbowColor(const KeyboardBacklightSettings& settings, engine::Vec2 at, float time,
                           float width);

// What a key's label is multiplied by: white, or towards the rainbow by `tint`, less under a strong ripple.
engine::Color LabelLight(const KeyboardBacklightSettings& settings, engine::Vec2 centre, float time,
                         float unit, float width, const Ripples& ripples, float level);

} // namespace qeld
