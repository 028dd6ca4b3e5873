/*
 * Builds and edits label markup in passes from left to right. For program text, a writer looks for
 * search hits and syntax tokens and hands each stretch down through colour, mark and underline to
 * the literal text, so the tags nest in that order. A tag inside code has to close the noparse run
 * and open it again. For markup that exists already, marking and unmarking share one tag finder
 * and carry a flag for whether they are inside such a run, where other tags count as text.
 */
#include "editor/markup/code_markup.h"

#include "core/text_scan.h"
#include "engine/base/text/unicode.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

constexpr std::u16string_view MARK_START = u"<mark=";
// Tells search marks from mark tags that the text has of its own, which RemoveMarks must keep.
constexpr std::u16string_view MARK_SUFFIX = u" from_search>";
constexpr std::u16string_view MARK_END = u"</mark>";
// StartsWithSearchMark expects the suffix exactly this far behind the start, so search colours
// must keep the form #RRGGBBAA for their marks to be found again.
constexpr std::size_t COLOR_LENGTH = 9;

// The first match wins, so longer separators stand before the shorter ones they contain. With the
// single backtick first, a fence would count as three separators. The forms with a line break also
// swallow the break before a fence.
constexpr std::u16string_view CODE_SEPARATORS[] = {u"\r\n```", u"\n```", u"```", u"`"};
constexpr std::u16string_view TAG_NAMES[] = {
    u"b",      u"i",           u"u",      u"s",    u"sub",  u"sup",     u"size", u"color",  u"align",
    u"indent", u"line-height", u"margin", u"link", u"mark", u"noparse", u"quad", u"sprite", u"font"};

std::u16string MarkTag(const SyntaxPalette& palette, bool current) {
    return std::u16string(MARK_START)
        .append(current ? palette.searchMatchCurrent : palette.searchMatch)
        .append(MARK_SUFFIX);
}

// Writes a tag in the middle of literal text.
void AppendTag(std::u16string& out, std::u16string_view tag) {
    out.append(LITERAL_END).append(tag).append(LITERAL_START);
}

class CodeWriter {
public:
    CodeWriter(std::u16string& out, std::u16string_view code, const SyntaxPalette& palette,
               const SearchMarks& search, TextSpan composition)
        : out(out),
          code(code),
          palette(palette),
          word(search.word),
          currentHit(search.currentIndex),
          composition(composition) {
        // The hit was counted without the composition, but `code` contains it. A hit at 10 behind
        // a composition of length 3 that starts at 4 is really at 13. An index of -1 stays as it
        // is, since no start is that low.
        if (!composition.IsEmpty() && composition.start <= currentHit)
            currentHit += composition.length;
        for (int role = 0; role < SYNTAX_ROLE_COUNT; ++role) {
            // A role without a colour keeps an empty tag, which tells Colored to leave out the
            // closing tag too.
            if (!palette.roles[role].empty())
                AppendTag(colorTags[role], u"<color=" + palette.roles[role] + u">");
        }
        AppendTag(colorEnd, u"</color>");
    }

    void Write() && {
        constexpr std::size_t TYPICAL_GROWTH = 6;
        out.reserve(code.size() * TYPICAL_GROWTH);
        // Replaces whatever the string held before. `code` must therefore not be a view into
        // `out`.
        out = LITERAL_START;
        WriteLiteralRun();
        out += LITERAL_END;
    }

    void WriteLiteralRun() {
        int written = 0;
        for (int at = 0; at < LengthOf(code);) {
            // A hit that starts here goes before a token that starts here: the word is written
            // marked but uncoloured, and the scan resumes behind it. A hit further inside a token
            // is left to Marked, so the token keeps its colour around it.
            const bool hit = !word.empty() && StartsWithIgnoringCase(code.substr(at), word);
            const std::optional<SyntaxMatch> token = hit ? std::nullopt : MatchSyntaxAt(code, at);
            if (!hit && !token) {
                ++at;
                continue;
            }
            Underlined(written, at);
            written = at + (hit ? LengthOf(word) : token->length);
            if (hit)
                Marked(at, written);
            else
                Colored(at, written, token->role);
            at = written;
        }
        Underlined(written, LengthOf(code));
    }

private:
    void Colored(int start, int end, SyntaxRole role) {
        const std::u16string& tag = colorTags[static_cast<int>(role)];
        out += tag;
        Marked(start, end);
        if (!tag.empty())
            out += colorEnd;
    }

