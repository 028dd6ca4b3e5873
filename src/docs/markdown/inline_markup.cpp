/*
 * Rewrites markdown into a label's rich text by a chain of stages, each of which takes the whole
 * text and returns a new string. ApplyInlineMarkup fixes their order, and later stages rely on the
 * markup that earlier ones leave, as the bold stage does on the code markers. What the game has to
 * answer comes in through the MarkdownContext, so the stages themselves hold no state. EndsInCode
 * and SplitAtTags also serve the section parser, which works on the finished rich text.
 */
#include "docs/markdown/inline_markup.h"

#include "content/catalogue/resource_manager.h"
#include "core/localization/localizer.h"
#include "docs/markdown/enclosed.h"
#include "docs/markdown/markdown_text.h"
#include "engine/base/text/format.h"
#include "platform/platform_manager.h"
#include "sim/runners/main_sim.h"
#include "ui/theme/theme_manager.h"

#include <algorithm>

namespace qeld {
namespace {

using Text = std::u16string_view;
using engine::ToUtf8;

constexpr auto MANY_LINES = Delimiters::Reach::ManyLines;
constexpr Delimiters MOBILE_BLOCK{u"<mobile>", u"</mobile>", MANY_LINES};
constexpr Delimiters DESKTOP_BLOCK{u"<desktop>", u"</desktop>", MANY_LINES};
constexpr Delimiters DLC_BLOCK{u"<dlc>", u"</dlc>", MANY_LINES};
constexpr Delimiters CODE_RUN{CODE_OPEN, CODE_CLOSE, MANY_LINES};
constexpr Delimiters BRACES{u"{{", u"}}"};
constexpr Text BOLD_MARK = u"**";
constexpr Text COLOR_TAG = u"<color=";

// A page's headings stand at 40, 32 and 24 px over its text. They keep that proportion to the
// text around them, so that a tooltip in smaller type has smaller headings.
constexpr int HEADING_BASE_SIZE = 48;
constexpr int HEADING_SIZE_STEP = 8;
// Converted to an integer so that the percentage in HeadingLine is worked out without floating
// point.
constexpr auto PAGE_TEXT_SIZE = static_cast<std::int64_t>(MarkdownText::BODY_FONT_SIZE);
// The line feed in here is an extra one at half height. The heading's own line feed is still added
// behind it by RewriteLines, and the stages that follow see one more line.
constexpr Text HEADING_MARKUP = u"<size={0}%>{1}</size><line-height=50%>\n</line-height>";
constexpr Text LINK_MARKUP =
    u"<font=\"FiraCode-Regular SDF\"><color={0}><u><link=\"{1}\">{2}</link></u></color></font>";

// Drops the tags and keeps what they enclose. The inner text goes straight to the output, so a
// further pair of the same tags inside it is not unwrapped.
std::u16string Unwrap(Text text, const Delimiters& block) {
    return ReplaceEnclosed(text, block, [](Text inner) { return std::u16string(inner); });
}

// A block that has its lines to itself leaves no empty one behind.
std::u16string RemoveBlocks(Text text, const Delimiters& block) {
    std::u16string out;
    std::size_t cut = 0;
    while (const std::optional<Enclosed> found = FindEnclosed(text, block, cut)) {
        out += text.substr(cut, found->start - cut);
        const bool startsLine = found->start == 0 || text[found->start - 1] == u'\n';
        // The line feed behind the block goes too, but only if the block began its line:
        // "a\n<mobile>x</mobile>\nb" becomes "a\nb", while in "a <mobile>x</mobile>\nb" the line
        // feed has to stay to end the line of "a".
        cut = found->end + (startsLine && text.substr(found->end).starts_with(u'\n') ? 1 : 0);
    }
    return out.append(text.substr(cut));
}

std::u16string ApplyPlatforms(Text text, bool isMobile) {
    // The mobile blocks are dealt with first on both kinds of device, so a desktop block nested in
    // a mobile one vanishes on either.
    return isMobile ? RemoveBlocks(Unwrap(text, MOBILE_BLOCK), DESKTOP_BLOCK)
                    : Unwrap(RemoveBlocks(text, MOBILE_BLOCK), DESKTOP_BLOCK);
}

std::u16string InsertCustomTexts(Text text, const MarkdownContext& context) {
    return ReplaceEnclosed(text, BRACES, [&](Text inner) {
        // Braces without "@" are put back as they were, because the section parser later turns
        // them into widgets such as code examples.
        return inner.starts_with(u'@') ? context.localize(ToUtf8(inner.substr(1)))
                                       : std::u16string(BRACES.open).append(inner).append(BRACES.close);
    });
}

// The next bold mark that is not escaped and has no blank on the side of the text that it encloses.
std::size_t FindBoldMark(Text line, std::size_t from, bool opening) {
    // Steps on by one unit rather than by the mark's length, so that in a row of three or more
    // asterisks each possible position is tried.
    for (std::size_t at = line.find(BOLD_MARK, from); at != Text::npos; at = line.find(BOLD_MARK, at + 1)) {
        // For a closing mark at 0 the subtraction wraps to a huge value, which the bounds check
        // below rejects before the line is read.
        const std::size_t inner = opening ? at + BOLD_MARK.size() : at - 1;
        const bool escaped = at > 0 && line[at - 1] == u'\\';
        if (!escaped && inner < line.size() && !engine::IsWhiteSpace(line[inner]))
            return at;
    }
    return Text::npos;
}

std::u16string BoldLine(Text line) {
    std::u16string out;
    for (std::size_t open = FindBoldMark(line, 0, true); open != Text::npos;
         open = FindBoldMark(line, 0, true)) {
        const std::size_t inner = open + BOLD_MARK.size();
        // Starts one past the first enclosed character, so bold text is never empty: "****" finds
        // no closing mark and stays as it is, while "**a**" opens at 0, closes at 3 and becomes
        // "<b>a</b>".
        const std::size_t close = FindBoldMark(line, inner + 1, false);
        if (close == Text::npos)
            break;
        out.append(line.substr(0, open)).append(u"<b>");
        out.append(line.substr(inner, close - inner)).append(u"</b>");
        line.remove_prefix(close + BOLD_MARK.size());
    }
    return out.append(line);
}

std::u16string RewriteLines(Text text, const std::function<std::u16string(Text)>& rewrite) {
    std::u16string out;
    // The comparison includes the text's length, so an empty text, or the empty line behind a
    // final line feed, is passed to `rewrite` as well. At the end of the text substr(end, 1) is
    // empty and no line feed is added.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = LineEnd(text, start);
        out.append(rewrite(text.substr(start, end - start))).append(text.substr(end, 1));
        start = end + 1;
    }
    return out;
}

std::u16string ApplyBoldTags(Text text) {
    std::u16string out;
    // Code runs are copied untouched, so asterisks in a program stay. The text before and after a
    // run is handled separately, which means that both marks of a pair must stand on the same side
    // of it.
    while (const std::optional<Enclosed> code = FindEnclosed(text, CODE_RUN)) {
        out += RewriteLines(text.substr(0, code->start), BoldLine);
        out += text.substr(code->start, code->end - code->start);
        text.remove_prefix(code->end);
    }
    return out + RewriteLines(text, BoldLine);
}

std::u16string HeadingLine(Text line) {
    // The index of the first other character is also the number of "#" signs. A line without any,
    // one made only of them, and one without a space behind them are not headings.
    const std::size_t level = line.find_first_not_of(u'#');
    if (level == 0 || level == Text::npos || line[level] != u' ')
        return std::u16string(line);
    const std::int64_t size = HEADING_BASE_SIZE - HEADING_SIZE_STEP * static_cast<std::int64_t>(level);
    // Adding half the divisor rounds to the nearest percent: one "#" gives 48 - 8 = 40, and (4000
    // + 10) / 21 = 190. From seven signs on the size is negative, and the maximum holds the result
    // at 0.
    const std::int64_t percent =
        std::max<std::int64_t>(0, (size * 100 + PAGE_TEXT_SIZE / 2) / PAGE_TEXT_SIZE);
    // A fence on the next line has swallowed the line break before it, but is no part of the heading.
    const Text rest = line.substr(level + 1);
    // An unclosed code opening at the end is moved behind the heading's closing tags, so that the
    // heading's size does not reach into the code.
    const std::size_t end = EndsInCode(rest, false) ? rest.rfind(CODE_OPEN) : rest.size();
    return engine::Format(HEADING_MARKUP, percent, rest.substr(0, end)).append(rest.substr(end));
}

std::u16string LinkLine(Text line, const MarkdownContext& context) {
    std::u16string out;
    std::size_t cut = 0;
    for (std::size_t open = line.find(u'['); open != Text::npos; open = line.find(u'[', open + 1)) {
        // Pictures, and links around pictures as in "[![d](p)](t)", are left alone here, since
        // ApplyImages in the section parser needs their brackets intact.
        const bool isPicture = (open > 0 && line[open - 1] == u'!') || line.substr(open).starts_with(u"[!");
        if (isPicture)
            continue;
        const std::size_t close = line.find(u']', open);
        if (close == Text::npos)
            break;
        if (!line.substr(close).starts_with(u"](")) {
            open = close;
            continue;
        }
        const std::size_t end = line.find(u')', close);
        if (end == Text::npos)
            break;
        // In "[a](b)" the closing bracket is at 2 and the round one at 5, so the target is the 5 -
        // 2 - 2 = 1 unit from 4 on, "b".
        const Text target = line.substr(close + 2, end - close - 2);
        out += line.substr(cut, open - cut);
        if (!context.isLinkHidden(ToUtf8(target)))
            out += engine::Format(LINK_MARKUP, context.linkColor, target,
                                  line.substr(open + 1, close - open - 1));
        cut = end + 1;
        open = end;
    }
    return out.append(line.substr(cut));
}

std::u16string ApplyUnlocks(Text text, const MarkdownContext& context) {
    std::u16string out;
    for (const TaggedPiece& piece : SplitAtTags(text, u"unlock")) {
        // Text outside the tags has no argument and is always kept. The tags themselves are gone
        // either way, since SplitAtTags leaves them out of the pieces.
        if (!piece.argument || context.isUnlocked(ToUtf8(*piece.argument)))
            out += piece.text;
    }
    return out;
}

} // namespace

