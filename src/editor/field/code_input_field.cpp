/*
 * Keeps one editable text, its selection and an unfinished composition, and rebuilds the label
 * from them after each change. Typed edits go through Replace and programmatic text through
 * StoreText, and both call UpdateLabel. Focus is a small state machine driven by Become: a request
 * to edit only marks the state, and LateUpdate starts the editing. Update applies queued keys to
 * the focused field, and LateUpdate then reports where the selection ended up. Since the label
 * shows more than the text, its indices must pass through the conversions here before they are
 * used on the text.
 */
#include "editor/field/code_input_field.h"

#include "core/text_scan.h"
#include "editor/field/field_caret.h"
#include "editor/field/field_pointer.h"
#include "editor/field/field_scroller.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/layout/layout.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

namespace qeld {

using namespace engine;

namespace {

constexpr char16_t ZERO_WIDTH_SPACE = 0x200B;

bool IsTypable(char16_t unit) {
    return unit >= u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

} // namespace

CodeInputField::CodeInputField(Label& label, RectTransform& viewport) : label(&label), viewport(&viewport) {}

void CodeInputField::OnCreated() {

    pointer = &Node(*this).Add<FieldPointer>(*this);
    scroller = &Node(*this).Add<FieldScroller>(*this);
    const Node behindLabel = Node(*label->GetRect().ParentRect()).Child("Caret").IgnoreLayout();
    // The first sibling is drawn first, so the selection's colour lies behind the letters.
    behindLabel.GetObject().SetAsFirstSibling();
    caret = &behindLabel.Add<FieldCaret>(*this);
    UpdateLabel();
}

void CodeInputField::SetPlaceholder(Graphic* graphic) {
    placeholder = graphic;
    UpdateLabel();
}

void CodeInputField::SetPointSize(float size) {
    label->SetFontSize(std::max(size, 0.0f));
    UpdateLabel();
}

void CodeInputField::SetTextColors(const ColorTheme::TextInputColors& colors) {
    label->SetColor(colors.text);
    caret->SetStyle({.color = colors.caret,
                     .selectionColor = colors.selection,
                     .width = static_cast<float>(colors.caretWidth)});
}

LayoutSizes CodeInputField::Sizes(Axis axis) {
    // The text area stretches with its parent, so its size delta is minus the padding: 4 on either
    // side gives -8, and 8 is added here.
    const float padding = -viewport->SizeDelta()[axis];
    // A field that grows with its text has room for the caret behind it.
    const float caretRoom = axis == X && !options.readOnly ? caret->WidestWidth() : 0;
    return {.preferred = label->Sizes(axis).preferred + padding + caretRoom};
}

bool CodeInputField::StoreText(std::u16string_view value) {
    if (value == text)
        return false;
    text = value;
    std::erase(text, u'\0');
    // Both ends must lie in the text before UpdateLabel inserts the composition at `anchor`. An
    // anchor past the end takes the focus with it; otherwise only the focus is cut: 2 to 6 in
    // "abc" becomes 2 to 3.
    if (anchor > LengthOf(text))
        anchor = focus = LengthOf(text);
    focus = std::min(focus, LengthOf(text));
    UpdateLabel();
    return true;
}

void CodeInputField::SetTextWithoutNotify(std::u16string_view value) {
    if (StoreText(value))
        RaiseTextMeshUpdated();
}

void CodeInputField::SetText(std::u16string_view value) {
    if (value != text)
        SetText(value, anchor, anchor > LengthOf(value) ? anchor : focus);
}

void CodeInputField::SetText(std::u16string_view value, int newAnchor, int newFocus) {
    const bool changed = StoreText(value);
    // Ignored while composing; StoreText's own clamp then keeps the ends in range.
    SetSelectionWithoutNotify(newAnchor, newFocus);
    if (changed) {
        RaiseTextMeshUpdated();
        onValueChanged.Raise(text);
    }
    onCaretMoved.Raise();
}

bool CodeInputField::IsAtLineLimit() const {
    return options.lineLimit > 0 && label->Layout().LineCount() >= options.lineLimit;
}

TextSpan CodeInputField::IMECompositionRange() const {
    return composition.empty() ? TextSpan{} : TextSpan{anchor, LengthOf(composition)};
}

std::u16string CodeInputField::TextWithComposition() const {
    return std::u16string(text).insert(anchor, composition);
}

// Into a kept string, so that a long program is copied once a key and not allocated anew.
void CodeInputField::UpdateLabel() {
    // The conversions between string and character positions undo this insertion at `anchor`, so
    // they have to change with it.
    shown.assign(text).insert(anchor, composition).push_back(ZERO_WIDTH_SPACE);
    label->SetText(shown);
    ShowEllipsisWhileIdle();
    if (placeholder)
        placeholder->Owner().SetActive(text.empty() && composition.empty());
    caret->Refresh();
    MarkLayoutDirty(GetRect());
}

void CodeInputField::RaiseTextMeshUpdated() {
    textMeshUpdatedAgain = true;
    // A call from inside a listener only leaves the flag set and returns; the outer loop then
    // raises once more. Listeners that rewrite the text must therefore settle, or the loop does
    // not end.
    if (std::exchange(raisingTextMeshUpdated, true))
        return;
    while (std::exchange(textMeshUpdatedAgain, false))
        onTextMeshUpdated.Raise();
    raisingTextMeshUpdated = false;
}

std::u16string CodeInputField::Accepted(std::u16string_view offered) const {
    const TextSpan selection = Selection();
    std::u16string accepted(offered);
    if (options.onValidateInput) {
        // The validator sees the text as it would stand, without the selection and with the units
        // accepted so far: typing "xy" over the 1 of "a1b" asks for x at 1 in "ab", then for y at
        // 2 in "axb".
        std::u16string draft = std::u16string(text).erase(selection.start, selection.length);
        accepted.clear();
        for (const char16_t unit : offered) {
            const int index = selection.start + LengthOf(accepted);
            if (const char16_t valid = options.onValidateInput(draft, index, unit); valid != 0) {
                draft.insert(index, 1, valid);
                accepted += valid;
            }
        }
    }
    // The selection is about to go, so its length counts as room: a limit of 10, 9 units of text
    // and 3 selected leave 4.
    if (options.characterLimit > 0)
        accepted.resize(
            Truncated(accepted, options.characterLimit - LengthOf(text) + selection.length).size());
    return accepted;
}

void CodeInputField::Replace(TextSpan range, std::u16string_view replacement) {
    // Reports a selection made earlier in this frame while its ends still fit the text they were
    // made in.
    RaiseSelectionChange();
    const bool hadSelection = HasSelection();
    text.replace(range.start, range.length, replacement);
    anchor = focus = range.start + LengthOf(replacement);
    UpdateLabel();
    // Lines can be counted only once the label holds the new text, so the edit is made first and
    // the surplus cut off after; StoreText pulls back a caret beyond the cut.
    if (const TextLayout& layout = label->Layout();
        options.lineLimit > 0 && layout.LineCount() > options.lineLimit)
        StoreText(text.substr(0, layout.Character(layout.Line(options.lineLimit - 1).lastCharacter).index));
    if (hadSelection)
        onCaretMoved.Raise();
    onValueChanged.Raise(text);
}

void CodeInputField::InsertString(std::u16string_view inserted) {
    if (inserted.empty())
        return;
    std::u16string offered;
    std::ranges::copy_if(inserted, std::back_inserter(offered), IsTypable);
    if (const std::u16string accepted = Accepted(offered); !options.readOnly && !accepted.empty())
        Replace(Selection(), accepted);
    onTextInserted.Raise(offered);
    RaiseTextMeshUpdated();
}

void CodeInputField::SendBackspace() {
    if (options.readOnly)
        return;
    // A \r\n goes as one: behind "a\r\n" at 3, the deletion starts at 1.
    const bool afterCrLf = UnitAt(text, focus - 1) == u'\n' && UnitAt(text, focus - 2) == u'\r';
    const int previous = afterCrLf ? focus - 2 : PreviousCodePoint(text, focus);
    Replace(HasSelection() ? Selection() : TextSpan::Between(previous, focus), u"");
    onBackSpace.Raise();
    RaiseTextMeshUpdated();
}

void CodeInputField::DeleteKey() {
    if (options.readOnly)
        return;
    Replace(HasSelection() ? Selection() : TextSpan::Between(focus, NextCodePoint(text, focus)), u"");
    RaiseTextMeshUpdated();
}

void CodeInputField::CutSelection() {
    CopySelection();
    // Without a selection DeleteKey would remove the character behind the caret. In a read-only
    // field it does nothing, so a cut only copies.
    if (HasSelection())
        DeleteKey();
}

void CodeInputField::FollowComposition() {
    // Unfocused or read-only counts as no composition, which is how ending an edit takes
    // unfinished text out of the label.
    const std::u16string current = IsFocused() && !options.readOnly ? Input::Inst()->Composition() : u"";
    if (current == composition)
        return;
    // Composing over a selection replaces it at once, which also brings `anchor` and `focus`
    // together where the composition will stand.
    if (!current.empty() && HasSelection())
        Replace(Selection(), u"");
    composition = current;
    UpdateLabel();
    RaiseTextMeshUpdated();
}

void CodeInputField::SetSelectionWithoutNotify(int newAnchor, int newFocus) {
    if (!composition.empty())
        return;
    anchor = LengthOf(Truncated(text, newAnchor));
    focus = LengthOf(Truncated(text, newFocus));
    caret->Refresh();
}

void CodeInputField::SetSelection(int newAnchor, int newFocus) {
    SetSelectionWithoutNotify(newAnchor, newFocus);
    onCaretMoved.Raise();
}

void CodeInputField::SelectStringRange(TextSpan range) {
    const TextLayout& layout = label->Layout();
    const int first = CaretFromSource(range.start);
    const int end = CaretFromSource(range.End());
    // Nothing visible lies in the range, for instance only tags, so the caret goes to the anchor.
    if (first >= end)
        return SetStringPosition(anchor);
    const CharacterInfo last = layout.Character(end - 1);
    SetSelection(layout.Character(first).index, last.index + last.stringLength);
}

void CodeInputField::SelectAllText() {
    // Anchor at the end and focus at the front, so a field that follows its caret shows the start
    // of a long text.
    SetSelection(LengthOf(text), 0);
}

void CodeInputField::SelectWordNearCaret() {
    // Widens the search by one unit on both sides each round, the right side first. In "x = foo"
    // with the anchor at 2, it probes 2, 1, 3 and 0, and takes the x. Without a name in the text
    // the selection stays as it is.
    for (int reach = 0; reach < LengthOf(text); ++reach) {
        for (const int probe : {anchor + reach, anchor - 1 - reach}) {
            if (IsIdentifierChar(UnitAt(text, probe))) {
                return SelectStringRange(TextSpan::Between(SkipLeft(text, probe, IsIdentifierChar),
                                                           SkipRight(text, probe, IsIdentifierChar)));
            }
        }
    }
}

void CodeInputField::ClearSelection() {
    SetSelectionWithoutNotify(anchor, anchor);
    if (KeepsSelection(focusState))
        ReleaseSelection();
}

std::u16string CodeInputField::SelectedPlainText() const {
    std::u16string plain;
    SelectedPlainTextInto(plain);
    return plain;
}

void CodeInputField::SelectedPlainTextInto(std::u16string& plain) const {
    plain.clear();
    if (!label->Format().richText) {
        plain += Selection().Of(text);
        return;
    }
    const TextSpan range = SelectionCharRange();
    // Tags are not laid out as characters, so walking the characters and copying their source
    // leaves the tags out.
    for (int index = range.start; index < range.End(); ++index) {
        const CharacterInfo character = label->Layout().Character(index);
        plain += TextSpan{character.index, character.stringLength}.Of(text);
    }
}

void CodeInputField::CopySelection() const {
    if (HasSelection())
        Device::Inst()->services.SetClipboard(SelectedPlainText());
}

int CodeInputField::CaretFromSource(int sourceIndex) const {
    // Positions from `anchor` on lie behind the composition: in "abcd" with 2 units composed at 2,
    // position 3 is shown at 5.
    const int shown = sourceIndex + (sourceIndex >= anchor ? LengthOf(composition) : 0);
    return std::min(label->Layout().CharacterFromSource(shown), label->Layout().CharacterCount() - 1);
}

int CodeInputField::SourceToCharacterIndex(int sourceIndex) const {
    sourceIndex = std::clamp(sourceIndex, 0, LengthOf(text));
    const int shown = sourceIndex + (sourceIndex >= anchor ? LengthOf(composition) : 0);
    // Finds the first character past the position and steps back one, so a position inside a
    // two-unit character still yields that character.
    return std::max(label->Layout().CharacterFromSource(shown + 1) - 1, 0);
}

int CodeInputField::CharacterToSourceIndex(int characterIndex) const {
    if (characterIndex < 0)
        return -1;
    const int shown = label->Layout().Character(characterIndex).index;
    // All of a composition maps to `anchor`: with 2 units composed at 2, shown 2, 3 and 4 give 2,
    // and shown 5 gives 3.
    return std::min(shown < anchor ? shown : std::max(anchor, shown - LengthOf(composition)), LengthOf(text));
}

CharacterInfo CodeInputField::GetCharacterAtSourceIndex(int sourceIndex) const {
    return label->Layout().Character(SourceToCharacterIndex(sourceIndex));
}

std::optional<engine::Rect> CodeInputField::CharacterScreenRect(int sourceIndex) const {
    if (sourceIndex < 0 || sourceIndex > LengthOf(text))
        return std::nullopt;
    const engine::Rect cell = GetCharacterAtSourceIndex(sourceIndex).Cell();
    const engine::RectTransform& shown = label->GetRect();
    return engine::Rect{shown.ToWorld(cell.min), shown.ToWorld(cell.max)};
}

std::optional<int> CodeInputField::SourceIndexAt(engine::Vec2 screenPoint) const {
    const std::optional<int> character =
        label->Layout().CharacterAt(label->GetRect().ToLocal(screenPoint), true);
    return character ? std::optional(CharacterToSourceIndex(*character)) : std::nullopt;
}

void CodeInputField::RaiseSelectionChange() {
    const std::optional<TextSpan> shown = HasVisibleSelection() ? std::optional(Selection()) : std::nullopt;
    if (std::exchange(raisedSelection, shown) != shown)
        (shown ? onTextSelection : onEndTextSelection).Raise(anchor, focus);
}

void CodeInputField::Become(FocusEvent event) {
    focusState = NextFocus(focusState, event);
    ShowEllipsisWhileIdle();
}

// The caret and the selection stand on the whole text.
void CodeInputField::ShowEllipsisWhileIdle() {
    label->SetEllipsis(options.ellipsisWhileIdle && focusState == FieldFocus::Idle);
}

void CodeInputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable())
        Become(FocusEvent::Activate);
    else
        Become(FocusEvent::DropActivation);
}

