#pragma once

#include "core/text_span.h"
#include "engine/base/event.h"
#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <string>

namespace qeld::engine {
class Label;
class RectTransform;
} // namespace qeld::engine

namespace qeld {

// Something whose text a keyboard or a menu can edit. Positions count UTF-16 units and are clamped.
// The defaults suit a plain field, which has no scrolling, completion or history.
class IKeyboardTarget {
public:
    virtual const std::u16string& Text() const = 0;
    virtual TextSpan Selection() const = 0;
    // What one step of indentation inserts.
    virtual std::u16string_view IndentUnit() const = 0;

    // Where the caret ends up is the target's choice, so callers follow this with SetSelection.
    virtual void ReplaceRange(TextSpan range, std::u16string_view replacement) = 0;
    // Also starts editing. The focus is the end that moves and shows the caret.
    virtual void SetSelection(TextSpan range, bool focusAtStart = false) = 0;
    // While a swipe drags the caret, it is drawn steady and wide.
    virtual void SetCaretScrubbing(bool active) = 0;

    virtual engine::Label& CaretText() const = 0;
    virtual engine::Color CaretColor() const = 0;
    // What clips the text; null when it does not scroll.
    virtual engine::RectTransform* CaretViewport() const { return nullptr; }
    // In the label's units. Answers how far it did scroll.
    virtual engine::Vec2 ScrollBy(engine::Vec2 /*delta*/) { return engine::Vec2(0); }

    virtual bool CompletionOpen() const { return false; }
    // False when the highlight did not move.
    virtual bool MoveCompletionSelection(int /*rows*/) { return false; }
    virtual void CloseCompletion() {}

    virtual void Undo() {}
    virtual void Redo() {}
    // The edit that follows (a paste or a cut) is one undo step of its own.
    virtual void EndUndoStep() {}
    virtual bool CanRedo() const { return false; }

    // In a single line, Return commits instead of breaking the line.
    virtual bool SingleLine() const = 0;
    // Ends editing.
    virtual void Commit() = 0;

    // Raised after the text changed.
    engine::Event<> changed;

protected:
    ~IKeyboardTarget() = default;
};

} // namespace qeld
