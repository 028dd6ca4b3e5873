/*
 * Finds words by stepping outward from an index until a character no longer belongs. Plain words
 * stop at a dot, while qualified ones run across it. The functions keep no state and answer with
 * views or spans into the given text.
 */
#include "editor/window/code_words.h"

#include "core/text_scan.h"

namespace qeld {
namespace {

bool IsQualifiedNameChar(char16_t c) {
    return c == u'.' || IsIdentifierChar(c);
}

// Steps `index` left over blanks and one word, and answers that word.
std::u16string_view TakePreviousWord(std::u16string_view text, int& index) {
    index = SkipLeft(text, index, IsBlankChar);
    const std::u16string_view word = WordEndingAt(text, index);
    index -= LengthOf(word);
    return word;
}

} // namespace

std::u16string_view WordEndingAt(std::u16string_view text, int end) {
    if (end < 0 || end > LengthOf(text))
        return {};
    return TextSpan::Between(SkipLeft(text, end, IsIdentifierChar), end).Of(text);
}

bool IsImportStatement(std::u16string_view text, int index) {
    const std::u16string_view keyword = TakePreviousWord(text, index);
    if (keyword != u"import")
        return keyword == u"from";
    // Skips the name between the two keywords. In "from a import " the next word back is "from",
    // so a member's name belongs here and the answer is false.
    TakePreviousWord(text, index);
    return TakePreviousWord(text, index) != u"from";
}

std::optional<TextSpan> WordRangeAt(std::u16string_view text, int index) {
    if (index < 0 || index >= LengthOf(text))
        return std::nullopt;
    // The right side starts one further on, so the span holds at least the character at the index.
    return TextSpan::Between(SkipLeft(text, index, IsQualifiedNameChar),
                             SkipRight(text, index + 1, IsQualifiedNameChar));
}

std::optional<TextSpan> SelectedWordRange(std::u16string_view text, TextSpan selection) {
    if (selection.IsEmpty() || !IsQualifiedNameChar(UnitAt(text, selection.start)))
        return std::nullopt;
    const std::optional<TextSpan> word = WordRangeAt(text, selection.start);
    // A selection of "tems" in "Items.Hay" gives the whole name; one that runs on past the word
    // gives none.
    return word->End() >= selection.End() ? word : std::nullopt;
}

std::optional<TextSpan> DocsWordRange(std::u16string_view text, TextSpan selection) {
    const auto isNoNameChar = [](char16_t c) { return !IsIdentifierChar(c); };
    const int first = SkipRight(text, selection.start, isNoNameChar);
    // An empty selection, or one without a name character, ends here too.
    if (first >= selection.ClampedTo(text).End() || std::ranges::any_of(selection.Of(text), IsBlankChar))
        return std::nullopt;
    const TextSpan dotted = *WordRangeAt(text, first);
    const int end = SkipLeft(text, dotted.End(), isNoNameChar);
    // Fails when the selection reaches a second word: "(foo)" gives "foo", but "foo(bar)" gives
    // none.
    if (SkipLeft(text, selection.End(), isNoNameChar) > end)
        return std::nullopt;
    return TextSpan::Between(SkipRight(text, dotted.start, isNoNameChar), end);
}

} // namespace qeld