    void Marked(int start, int end) {
        // The text is cut only at its end, so hits are still indexes into the whole code and can
        // be compared with `currentHit`. The loop relies on an empty word finding nothing, because
        // AppendColoredLines passes one.
        while (const std::optional<int> hit = FindIgnoringCase(code.substr(0, end), word, start)) {
            Underlined(start, *hit);
            start = *hit + LengthOf(word);
            AppendTag(out, MarkTag(palette, *hit == currentHit));
            Underlined(*hit, start);
            AppendTag(out, MARK_END);
        }
        Underlined(start, end);
    }

    void Underlined(int start, int end) {
        // The overlap of the stretch with the composition. For a stretch from 2 to 10 and a
        // composition from 4 to 7, the parts are 2 to 4, 4 to 7 underlined, and 7 to 10. A
        // composition that crosses several stretches gets its own pair of tags in each, which
        // keeps the nesting intact.
        const int from = std::max(start, composition.start);
        const int to = std::min(end, composition.End());
        if (from >= to)
            return Literal(start, end);
        Literal(start, from);
        AppendTag(out, u"<u>");
        Literal(from, to);
        AppendTag(out, u"</u>");
        Literal(to, end);
    }

    // Code that spells the end of the literal run is broken up behind its first character.
    void Literal(int start, int end) {
        // The `<` is written, then an empty tag closes and reopens the run, and `start` moves on
        // so that the rest follows as ordinary text. The label thus never meets the code's own
        // closing tag in one piece.
        for (int at = start; at < end; ++at) {
            if (code[at] == u'<' && code.substr(at).starts_with(LITERAL_END)) {
                out += code.substr(start, at + 1 - start);
                AppendTag(out, u"");
                start = at + 1;
            }
        }
        out += code.substr(start, end - start);
    }

    std::u16string& out;
    std::u16string_view code;
    const SyntaxPalette& palette;
    std::u16string_view word;
    int currentHit;
    TextSpan composition;
    std::array<std::u16string, SYNTAX_ROLE_COUNT> colorTags;
    std::u16string colorEnd;
};

std::optional<TextSpan> NextCodeSeparator(std::u16string_view prose) {
    // Jumping over a styled span lands on its closing tag. If there is none, the minimum keeps
    // `at` on the last character, inside the string.
    for (std::size_t at = 0; at < prose.size(); ++at) {
        // A span that has been styled already stays whole.
        if (prose[at] == u'<' && prose.substr(at).starts_with(LITERAL_START))
            at = std::min(prose.find(LITERAL_END, at), prose.size() - 1);
        for (const std::u16string_view separator : CODE_SEPARATORS) {
            if (prose[at] == separator.front() && prose.substr(at).starts_with(separator))
                return TextSpan{static_cast<int>(at), LengthOf(separator)};
        }
    }
    return std::nullopt;
}

// The length of the tag that `markup` begins with, or 0.
int LeadingTagLength(std::u16string_view markup) {
    const std::size_t nameStart = markup.starts_with(u"</") ? 2 : 1;
    // For `<size=80%>` the name ends at 5 and the tag at 9, which gives a length of 10. A missing
    // `>`, an empty value as in `<size=>` or an unlisted name gives 0, so a comparison such as `a
    // < b > c` remains text.
    const std::size_t nameEnd = markup.find_first_of(u"=>", nameStart);
    const std::size_t end = markup.find(u'>', nameEnd);
    if (end == markup.npos || end == nameEnd + 1)
        return 0;
    const bool known = std::ranges::count(TAG_NAMES, markup.substr(nameStart, nameEnd - nameStart)) > 0;
    return known ? static_cast<int>(end) + 1 : 0;
}

TextSpan NextTag(std::u16string_view markup, bool literal) {
    for (std::size_t at = markup.find(u'<'); at != markup.npos; at = markup.find(u'<', at + 1)) {
        const std::u16string_view rest = markup.substr(at);
        const int length = !literal                        ? LeadingTagLength(rest)
                           : rest.starts_with(LITERAL_END) ? LengthOf(LITERAL_END)
                                                           : 0;
        if (length > 0)
            return {static_cast<int>(at), length};
    }
    // An empty span at the end lets callers treat the whole remainder as text and then finish
    // their loops.
    return {LengthOf(markup), 0};
}

bool StartsWithSearchMark(std::u16string_view markup) {
    // The size is compared first because substr throws when it starts beyond the end.
    return markup.starts_with(MARK_START) && markup.size() > MARK_START.size() + COLOR_LENGTH &&
           markup.substr(MARK_START.size() + COLOR_LENGTH).starts_with(MARK_SUFFIX);
}

} // namespace

