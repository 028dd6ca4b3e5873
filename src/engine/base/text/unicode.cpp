/*
 * Converts between UTF-8 and UTF-16, steps through either by code point, and classifies, maps and
 * compares characters with utf8proc's tables. The conversions and MapCase are loops that read one
 * code point and append its result. The case functions over UTF-8 go through UTF-16 and back.
 * Malformed input does not stop a conversion: it becomes U+FFFD and reading goes on with the next
 * byte or unit. File names take a path of their own, as they are folded in full and not one code
 * point for one.
 */
#include "engine/base/text/unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qeld::engine {
namespace {

constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;

utf8proc_category_t CategoryOf(char32_t c) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

// Relies on utf8proc numbering related categories one after another, so that both ends and what
// lies between them form one class.
bool InCategories(char32_t c, utf8proc_category_t first, utf8proc_category_t last) {
    const utf8proc_category_t category = CategoryOf(c);
    return category >= first && category <= last;
}

std::u16string MapCase(std::u16string_view text, char32_t (*map)(char32_t)) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        const char16_t unit = text[index];
        const char32_t codePoint = NextCodePoint(text, index);
        // A lone surrogate reads as U+FFFD, so the unit itself is appended instead and the text
        // keeps it unchanged. A real U+FFFD takes the same branch and also stays as it is.
        AppendCodePoint(result, codePoint == REPLACEMENT_CHARACTER ? unit : map(codePoint));
    }
    return result;
}

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    // Only a lower bound: a single unit can become three bytes, and the string then grows.
    result.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        utf8proc_uint8_t bytes[4];
        const auto codePoint = static_cast<utf8proc_int32_t>(NextCodePoint(text, index));
        // The encoder fills `bytes` and returns how many it wrote. Both arguments are evaluated
        // before append reads the buffer, so one statement is enough.
        result.append(reinterpret_cast<const char*>(bytes), utf8proc_encode_char(codePoint, bytes));
    }
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    // An upper bound: four bytes of UTF-8 make two units, and a malformed byte makes one.
    result.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(
            reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &codePoint);
        AppendCodePoint(result, length > 0 ? static_cast<char32_t>(codePoint) : REPLACEMENT_CHARACTER);
        // The length is negative for malformed input. Passing at least one byte keeps the loop
        // moving and lets the next byte be read afresh: C3 28 gives U+FFFD and then "(".
        text.remove_prefix(std::max<utf8proc_ssize_t>(length, 1));
    }
    return result;
}

// `index` must be below the size, as the first unit is read without a check.
char32_t NextCodePoint(std::u16string_view text, size_t& index) {
    const char32_t unit = text[index++];
    // The index is checked before the second unit is read, so a high surrogate at the end counts
    // as lone. For D83D DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && index < text.size() && IsLowSurrogate(text[index]))
        return FIRST_SUPPLEMENTARY + ((unit - 0xD800) << 10) + (text[index++] - 0xDC00);
    return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? REPLACEMENT_CHARACTER : unit;
}

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
    // One unit is written as it stands, a surrogate included, which MapCase needs to carry lone
    // ones over.
    if (codePoint < FIRST_SUPPLEMENTARY) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    // What is left has 20 bits, ten for each surrogate: 0x1F600 leaves 0xF600, which splits into
    // 0x3D and 0x200 and so gives D83D DE00.
    codePoint -= FIRST_SUPPLEMENTARY;
    text += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    text += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

char32_t NextCodePoint(std::string_view text, size_t& index) {
    const auto first = static_cast<unsigned char>(text[index]);
    // ASCII is a single byte that stands for itself, so it needs no decoding. As above, `index`
    // must be inside the text.
    if (first < 0x80) {
        ++index;
        return first;
    }
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + index),
                         static_cast<utf8proc_ssize_t>(text.size() - index), &codePoint);
    index += static_cast<size_t>(std::max<utf8proc_ssize_t>(length, 1));
    return length > 0 ? static_cast<char32_t>(codePoint) : REPLACEMENT_CHARACTER;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    utf8proc_uint8_t bytes[4];
    text.append(reinterpret_cast<const char*>(bytes),
                utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes));
}

std::u16string_view CutAtCodePoint(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits)
        return text;
    // The text is longer than `maxUnits` here, so the unit at that index exists; the test for zero
    // guards the one before it. With "a" and a surrogate pair, a limit of 2 would split the pair,
    // so only "a" is returned.
    const bool splitsPair =
        maxUnits > 0 && IsHighSurrogate(text[maxUnits - 1]) && IsLowSurrogate(text[maxUnits]);
    return text.substr(0, splitsPair ? maxUnits - 1 : maxUnits);
}

