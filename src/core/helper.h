#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qeld::Helper {

// The side of the farm for a level of the research "expand".
int WorldSizeScale(int numExpandUpgrades);

// The most drones that a level of the research "megafarm" allows.
int NumDrones(int numMegafarmUpgrades);

// An amount cut to three digits, never rounded up: "0.29", "12.3", "1.5k", "12.3M".
std::u16string NrToText(double nr);

// Rounds to `n` significant digits, ties to even. 0 stays 0.
double RoundToNDecimalDigits(double d, int n);

// A letter, a digit or "_".
bool IsValidNameChar(char16_t character);

// The text without its font and colour tags.
std::u16string StripRichText(std::u16string_view text);

// Whether the characters of `b` occur in `a` in the same order, not necessarily together.
bool ContainsAnywhere(std::u16string_view a, std::u16string_view b);

// For a packed colour with its alpha in the top byte.
std::uint32_t MultiplyAlpha(std::uint32_t color, float factor);

} // namespace qeld::Helper