SyntaxPalette SyntaxPalette::Of(const ColorTheme& theme) {
    const auto hex = [](const engine::Color& color) { return engine::ToUtf16(color.ToHex()); };
    const ColorTheme::CodeColors& code = theme.code;
    // The colours must stand in the order of SyntaxRole, whose values index this array.
    return {{hex(code.comment), hex(code.string), hex(code.keyword), hex(code.function), hex(code.builtin),
             hex(code.number)},
            hex(theme.ui.searchMatch),
            hex(theme.ui.searchMatchCurrent)};
}

SyntaxPalette SyntaxPalette::Current() {
    const ThemePtr theme = ThemeManager::Theme();
    return theme ? Of(*theme) : SyntaxPalette{};
}

std::u16string SyntaxColor2(std::u16string_view code, const SyntaxPalette& palette, const SearchMarks& search,
                            TextSpan composition) {
    std::u16string out;
    SyntaxColor2Into(out, code, palette, search, composition);
    return out;
}

void SyntaxColor2Into(std::u16string& out, std::u16string_view code, const SyntaxPalette& palette,
                      const SearchMarks& search, TextSpan composition) {
    CodeWriter(out, code, palette, search, composition).Write();
}

void AppendColoredLines(std::u16string& out, std::u16string_view lines, const SyntaxPalette& palette) {
    // Appends without opening a run, so the caller must have written LITERAL_START already; the
    // colour tags close and reopen that run.
    CodeWriter(out, lines, palette, {}, {}).WriteLiteralRun();
}

std::u16string CodeSpan(std::u16string_view code, const SyntaxPalette& palette) {
    return std::u16string(CODE_OPEN).append(SyntaxColor2(code, palette)).append(CODE_CLOSE);
}

std::u16string ApplyCodeTags(std::u16string_view prose, const SyntaxPalette& palette) {
    std::u16string out;
    // Each separator switches between prose and code. In "use `x` now" the pieces are prose, code,
    // prose. After a separator with no partner, everything up to the end becomes code.
    for (bool isCode = false;; isCode = !isCode) {
        const std::optional<TextSpan> separator = NextCodeSeparator(prose);
        const std::u16string_view piece = separator ? prose.substr(0, separator->start) : prose;
        out += isCode ? CodeSpan(piece, palette) : std::u16string(piece);
        if (!separator)
            return out;
        prose.remove_prefix(separator->End());
    }
}

std::u16string MarkSearch(std::u16string_view markup, std::u16string_view searchWord, int occurrenceIndex,
                          int& count, const SyntaxPalette& palette) {
    std::u16string out;
    bool literal = false;
    const auto writeTag = [&](std::u16string_view tag) { literal ? AppendTag(out, tag) : void(out += tag); };
    while (!markup.empty()) {
        const TextSpan tag = NextTag(markup, literal);
        // Only the text between two tags is searched, so a word that a tag interrupts is not a
        // hit.
        std::u16string_view text = markup.substr(0, tag.start);
        while (const std::optional<int> hit = FindIgnoringCase(text, searchWord)) {
            out += text.substr(0, *hit);
            // The number is compared before it is raised. If `count` comes in as 2 and
            // `occurrenceIndex` is 3, the second hit here is the current one.
            writeTag(MarkTag(palette, count++ == occurrenceIndex));
            out += text.substr(*hit, searchWord.size());
            writeTag(MARK_END);
            text.remove_prefix(*hit + searchWord.size());
        }
        out.append(text).append(tag.Of(markup));
        literal = tag.Of(markup) == LITERAL_START;
        markup.remove_prefix(tag.End());
    }
    return out;
}

std::u16string RemoveMarks(std::u16string_view markup) {
    std::u16string out;
    bool literal = false;
    bool inMark = false;
    while (!markup.empty()) {
        const TextSpan found = NextTag(markup, literal);
        const std::u16string_view tag = found.Of(markup);
        out += markup.substr(0, found.start);
        markup.remove_prefix(found.End());
        literal = tag == LITERAL_START;
        // Outside a search mark only its opening tag is dropped, and inside one only the closing
        // tag. The end of a mark that belongs to the text is therefore copied like other tags.
        if (inMark ? tag != MARK_END : !StartsWithSearchMark(tag)) {
            out += tag;
            continue;
        }
        inMark = !inMark;
        // A mark inside literal text interrupted it.
        if (out.ends_with(LITERAL_END) && markup.starts_with(LITERAL_START)) {
            // Drops the closing tag just written and the opening tag that comes next, which joins
            // the two halves of the run. The flag has to be set by hand, as the loop will not see
            // that opening tag.
            out.resize(out.size() - LITERAL_END.size());
            markup.remove_prefix(LITERAL_START.size());
            literal = true;
        }
    }
    return out;
}

} // namespace qeld