bool IsLetter(char32_t c) {
    return InCategories(c, UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LO);
}

bool IsDigit(char32_t c) {
    // Decimal digits alone: superscripts and Roman numerals belong to other number categories.
    return CategoryOf(c) == UTF8PROC_CATEGORY_ND;
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsUpper(char32_t c) {
    return CategoryOf(c) == UTF8PROC_CATEGORY_LU;
}

bool IsLower(char32_t c) {
    return CategoryOf(c) == UTF8PROC_CATEGORY_LL;
}

bool IsNonSpacingMark(char32_t c) {
    return CategoryOf(c) == UTF8PROC_CATEGORY_MN;
}

bool IsConnectorPunctuation(char32_t c) {
    return CategoryOf(c) == UTF8PROC_CATEGORY_PC;
}

bool IsPunctuation(char32_t c) {
    return InCategories(c, UTF8PROC_CATEGORY_PC, UTF8PROC_CATEGORY_PO);
}

bool IsWhiteSpace(char32_t c) {
    constexpr char32_t NEXT_LINE = 0x85;
    // Tab, the line breaks and U+0085 are control characters by category, so they are named by
    // code. The category range adds the space, line and paragraph separators.
    return (c >= '\t' && c <= '\r') || c == NEXT_LINE ||
           InCategories(c, UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZP);
}

bool IsControl(char32_t c) {
    return CategoryOf(c) == UTF8PROC_CATEGORY_CC;
}

char32_t ToLower(char32_t c) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

char32_t ToUpper(char32_t c) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t FoldCase(char32_t c) {
    // Completion folds every letter of every name it ranks, and names are mostly ASCII.
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    // Going through upper case joins letters that share a capital: both the final sigma U+03C2 and
    // the plain U+03C3 become U+03A3 and then U+03C3. Lower case alone would keep them apart.
    return ToLower(ToUpper(c));
}

std::u16string ToLower(std::u16string_view text) {
    // The type of MapCase's parameter picks the overload for a single code point.
    return MapCase(text, ToLower);
}

std::u16string ToUpper(std::u16string_view text) {
    return MapCase(text, ToUpper);
}

std::u16string FoldCase(std::u16string_view text) {
    // Names are mostly ASCII, whose letters fold to lower case without the tables.
    if (std::ranges::all_of(text, [](char16_t unit) { return unit < 0x80; })) {
        // Must give what FoldCase gives for each ASCII letter, or equal names would compare as
        // different. Empty text also ends here, as an empty copy.
        std::u16string folded(text);
        for (char16_t& unit : folded)
            unit = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
        return folded;
    }
    return MapCase(text, FoldCase);
}

std::string ToLower(std::string_view text) {
    // Malformed bytes come back as U+FFFD, so the result can differ from the input in more than
    // case.
    return ToUtf8(ToLower(ToUtf16(text)));
}

std::string ToUpper(std::string_view text) {
    return ToUtf8(ToUpper(ToUtf16(text)));
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Folding maps one code point to one, so texts of different length cannot match and the
    // folding is spared. "ß" therefore never equals "SS" here.
    return a.size() == b.size() && FoldCase(a) == FoldCase(b);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return EqualsIgnoringCase(ToUtf16(a), ToUtf16(b));
}

namespace {

std::optional<std::string> FoldedFileName(std::string_view name) {
    utf8proc_uint8_t* folded = nullptr;
    // The case folding is the full one, which may lengthen the text: "Straße" and "STRASSE" both
    // become "strasse". Composing makes a letter with a separate accent equal to the precomposed
    // letter.
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(name.data()), static_cast<utf8proc_ssize_t>(name.size()),
        &folded, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    // On an error utf8proc hands over no buffer, so there is nothing to free.
    if (length < 0)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(folded), static_cast<size_t>(length));
    // utf8proc allocates the result with malloc and leaves it to the caller, hence free and not
    // delete.
    std::free(folded);
    return text;
}

} // namespace

bool IsSameFileName(std::string_view a, std::string_view b) {
    const std::optional<std::string> foldedA = FoldedFileName(a), foldedB = FoldedFileName(b);
    // One malformed name is enough for both to be compared by their bytes.
    return foldedA && foldedB ? *foldedA == *foldedB : a == b;
}

} // namespace qeld::engine
