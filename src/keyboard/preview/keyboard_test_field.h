// The one-line field that the keyboard's settings preview types into. It is its own editing target, so that
// every key can be tried without touching a program.
#pragma once

#include "engine/canvas/node.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/preview/test_field_text.h"
#include "workspace/hud/bar/keyboard_dock.h"

#include <optional>

namespace qeld {

// An editing target that keeps its text in TestFieldText and its looks in the Parts built by
// Create. A method that edits the text or moves the selection has to end in MarkChanged, or the
// label and the listeners keep the old state.
class KeyboardTestField : public engine::Widget, public IKeyboardTarget {
public:
    // References to pieces in the field's own node tree; the field does not own them and relies on
    // them living as long as it does.
    struct Parts {
        engine::Image& frame;
        engine::LayoutGroup& layout;
        engine::RectTransform& viewport;
        engine::RectTransform& content;
        engine::Label& label;
        engine::Label& placeholder;
        engine::Image& selection;
        engine::Image& caret;
    };

    // A zero-width character put behind the text in the label, so the label holds one more unit
    // than Text().
    static constexpr char16_t CARET_STOP = u'\u200B';
    static constexpr float CARET_WIDTH = 2;
    static constexpr float SCRUBBING_CARET_WIDTH = 4;
    // Blinks per second.
    static constexpr float CARET_BLINK_RATE = 0.85f;

    explicit KeyboardTestField(const Parts& parts);
    static KeyboardTestField& Create(engine::Node parent);

    void SetPlaceholder(std::u16string_view text);
    // Stands the field on the keyboard, whose top is that many pixels above the screen's bottom.
    void Stand(float keyboardTop);
    float TopScreenY() const;

    const std::u16string& Text() const override { return state.Text(); }
    TextSpan Selection() const override { return state.Selection(); }
    std::u16string_view IndentUnit() const override { return u"    "; }
    void ReplaceRange(TextSpan range, std::u16string_view replacement) override;
    void SetSelection(TextSpan range, bool focusAtStart = false) override;
    void SetCaretScrubbing(bool active) override;
    engine::Label& CaretText() const override { return parts.label; }
    engine::Color CaretColor() const override;
    engine::RectTransform* CaretViewport() const override { return &parts.viewport; }
    engine::Vec2 ScrollBy(engine::Vec2 delta) override;
    void Undo() override;
    void Redo() override;
    bool CanRedo() const override { return state.CanRedo(); }
    bool SingleLine() const override { return true; }
    void Commit() override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Restarts the blink so that the caret is lit right after a change.
    void MarkChanged();
    void Refresh();
    float CaretX(int index);
    float MaxScroll();

    Parts parts;
    KeyboardDock dock;
    TestFieldText state;
    // How far the content is shifted to the left, from 0 to MaxScroll().
    float scroll = 0;
    bool scrubbing = false;
    // Asks the next LateUpdate for a Refresh.
    bool dirty = true;
    double blinkStart = 0;
    // The viewport width that the last width-driven Refresh was made for.
    float appliedViewportWidth = -1;
};

} // namespace qeld