void CodeInputField::RaiseSelectOnce() {
    if (!std::exchange(selectRaised, true))
        onSelect.Raise(text);
}

void CodeInputField::StartEditing() {
    if (IsFocused()) {
        Become(FocusEvent::StartEditing);
        return;
    }
    Select();
    RaiseSelectOnce();
    Become(FocusEvent::StartEditing);
    // Cancel goes back to this. A field already being edited returned above, so a second start
    // does not overwrite it.
    originalText = text;
    if (!options.readOnly)
        Input::Inst()->SetTextInputActive(true);
    if (options.onFocusSelectAll)
        SelectAllText();
    caret->Refresh();
}

void CodeInputField::DeactivateInputField(bool clearSelection) {
    if (!IsFocused())
        return;
    Become(FocusEvent::EndEditing);
    if (!options.readOnly)
        Input::Inst()->SetTextInputActive(false);
    FollowComposition();
    selectRaised = false;
    if (options.resetOnDeActivation || clearSelection)
        ReleaseSelection();
    caret->Refresh();
}

void CodeInputField::ReleaseFocus(bool clearSelection) {
    // Comes first, because DeactivateInputField returns at once for a field that is not being
    // edited and would leave a pending activation in place.
    Become(FocusEvent::DropActivation);
    pointer->ForgetPress();
    DeactivateInputField(clearSelection);
}

