/*
 * Converts colors between float channels, bytes, hex text, HSV and linear light, and samples
 * gradients. Bytes and hex text share one rounding, so ToColor32 and ToHex agree on every channel.
 * Alpha passes through the sRGB conversions unchanged.
 */
#include "engine/base/math/color.h"

#include <fmt/format.h>

#include <charconv>

namespace qeld::engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Adding a half makes the truncating cast round: 0.5 gives 128. Channels outside 0..1 end at 0
    // or 255.
    return SaturatingCast<std::uint8_t>(channel * 255 + 0.5f);
}

} // namespace

Color Color::FromHsv(Vec3 hsv, float alpha) {
    // Each channel is a clamped triangle wave over the hue, shifted by a third. Hue 0 gives (2, 0,
    // 0) here, which clamps to pure red; saturation then mixes it in from white.
    const Vec3 hue = glm::abs(glm::fract(hsv.x + Vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f;
    const Vec3 rgb = hsv.z * glm::mix(Vec3(1), glm::clamp(hue, 0.0f, 1.0f), hsv.y);
    return {rgb.r, rgb.g, rgb.b, alpha};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    const size_t digits = text.size() <= 4 ? 1 : 2;
    // Starts at 1 so that a text without alpha digits is opaque.
    Vec4 channels(1);
    for (int i = 0; !text.empty(); ++i, text.remove_prefix(digits)) {
        unsigned value = 0;
        if (std::from_chars(text.data(), text.data() + digits, value, 16).ptr != text.data() + digits)
            return std::nullopt;
        // A single digit counts as if doubled: "8" is 8/15, the same as "88", 136/255.
        channels[i] = value / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels.r, channels.g, channels.b, channels.a};
}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys and black have no hue, and would divide by zero below.
    if (chroma <= 0 || value <= 0)
        return {0, 0, value};
    const float sixths = value == r   ? (g - b) / chroma
                         : value == g ? 2 + (b - r) / chroma
                                      : 4 + (r - g) / chroma;
    // A red leaning to blue has negative sixths: (1, 0, 0.5) gives -0.5, which fract wraps to a
    // hue of about 0.917.
    return {glm::fract(sixths / 6), chroma / value, value};
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Color::ToLinear() const {
    return {SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b), a};
}

Color Color::ToSrgb() const {
    return {LinearToSrgb(r), LinearToSrgb(g), LinearToSrgb(b), a};
}

float SrgbToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty())
        return Color::WHITE;
    // The first key later than `time`, so of several keys at one time the last counts and the
    // blend below never spans zero time.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin())
        return after->color;
    const Key& before = *std::prev(after);
    if (after == keys.end())
        return before.color;
    return Lerp(before.color, after->color, InverseLerp(before.time, after->time, time));
}

} // namespace qeld::engine
