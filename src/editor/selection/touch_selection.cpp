/*
 * Works in one pass per frame, where each step builds on the one before: Track picks the field,
 * UpdateHandles places the handles from its selection, a new press may drop that selection, and
 * Actions then decides what the menu offers. Chosen actions come back through OnAction and handle
 * drags through the subscriptions made in OnCreated. Both look trackedField up anew each time,
 * because its window may have closed. menuDismissed links the two paths: a finished action sets
 * it, and the next press clears it.
 */
#include "editor/selection/touch_selection.h"

#include "editor/explain/code_tooltips.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_caret.h"
#include "editor/field/field_pointer.h"
#include "editor/selection/selection_action_bar.h"
#include "editor/selection/selection_handle.h"
#include "editor/window/code_window.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/event_system.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "keyboard/edit_operations.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/keyboard_state.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard_key.h"
#include "platform/display_metrics.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;
using enum SelectionMenuAction;

constexpr double CLIPBOARD_POLL_INTERVAL = 0.5;

bool HardwareKeyboardConnected() {
    PlatformHandler* platform = PlatformManager::Handler();
    return platform && platform->IsHardwareKeyboardConnected();
}

bool AnyPress() {
    for (const engine::PointerEvent* press : engine::EventSystem::Inst()->PointerEvents()) {
        if (press->IsPrimary() && press->held)
            return true;
    }
    return false;
}

Rect WorldRectOf(const engine::RectTransform& rect) {
    return rect.WorldRect();
}

// Only the texts that a finger scrolls, the code and the pages, take the handles and the menu; a field of one
// line, such as a window's name or the search term, has neither.
bool TakesTouchSelection(const CodeInputField* field) {
    return field && field->Pointer().touchDrags == FieldPointer::TouchDrags::Scroll;
}

} // namespace

// `keys` is kept as a reference and written to again in OnDestroy, so the KeyboardState must
// outlive this component.
TouchSelection::TouchSelection(engine::Node layer, Tooltip* tooltip, StartSearch startSearch,
                               KeyboardState& keys)
    : menu(SelectionActionBar::AddTo(layer)),
      startHandle(SelectionHandle::AddTo(layer, "SelectionStartHandle")),
      endHandle(SelectionHandle::AddTo(layer, "SelectionEndHandle")),
      tooltip(tooltip),
      startSearch(std::move(startSearch)),
      keys(keys) {}

void TouchSelection::OnCreated() {
    actionPressed = menu.actionPressed.Subscribe([this](SelectionMenuAction action) { OnAction(action); });
    for (SelectionHandle* handle : {&startHandle, &endHandle}) {
        handleDrags.push_back(handle->dragBegan.Subscribe([this](SelectionHandle& h,
                                                                 const engine::PointerEvent* e) {
            // The offset runs from the finger to the handle's text point, so the end of the
            // selection need not jump under the finger. A press at (100, 40) with the text point
            // at (96, 70) gives (-4, 30). DragHandle follows only if the field accepted the drag.
            if (CodeInputField* field = trackedField.Get();
                field && e && field->Pointer().BeginHandleDrag(h.IsStart(), h.TextPoint() - e->pressPosition))
                field->Pointer().DragHandle(*e);
        }));
        handleDrags.push_back(
            handle->dragMoved.Subscribe([this](SelectionHandle&, const engine::PointerEvent* e) {
                if (CodeInputField* field = trackedField.Get(); field && e)
                    field->Pointer().DragHandle(*e);
            }));
        handleDrags.push_back(
            handle->dragEnded.Subscribe([this](SelectionHandle&, const engine::PointerEvent*) {
                if (CodeInputField* field = trackedField.Get())
                    field->Pointer().EndHandleDrag();
            }));
    }
    if (Tooltip* shown = tooltip.Get())
        shown->pressKeepsOpen = [this](const engine::Object& pressed) {
            return PressActsOnTooltipSelection(pressed);
        };
    keys.selectionElsewhere = [this] { return TooltipSelectedText(); };
}

