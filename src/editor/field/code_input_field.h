#pragma once

#include "core/text_span.h"
#include "editor/field/field_focus.h"
#include "editor/field/field_keys.h"
#include "engine/base/event.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widgets/selectable.h"
#include "ui/theme/color_theme.h"
#include "workspace/overlays.h"

#include <functional>

namespace qeld {

class FieldCaret;

class FieldPointer;
class FieldScroller;

enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
enum class QuadrupleClick { All, CodeBlockOrLine };

// How a field behaves; set it before the field is used.
struct FieldOptions {
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    // For typing and pasting; 0 for none.
    int characterLimit = 0;
    int lineLimit = 0;
    bool onFocusSelectAll = true;
    bool restoreOriginalTextOnEscape = true;
    // Off, a selection stays visible after editing ends, until another field is selected or, with
    // `keepTextSelectionVisible`, until it is cleared.
    bool resetOnDeActivation = true;
    bool keepTextSelectionVisible = false;
    // Whether the field shifts its label to keep the caret in the viewport. Off when a scroll view does that.
    bool textScrollingEnabled = true;
    bool suppressHorizontalViewportShift = false;
    // A single line wider than the field ends with an ellipsis where it is cut, while nobody edits it.
    bool ellipsisWhileIdle = false;
    // Up and Down belong to an open completion list.
    bool blockArrowKeys = false;
    QuadrupleClick quadrupleClick = QuadrupleClick::All;
    // Maps a unit about to be inserted at an index of the text; 0 rejects it.
    std::function<char16_t(std::u16string_view text, int index, char16_t unit)> onValidateInput;
};

// Every text that a player edits or selects: programs, names, the find term, pages and output.
//
// The field holds the text and the selection. Four helpers do the rest: FieldKeys turns keys
// into edits, FieldPointer handles presses and drags, FieldScroller shifts the text and FieldCaret draws.
// Make one with AddCodeInputField.
//
// A string position indexes the text, tags included; a caret position indexes the label's characters. The
// label shows the text followed by a zero-width space, so a caret can stand behind the last character. While
// an input method composes, the label shows its text at the caret and the selection cannot be moved.
class CodeInputField : public engine::Selectable, public engine::ILayoutElement, public ITextEntry {
public:
    using TextEvent = engine::Event<const std::u16string&>;

    CodeInputField(engine::Label& label, engine::RectTransform& viewport);

    FieldOptions options;

    TextEvent onValueChanged;
    // With what was typed or pasted, even if it was rejected. It comes before `onTextMeshUpdated`.
    TextEvent onTextInserted;
    engine::Event<> onBackSpace;
    // Before a paste, a cut or an accepted word changes the text: such an edit is one undo step.
    engine::Event<> onWholeEdit;
    // Not for the caret's advance while typing.
    engine::Event<> onCaretMoved;
    engine::Event<> onTextMeshUpdated;
    engine::Event<> onAutocompleteRequested;
    engine::Event<> onClicked;
    TextEvent onSelect;
    TextEvent onDeselect;
    TextEvent onSubmit;
    TextEvent onEndEdit;
    // With anchor and focus, when a selection has changed and when it has gone.
    engine::Event<int, int> onTextSelection;
    engine::Event<int, int> onEndTextSelection;

    engine::Label& TextComponent() const { return *label; }
    engine::RectTransform& TextViewport() const { return *viewport; }
    FieldPointer& Pointer() const { return *pointer; }
    FieldCaret& Caret() const { return *caret; }
    FieldScroller& Scroller() const { return *scroller; }
    // Shown while there is no text.
    void SetPlaceholder(engine::Graphic* graphic);
    void SetPointSize(float size);
    void SetTextColors(const ColorTheme::TextInputColors& colors);

    const std::u16string& Text() const { return text; }
    // Neither validates nor limits.
    void SetText(std::u16string_view value);
    void SetTextWithoutNotify(std::u16string_view value);
    // Listeners find the selection already in place.
    void SetText(std::u16string_view value, int newAnchor, int newFocus);
    bool IsAtLineLimit() const;
    TextSpan IMECompositionRange() const;
    std::u16string TextWithComposition() const;

    // Edits as if typed. A read-only field ignores them.
    void InsertString(std::u16string_view inserted);
    void SendBackspace();
    void DeleteKey();
    void CutSelection();

