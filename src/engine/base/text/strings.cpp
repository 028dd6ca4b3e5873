/*
 * Trims, splits, replaces and shortens text, with templates shared by the narrow and UTF-16
 * overloads. Trim, Split and CutAtCharacter return views into the caller's text, which must
 * outlive them, while ReplaceAll and Printable build new strings.
 */
#include "engine/base/text/strings.h"

#include "engine/base/text/unicode.h"

#include <fmt/format.h>

namespace qeld::engine {
namespace {

template <class View, class Predicate>
View TrimWhile(View text, Predicate isSpace) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class View>
std::vector<View> SplitAt(View text, View separator) {
    std::vector<View> pieces;
    // An empty separator would match at 0 forever, so it skips the loop and gives the text as one
    // piece. "a,,b" gives "a", "" and "b". The result has at least one piece, which Replace relies
    // on.
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != View::npos;) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

template <class String, class View>
String Replace(View text, View from, View to) {
    // Inserted text is not searched again, so `to` may contain `from`.
    const std::vector<View> pieces = SplitAt(text, from);
    String result(pieces.front());
    for (size_t i = 1; i < pieces.size(); ++i)
        result.append(to).append(pieces[i]);
    return result;
}

} // namespace

std::string_view Trim(std::string_view text) {
    return TrimWhile(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::u16string_view Trim(std::u16string_view text) {
    return TrimWhile(text, IsWhiteSpace);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    return SplitAt(text, separator);
}

std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
    return SplitAt(text, separator);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Replace<std::string>(text, from, to);
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    return Replace<std::u16string>(text, from, to);
}

std::string_view CutAtCharacter(std::string_view text, size_t bytes) {
    if (text.size() <= bytes)
        return text;
    const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::string_view cut = text.substr(0, bytes);
    // Looks at the first byte left out: if it continues a character, the cut runs through that
    // character and moves back. Cutting "aé" at 2 bytes gives "a".
    while (!cut.empty() && isContinuation(text[cut.size()]))
        cut.remove_suffix(1);
    return cut;
}

std::string Printable(std::string_view text, size_t bytes) {
    const std::string_view shown = CutAtCharacter(text, bytes);
    std::string printable;
    printable.reserve(shown.size());
    for (const char c : shown) {
        // The cast keeps UTF-8 bytes from 0x80 up out of this test where char is signed. A line
        // feed becomes \x0A.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            printable += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
        else
            printable.push_back(c);
    }
    // The limit counts source bytes, so escapes and this note can make the result longer than
    // `bytes`.
    if (shown.size() < text.size())
        printable += fmt::format("... ({} bytes)", text.size());
    return printable;
}

} // namespace qeld::engine