void CodeInputField::Submit() {
    onSubmit.Raise(text);
    DeactivateInputField(true);
}

void CodeInputField::Cancel() {
    // Before editing ends, so that `onEndEdit` hands out the restored text.
    if (IsFocused() && options.restoreOriginalTextOnEscape && !options.readOnly)
        SetText(originalText);
    DeactivateInputField(true);
}

void CodeInputField::ReleaseSelection() {
    Become(FocusEvent::ReleaseSelection);
    caret->Refresh();
    onEndEdit.Raise(text);
    RaiseSelectionChange();
}

void CodeInputField::ReleaseAbandonedSelection() {
    Object* selected = EventSystem::Inst()->Selected();
    if (selected == &Owner())
        return;
    // Selecting something that is no field, such as a button, does not end a selection that
    // outlives editing; another field does, unless the options keep it visible.
    const bool inAnotherField = selected && selected->Get<CodeInputField>();
    if (options.resetOnDeActivation || (inAnotherField && !options.keepTextSelectionVisible))
        ReleaseSelection();
}

bool CodeInputField::RetainsFocusAtScreenPosition(Vec2 screenPoint) {
    return std::ranges::any_of(RaycastAll(screenPoint), [](Object* hit) {
        return FindHandlerObject<IRetainsInputFieldFocus>(hit) != nullptr;
    });
}