// Both callbacks capture this object. Left in place, they would let the tooltip or the keyboard
// call into a destroyed component.
void TouchSelection::OnDestroy() {
    if (Tooltip* shown = tooltip.Get())
        shown->pressKeepsOpen = nullptr;
    keys.selectionElsewhere = nullptr;
}

bool TouchSelection::HandleDragged() const {
    return startHandle.IsDragged() || endHandle.IsDragged();
}

void TouchSelection::Track() {
    engine::Object* selected = engine::EventSystem::Inst()->Selected();
    CodeInputField* field = selected ? selected->Get<CodeInputField>() : nullptr;
    // Only another qualifying field replaces the tracked one. When the focus goes elsewhere, say
    // to nothing or to a one-line field, the old field stays tracked and its selection can still
    // be acted on. On a change the old selection is cleared.
    if (TakesTouchSelection(field) && field != trackedField.Get()) {
        if (CodeInputField* old = trackedField.Get())
            old->ClearSelection();
        trackedField = field;
        trackedWindow = field->Owner().GetInParents<Window>();
        trackedCode = field->Owner().GetInParents<CodeWindow>();
    }
    // A closed window ends the handle drag and takes the handles and the menu with it.
    if (!trackedField && (trackedWindow || trackedCode || menu.IsOpen())) {
        trackedWindow = nullptr;
        trackedCode = nullptr;
        menu.Close();
    }
}

void TouchSelection::LateUpdate() {
    Track();
    UpdateHandles();
    const bool dragged = HandleDragged();
    const bool pointerDown = dragged || AnyPress();
    // True only in the first frame of a press. The menu may return after an earlier action, and a
    // selection pressed away is gone before Actions looks at it.
    if (pointerDown && !pointerWasDown) {
        menuDismissed = false;
        DropSelectionPressedAway();
    }
    pointerWasDown = pointerDown;
    Rect selection{};
    const SelectionMenuAction actions = Actions(selection);
    const bool offeredBefore = offeredLastFrame;
    offeredLastFrame = !pointerDown && actions != None;
    // A closed menu opens only with no pointer down and actions already offered in the frame
    // before: if the finger lifts in frame 10, offeredLastFrame turns true there and the menu
    // opens in frame 11. An open menu stays through a press, so that its buttons can be pressed,
    // but a handle drag or an empty offer closes it.
    if (actions == None || dragged || (!menu.IsOpen() && !(!pointerDown && offeredBefore))) {
        menu.Close();
        return;
    }
    const Rect space = MenuSpace();
    const Rect window = trackedWindow ? WorldRectOf(trackedWindow->GetRect()) : space;
    for (const SelectionHandle* handle : {&startHandle, &endHandle}) {
        if (handle->IsShown())
            selection = selection.Union(handle->Bounds());
    }
    menu.Open(actions, selection, window, space);
}

// A press away from the selected text lets the selection go, with its handles and its menu, as in any text
// view. The handles, the menu, the keyboard and whatever else leaves a field its focus act on the selection,
// and so does the card that explains it.
void TouchSelection::DropSelectionPressedAway() {
    CodeInputField* field = trackedField.Get();
    if (!field || !field->HasVisibleSelection())
        return;
    for (const engine::PointerEvent* press : engine::EventSystem::Inst()->PointerEvents()) {
        if (press->IsPrimary() && press->held && !PressActsOnSelection(press->pressHit.Get(), *field)) {
            field->ClearSelection();
            return;
        }
    }
}

bool TouchSelection::PressActsOnSelection(engine::Object* pressed, const CodeInputField& field) const {
    // A press that hit nothing counts as one away from the selection.
    if (!pressed)
        return false;
    const Tooltip* shown = tooltip.Get();
    return pressed->IsInside(field.Owner()) ||
           engine::FindHandlerObject<engine::IRetainsInputFieldFocus>(pressed) ||
           pressed->GetInParents<KeyboardKey>() || (shown && shown->IsInsideTooltip(pressed));
}

