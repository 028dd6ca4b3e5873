/*
 * Turns presses, taps and drags on a field into carets and selections. A press either acts at once
 * in ActAtPress or waits, marked by `press.tracking`, until a click, a tap, a long press or a drag
 * settles what it was. For touches, TrackTouchPress makes that decision and PlaceCaretFromTouch
 * then carries it out, so they must run in that order. A drag is forwarded to a parent or kept in
 * `drag`, which selects text and which Update repeats while it is past an edge. `handle` marks a
 * drag of one end of the selection, and `press.anchorWord` one that grows from a long-pressed
 * word.
 */
#include "editor/field/field_pointer.h"

#include "core/text_scan.h"
#include "editor/field/caret_moves.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_caret.h"
#include "editor/field/text_clicks.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "ui/input/game_input.h"
#include "ui/input/touch_controller.h"
#include "ui/sound/ui_sounds.h"

namespace qeld {

using namespace engine;

namespace {

constexpr double DOUBLE_CLICK_DELAY = 0.25;
// In units of text: a tap this near to the caret counts as a tap on it.
constexpr int CARET_MENU_TAP_REACH = 1;
// Seconds between the first steps of scrolling under a drag.
constexpr double LINE_SCROLL_INTERVAL = 0.2;
constexpr double CHARACTER_SCROLL_INTERVAL = 0.05;
constexpr int FIRST_FASTER_STEP = 2;
constexpr int FIRST_FASTEST_STEP = 8;
// Keeps the bands at opposite edges from filling a small view.
constexpr float MAX_EDGE_BAND_SHARE = 0.25f;

bool IsTouch(const PointerEvent& event) {
    return event.kind != PointerKind::Mouse;
}

double ScrollIntervalFactor(int step) {
    return step < FIRST_FASTER_STEP ? 1 : step < FIRST_FASTEST_STEP ? 0.5 : 0.25;
}

TextDirection DirectionOf(int sign) {
    return sign < 0 ? TextDirection::Back : TextDirection::Forward;
}

} // namespace

FieldPointer::FieldPointer(CodeInputField& field) : field(&field) {}

void FieldPointer::OnCreated() {
    // The position belongs to the text as it was, so a change of the text drops it.
    Keep(field->onValueChanged.Subscribe([this](const std::u16string&) { caretMenuPosition.reset(); }));
}

void FieldPointer::OnDisable() {
    ForgetPress();
    drag.reset();
    handle.reset();
}

bool FieldPointer::PointerSelectionInProgress() const {
    const double seriesEnd = taps.time + TextClicks::TOUCH_INTERVAL;
    // More taps may still join the series: either its time has not run out, or a finger that came
    // down in time has yet to lift or become a long press.
    return taps.count > 0 &&
           (Time::UnscaledNow() < seriesEnd || (press.tracking && !press.held && press.time < seriesEnd));
}

bool FieldPointer::CaretMenuPending() const {
    // An empty caretMenuPosition equals no caret position, and a caret that has moved elsewhere
    // hides the menu without a reset.
    return caretMenuPosition == field->StringPosition() && field->IsFocused() && !field->options.readOnly &&
           !field->HasSelection();
}

CursorHit FieldPointer::HitAt(Vec2 screenPoint) const {
    Label& label = field->TextComponent();
    return label.Layout().NearestCursor(label.GetRect().ToLocal(screenPoint));
}

// It walks characters rather than the text, so that tags inside a name do not split it.
std::optional<TextSpan> FieldPointer::WordAt(int character) const {
    const TextLayout& layout = field->TextComponent().Layout();
    const auto inWord = [&](int index) {
        // The range is tested first, because the loops below step one past either end of the
        // layout.
        return index >= 0 && index < layout.CharacterCount() &&
               IsIdentifierChar(UnitAt(field->Text(), layout.Character(index).index));
    };
    if (!inWord(character))
        return std::nullopt;
    int first = character;
    int last = character;
    while (inWord(first - 1))
        --first;
    while (inWord(last + 1))
        ++last;
    return TextSpan::Between(layout.Character(first).index, BoundaryOf(*field, {last, true}));
}

int FieldPointer::CountTap(Vec2 position, double time) {
    // The new values are worked out from the old series before the assignment replaces it.
    taps = {TextClicks::Count(taps.count, taps.time, taps.position, time, position,
                              TextClicks::TOUCH_INTERVAL, TextClicks::TouchMaxDistance(Device::Inst()->Dpi()),
                              TextClicks::MAX_COUNT),
            time, position};
    return taps.count;
}

// Expects a count of at least 2: two clicks take the word, or one unit where there is none, three
// the line, and more the whole text or the fenced code, with the line as fallback.
void FieldPointer::SelectClickRange(CursorHit hit, int count) {
    const std::u16string& text = field->Text();
    const int index = field->CharacterToSourceIndex(hit.character);
    const TextSpan line = TextClicks::LineAt(text, index);
    if (count == 2)
        field->SelectStringRange(WordAt(hit.character).value_or(TextSpan{index, 1}));
    else if (count == 3)
        field->SelectStringRange(line);
    else if (field->options.quadrupleClick == QuadrupleClick::All)
        field->SelectStringRange({0, LengthOf(text)});
    else
        field->SelectStringRange(TextClicks::FencedCodeAt(text, index).value_or(line));
}

// A field that is not being edited passes a drag on to the title bar that it lies in, from a mouse as from
// a finger: the press waits to see whether it becomes a drag.
bool FieldPointer::Defers(const PointerEvent& event) const {
    if (touchDrags == TouchDrags::MoveParentUnlessEditing)
        return !field->IsFocused();
    return IsTouch(event) && touchDrags == TouchDrags::Scroll;
}

void FieldPointer::OnPointerDown(PointerEvent& event) {
    if (!event.IsPrimary() || !field->IsInteractable())
        return;
    const double now = Time::UnscaledNow();
    const bool hasCaret = field->IsFocused() && !field->HasSelection();
    lastPressWasTouch = IsTouch(event);
    // The caret and the menu are recorded before the reset below and before any activation, since
    // PlaceTappedCaret compares the tap with how things stood. Replacing the whole press also
    // drops the last long press's word.
    press = {.position = event.position,
             .time = now,
             .caretBefore = hasCaret ? std::optional(field->StringPosition()) : std::nullopt,
             .menuBefore = CaretMenuPending(),
             .tracking = Defers(event)};
    caretMenuPosition.reset();
    if (!press.tracking)
        ActAtPress(event);
}

void FieldPointer::ActAtPress(const PointerEvent& event) {
    const double now = Time::UnscaledNow();
    field->ActivateInputField();
    field->onClicked.Raise();
    // These clicks are counted by time alone, while CountTap also looks at the distance between
    // taps.
    clicks = {TextClicks::Count(clicks.count, clicks.time, now, DOUBLE_CLICK_DELAY, TextClicks::MAX_COUNT),
              now};
    const int count = IsTouch(event) ? CountTap(event.position, now) : clicks.count;
    // When focus is still to come, the select-all option decides the selection, so no caret is
    // placed. The click has been counted all the same.
    if (!field->IsFocused() && field->options.onFocusSelectAll)
        return;
    const CursorHit hit = HitAt(event.position);
    const int boundary = BoundaryOf(*field, hit);
    const bool extend =
        !IsTouch(event) && (GameInput::GetKey(KeyCode::LeftShift) || GameInput::GetKey(KeyCode::RightShift));
    // Shift with a mouse keeps the anchor and moves the other end. A double click first sets this
    // caret, then replaces it with its range.
    field->SetSelection(extend ? field->StringAnchor() : boundary, boundary);
    if (count >= 2)
        SelectClickRange(hit, count);
}

void FieldPointer::OnPointerUp(PointerEvent&) {
    // A handle's drag ends in EndHandleDrag, so a pointer lifted from the field leaves it alone.
    if (!handle)
        drag.reset();
}

// A mouse press that waited, because it might have moved the title bar, acts once it proves a click.
void FieldPointer::OnPointerClick(PointerEvent& event) {
    if (!event.IsPrimary() || IsTouch(event))
        return;
    // Still tracking means that no drag took the press over, as OnBeginDrag clears the mark.
    // Otherwise the press has already acted, and activation is all that is left.
    if (std::exchange(press.tracking, false) && field->IsInteractable())
        ActAtPress(event);
    else
        field->ActivateInputField();
}

// Settles a waiting touch in one of three ways: a long press, a tap, or a touch that ended as
// neither. After a long press `tracking` stays set until the finger is gone.
void FieldPointer::TrackTouchPress() {
    const TouchController* touch = TouchController::Inst();
    // A mouse's press waits for its click instead.
    if (!press.tracking || !touch || !lastPressWasTouch)
        return;
    // Where drags belong to the parent, a long press selects no word, and letting go of one counts
    // as a tap.
    const bool forParent = touchDrags == TouchDrags::MoveParentUnlessEditing;
    if (!forParent && !press.held && touch->LongPressActive()) {
        field->ActivateInputField();
        // A long press ends the series, so the next tap counts as the first.
        taps.count = 0;
        press.held = true;
        press.placeCaret = true;
        UIHaptics::CodeLongPress();
        longPressSelecting.Raise();
    } else if (!press.held && (touch->PressUp() || (forParent && touch->LongPressUp()))) {
        field->ActivateInputField();
        field->onClicked.Raise();
        CountTap(press.position, press.time);
        // A field that selects all on focus keeps that selection instead of getting a caret.
        press.placeCaret = !(forParent && field->options.onFocusSelectAll);
        press.tracking = false;
    } else if (!touch->TouchActive()) {
        press.tracking = false;
        taps.count = 0;
    }
}

void FieldPointer::PlaceCaretFromTouch() {
    // The exchange makes the placement happen once for each decision of TrackTouchPress.
    if (!std::exchange(press.placeCaret, false))
        return;
    // Uses the point that was pressed, wherever the finger is by now, with the layout as it is at
    // this moment.
    const CursorHit hit = HitAt(press.position);
    // Below the last line is the end of the text, where a paste is meant to land.
    const bool belowText = BelowText(press.position);
    if (press.held)
        AnchorLongPressWord(hit, belowText);
    else if (taps.count >= 2 && !belowText)
        SelectClickRange(hit, taps.count);
    else
        PlaceTappedCaret(belowText ? LengthOf(field->Text()) : BoundaryOf(*field, hit));
}

bool FieldPointer::BelowText(Vec2 screenPoint) const {
    Label& label = field->TextComponent();
    const TextLayout& layout = label.Layout();
    // Without lines there is no last one to measure against.
    if (layout.LineCount() == 0)
        return false;
    return label.GetRect().ToLocal(screenPoint).y < layout.Line(layout.LineCount() - 1).descender;
}

void FieldPointer::ForgetPress() {
    press = {};
}

void FieldPointer::PlaceTappedCaret(int position) {
    // A tap at or beside the old caret opens the menu, unless it was already open. With the caret
    // at 10, taps at 9 to 11 open it and one at 12 just moves the caret; a line feed in between
    // also prevents it.
    if (press.caretBefore && !press.menuBefore) {
        const TextSpan gap = TextSpan::Between(*press.caretBefore, position);
        if (gap.length <= CARET_MENU_TAP_REACH &&
            gap.Of(field->Text()).find(u'\n') == std::u16string_view::npos)
            caretMenuPosition = position;
    }
    field->SetSelectionWithoutNotify(position, position);
}

void FieldPointer::AnchorLongPressWord(CursorHit hit, bool belowText) {
    const std::optional<TextSpan> word = belowText ? std::nullopt : WordAt(hit.character);
    const int boundary = belowText ? LengthOf(field->Text()) : BoundaryOf(*field, hit);
    // Where there is no word the anchor is an empty span, from which a drag can still grow the
    // selection.
    press.anchorWord = word.value_or(TextSpan{boundary, 0});
    if (!word && !field->options.readOnly)
        caretMenuPosition = press.anchorWord->start;
    field->SetSelection(press.anchorWord->start, press.anchorWord->End());
}

void FieldPointer::SnapToWords(CursorHit hit) {
    // Needs `press.anchorWord` to be set. The anchor word always stays selected whole: from a word
    // at 10 to 14, dragging to one at 20 to 25 selects 10 to 25, and dragging back to one at 3 to
    // 7 puts the anchor at 14 and the caret at 3.
    const TextSpan anchor = *press.anchorWord;
    const TextSpan reached = WordAt(hit.character).value_or(TextSpan{BoundaryOf(*field, hit), 0});
    if (reached.start >= anchor.End())
        field->SetSelectionWithoutNotify(anchor.start, reached.End());
    else if (reached.End() > anchor.start)
        field->SetSelectionWithoutNotify(anchor.start, anchor.End());
    else
        field->SetSelectionWithoutNotify(anchor.End(), reached.start);
}

void FieldPointer::ExtendTo(int position) {
    if (handle) {
        // A handle stops one character short of the fixed end, so it can neither empty the
        // selection nor cross over. With that end at character 8, the start handle gets no further
        // than 7 and the end handle no nearer than 9. The limit is counted in characters and then
        // converted to a text position.
        const int fixedEnd = field->SelectionAnchorPosition();
        position = handle->movesStart ? std::min(position, field->CharacterToSourceIndex(fixedEnd - 1))
                                      : std::max(position, field->CharacterToSourceIndex(fixedEnd + 1));
    }
    field->SetSelectionWithoutNotify(field->StringAnchor(), position);
}

void FieldPointer::Forward(void (IDragHandler::*method)(PointerEvent&), PointerEvent& event) {
    // The search starts at the parent, so the event does not come back to this object.
    Send(FindHandlerObject<IDragHandler>(Owner().Parent()), method, event);
}

void FieldPointer::OnPotentialDrag(PointerEvent& event) {
    if (touchDrags == TouchDrags::Scroll)
        Forward(&IDragHandler::OnPotentialDrag, event);
}

void FieldPointer::OnBeginDrag(PointerEvent& event) {
    // The drag is kept here if the primary pointer pressed this very object and the press does not
    // wait, or has become a long press.
    const bool pressedHere = event.IsPrimary() && event.pressTarget == &Owner();
    forwardingDrag = !pressedHere || (Defers(event) && !press.held);
    if (!forwardingDrag)
        return;
    // A press that turned into a parent's drag must no longer count as a click or tap.
    press.tracking = false;
    taps.count = 0;
    Forward(&IDragHandler::OnBeginDrag, event);
}

void FieldPointer::OnDrag(PointerEvent& event) {
    if (forwardingDrag)
        Forward(&IDragHandler::OnDrag, event);
    else if (field->IsInteractable())
        DragTo(event);
}

void FieldPointer::OnEndDrag(PointerEvent& event) {
    if (std::exchange(forwardingDrag, false))
        Forward(&IDragHandler::OnEndDrag, event);
    drag.reset();
}

void FieldPointer::DragTo(const PointerEvent& event) {
    // Created once per drag, so later moves change the position but keep the scroll steps and
    // their timing.
    if (!drag)
        drag = Drag{.byTouch = IsTouch(event)};
    drag->position = event.position;
    // Asked after `drag` is filled, since without it TouchSelectionDrag returns nothing.
    if (TouchSelectionDrag())
        touchSelectionDragField = field;
    ApplyDrag();
}

Vec2 FieldPointer::Probe() const {
    // The point in the text that the drag stands for: a handle is held beside its end, so the
    // offset from the grab is added. Needs `drag`.
    return drag->position + (handle ? handle->grabOffset : Vec2(0));
}

void FieldPointer::ApplyDrag() {
    const CursorHit hit = HitAt(Probe());
    if (press.anchorWord && !handle)
        SnapToWords(hit);
    else
        ExtendTo(handle ? HandleBoundary(hit) : BoundaryOf(*field, hit));
}

// A handle's knob hangs beside its point, away from the selection, so a knob taken onto its line's first
// character (or, for the end, its last) would leave that character out: the finger there takes the whole line
// from that end.
int FieldPointer::HandleBoundary(CursorHit probed) const {
    const int boundary = BoundaryOf(*field, probed);
    const TextSpan line = TextClicks::LineAt(field->Text(), boundary);
    // The finger's own x, taken at the height of the handle's point so that both are read on the
    // same line.
    const int fingered = BoundaryOf(*field, HitAt({drag->position.x, Probe().y}));
    const int lineEnd = handle->movesStart ? line.start : line.End();
    return fingered == lineEnd ? lineEnd : boundary;
}

bool FieldPointer::BeginHandleDrag(bool moveStart, Vec2 grabOffset) {
    if (!field->HasSelection() || !IsActiveAndEnabled() || !field->IsInteractable())
        return false;
    const TextSpan selection = field->Selection();
    // The end that stays becomes the anchor, because ExtendTo moves just the other one. For a
    // selection from 5 to 9, moving the start gives anchor 9 and caret 5.
    field->SetSelectionWithoutNotify(moveStart ? selection.End() : selection.start,
                                     moveStart ? selection.start : selection.End());
    handle = Handle{moveStart, grabOffset};
    return true;
}

void FieldPointer::DragHandle(const PointerEvent& event) {
    if (handle)
        DragTo(event);
}

void FieldPointer::EndHandleDrag() {
    if (std::exchange(handle, std::nullopt))
        drag.reset();
}

CodeInputField* FieldPointer::TouchSelectionDragField() {
    CodeInputField* dragged = touchSelectionDragField.Get();
    // The remembered field is not cleared when its drag ends, so it is asked whether one is still
    // going on.
    return dragged && dragged->Pointer().TouchSelectionDrag() ? dragged : nullptr;
}

std::optional<FieldPointer::DragPoints> FieldPointer::TouchSelectionDrag() const {
    // A plain drag over the text, with neither a handle nor a long-pressed word, does not count.
    if (!drag || !(handle || press.anchorWord))
        return std::nullopt;
    return DragPoints{drag->position, Probe()};
}

void FieldPointer::RepeatTouchSelectionDrag() {
    // Applies the drag again at the same screen point, so the selection follows text that has
    // moved under a still finger.
    if (TouchSelectionDrag())
        ApplyDrag();
}

double FieldPointer::SelectionDragScrollInterval(int step) {
    return LINE_SCROLL_INTERVAL * ScrollIntervalFactor(step);
}

// Per axis: -1 or 1 for the edge that the drag has passed, with y up.
Vec2i FieldPointer::DragEdgeSides() const {
    const bool multiLine = field->options.lineType != LineType::SingleLine;
    const ScrollView* scroll = Owner().GetInParents<ScrollView>();
    const bool isScrolled = multiLine && scroll && scroll->Content() == &GetRect();
    // A page scrolls under its own texts' drags.
    if (multiLine && scroll && !isScrolled)
        return Vec2i(0);
    const RectTransform& viewport = isScrolled ? scroll->Viewport() : field->TextViewport();
    const Rect view = viewport.LocalRect();
    const float lineHeight = field->TextComponent().Layout().Line(0).Height();
    const float band = isScrolled && drag->byTouch
                           ? std::min(lineHeight, MAX_EDGE_BAND_SHARE * std::min(view.Width(), view.Height()))
                           : 0;

    const Vec2 point = viewport.ToLocal(drag->position);
    // Upwards a handle is judged by its point in the text and without the band; downwards the
    // finger itself counts.
    const bool above = handle ? viewport.ToLocal(Probe()).y > view.max.y : point.y > view.max.y - band;
    Vec2i sides(0);
    if (multiLine)
        sides.y = above ? 1 : point.y < view.min.y + band ? -1 : 0;
    if (!isScrolled)
        sides.x = point.x < view.min.x ? -1 : point.x > view.max.x ? 1 : 0;
    return sides;
}

// Scrolling is the caret's doing: each step moves it on, and whoever shows the text follows it.
void FieldPointer::Update() {
    if (!drag)
        return;
    const Vec2i sides = DragEdgeSides();
    // Leaving the edge starts the speed over, but the time of the next step stands, so going in
    // and out does not scroll faster.
    if (sides == Vec2i(0))
        drag->scrollSteps = 0;
    if (sides == Vec2i(0) || Time::UnscaledNow() < drag->nextScrollTime)
        return;

    if (sides.y != 0) {
        // Past the first or last line a plain drag takes the rest of the text, while a handle
        // stays where it is.
        const int textEdge = handle ? field->StringPosition() : sides.y > 0 ? 0 : LengthOf(field->Text());
        // With y up, the upper edge is 1 and has to lead back in the text, hence the minus.
        ExtendTo(
            LineStep(*field, DirectionOf(-sides.y), field->Caret().CaretRect().min.x).value_or(textEdge));
    }
    if (sides.x != 0)
        ExtendTo(CharacterStep(*field, DirectionOf(sides.x)));
    const double interval =
        field->options.lineType == LineType::SingleLine ? CHARACTER_SCROLL_INTERVAL : LINE_SCROLL_INTERVAL;
    // The step just made sets the wait, and is counted afterwards.
    drag->nextScrollTime = Time::UnscaledNow() + interval * ScrollIntervalFactor(drag->scrollSteps++);
    // ExtendTo changes the selection without notice, so whoever scrolls after the caret learns of
    // the step here.
    field->onCaretMoved.Raise();
}

} // namespace qeld