MarkdownContext MarkdownContext::Current(const MainSim* farm) {
    // The isUnlocked function holds the bare `farm` pointer, so this context must not be used once
    // that farm is gone.
    MarkdownContext context{
        .isMobile = PlatformManager::IsMobile(),
        .palette = SyntaxPalette::Current(),
        .localize = Localizer::Localize,
        .isLinkHidden = ResourceManager::IsLinkHiddenOnPlatform,
        .isUnlocked = [farm](std::string_view key) { return farm && farm->IsUnlocked(key); }};
    // Without a theme the link colour keeps its default from the struct.
    if (const ThemePtr theme = ThemeManager::Theme())
        context.linkColor = engine::ToUtf16(ColorTheme::ToColorString(theme->docs.link));
    return context;
}

std::u16string ApplyInlineMarkup(Text source, const MarkdownContext& context) {
    std::u16string text = ApplyPlatforms(source, context.isMobile);
    text = Unwrap(text, DLC_BLOCK);
    // Comes before the code, bold, heading and link stages, so markup inside a localised text is
    // rewritten too.
    text = InsertCustomTexts(text, context);
    // Has to come before the bold stage, which finds the code to leave alone by the markers set
    // here.
    text = ApplyCodeTags(text, context.palette);
    text = ApplyBoldTags(text);
    text = RewriteLines(text, HeadingLine);
    text = RewriteLines(text, [&](Text line) { return LinkLine(line, context); });
    return ApplyUnlocks(text, context);
}