bool TouchSelection::HandlesShow(const CodeInputField& field) const {
    return field.IsActiveAndEnabled() && field.HasVisibleSelection() && field.Pointer().LastPressWasTouch() &&
           !field.Pointer().PointerSelectionInProgress() && !HardwareKeyboardConnected();
}

void TouchSelection::UpdateHandles() {
    CodeInputField* field = trackedField.Get();
    if (!field || !HandlesShow(*field) || field->TextComponent().Layout().CharacterCount() == 0) {
        startHandle.Hide();
        endHandle.Hide();
        return;
    }
    const TextSpan range = field->SelectionCharRange();
    const Rect card = PinnedCardOver(*field);
    ShowHandle(startHandle, *field, range.start, true, card);
    // The end handle stands at the last selected character, not at the one after it. With
    // characters 4 to 6 selected, End() is 7, and the handles take the left edge of 4 and the
    // right edge of 6.
    ShowHandle(endHandle, *field, range.End() - 1, false, card);
}

// A staying tooltip lies in front of the text it explains, so that its own words can be held and selected.
Rect TouchSelection::PinnedCardOver(const CodeInputField& field) const {
    const Tooltip* shown = tooltip.Get();
    // An empty rectangle means no card in front: the tooltip is gone, does not stay, is hidden or
    // holds the field itself.
    if (!shown || !shown->Stays() || !shown->Panel().IsVisible() || shown->IsInsideTooltip(&field.Owner()))
        return {};
    return WorldRectOf(shown->Panel().container);
}

void TouchSelection::ShowHandle(SelectionHandle& handle, CodeInputField& field, int character, bool isStart,
                                Rect card) {
    engine::Label& label = field.TextComponent();
    const engine::TextLayout& layout = label.Layout();
    if (character < 0 || character >= layout.CharacterCount()) {
        handle.Hide();
        return;
    }
    const engine::CharacterInfo info = layout.Character(character);
    const engine::LineInfo line = layout.Line(info.lineNumber);
    const float x = isStart ? info.origin : info.xAdvance;
    const Vec2 top = label.GetRect().ToWorld({x, line.ascender});
    const Vec2 bottom = label.GetRect().ToWorld({x, line.descender});
    Rect clip = WorldRectOf(field.TextViewport());
    // Dpi over millimetres per inch is the number of pixels in a millimetre, 10 at 254 dpi. The
    // clip grows by that much left and right, which leaves room for a handle right at the
    // viewport's edge.
    const float mm = DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH;
    clip.min.x -= mm;
    clip.max.x += mm;
    const Vec2 middle = (top + bottom) * 0.5f;
    // The middle of the line's height decides, so a line scrolled more than half out of view loses
    // its handle. A dragged handle stays shown, because the finger still holds it.
    if (!handle.IsDragged() && !clip.Contains(middle)) {
        handle.Hide();
        return;
    }
    handle.Show(SelectionHandle::PlatformLook(), isStart, top, bottom, field.Caret().Style().color, card);
}

bool TouchSelection::Allowed() const {
    switch (SelectionMenuSetting::Mode()) {
    case SelectionMenuMode::Off: return false;
    case SelectionMenuMode::On: return true;
    default: {
        // Automatic allows the menu only while the code keyboard is not shown and no hardware
        // keyboard is present. A missing host, or one of another type, counts as not shown.
        const auto* host = dynamic_cast<const CodeKeyboardHost*>(IKeyboardHost::Inst());
        return !(host && host->IsShown()) && CodeKeyboardHost::HasNoHardwareKeyboard();
    }
    }
}

// A code window's words, or a page's.
CodeTooltips* TouchSelection::DocsTip() const {
    if (CodeWindow* code = trackedCode.Get())
        return code->Owner().GetInChildren<CodeTooltips>();
    CodeInputField* field = trackedField.Get();
    return field ? field->TextComponent().Owner().Get<CodeTooltips>() : nullptr;
}

