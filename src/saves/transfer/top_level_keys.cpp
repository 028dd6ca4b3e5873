// A tolerant scanner of the top-level keys of a JSON object: enough to tell save forms apart without building
// a document, and strict enough to answer none for anything that it cannot follow.
#include "engine/base/text/unicode.h"
#include "saves/transfer/save_cleaner.h"

#include <cctype>

namespace qeld {
namespace {

// A single unit here, because the scanner runs on text already converted to UTF-16.
constexpr std::u16string_view BYTE_ORDER_MARK = u"\uFEFF";

// The result can equal the size of the text, so callers test it before they read a character
// there.
size_t SkipSpace(std::u16string_view text, size_t i) {
    while (i < text.size() && engine::IsWhiteSpace(text[i]))
        ++i;
    return i;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// With i at the opening quote; leaves it after the closing one.
std::optional<std::u16string> ReadString(std::u16string_view text, size_t& i) {
    // The scan runs on its own index, so i moves only when a closing quote was found.
    std::u16string read;
    for (size_t at = i + 1; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (c == u'"') {
            i = at + 1;
            return read;
        }
        if (c != u'\\') {
            read += c;
            continue;
        }
        if (++at == text.size())
            return std::nullopt;
        switch (const char16_t escaped = text[at]) {
        case u'b': read += u'\b'; break;
        case u'f': read += u'\f'; break;
        case u'n': read += u'\n'; break;
        case u'r': read += u'\r'; break;
        case u't': read += u'\t'; break;
        case u'u': {
            // The four digits sit at at + 1 to at + 4, so the last of them must still lie inside
            // the text.
            if (at + 4 >= text.size())
                return std::nullopt;
            int unit = 0;
            for (size_t k = 1; k <= 4; ++k) {
                const int digit = HexValue(text[at + k]);
                if (digit < 0)
                    return std::nullopt;
                unit = unit * 16 + digit;
            }
            // A character written as two escapes is added as two units, which together form its
            // UTF-16 pair.
            read += static_cast<char16_t>(unit);
            at += 4;
            break;
        }
        // A quote, a backslash or a slash stands for itself; so does any other escaped character,
        // which is accepted rather than refused.
        default: read += escaped;
        }
    }
    return std::nullopt;
}

// The index after the value at i, or none.
std::optional<size_t> SkipValue(std::u16string_view text, size_t i) {
    if (i >= text.size())
        return std::nullopt;
    if (text[i] == u'"') {
        if (!ReadString(text, i))
            return std::nullopt;
        return i;
    }
    if (text[i] != u'{' && text[i] != u'[') {
        // Numbers and words are passed over unchecked up to the next comma or closing brace.
        while (i < text.size() && text[i] != u',' && text[i] != u'}')
            ++i;
        return i;
    }
    // Braces and brackets share one count: [{"a":1}] goes 1, 2, 1, 0 and ends at the last bracket.
    // Strings are skipped whole, so a bracket inside one does not count.
    int depth = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'"') {
            if (!ReadString(text, i))
                return std::nullopt;
            continue;
        }
        if (c == u'{' || c == u'[')
            ++depth;
        else if ((c == u'}' || c == u']') && --depth == 0)
            return i + 1;
        ++i;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::set<std::string>> SaveCleaner::FieldsOf(std::string_view json) {
    // The view below points into this string, which must live as long as the scan.
    const std::u16string whole = engine::ToUtf16(json);
    std::u16string_view text = whole;
    while (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != u'{')
        return std::nullopt;
    std::set<std::string> keys;
    i = SkipSpace(text, i + 1);
    // An empty object answers with an empty set, which differs from none.
    if (i < text.size() && text[i] == u'}')
        return keys;
    for (;;) {
        if (i >= text.size() || text[i] != u'"')
            return std::nullopt;
        const std::optional<std::u16string> key = ReadString(text, i);
        if (!key)
            return std::nullopt;
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != u':')
            return std::nullopt;
        const std::optional<size_t> end = SkipValue(text, SkipSpace(text, i + 1));
        if (!end)
            return std::nullopt;
        // Keys are stored decoded, so one spelled with escapes matches its plain form, and a
        // repeated key counts once.
        keys.insert(engine::ToUtf8(*key));
        i = SkipSpace(text, *end);
        if (i >= text.size())
            return std::nullopt;
        // Text after the closing brace is not looked at.
        if (text[i] == u'}')
            return keys;
        if (text[i] != u',')
            return std::nullopt;
        // A key must follow the comma, so {"a":1,} answers none at the top of the loop.
        i = SkipSpace(text, i + 1);
        if (i >= text.size())
            return std::nullopt;
    }
}

} // namespace qeld
