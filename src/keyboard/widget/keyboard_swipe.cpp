// Swipes on the keys: they move the caret, extend the selection while Shift is held, and step through or
// close an open completion list. A swipe types nothing.
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/look/key_feedback.h"
#include "keyboard/widget/floating_caret.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"

#include <cmath>

namespace qeld {
namespace {

constexpr float MM_PER_INCH = 25.4f;
constexpr float VELOCITY_SMOOTHING_SECONDS = 0.05f;
constexpr float MAX_SWIPE_GAIN = 4;

} // namespace

float Keyboard::StepPixels() const {
    return look.tuning.cursorSwipeStepMillimeters * ScreenDpi() / MM_PER_INCH;
}

float Keyboard::LineStepPixels() const {
    return look.tuning.cursorSwipeLineStepMillimeters * ScreenDpi() / MM_PER_INCH;
}

float Keyboard::TapSlopPixels() const {
    return TAP_SLOP_MILLIMETRES * ScreenDpi() / MM_PER_INCH;
}

// Drags of a key other than the armed one are dropped, and so are drags while either step is zero
// or less, because the swipe code divides by both. Positions have y growing upwards.
void Keyboard::OnKeyDrag(KeyboardKey& key, engine::Vec2 position) {
    if (&key != armedKey.Get() || StepPixels() <= 0 || LineStepPixels() <= 0)
        return;
    if (PopupOpen()) {
        swipe.lastDrag = position;
        if (popup->UpdateSelection(position.x) && RepeatTickOn())
            Haptics::RepeatTap();
        return;
    }
    const engine::Vec2 delta = position - swipe.lastDrag;
    const float dt = std::max(engine::Time::UnscaledDeltaTime(), 0.0001f);
    swipe.lastDrag = position;
    // The floor on dt keeps delta / dt finite in a frame of zero length. The weight follows the
    // frame's length, so the filter answers alike at different frame rates: 0.05 s gives 1 - 1/e,
    // about 0.63.
    const float smoothing = std::clamp(1 - std::exp(-dt / VELOCITY_SMOOTHING_SECONDS), 0.0f, 1.0f);
    swipe.velocity += (delta / dt - swipe.velocity) * smoothing;
    IKeyboardTarget* edited = EditTarget();
    if (!edited)
        return;
    if (!swipe.active) {
        const engine::Vec2 moved = position - swipe.origin;
        swipe.travel = std::max(swipe.travel, glm::length(moved));
        const bool open = edited->CompletionOpen();
        // A dismissal needs no BeginSwipe, as there is no caret to set up. Both flags are set so
        // that later drags go to SwipeCompletion, which ignores them once the list is dismissed,
        // and so that EndSwipe skips its caret part.
        if (open && IsCompletionDismiss(moved.x)) {
            swipe.active = swipe.completion = true;
            DismissCompletion(*edited);
            return;
        }
        // With the list open, sideways travel short of a dismissal starts nothing; without it, one
        // step along either axis is enough.
        if (std::abs(moved.y) < LineStepPixels() && (open || std::abs(moved.x) < StepPixels()))
            return;
        BeginSwipe(*edited, moved);
        swipe.rowsY = 0;
        // The travel that started the swipe counts, in the word list as on the caret, at the speed of the
        // whole way since the key went down.
        if (swipe.completion)
            SwipeCompletion(*edited, position, moved);
        else
            SwipeCaret(*edited, moved,
                       std::max(static_cast<float>(engine::Time::UnscaledNow() - armedTime), dt));
        return;
    }
    if (swipe.completion)
        SwipeCompletion(*edited, position, delta);
    else
        SwipeCaret(*edited, delta, dt);
}

void Keyboard::SwipeCompletion(IKeyboardTarget& edited, engine::Vec2 position, engine::Vec2 delta) {
    if (swipe.completionDismissed)
        return;
    if (IsCompletionDismiss(position.x - swipe.origin.x)) {
        DismissCompletion(edited);
        return;
    }
    // The fraction of a row is carried to the next drag: 0.6 left over plus 0.7 gives one step and
    // leaves 0.3. The cast cuts towards zero, so downward travel works the same with negative
    // numbers.
    const float rows = swipe.rowsY + delta.y / LineStepPixels();
    const int whole = static_cast<int>(rows);
    swipe.rowsY = rows - static_cast<float>(whole);
    if (whole != 0)
        StepCompletion(edited, whole);
}

void Keyboard::StepCompletion(IKeyboardTarget& edited, int rowsUp) {
    // Set even when the selection cannot move any further, so that FlickCompletion does not add a
    // step of its own.
    swipe.completionStepped = true;
    ReportCompletionSwipe();
    if (edited.MoveCompletionSelection(-rowsUp) && RepeatTickOn())
        Haptics::RepeatTap();
}

// A flick up or down over the open word list that ends before it has travelled a row still meant one.
bool Keyboard::FlickCompletion() {
    IKeyboardTarget* edited = EditTarget();
    if (!edited || !edited->CompletionOpen() || swipe.completionStepped || swipe.completionDismissed)
        return false;
    const engine::Vec2 moved = swipe.lastDrag - swipe.origin;
    // The travel must exceed the tap slop and be at least as tall as it is wide: with a slop of 8
    // pixels, 12 up and 12 across still count.
    if (std::abs(moved.y) <= TapSlopPixels() || std::abs(moved.y) < std::abs(moved.x))
        return false;
    StepCompletion(*edited, moved.y > 0 ? 1 : -1);
    return true;
}

void Keyboard::SwipeCaret(IKeyboardTarget& edited, engine::Vec2 delta, float dt) {
    // Shift may go down or up in the middle of a swipe. Pressing it anchors the selection where
    // the caret stands; releasing it leaves the selected text alone until the focus next moves,
    // when WriteSwipeSelection collapses it. selectedAny stays set for the report in EndSwipe.
    if (ShiftHeld() && !swipe.selecting) {
        swipe.selecting = swipe.selectedAny = true;
        swipe.anchor = swipe.focus;
        shiftUsedAsModifier = true;
    } else if (!ShiftHeld() && swipe.selecting) {
        swipe.selecting = false;
    }
    if (!floatingCaret || !floatingCaret->Active())
        return;
    const engine::Vec2 steps(delta.x / StepPixels(), delta.y / LineStepPixels());
    floatingCaret->Move(steps * SwipeGain(glm::length(steps) / dt));
    ApplySwipeFocus(edited, floatingCaret->SnappedIndex());
}

// The gain is 1 up to the reference speed, then grows as a power of the ratio. With a reference of
// 10 and an exponent of 0.5, 40 steps a second give 2, and from 160 on the cap of 4 holds.
float Keyboard::SwipeGain(float stepsPerSecond) const {
    const float reference = look.tuning.cursorSwipeAccelReferenceSpeed;
    if (stepsPerSecond <= reference)
        return 1;
    return std::min(std::pow(stepsPerSecond / reference, look.tuning.cursorSwipeAccelExponent),
                    MAX_SWIPE_GAIN);
}

// The origin passed in is the travel since the key went down. Its longer axis decides the
// direction: right or down is forward, left or up is backward.
void Keyboard::BeginSwipe(IKeyboardTarget& edited, engine::Vec2 origin) {
    swipe.active = true;
    swipe.completion = edited.CompletionOpen();
    FadeKeys(true, true);
    if (swipe.completion)
        return;
    swipe.selecting = ShiftHeld();
    const TextSpan selection = edited.Selection();
    const bool forward = std::abs(origin.x) >= std::abs(origin.y) ? origin.x > 0 : origin.y < 0;
    // The caret leaves from the end of the selection that faces the swipe. With a selection from 3
    // to 7, a swipe to the right puts the focus at 7 and the anchor at 3; without Shift the
    // selection then collapses to 7.
    swipe.focus = forward ? selection.End() : selection.start;
    swipe.anchor = forward ? selection.start : selection.End();
    if (swipe.selecting)
        shiftUsedAsModifier = true;
    swipe.startFocus = swipe.focus;
    swipe.selectedAny = swipe.selecting;
    swipe.target = dynamic_cast<engine::Component*>(&edited);
    edited.SetCaretScrubbing(true);
    WriteSwipeSelection(edited);
    if (!floatingCaret)
        floatingCaret = std::make_unique<FloatingCaret>(GetRect(), look.floatingCaret);
    floatingCaret->Begin(edited, swipe.focus);
}

void Keyboard::ApplySwipeFocus(IKeyboardTarget& edited, int index) {
    index = std::clamp(index, 0, static_cast<int>(edited.Text().size()));
    // A drag that stays on the same index writes nothing and gives no tap. The clamp allows the
    // text's size itself, the place after the last character.
    if (index == swipe.focus)
        return;
    swipe.focus = index;
    WriteSwipeSelection(edited);
    if (RepeatTickOn())
        Haptics::RepeatTap();
}

void Keyboard::WriteSwipeSelection(IKeyboardTarget& edited) {
    if (swipe.selecting) {
        edited.SetSelection(TextSpan::Between(swipe.anchor, swipe.focus), swipe.focus < swipe.anchor);
        return;
    }
    swipe.anchor = swipe.focus;
    edited.SetSelection({swipe.focus, 0}, false);
}

// While the finger rests at the screen's left, right or bottom edge the caret runs on, and once it runs past
// the visible text the view scrolls after it.
void Keyboard::UpdateCaretSwipe(float deltaTime) {
    IKeyboardTarget* edited = dynamic_cast<IKeyboardTarget*>(swipe.target.Get());
    const engine::Device* device = engine::Device::Inst();
    if (!swipe.active || swipe.completion || !edited || !geometry || !device || !floatingCaret ||
        !floatingCaret->Active()) {
        edgeScrollTimer = 0;
        return;
    }
    const float width = static_cast<float>(device->ScreenSize().x);
    const float x = swipe.lastDrag.x <= geometry->edgeZoneLeft            ? -1
                    : swipe.lastDrag.x >= width - geometry->edgeZoneRight ? 1
                                                                          : 0;
    const float y = swipe.lastDrag.y <= geometry->edgeZoneBottom ? -1 : 0;
    const bool inZone = x != 0 || y != 0;
    if (inZone) {
        edgeScrollTimer += deltaTime;
        const float interval = look.tuning.edgeScrollInterval;
        // After two intervals in a zone the caret runs twice as fast: with an interval of 0.1 s,
        // 10 steps a second for the first 0.2 s and 20 after that. Leaving the zone starts the
        // count afresh.
        const float rate = edgeScrollTimer >= 2 * interval ? 2 : 1;
        // An interval of zero turns the run at the edge off instead of dividing by it.
        if (interval > 0)
            floatingCaret->Move(engine::Vec2(x, y) * (deltaTime * rate / interval));
    } else {
        edgeScrollTimer = 0;
    }
    const bool scrolled = floatingCaret->AutoScroll(deltaTime);
    if (inZone || scrolled)
        ApplySwipeFocus(*edited, floatingCaret->SnappedIndex());
}

// Distance or speed alone is enough, to either side. At 254 dpi a pixel is 0.1 mm, so 150 pixels
// from the start count as 15 mm. The speed must also be more than twice the vertical one, so that
// a slanted flick through the rows keeps the list open.
bool Keyboard::IsCompletionDismiss(float originX) const {
    const float mmPerPixel = MM_PER_INCH / ScreenDpi();
    if (std::abs(originX) * mmPerPixel >= look.tuning.completionDismissMillimeters)
        return true;
    return std::abs(swipe.velocity.x) * mmPerPixel >= look.tuning.completionDismissSpeed &&
           std::abs(swipe.velocity.x) > 2 * std::abs(swipe.velocity.y);
}

void Keyboard::DismissCompletion(IKeyboardTarget& edited) {
    ReportCompletionSwipe();
    edited.CloseCompletion();
    swipe.completionDismissed = true;
    FadeKeys(false, true);
    if (RepeatTickOn())
        Haptics::RepeatTap();
}

void Keyboard::ReportCompletionSwipe() {
    if (!std::exchange(swipe.completionReported, true))
        CompletionSwiped.Raise();
}

void Keyboard::FadeKeys(bool faded, bool animate) {
    const float alpha = faded ? look.floatingCaret.keyFadeAlpha : 1;
    for (KeyboardKey* key : activeKeys) {
        // Shift keeps its look, since holding it still selects during the swipe.
        if (key->Key() != EKeyboardKey::Shift)
            key->FadeTo(alpha, animate ? look.floatingCaret.keyFadeSeconds : 0);
    }
}

// With settle the caret is released at the last focus and the keys fade back over time; without it
// the caret is hidden and the keys return at once. The reset comes last, as the steps before it
// read the swipe.
void Keyboard::EndSwipe(bool settle) {
    IKeyboardTarget* edited = dynamic_cast<IKeyboardTarget*>(swipe.target.Get());
    const bool caretSwipe = swipe.active && !swipe.completion;
    if (caretSwipe && edited) {
        CaretSwipeEnded.Raise(swipe.startFocus, swipe.focus, edited->Text(), swipe.selectedAny);
        // A listener may have ended the swipe meanwhile.
        if (!swipe.active)
            return;
    }
    if (caretSwipe && floatingCaret) {
        if (settle)
            floatingCaret->Release(swipe.focus);
        else
            floatingCaret->Hide();
    }
    if (caretSwipe && edited)
        edited->SetCaretScrubbing(false);
    if (swipe.active)
        FadeKeys(false, settle);
    swipe = Swipe{};
}

} // namespace qeld