SelectionMenuAction TouchSelection::Actions(Rect& selection) {
    CodeInputField* field = trackedField.Get();
    if (!field || menuDismissed)
        return None;
    const bool hasSelection = field->HasVisibleSelection();
    if ((!hasSelection && !field->Pointer().CaretMenuPending()) ||
        field->Pointer().PointerSelectionInProgress())
        return None;
    CodeWindow* code = trackedCode.Get();
    CodeTooltips* docsTip = DocsTip();
    const bool docs = hasSelection && docsTip && docsTip->OffersDocs();
    const bool allowed = Allowed();
    // Docs can be offered even where the option or a keyboard rules out the rest of the menu, so
    // both must be missing to stop here. A docs tooltip already showing for the selection also
    // keeps the menu away.
    if ((!allowed && !docs) || (docsTip && docsTip->SelectionTooltipShows()))
        return None;
    const std::optional<Rect> found = SelectionRect(*field, hasSelection);
    if (!(allowed && found))
        return found ? Docs : None;
    selection = *found;
    // A text without a CodeWindow, such as a page, is never editable. The clipboard is asked only
    // for editable text, since && stops early.
    const bool editable = !field->options.readOnly && code;
    const bool clipboard = editable && ClipboardHasText();
    const SelectionMenuAction copy = editable ? Cut | Copy : Copy;
    // Each action is one bit. A caret in editable code, with text on the clipboard, gives 4 | 16 |
    // 32 = 52; without Paste it is 48. A selection is never offered Select or SelectAll.
    if (!hasSelection)
        return clipboard ? Paste | Select | SelectAll : Select | SelectAll;
    SelectionMenuAction actions = copy;
    if (clipboard)
        actions = actions | Paste;
    if (docs)
        actions = actions | Docs;
    if (code) {
        field->SelectedPlainTextInto(selectedScratch);
        if (FitsSearchField(selectedScratch))
            actions = actions | Search;
    }
    return actions;
}

