/*
 * Cuts a markdown text into a flat list of typed sections for the widgets. ParseMarkdown first
 * runs the stages that work on the whole text, then splits it at spoilers, and then lets each
 * further stage cut the sections that are still plain text. Sections that already have another
 * type pass through untouched, so the order of the stages decides which of them gets to see a
 * piece of text.
 */
#include "docs/markdown/sections.h"

#include "docs/markdown/blocks.h"
#include "docs/markdown/enclosed.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <algorithm>

namespace qeld {
namespace {

using Text = std::u16string_view;
using Sections = std::vector<TextSection>;

constexpr Text LINE_BREAKS = u"\r\n";
constexpr Text BLANKS = u" \t\r";
constexpr Text RIGHT_OPEN = u"<right>";
constexpr Text RIGHT_CLOSE = u"</right>";
constexpr Delimiters PICTURE_DESCRIPTION{u"![", u"]("};
constexpr Delimiters CUSTOM_BLOCK{u"{{", u"}}", Delimiters::Reach::ManyLines};
constexpr Delimiters COLUMNS_BLOCK{u"<columns>", u"</columns>", Delimiters::Reach::ManyLines};
constexpr std::size_t MAX_RULE_INDENT = 3;
constexpr int MIN_RULE_MARKS = 3;

TextSection Plain(Text text) {
    return {.text = std::u16string(text)};
}

Sections ApplySpoilers(Text text) {
    Sections sections;
    for (const TaggedPiece& piece : SplitAtTags(text, u"spoiler")) {
        // The strings are copies, since the pieces are views into rich text that ParseMarkdown
        // holds only as a temporary.
        sections.push_back({.text = std::u16string(piece.text),
                            .isSpoiler = piece.inBlock,
                            .spoilerText = std::u16string(piece.argument.value_or(u""))});
    }
    return sections;
}

// Takes what stands before the line's next ")" off `rest`, with that bracket.
std::optional<std::string> TakeUpToBracket(Text& rest) {
    const std::size_t end = rest.find_first_of(u")\n");
    // The bracket has to stand on the same line. On failure `rest` is left as it was, which
    // ApplyImages relies on.
    if (end == Text::npos || rest[end] != u')')
        return std::nullopt;
    std::string taken = engine::ToUtf8(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    return taken;
}

Sections ApplyImages(Text text) {
    Sections sections;
    std::size_t from = 0;
    while (const std::optional<Enclosed> found = FindEnclosed(text, PICTURE_DESCRIPTION, from)) {
        Text before = text.substr(0, found->start);
        Text rest = text.substr(found->end);
        const std::optional<std::string> path = TakeUpToBracket(rest);
        if (!path) {
            // A description without a finished path stays as text. The search goes on at the end
            // of its line, with the text itself not yet cut.
            from = LineEnd(text, found->end);
            continue;
        }
        TextSection picture{.type = SectionType::Image, .text = std::u16string(found->inner), .path = *path};
        // A linked picture is written "[![d](p)](t)": after the path "p" is taken, "[" stands
        // before the picture and "](t)" behind it. If the target has no closing bracket, the
        // picture is kept without a link and the brackets around it remain text.
        if (before.ends_with(u'[') && rest.starts_with(PICTURE_DESCRIPTION.close)) {
            Text target = rest.substr(PICTURE_DESCRIPTION.close.size());
            if (const std::optional<std::string> link = TakeUpToBracket(target)) {
                picture.link = *link;
                before.remove_suffix(1);
                rest = target;
            }
        }
        if (!before.empty())
            sections.push_back(Plain(before));
        sections.push_back(std::move(picture));
        text = rest;
        // The text has been cut down to what follows the picture, so the search position starts
        // over as well.
        from = 0;
    }
    if (!text.empty())
        sections.push_back(Plain(text));
    return sections;
}

Sections InsertCustomSections(Text text) {
    Sections sections;
    while (const std::optional<Enclosed> block = FindEnclosed(text, CUSTOM_BLOCK)) {
        // An example brings margins of its own.
        const Text dropped = KindOfBlock(block->inner) == BlockKind::CodeExample ? LINE_BREAKS : u"";
        sections.push_back(Plain(TrimEnd(text.substr(0, block->start), dropped)));
        sections.push_back({.type = SectionType::Custom, .text = std::u16string(block->inner)});
        text = TrimStart(text.substr(block->end), dropped);
    }
    sections.push_back(Plain(text));
    return sections;
}

bool IsRule(Text line) {
    const Text marks = TrimStart(line, BLANKS);
    // The difference in length is the indent: three blanks before "---" still make a rule, four do
    // not.
    if (marks.empty() || line.size() - marks.size() > MAX_RULE_INDENT)
        return false;
    const char16_t mark = marks.front();
    // Blanks may stand between the marks, but all marks must be the same: "- - -" is a rule, "--*"
    // is not.
    const auto belongs = [&](char16_t unit) { return unit == mark || BLANKS.find(unit) != Text::npos; };
    return (mark == u'-' || mark == u'*' || mark == u'_') && std::ranges::all_of(marks, belongs) &&
           std::ranges::count(marks, mark) >= MIN_RULE_MARKS;
}

// The first of a row of line breaks only ends a line.
int BlankLines(std::size_t lineBreaks) {
    // Three line breaks give 2 blank lines; the maximum turns the -1 of no line break at all into
    // 0.
    return std::max(static_cast<int>(lineBreaks) - 1, 0);
}

Sections ApplyHorizontalRules(Text text) {
    Sections sections;
    std::size_t cut = 0;
    bool inCode = false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = LineEnd(text, start);
        const Text line = text.substr(start, end - start);
        if (inCode || !IsRule(line)) {
            // Carries the state of the code markers from line to line, so that a row of dashes
            // inside a program is not taken for a rule.
            inCode = EndsInCode(line, inCode);
            start = end + 1;
            continue;
        }
        // In "a\n\n---\n\nb" the rule starts at 3 and `before` is "a", which leaves 3 - 0 - 1 = 2
        // line breaks and so one blank line before it. Behind it, `next` is 8 and `end` is 6,
        // again one blank line.
        const Text before = TrimEnd(text.substr(cut, start - cut), LINE_BREAKS);
        const std::size_t next = text.size() - TrimStart(text.substr(end), LINE_BREAKS).size();
        sections.push_back(Plain(before));
        sections.push_back({.type = SectionType::HorizontalRule,
                            .text = std::u16string(line),
                            .blankLinesBefore = BlankLines(start - cut - before.size()),
                            .blankLinesAfter = BlankLines(next - end)});
        cut = start = next;
    }
    sections.push_back(Plain(text.substr(cut)));
    return sections;
}

std::u16string ApplyLineAlignment(Text text) {
    return engine::ReplaceAll(engine::ReplaceAll(text, RIGHT_OPEN, u"<align=right>"), RIGHT_CLOSE,
                              u"</align>");
}

// `rest` begins with the opening tag. Takes its line off it.
std::u16string TakeRightText(Text& rest) {
    const std::size_t end = LineEnd(rest, 0);
    // Trailing blanks go first, so that the closing tag is found at the line's end. The opening
    // tag does not end in a blank, so it survives the trim and the substr stays within the text.
    Text right = TrimEnd(rest.substr(0, end), BLANKS).substr(RIGHT_OPEN.size());
    if (right.ends_with(RIGHT_CLOSE))
        right.remove_suffix(RIGHT_CLOSE.size());
    // The last line has no line feed to take, hence the minimum.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return ApplyLineAlignment(right);
}

Sections ApplyAlignment(Text text) {
    Sections sections;
    for (std::size_t tag = text.find(RIGHT_OPEN); tag != Text::npos; tag = text.find(RIGHT_OPEN)) {
        const std::size_t lineBreak = text.rfind(u'\n', tag);
        const std::size_t lineStart = lineBreak == Text::npos ? 0 : lineBreak + 1;
        // The line break before the row is left out, since the row becomes a section of its own.
        // For "a\nb<right>c" the plain part is "a", the left text "b" and the right text "c".
        sections.push_back(Plain(ApplyLineAlignment(text.substr(0, lineStart > 0 ? lineBreak : 0))));

        TextSection row{.type = SectionType::LeftRight,
                        .text = std::u16string(text.substr(lineStart, tag - lineStart))};
        text.remove_prefix(tag);
        row.rightText = TakeRightText(text);
        // Lines directly below that begin with the tag have no left text of their own, so they
        // extend the right side of the same row.
        while (text.starts_with(RIGHT_OPEN))
            row.rightText += u"\n" + TakeRightText(text);
        sections.push_back(std::move(row));
    }
    sections.push_back(Plain(ApplyLineAlignment(text)));
    return sections;
}

Sections ApplyColumns(Text text) {
    Sections sections;
    while (const std::optional<Enclosed> block = FindEnclosed(text, COLUMNS_BLOCK)) {
        sections.push_back(Plain(text.substr(0, block->start)));
        TextSection columns{.type = SectionType::Columns};
        for (const Text line : engine::Split(block->inner, u"\n")) {
            if (const Text item = engine::Trim(line); !item.empty())
                columns.columnItems.emplace_back(item);
        }
        // A block with only blank lines adds no section, though its tags are still removed.
        if (!columns.columnItems.empty())
            sections.push_back(std::move(columns));
        text.remove_prefix(block->end);
    }
    sections.push_back(Plain(text));
    return sections;
}

// A stage cuts the text sections. What it cuts out of a spoiler stays in it.
Sections ApplyStage(Sections sections, Sections (*stage)(Text)) {
    Sections result;
    for (TextSection& section : sections) {
        // Only plain text is offered to a stage, so a picture's description or a custom block's
        // content is not cut again.
        if (section.type != SectionType::Text) {
            result.push_back(std::move(section));
            continue;
        }
        for (TextSection& piece : stage(section.text)) {
            piece.isSpoiler = section.isSpoiler;
            piece.spoilerText = section.spoilerText;
            result.push_back(std::move(piece));
        }
    }
    return result;
}

} // namespace

bool TextSection::IsBlank() const {
    // A picture counts even without a description, because it is shown by its path. A text made
    // only of line breaks is not blank.
    return type != SectionType::Image && text.empty() && rightText.empty() && columnItems.empty();
}

Sections ParseMarkdown(Text text, const MarkdownContext& context, Metadata* metadata) {
    // Line endings are unified first, because the later stages look for a lone line feed.
    const std::u16string source = ProcessMetadata(engine::ReplaceAll(text, u"\r\n", u"\n"), metadata);
    Sections sections = ApplySpoilers(ApplyInlineMarkup(source, context));
    // Each stage sees only the pieces that the earlier ones left, and a pair of delimiters is
    // found only if both lie in the same piece.
    for (const auto stage :
         {ApplyImages, InsertCustomSections, ApplyHorizontalRules, ApplyAlignment, ApplyColumns})
        sections = ApplyStage(std::move(sections), stage);
    return sections;
}

} // namespace qeld