bool EndsInCode(Text line, bool startsInCode) {
    const std::size_t open = line.rfind(CODE_OPEN);
    const std::size_t close = line.rfind(CODE_CLOSE);
    // Without an opening, the line stays in the state in which it began unless a closing marker
    // ends the run.
    if (open == Text::npos)
        return startsInCode && close == Text::npos;
    return close == Text::npos || open > close;
}

void ChangeColorBeforeIndex(std::u16string& markup, std::size_t index, Text color) {
    const std::size_t tag = markup.rfind(COLOR_TAG, index);
    if (tag == Text::npos)
        return;
    const std::size_t value = tag + COLOR_TAG.size();
    // The colour is replaced only where the old value has exactly the new one's length. This keeps
    // the length of the markup, and so every index into it, unchanged.
    if (markup.find(u'>', value) == value + color.size())
        markup.replace(value, color.size(), color);
}

// The pieces and arguments are views into `text`, so the caller has to keep it alive or copy them.
std::vector<TaggedPiece> SplitAtTags(Text text, Text name) {
    std::vector<TaggedPiece> pieces;
    std::vector<Text> arguments;
    std::size_t cut = 0;
    // Each complete tag of this name, opening or closing, ends one piece and starts the next.
    // "<unlock=a>x</unlock>y" gives "", "x" and "y". A tag that meets a line feed or the text's
    // end before its ">" cuts nothing.
    for (std::size_t at = text.find(u'<'); at != Text::npos; at = text.find(u'<', at + 1)) {
        const bool closing = text.substr(at + 1).starts_with(u'/');
        const std::size_t nameStart = at + (closing ? 2 : 1);
        if (!text.substr(nameStart).starts_with(name))
            continue;
        const std::size_t nameEnd = nameStart + name.size();
        const std::size_t end = std::min(text.find_first_of(u">\n", nameEnd), text.size());
        if (text.substr(end).starts_with(u'>')) {
            if (!closing && text[nameEnd] == u'=')
                arguments.push_back(text.substr(nameEnd + 1, end - nameEnd - 1));
            pieces.push_back({.text = text.substr(cut, at - cut)});
            cut = end + 1;
        }
        at = end;
    }
    pieces.push_back({.text = text.substr(cut)});

    // Pieces with an odd index lie inside a block, and halving the index gives that of the
    // argument: piece 1 takes argument 0, piece 3 takes argument 1.
    for (std::size_t i = 1; i < pieces.size(); i += 2) {
        pieces[i].inBlock = true;
        if (i / 2 < arguments.size())
            pieces[i].argument = arguments[i / 2];
    }
    return pieces;
}

} // namespace qeld