std::optional<Rect> TouchSelection::SelectionRect(CodeInputField& field, bool hasSelection) const {
    engine::Label& label = field.TextComponent();
    const engine::TextLayout& layout = label.Layout();
    const int count = layout.CharacterCount();
    if (count == 0)
        return std::nullopt;
    const TextSpan range = hasSelection ? field.SelectionCharRange() : TextSpan{field.CaretPosition(), 0};
    const int first = range.start;
    if (first >= count)
        return std::nullopt;
    // A selection may reach past the laid-out characters: start 8, End() 12 and 10 characters give
    // clamp(11, 8, 9) = 9. The check on `first` above keeps the lower bound from exceeding the
    // upper, which std::clamp requires.
    const int last = hasSelection ? std::clamp(range.End() - 1, first, count - 1) : first;
    const engine::CharacterInfo a = layout.Character(first);
    const engine::CharacterInfo b = layout.Character(last);
    float left = a.origin;
    float right = hasSelection ? b.xAdvance : a.origin;
    // Over several lines the first and last characters do not bound the width, since a line
    // between them may reach further, so each line touched widens the box.
    if (a.lineNumber != b.lineNumber) {
        for (int line = a.lineNumber; line <= b.lineNumber; ++line) {
            left = std::min(left, layout.Line(line).left);
            right = std::max(right, layout.Line(line).right);
        }
    }
    const float top = std::max(a.ascender, layout.Line(a.lineNumber).ascender);
    const float bottom = layout.Line(b.lineNumber).descender;
    const Vec2 p = label.GetRect().ToWorld({left, top});
    const Vec2 q = label.GetRect().ToWorld({right, bottom});
    Rect rect{{p.x, q.y}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
    const Rect viewport = WorldRectOf(field.TextViewport());
    rect.min.y = std::max(rect.min.y, viewport.min.y);
    rect.max.y = std::min(rect.max.y, viewport.max.y);
    // Scrolled out above or below, the rectangle is given up: y 500 to 540 in a viewport from 100
    // to 480 becomes 500 to 480. Sideways it is only clamped, so x 700 to 760 in a viewport from 0
    // to 600 leaves a rectangle of no width at 600.
    if (rect.min.y > rect.max.y)
        return std::nullopt;
    rect.min.x = std::clamp(rect.min.x, viewport.min.x, viewport.max.x);
    rect.max.x = std::clamp(rect.max.x, viewport.min.x, viewport.max.x);
    return rect;
}

Rect TouchSelection::MenuSpace() const {
    Rect safe = engine::Device::Inst()->SafeArea();
    // The bottom edge rises to the keyboard's height if that is higher: 40 with a keyboard of 900
    // pixels becomes 900. The outer min stops at the top of the safe area, so the space can lose
    // its height but not turn over.
    safe.min.y = std::min(std::max(safe.min.y, static_cast<float>(Window::CurrentKeyboardPx())), safe.max.y);
    return safe;
}

// Reads the clipboard at most once in half a second, though Actions may ask every frame, so the
// answer can be that old. The poll time starts at 0, which makes the first call read at once.
bool TouchSelection::ClipboardHasText() {
    const double now = engine::Time::UnscaledNow();
    if (now >= nextClipboardPollTime) {
        nextClipboardPollTime = now + CLIPBOARD_POLL_INTERVAL;
        clipboardHasText = !engine::Device::Inst()->services.Clipboard().empty();
    }
    return clipboardHasText;
}

void TouchSelection::OnAction(SelectionMenuAction action) {
    CodeInputField* field = trackedField.Get();
    if (!field)
        return;
    CodeWindow* code = trackedCode.Get();
    // Null for a read-only text or one outside a CodeWindow; Cut and Paste then do nothing to it.
    IKeyboardTarget* target = code && !field->options.readOnly ? code->KeyboardTarget() : nullptr;
    switch (action) {
    case Cut:
        if (target)
            EditOperations::Cut(*target);
        break;
    case Copy: field->CopySelection(); break;
    case Paste:
        if (target)
            EditOperations::Paste(*target);
        break;
    case Search: {
        // The term is copied before fullscreen is left and the focus released, so neither can
        // change what is searched for.
        const std::u16string text = field->SelectedPlainText();
        if (Window* fullscreen = Window::ActiveFullscreenWindow())
            fullscreen->ExitFullscreenReleasingFocus();
        if (startSearch)
            startSearch(text);
        break;
    }
    // These two return without setting menuDismissed, so the menu can go on to offer actions for
    // the new selection.
    case Select: field->SelectWordNearCaret(); return;
    case SelectAll: field->SelectAllText(); return;
    case Docs:
        if (CodeTooltips* docsTip = DocsTip())
            docsTip->ShowDocsForSelection();
        break;
    default: break;
    }
    // From here Actions answers None until the next press clears the flag in LateUpdate.
    menuDismissed = true;
}

CodeInputField* TouchSelection::TooltipSelectionField() const {
    CodeInputField* field = trackedField.Get();
    const Tooltip* shown = tooltip.Get();
    // Both tooltip callers rely on this one test: a staying tooltip must hold the tracked field
    // and that field must show a selection.
    if (!field || !shown || !shown->Stays() || !field->HasVisibleSelection() ||
        !shown->IsInsideTooltip(&field->Owner()))
        return nullptr;
    return field;
}

// A press on a handle, on the open menu or on the keyboard's Copy key acts on the text selected in the
// tooltip, so it leaves the tooltip open.
bool TouchSelection::PressActsOnTooltipSelection(const engine::Object& pressed) const {
    if (!TooltipSelectionField())
        return false;
    if (pressed.IsInside(startHandle.Owner()) || pressed.IsInside(endHandle.Owner()) ||
        (menu.IsOpen() && pressed.IsInside(menu.Owner())))
        return true;
    const KeyboardKey* key = pressed.GetInParents<KeyboardKey>();
    return key && key->Key() == EKeyboardKey::Copy;
}

std::u16string TouchSelection::TooltipSelectedText() const {
    const CodeInputField* field = TooltipSelectionField();
    return field ? field->SelectedPlainText() : std::u16string();
}

} // namespace qeld
