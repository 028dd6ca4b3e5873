#pragma once

#include "editor/field/caret_moves.h"

#include <optional>

namespace qeld::engine {
struct KeyEvent;
}

namespace qeld {

// Turns the keys of a hardware keyboard into a field's edits and caret moves.
class FieldKeys {
public:
    explicit FieldKeys(CodeInputField& field) : field(field) {}

    // Handles this frame's key events, up to one that ends the editing.
    void ProcessQueue();

private:
    // Where the caret was when a run of Up and Down began, so that short lines do not lose its column.
    struct Column {
        float x = 0;
        int position = 0;
    };

    bool TakeCompletionShortcut(const engine::KeyEvent& event);
    void KeyPressed(const engine::KeyEvent& event);
    void RunShortcut(const engine::KeyEvent& event);
    void Type(const engine::KeyEvent& event);
    void DeleteWordBackward();
    void MoveSideways(TextDirection direction, const engine::KeyEvent& event);
    void MoveVertically(TextDirection direction, bool extend);
    void MoveTo(int position, bool extend);

    CodeInputField& field;
    // The key of the completion shortcut, whose character follows it in the queue.
    char32_t swallowedCharacter = 0;
    std::optional<Column> column;
};

} // namespace qeld
