/*
 * Turns option values into the text that the settings controls show, and gives the values that
 * switches and sliders may write. Text goes through a Localize function whose answer, when it
 * equals the key, counts as no translation; that test drives the fallbacks in DescriptionOf,
 * ValueText and FrameRateText. Numbers take another path: SliderFormat::Of derives a format from
 * the option, Format applies it, and SnapSliderValue puts a raw position on the step's grid. No
 * state is kept between calls.
 */
#include "menus/settings/settings_values.h"

#include "core/localization/localizer.h"
#include "engine/base/ranges.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace qeld::SettingsValues {
namespace {

constexpr std::array<std::string_view, 7> VOLUMES = {"volume",          "music volume", "SFX volume",
                                                     "ambience volume", "drone volume", "UI volume",
                                                     "Keyboard volume"};
constexpr int DEFAULT_DECIMALS = 2;

std::optional<int> WholeNumber(std::string_view text) {
    // Checked first because from_chars would accept a leading minus. What remains for it to refuse
    // is a number too large for int.
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::string GroupThousands(std::string digits) {
    const size_t firstDigit = digits.starts_with('-') ? 1 : 0;
    const size_t point = std::min(digits.find('.'), digits.size());
    // Runs from the point to the left, so an inserted comma never shifts a place still to be
    // visited: "1234567.50" gets commas at 4 and then at 1, giving "1,234,567.50". The sign is not
    // counted as a digit, so "-123" stays whole.
    for (size_t at = point; at > firstDigit + 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

} // namespace

std::u16string LocalizeInGame(std::string_view key) {
    return Localizer::Localize(key);
}

std::u16string NameOf(const OptionSO& option, const Localize& localize) {
    return localize(option.displayName.empty() ? option.optionName : option.displayName);
}

std::u16string DescriptionOf(const OptionSO& option, const Localize& localize) {
    if (option.tooltip.empty())
        return {};
    std::u16string text = localize(option.tooltip);
    return text == engine::ToUtf16(option.tooltip) ? std::u16string() : text;
}

std::u16string ValueText(std::string_view value, const Localize& localize) {
    if (value.empty())
        return {};
    const std::u16string plain = engine::ToUtf16(value);
    if (std::u16string localized = localize(value); localized != plain)
        return localized;
    return FrameRateText(value, localize).value_or(plain);
}

std::u16string ValueText(const OptionSO& option, std::string_view value, const Localize& localize) {
    const std::string key = fmt::format("{}: {}", option.optionName, value);
    if (std::u16string own = localize(key); own != engine::ToUtf16(key))
        return own;
    return ValueText(value, localize);
}

std::optional<std::u16string> FrameRateText(std::string_view value, const Localize& localize) {
    if (!value.ends_with(FRAME_RATE_SUFFIX))
        return std::nullopt;
    const std::string_view number = value.substr(0, value.size() - FRAME_RATE_SUFFIX.size());
    if (!WholeNumber(number))
        return std::nullopt;
    const std::u16string pattern = localize(FRAME_RATE_TEMPLATE);
    // The "60" in the translation marks where the number goes; without it there is nothing to
    // replace, and the caller falls back to the plain value.
    if (pattern == engine::ToUtf16(FRAME_RATE_TEMPLATE) || pattern.find(u"60") == std::u16string::npos)
        return std::nullopt;
    return engine::ReplaceAll(pattern, u"60", engine::ToUtf16(number));
}

std::optional<std::string> NextCycleValue(const OptionSO& option, std::string_view stored) {
    const std::vector<std::string>& values = option.options;
    if (values.empty())
        return std::nullopt;
    const auto found = std::ranges::find(values, stored);
    // With three values, the last has index 2 and wraps to (2 + 1) % 3 = 0, while an unknown text
    // counts as index 0 and so yields the second value. A list of one yields that one again.
    const size_t index = found == values.end() ? 0 : static_cast<size_t>(found - values.begin());
    return values[(index + 1) % values.size()];
}

SliderFormat SliderFormat::Of(const OptionSO& option) {
    SliderFormat format;
    format.shownPerUnit = engine::Contains(VOLUMES, std::string_view(option.optionName)) ? 100.f : 1.f;
    format.percent = format.shownPerUnit == 100 || option.kind == OptionKind::PercentSlider;
    // The step in shown numbers decides the decimals: 0.1 gives log10(10) = 1 decimal, and a
    // volume step of 0.05 becomes 5, whose negative result is raised to 0. Rounding also absorbs
    // the small error of a float such as 0.1.
    const double unit = double(format.shownPerUnit) * option.stepSize;
    if (unit > 0) {
        const double digits = std::nearbyint(std::log10(1 / unit));
        // An infinite step leads to log10(0), minus infinity, which must not be cast to int.
        format.decimals = std::isfinite(digits) ? std::max(0, static_cast<int>(digits)) : 0;
    } else {
        format.decimals = DEFAULT_DECIMALS;
    }
    return format;
}

std::u16string SliderFormat::Format(float value) const {
    const double shown = double(shownPerUnit) * value;
    std::string text = GroupThousands(fmt::format("{:.{}f}", shown, decimals));
    // A small negative value can round to "-0.00", which loses its sign here. The percent sign has
    // to come later, or this test would fail on it.
    if (text.starts_with('-') &&
        std::ranges::all_of(text, [](char c) { return c == '-' || c == '0' || c == '.'; }))
        text.erase(0, 1);
    if (percent)
        text += '%';
    return engine::ToUtf16(text);
}

// The grid is counted from zero, not from min: 0.37 with a step of 0.05 is 7.4 steps, so 7, so
// 0.35. Clamping comes last and may therefore return an end that lies off the grid.
float SnapSliderValue(float value, float step, float min, float max) {
    if (step > 0)
        value = step * std::nearbyint(value / step);
    // NaN would pass through clamp unchanged, so it becomes min, as infinities do. The inner max
    // keeps clamp's bounds in order when min exceeds max.
    if (!std::isfinite(value))
        value = min;
    return std::clamp(value, min, std::max(min, max));
}

} // namespace qeld::SettingsValues
