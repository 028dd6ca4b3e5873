#pragma once

#include "engine/base/math/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

// Channels of 0..1, as authored (sRGB) unless a name says otherwise, with straight alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color WHITE, BLACK, CLEAR;

    // From 0xRRGGBB.
    static constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
        return {(hex >> 16 & 0xFF) / 255.0f, (hex >> 8 & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color From(Color32 c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    // Hue, saturation and value, each 0..1.
    static Color FromHsv(Vec3 hsv, float alpha = 1);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color32 ToColor32() const;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    Vec3 ToHsv() const;
    // "#RRGGBBAA".
    std::string ToHex() const;
    Color ToLinear() const;
    Color ToSrgb() const;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};

float SrgbToLinear(float channel);
float LinearToSrgb(float channel);

// Blends between keys that are sorted by time, and is flat beyond them. White without keys.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float time) const;
};

} // namespace qeld::engine
