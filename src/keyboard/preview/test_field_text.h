// The text of the keyboard's test field: one line, a selection and its own undo history.
#pragma once

#include "core/text_span.h"

#include <string>
#include <vector>

namespace qeld {

class TestFieldText {
public:
    static constexpr size_t UNDO_LIMIT = 100;

    const std::u16string& Text() const { return text; }
    TextSpan Selection() const;
    int Focus() const { return focus; }

    // Line breaks and tabs become spaces, a "\r\n" one space. One undo step; the caret goes behind the text.
    void Replace(TextSpan range, std::u16string_view replacement);
    void Select(TextSpan range, bool focusAtStart);
    // Return: clears a text that is not empty, as one undo step.
    bool Clear();
    bool Undo();
    bool Redo();
    bool CanRedo() const { return !redo.empty(); }

    static std::u16string OneLine(std::u16string_view text);

private:
    struct State {
        std::u16string text;
        int anchor = 0;
        int focus = 0;
    };

    void Push();
    bool Restore(std::vector<State>& from, std::vector<State>& to);

    std::u16string text;
    int anchor = 0;
    int focus = 0;
    std::vector<State> undo;
    std::vector<State> redo;
};

} // namespace qeld
