#pragma once

#include "engine/base/text/unicode.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Numbers as text and texts with placeholders. Nothing here depends on the C locale.
namespace qeld::engine {

// The shortest text that reads back as the same number; "NaN", "Infinity" and "-Infinity" for those.
std::string NumberText(double value);
std::string NumberText(float value);
std::string FixedText(double value, int decimals);

// The whole text must be the number, apart from white space around it and a leading "+".
std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

class FormatArgument {
public:
    FormatArgument(std::u16string_view text) : value(std::u16string(text)) {}
    FormatArgument(std::string_view text) : value(ToUtf16(text)) {}
    FormatArgument(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}

    // A number is given that many decimals when they are asked for.
    std::u16string Text(std::optional<int> decimals) const;

private:
    std::variant<std::u16string, std::int64_t, float, double> value;
};

// Fills "{0}" and "{0:F1}"; "{{" and "}}" stand for one brace. Patterns come from translators, so a stray
// brace or an unknown index stays as written.
std::u16string FormatList(std::u16string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::u16string Format(std::u16string_view pattern, const Args&... args) {
    return FormatList(pattern, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

} // namespace qeld::engine