void CodeInputField::EnableTouchScrollForwarding() {
    pointer->touchDrags = FieldPointer::TouchDrags::Scroll;
    options.resetOnDeActivation = false;
    options.keepTextSelectionVisible = true;
}

void CodeInputField::EnableDragForwardingToParent() {
    pointer->touchDrags = FieldPointer::TouchDrags::MoveParentUnlessEditing;
}

void CodeInputField::OnSelect(const PointerEvent* press) {
    Selectable::OnSelect(press);
    // Such a press may yet turn out to be a scroll.
    if (press && (!press->IsPrimary() || pointer->Defers(*press)))
        return;
    RaiseSelectOnce();
    ActivateInputField();
}

void CodeInputField::OnDeselect(const PointerEvent* press) {
    Become(FocusEvent::DropActivation);
    DeactivateInputField();
    Selectable::OnDeselect(press);
    // DeactivateInputField skips this when the field was selected but not edited.
    selectRaised = false;
    onDeselect.Raise(text);
    onCaretMoved.Raise();
}

void CodeInputField::OnDisable() {
    // An activation still pending could otherwise start editing once the field is enabled again.
    Become(FocusEvent::DropActivation);

    DeactivateInputField();
    Selectable::OnDisable();
}

void CodeInputField::Update() {
    Selectable::Update();
    if (!IsFocused())
        return;
    // Committed text arrives in the frame that ends its composition.
    if (Input::Inst()->Composition().empty())
        FollowComposition();
    keys.ProcessQueue();
    // A composition that has begun is taken up after the keys, since the selection cannot be moved
    // while one is shown.
    FollowComposition();
}

