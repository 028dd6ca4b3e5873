/*
 * Collects independent, stateless helpers for upgrade levels, number display, text and packed
 * colours.
 */
#include "core/helper.h"

#include "engine/base/math/math.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qeld::Helper {
namespace {

constexpr std::array WORLD_SIDES{1, 2, 3, 4, 6, 8, 12, 16, 22, 32};
// 1 << 30 is the largest power of two that a 32-bit int holds.
constexpr int MAX_DRONE_DOUBLINGS = 30;

constexpr std::array<std::string_view, 12> THOUSANDS_SUFFIXES{"",  "k", "M", "B", "T", "q",
                                                              "Q", "s", "S", "O", "N", "D"};
// Keeps an amount such as 0.29, which a double holds as slightly less, from being cut to 0.28.
constexpr double CUT_TOLERANCE = 1.00001;

std::string WithoutTrailingZeros(std::string decimal) {
    // Relies on the decimal point to stop the erasing: "100.00" becomes "100." and then "100",
    // while "1.50" becomes "1.5".
    decimal.erase(decimal.find_last_not_of('0') + 1);
    if (decimal.ends_with('.'))
        decimal.pop_back();
    return decimal;
}

// The length of the font or colour tag that the text starts with, or 0.
std::size_t StyleTagLength(std::u16string_view text) {
    if (!text.starts_with(u'<'))
        return 0;
    const std::u16string_view name = text.substr(text.starts_with(u"</") ? 2 : 1);
    if (!name.starts_with(u"font") && !name.starts_with(u"color"))
        return 0;
    const std::size_t end = text.find(u'>');
    // A tag that is never closed counts as ordinary text.
    return end == std::u16string_view::npos ? 0 : end + 1;
}

} // namespace

int WorldSizeScale(int numExpandUpgrades) {
    const auto index = static_cast<std::size_t>(numExpandUpgrades);
    return index < WORLD_SIDES.size() ? WORLD_SIDES[index] : WORLD_SIDES.back();
}

int NumDrones(int numMegafarmUpgrades) {
    return 1 << std::clamp(numMegafarmUpgrades, 0, MAX_DRONE_DOUBLINGS);
}

std::u16string NrToText(double nr) {
    if (nr < 0)
        return u'-' + NrToText(-nr);
    // Zero has a logarithm of minus infinity, which saturates and is raised to group 0. Amounts
    // past the last suffix, infinity and NaN are written as plain numbers below.
    const auto group = static_cast<std::size_t>(std::max(0, engine::SaturatingCast(std::log10(nr)) / 3));
    if (group >= THOUSANDS_SUFFIXES.size() || std::isnan(nr))
        return engine::ToUtf16(engine::NumberText(nr));

    const double scaled = nr / std::pow(1000.0, group);
    // The step leaves three digits: 12345 scales to 12.345, takes a step of 0.1 and is shown as
    // "12.3k".
    const double step = scaled < 10 ? 0.01 : scaled < 100 ? 0.1 : 1;
    const double shown = step * std::trunc(scaled * CUT_TOLERANCE / step);
    return engine::ToUtf16(
        WithoutTrailingZeros(engine::FixedText(shown, 2)).append(THOUSANDS_SUFFIXES[group]));
}

double RoundToNDecimalDigits(double d, int n) {
    if (d == 0 || !std::isfinite(d))
        return d;
    // For 1234 and two digits the unit is 100, so 12.34 rounds to 12 and gives 1200.
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(d))) - n + 1);
    return unit * engine::RoundHalfToEven(d / unit);
}

bool IsValidNameChar(char16_t character) {
    return character == u'_' || engine::IsLetterOrDigit(character);
}

std::u16string StripRichText(std::u16string_view text) {
    std::u16string plain;
    while (!text.empty()) {
        const std::size_t tagLength = StyleTagLength(text);
        if (tagLength == 0)
            plain += text.front();
        // Removes at least one character, so the loop always ends.
        text.remove_prefix(std::max<std::size_t>(tagLength, 1));
    }
    return plain;
}

bool ContainsAnywhere(std::u16string_view a, std::u16string_view b) {
    // Taking the earliest match is enough, because it leaves the most of `a` for the rest. An
    // empty `b` is always contained.
    for (char16_t character : a) {
        if (b.starts_with(character))
            b.remove_prefix(1);
    }
    return b.empty();
}

std::uint32_t MultiplyAlpha(std::uint32_t color, float factor) {
    constexpr int ALPHA_SHIFT = 24;
    constexpr float OPAQUE = 255;
    // Clamping keeps the alpha within one byte when the factor exceeds 1. An alpha of 128 with a
    // factor of 0.5 becomes 64.
    const float alpha = engine::Clamp01(static_cast<float>(color >> ALPHA_SHIFT) / OPAQUE * factor);
    const auto alphaByte = static_cast<std::uint32_t>(engine::RoundToInt(alpha * OPAQUE));
    return alphaByte << ALPHA_SHIFT | color % (1u << ALPHA_SHIFT);
}

} // namespace qeld::Helper