    // The anchor is the end of the selection that stays; the focus moves and shows the caret.
    int StringAnchor() const { return anchor; }
    int StringPosition() const { return focus; }
    TextSpan Selection() const { return TextSpan::Between(anchor, focus); }
    bool HasSelection() const { return anchor != focus; }
    bool HasVisibleSelection() const { return HasSelection() && ShowsSelection(); }
    bool ShowsSelection() const { return IsFocused() || KeepsSelection(focusState); }
    // These two raise `onCaretMoved`.
    void SetStringPosition(int position) { SetSelection(position, position); }
    void SetSelection(int newAnchor, int newFocus);
    void SetSelectionWithoutNotify(int newAnchor, int newFocus);
    // Shrinks the range to whole visible characters.
    void SelectStringRange(TextSpan range);
    void SelectAllText();
    void SelectWordNearCaret();
    void ClearSelection();
    // Without tags where the label reads them.
    std::u16string SelectedPlainText() const;
    // The same into a string whose room is kept, for a caller that asks every frame.
    void SelectedPlainTextInto(std::u16string& plain) const;
    void CopySelection() const;

    int CaretPosition() const { return CaretFromSource(focus); }
    int SelectionAnchorPosition() const { return CaretFromSource(anchor); }
    TextSpan SelectionCharRange() const {
        return TextSpan::Between(SelectionAnchorPosition(), CaretPosition());
    }
    // The character that starts at or before a string position.
    int SourceToCharacterIndex(int sourceIndex) const;
    // -1 for a negative index.
    int CharacterToSourceIndex(int characterIndex) const;
    engine::CharacterInfo GetCharacterAtSourceIndex(int sourceIndex) const;
    // The cell of the character at a string position, on the screen; none outside the text.
    std::optional<engine::Rect> CharacterScreenRect(int sourceIndex) const;
    // The string position of the laid-out character under a screen point, if any.
    std::optional<int> SourceIndexAt(engine::Vec2 screenPoint) const;

    bool IsFocused() const { return focusState == FieldFocus::Editing; }
    // Editing starts after this frame's updates.
    void ActivateInputField();
    // The same at once.
    void StartEditing();
    void DeactivateInputField(bool clearSelection = false);
    // Also drops an activation that has not happened yet.
    void ReleaseFocus(bool clearSelection = false);
    // Ends editing as Enter does, and as Escape does.
    void Submit();
    void Cancel();
    // Whether a press there would leave the edited field its focus.
    static bool RetainsFocusAtScreenPosition(engine::Vec2 screenPoint);

    // A finger's drag scrolls the enclosing scroll view, and only a long press selects.
    void EnableTouchScrollForwarding();
    // While the field is not being edited, a drag, by finger or mouse, goes to its parents.
    void EnableDragForwardingToParent();

    engine::LayoutSizes Sizes(engine::Axis axis) override;
    void OnSelect(const engine::PointerEvent* press) override;
    void OnDeselect(const engine::PointerEvent* press) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    int CaretFromSource(int sourceIndex) const;
    bool StoreText(std::u16string_view value);
    std::u16string Accepted(std::u16string_view offered) const;
    void Replace(TextSpan range, std::u16string_view replacement);
    void UpdateLabel();
    // A listener may rewrite the text; it then hears of its own change once it has returned.
    void RaiseTextMeshUpdated();
    void FollowComposition();
    // Once for each time the field is selected.
    void RaiseSelectOnce();
    // onTextSelection or onEndTextSelection, when the shown selection has changed.
    void RaiseSelectionChange();
    void Become(FocusEvent event);
    void ShowEllipsisWhileIdle();

    void ReleaseSelection();
    void ReleaseAbandonedSelection();

    engine::Ref<engine::Label> label;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::Graphic> placeholder;
    engine::Ref<FieldCaret> caret;
    FieldKeys keys{*this};
    engine::Ref<FieldPointer> pointer;
    engine::Ref<FieldScroller> scroller;

    std::u16string text;
    std::u16string originalText;
    std::u16string composition;
    std::u16string shown; // What the label shows, kept for its memory.
    int anchor = 0;
    int focus = 0;
    std::optional<TextSpan> raisedSelection;

    FieldFocus focusState = FieldFocus::Idle;
    bool selectRaised = false;
    bool raisingTextMeshUpdated = false;
    bool textMeshUpdatedAgain = false;
};

struct FieldLook {
    engine::TextFormat format{.richText = false};
    engine::TextAlignment alignment = engine::TextAlignment::Left;
    bool wrap = false;
    engine::Edges padding{};
    bool clip = true;
};

// What a field is built on: its text in a child "Text Area" of the node, which catches rays.
struct FieldParts {
    engine::Label& label;
    engine::RectTransform& viewport;
};
FieldParts AddFieldParts(engine::Node node, const FieldLook& look);

// Makes the node a field, with its text in a child "Text Area". It asks layout for the room its text needs.
// The node catches rays with the graphic it has, or else with an invisible one.
CodeInputField& AddCodeInputField(engine::Node node, const FieldLook& look = {});

// A read-only field for wrapped rich text that can be selected and that scrolls with its page.
CodeInputField& AddSelectableText(engine::Node node, const engine::TextFormat& format = {});

} // namespace qeld
