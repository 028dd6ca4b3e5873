#pragma once

// The first half of the markdown stages: those that rewrite a text into a label's rich text.
//
//   <mobile>...</mobile> <desktop>...</desktop>    only on that kind of device
//   <dlc>...</dlc>                                 always shown
//   {{@key}}                                       a localised text
//   `code` and ``` fences                          coloured, in the code font
//   **bold**                                       on one line, outside code
//   # Heading                                      smaller with each further "#"
//   [text](target)                                 a link; one that the platform hides goes with its text
//   <unlock=key>...</unlock>                       only once that is researched; never nested
//
// What is not well formed stays as it was written.

#include "editor/markup/code_markup.h"

#include <functional>
#include <string>
#include <vector>

namespace qeld {

class MainSim;

// What the stages ask of the game. The defaults show everything and need nothing to be running.
struct MarkdownContext {
    // The running game's answers, and the colours of its theme. Without a farm, no research is unlocked.
    static MarkdownContext Current(const MainSim* farm);

    bool isMobile = true;
    SyntaxPalette palette{};
    std::u16string linkColor = u"#FFFFFFFF";
    std::function<std::u16string(std::string_view key)> localize = [](auto) { return std::u16string(); };
    std::function<bool(std::string_view target)> isLinkHidden = [](auto) { return false; };
    std::function<bool(std::string_view key)> isUnlocked = [](auto) { return true; };
};

// Runs them all, in the order of the list above.
std::u16string ApplyInlineMarkup(std::u16string_view text, const MarkdownContext& context);

// Whether a run of code is open at the end of a line of rich text.
bool EndsInCode(std::u16string_view line, bool startsInCode);

// Gives another colour, of the same length, to the link whose target stands at that index of rich text.
// Where there is none, nothing changes.
void ChangeColorBeforeIndex(std::u16string& markup, std::size_t index, std::u16string_view color);

// A piece of a text that was cut at the tags <name=argument> and </name>.
struct TaggedPiece {
    std::u16string_view text;
    // The pieces lie outside and inside a block by turns.
    bool inBlock = false;
    // None outside, and where a stray closing tag made more blocks than there are arguments.
    std::optional<std::u16string_view> argument{};
};
std::vector<TaggedPiece> SplitAtTags(std::u16string_view text, std::u16string_view name);

} // namespace qeld
