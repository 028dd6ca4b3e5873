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

} // namespace qeld::engine
