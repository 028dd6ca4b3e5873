/*
 * Turns numbers into text and back, and fills patterns with arguments. FormatList scans a pattern
 * from the left and hands what stands between two braces to Fill, which reads the index and
 * decimals with ParseInteger and asks the chosen FormatArgument for its text. Failure is an empty
 * optional throughout, which FormatList answers by copying the pattern as it stands.
 */
#include "engine/base/text/format.h"

#include "engine/base/text/strings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace qeld::engine {
namespace {

constexpr int MAX_DECIMALS = 30;

template <class Number>
std::string ShortestText(Number value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars accepts no plus sign, so one is dropped. "+-5" keeps its plus and fails, where
    // dropping it would read -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12x", fails like empty text or a number out of range.
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

// `inner` is what stands between the braces.
std::optional<std::u16string> Fill(std::u16string_view inner, std::span<const FormatArgument> arguments) {
    // Asking for a digit first rules out the spaces and signs that ParseInteger takes, so the
    // index cannot be negative.
    if (inner.empty() || !IsAsciiDigit(inner.front()))
        return std::nullopt;
    // "0:F1" splits into index 0 and 1 decimal. In "0:X" no ":F" is found, so the whole is read as
    // an index and fails.
    const size_t colon = inner.find(u":F");
    const auto index = ParseInteger(ToUtf8(inner.substr(0, colon)));
    if (!index || *index >= std::ssize(arguments))
        return std::nullopt;
    if (colon == inner.npos)
        return arguments[*index].Text(std::nullopt);
    const auto decimals = ParseInteger(ToUtf8(inner.substr(colon + 2)));
    if (!decimals || *decimals < 0 || *decimals > MAX_DECIMALS)
        return std::nullopt;
    return arguments[*index].Text(static_cast<int>(*decimals));
}

} // namespace

std::string NumberText(double value) {
    return ShortestText(value);
}

std::string NumberText(float value) {
    return ShortestText(value);
}

std::string FixedText(double value, int decimals) {
    return std::isfinite(value) ? fmt::format("{:.{}f}", value, std::max(decimals, 0)) : NumberText(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::u16string FormatArgument::Text(std::optional<int> decimals) const {
    return std::visit(
        [&]<class T>(const T& held) -> std::u16string {
            // Text ignores the decimals. An integer goes through double, so 3 with one decimal
            // gives "3.0".
            if constexpr (std::is_same_v<T, std::u16string>)
                return held;
            else
                return ToUtf16(decimals ? FixedText(static_cast<double>(held), *decimals)
                                        : ShortestText(held));
        },
        value);
}

std::u16string FormatList(std::u16string_view pattern, std::span<const FormatArgument> arguments) {
    std::u16string result;
    while (!pattern.empty()) {
        const bool escaped = pattern.starts_with(u"{{") || pattern.starts_with(u"}}");
        const size_t close = pattern.front() == '{' && !escaped ? pattern.find('}') : pattern.npos;
        const auto filled =
            close != pattern.npos ? Fill(pattern.substr(1, close - 1), arguments) : std::nullopt;
        if (filled) {
            result += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            // Moving on by one character lets a placeholder after a stray brace still be found: in
            // "{x {0}" the first try reads "x {0" and fails, then "{0}" is filled. An escaped pair
            // gives one brace and skips both.
            result += pattern.front();
            pattern.remove_prefix(escaped ? 2 : 1);
        }
    }
    return result;
}

} // namespace qeld::engine