void CodeInputField::LateUpdate() {
    pointer->TrackTouchPress();
    if (IsActivationPending(focusState))
        StartEditing();
    // After StartEditing, whose SelectAllText would otherwise override a caret set by the touch.
    pointer->PlaceCaretFromTouch();
    if (focusState == FieldFocus::SelectionKept)
        ReleaseAbandonedSelection();
    // Last, so that several moves since the previous report raise one event with the final range.
    RaiseSelectionChange();
}

FieldParts AddFieldParts(Node node, const FieldLook& look) {
    if (!node.GetObject().Get<Graphic>())
        node.CatchRays();
    const Node area = node.Child("Text Area").Stretch(look.padding).IgnoreLayout();
    if (look.clip)
        area.Clip();
    Label& label = area.Child("Text").Stretch().Add<Label>(u"", look.format, look.alignment);
    label.SetWrap(look.wrap);
    return {label, area.GetRect()};
}

CodeInputField& AddCodeInputField(Node node, const FieldLook& look) {
    const FieldParts parts = AddFieldParts(node, look);
    return node.Add<CodeInputField>(parts.label, parts.viewport);
}

CodeInputField& AddSelectableText(Node node, const TextFormat& format) {
    CodeInputField& field = AddCodeInputField(
        node, {.format = format, .alignment = TextAlignment::TopLeft, .wrap = true, .clip = false});
    field.options.lineType = LineType::MultiLineNewline;
    field.options.readOnly = true;
    field.options.onFocusSelectAll = false;
    field.options.textScrollingEnabled = false;
    field.options.quadrupleClick = QuadrupleClick::CodeBlockOrLine;
    // Also sets the two options that let a selection outlive the editing, even when another field
    // is selected.
    field.EnableTouchScrollForwarding();
    return field;
}

} // namespace qeld
