// What the editor does to the indentation of program text.
#pragma once

#include "core/text_span.h"

#include <optional>
#include <string>

namespace qeld {

inline constexpr std::u16string_view FOUR_SPACES = u"    ";

// Code is indented with four spaces or with tabs, or, while the option is unset, as it was typed.
enum class IndentRule { Spaces, Tabs, AsTyped };

struct EditedText {
    std::u16string text;
    int anchor = 0;
    int focus = 0;

    bool operator==(const EditedText&) const = default;
};

// Each gives none when the text has nothing to convert. Tabs are replaced anywhere, spaces only where they
// lead a line. A `settled` text, one with nothing to convert, spares the lines that `text` shares with it
// from being looked at: a keystroke in a long program reads its own line only.
std::optional<EditedText> TabsToSpaces(std::u16string_view text, int caret, std::u16string_view settled = {});
std::optional<EditedText> SpacesToTabs(std::u16string_view text, int caret, std::u16string_view settled = {});

// What to insert behind a line feed that was typed just before `caret`: the indentation of the line it ends,
// one level deeper after a colon.
std::u16string NewLineIndentation(std::u16string_view text, int caret);

// A line feed typed just before `caret`: the new line gets its indentation, and the line that it ends keeps
// none when nothing but indentation is left on it. None when nothing changes.
std::optional<EditedText> BreakLine(std::u16string_view text, int caret);

// Indents the lines that a selection touches. None when it lies within one line, where Tab just types.
std::optional<EditedText> IndentBlock(std::u16string_view text, TextSpan selection, std::u16string_view unit);

// Takes a tab or four spaces off each line that a selection or a caret touches.
EditedText UnindentBlock(std::u16string_view text, TextSpan selection);

} // namespace qeld
