#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// Without the white space at either end: Unicode's in UTF-16 text, ASCII's in UTF-8.
std::string_view Trim(std::string_view text);
std::u16string_view Trim(std::u16string_view text);

// The pieces between separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to);

// At most `bytes` of UTF-8, never cut in the middle of a character.
std::string_view CutAtCharacter(std::string_view text, size_t bytes);

// A text from outside, such as a file's name or line, fit for one line of the log: its control characters
// spelled out as \xNN, so that none cuts the line short or forges another, and cut after `bytes` with what
// was left out told.
std::string Printable(std::string_view text, size_t bytes = 120);

} // namespace qeld::engine
