#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qeld::engine {

// The typefaces a text can be set in. A character that the chosen one lacks comes from a fallback, and
// private-use characters always come from the icon font.
enum class Font : std::uint8_t { Interface, Code };

// Chinese, Japanese and Korean share code points but draw many of them differently.
enum class CjkRegion : std::uint8_t { SimplifiedChinese, Japanese, Korean, TraditionalChinese };

// All fonts share one line box, in ems, so mixing them never moves a baseline.
inline constexpr float FONT_ASCENT = 1.0f;
inline constexpr float FONT_DESCENT = 0.3f;
inline constexpr float FONT_LINE_HEIGHT = FONT_ASCENT + FONT_DESCENT;

// The font that a <font="..."> tag names.
std::optional<Font> FontByName(std::u16string_view name);

// Chooses the fallback for East Asian text. Labels lay themselves out again.
void SetCjkRegion(CjkRegion region);

} // namespace qeld::engine
