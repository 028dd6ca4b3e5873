#pragma once

// The game's markdown, from a text to the list of things that a page stacks. It needs no screen.
//
// After the stages of inline_markup.h, these cut the text into sections, in this order:
//
//   <spoiler=Title>...</spoiler>          covered until it is clicked
//   ![description|300x200](path)          a picture; [![description](path)](target) is also a link
//   ![description](video:file|fallback)   a video
//   {{output}} {{codeexample ...}} {{itemblock ...}}      see blocks.h
//   ---                                   a rule, on a line of its own
//   left<right>right                      a row of two texts; further lines may start with <right>
//   <columns>...</columns>                lines that spread over as many columns as fit
//
// Each stage sees the output of those before it, also inside a block in braces. So an example's code holds no
// backtick, no line that starts with "# ", no "](" and no "}}".

#include "docs/markdown/inline_markup.h"
#include "docs/markdown/metadata.h"

namespace qeld {

enum class SectionType { Text, Image, HorizontalRule, Custom, LeftRight, Columns };

struct TextSection {
    SectionType type = SectionType::Text;
    // Rich text; a picture's description; what stood between a block's braces; or a row's left text.
    std::u16string text{};

    bool isSpoiler = false;
    std::u16string spoilerText{};

    // Image.
    std::string path{};
    std::string link{};
    // LeftRight.
    std::u16string rightText{};
    // Columns.
    std::vector<std::u16string> columnItems{};
    // HorizontalRule.
    int blankLinesBefore = 0;
    int blankLinesAfter = 0;

    // It makes no widget, though it still opens or ends a spoiler.
    bool IsBlank() const;
};

// Any text parses. See metadata.h for `metadata`.
std::vector<TextSection> ParseMarkdown(std::u16string_view text, const MarkdownContext& context,
                                       Metadata* metadata = nullptr);

} // namespace qeld
