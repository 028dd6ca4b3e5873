#pragma once

#include <string>
#include <string_view>

namespace qeld::engine {

// Text whose positions matter is UTF-16, indexed by code unit; keys, paths and files are UTF-8.
// Both conversions write U+FFFD for what is malformed, lone surrogates included.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads the code point at `index` and moves past it. A lone surrogate reads as U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& index);
void AppendCodePoint(std::u16string& text, char32_t codePoint);
// The same over UTF-8: a malformed byte reads as U+FFFD and is passed alone.
char32_t NextCodePoint(std::string_view text, size_t& index);
void AppendCodePoint(std::string& text, char32_t codePoint);

// The longest start of `text` within `maxUnits` that does not end inside a surrogate pair.
std::u16string_view CutAtCodePoint(std::u16string_view text, size_t maxUnits);

// Unicode's classes. A surrogate is in none of them.
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsNonSpacingMark(char32_t c);
bool IsConnectorPunctuation(char32_t c);
bool IsPunctuation(char32_t c);
bool IsWhiteSpace(char32_t c);
bool IsControl(char32_t c);

constexpr bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Simple case mappings: one code point for one, so positions in UTF-16 text stay as they are.
char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
char32_t FoldCase(char32_t c);
std::u16string ToLower(std::u16string_view text);
std::u16string ToUpper(std::u16string_view text);
std::u16string FoldCase(std::u16string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether two names lead to one file on a disk that ignores case and normal form: both are compared case
// folded in full and composed (NFC). Malformed UTF-8 is compared byte for byte.
bool IsSameFileName(std::string_view a, std::string_view b);

} // namespace qeld::engine
