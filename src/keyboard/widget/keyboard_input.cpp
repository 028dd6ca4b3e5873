// What happens between a finger touching a key and an edit reaching the target.
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "keyboard/edit_operations.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/look/key_feedback.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"

namespace qeld {
namespace {

using enum EKeyboardKey;

// Real time, so that double taps and long presses take equally long whatever the scene's time
// scale is.
double Now() {
    return engine::Time::UnscaledNow();
}

// The first two repeats wait the whole interval, later ones half of it.
float RampedInterval(float baseInterval, int repeats) {
    return repeats < 2 ? baseInterval : baseInterval / 2;
}

// Off and Shift alternate with slow taps. Two taps 0.2 seconds apart go from Off to Shift to
// CapsLock, and the next one returns to Off however soon it comes.
Keyboard::ShiftState NextShiftState(Keyboard::ShiftState state, bool doubleTap) {
    using enum Keyboard::ShiftState;
    if (state == CapsLock)
        return Off;
    if (doubleTap)
        return CapsLock;
    return state == Off ? Shift : Off;
}

} // namespace

// Sorts a touch into one of three roles. Shift is only remembered, Delete acts now and repeats,
// and any other key is armed, to be settled later as a tap, a swipe or a popup choice. The press
// event and the backlight come first, so they respond even to a key that the filter will refuse.
void Keyboard::OnKeyPointerDown(KeyboardKey& key, engine::Vec2 position) {
    keyPressed.Raise(key);
    rgb.OnKeyPressed(key);
    if (key.Key() == EKeyboardKey::Shift) {
        shiftTouchKey = &key;
        shiftUsedAsModifier = false;
        UpdateLetterCase();
        return;
    }
    // Settles the previous key before this one is recorded, which keeps the typed order when two
    // thumbs overlap.
    FlushArmedKey();
    if (ShiftHeld())
        shiftUsedAsModifier = true;
    if (key.Key() == Delete) {
        CommitKey(key);
        // Delete is never armed, so it neither opens a popup nor starts a swipe.
        heldDeleteKey = &key;
        deleteRepeatTimer = 0;
        deleteRepeats = 0;
        return;
    }
    armedKey = &key;
    armedTime = Now();
    // A fresh swipe clears the travel and step remainders of the last touch. Origin and last drag
    // are equal, so a finger that lifts without moving causes no extra drag.
    swipe = Swipe{.origin = position, .lastDrag = position};
}

// Settles the armed key in a fixed order of precedence: an open popup wins, then a completion
// flick, then a running swipe, and only a touch that stayed within the tap slop types its key.
void Keyboard::FlushArmedKey() {
    KeyboardKey* armed = armedKey.Get();
    // Cleared before anything acts, so one press cannot be settled twice, by the next key's touch
    // and by its own release.
    armedKey = nullptr;
    if (!armed)
        return;
    if (PopupOpen())
        CommitPopupChoice();
    else if (FlickCompletion())
        EndSwipe(true);
    else if (swipe.active)
        EndSwipe(true);
    else if (swipe.travel <= TapSlopPixels())
        CommitKey(*armed);
}

void Keyboard::OnKeyPointerUp(KeyboardKey& key, engine::Vec2 position) {
    if (&key == armedKey.Get() && position != swipe.lastDrag)
        OnKeyDrag(key, position);
    if (&key == shiftTouchKey.Get()) {
        // Must be cleared before the labels update, because ShiftHeld would otherwise keep the
        // letters in capitals.
        shiftTouchKey = nullptr;
        if (shiftUsedAsModifier)
            UpdateLetterCase();
        else
            HandleShift();
    }
    if (&key == armedKey.Get())
        FlushArmedKey();
    if (&key == heldDeleteKey.Get())
        heldDeleteKey = nullptr;
}

// A cancelled Shift returns the letters to their case without counting as a tap, so the shift
// state does not advance.
void Keyboard::OnKeyPointerCancel(KeyboardKey& key) {
    if (&key == shiftTouchKey.Get()) {
        shiftTouchKey = nullptr;
        UpdateLetterCase();
    }
    if (&key == heldDeleteKey.Get())
        heldDeleteKey = nullptr;
}

// Drops whatever is in progress without typing anything: the armed key is forgotten rather than
// flushed, and the popup closes without its choice being inserted.
void Keyboard::ReleaseHeldKeys() {
    heldDeleteKey = nullptr;
    deleteRepeats = 0;
    armedKey = nullptr;
    if (shiftTouchKey) {
        shiftTouchKey = nullptr;
        UpdateLetterCase();
    }
    // Passes false where a normal release passes true, since here the gesture is broken off.
    if (swipe.active)
        EndSwipe(false);
    if (popup)
        popup->Hide();
    for (KeyboardKey* key : activeKeys)
        key->ClearPress();
}

void Keyboard::HandleShift() {
    const double now = Now();
    shiftState = NextShiftState(shiftState, now - lastShiftTapTime < SHIFT_DOUBLE_TAP_TIME);
    // Stored on every tap, so the double tap time is measured from the latest tap and not from the
    // first of a series.
    lastShiftTapTime = now;
    UpdateLetterCase();
    ShiftTapped.Raise();
}

// Only the single capital is used up; caps lock and a held Shift stay in force.
void Keyboard::ConsumeOneShotShift() {
    if (shiftState != ShiftState::Shift)
        return;
    shiftState = ShiftState::Off;
    UpdateLetterCase();
}

// Letters follow both the shift state and a held Shift, while the Shift key's symbol follows the
// state alone. Holding Shift from Off thus shows capitals beside the inactive symbol.
void Keyboard::UpdateLetterCase() {
    const bool upper = UppercaseLetters();
    const char16_t shiftGlyph = shiftState == ShiftState::Shift      ? KeyboardKeyUtil::SHIFT_ACTIVE_SYMBOL
                                : shiftState == ShiftState::CapsLock ? KeyboardKeyUtil::CAPS_LOCK_SYMBOL
                                                                     : KeyboardKeyUtil::SHIFT_INACTIVE_SYMBOL;
    for (KeyboardKey* key : activeKeys) {
        if (KeyboardKeyUtil::IsLetter(key->Key()))
            key->SetLabel(KeyboardKeyUtil::ToDisplayString(key->Key(), upper));
        else if (key->Key() == EKeyboardKey::Shift)
            key->SetLabel(std::u16string(1, shiftGlyph));
    }
}

bool Keyboard::IsAvailable(EKeyboardKey key) const {
    // Shift acts before any filter is asked, so it is never drawn as refused either.
    if (key == EKeyboardKey::Shift)
        return true;
    // A copy, since the filter may set another in its place.
    const KeyboardState::KeyFilter* shared = Filter();
    const KeyboardState::KeyFilter filter = shared ? *shared : nullptr;
    if (filter && !filter(key))
        return false;
    // These three flags are kept by UpdateContextKeys and are as old as its last run; the edit
    // itself does not check them again.
    switch (key) {
    case Redo: return canRedo;
    case Copy: return canCopy;
    case Paste: return canPaste;
    default: return true;
    }
}

// Covered keys look refused, yet IsAvailable, which decides whether a key acts, does not ask about
// the cover.
bool Keyboard::DrawsAvailable(EKeyboardKey key) const {
    return !(state && state->KeysCovered()) && IsAvailable(key);
}

void Keyboard::CommitKey(KeyboardKey& key) {
    if (key.Key() == EKeyboardKey::Shift) {
        HandleShift();
        return;
    }
    IKeyboardTarget* edited = EditTarget();
    if (!edited) {
        engine::LogWarning("Keyboard has no input target assigned.");
        return;
    }
    // Asked when the key commits and not when it is touched, so a filter that changes during the
    // press decides by its newest rule.
    if (IsAvailable(key.Key()))
        Act(key.Key(), *edited);
}

void Keyboard::Act(EKeyboardKey key, IKeyboardTarget& edited) {
    const bool upper = shiftState != ShiftState::Off || ShiftHeld();
    switch (key) {
    case Parenthesis: EditOperations::Wrap(edited, u"(", u")"); return;
    case Brackets: EditOperations::Wrap(edited, u"[", u"]"); return;
    case Braces: EditOperations::Wrap(edited, u"{", u"}"); return;
    case DoubleQuote: EditOperations::Wrap(edited, u"\"", u"\""); return;
    case Return:
        // In a single-line target Return confirms the entry, as there is no line to break.
        if (edited.SingleLine())
            edited.Commit();
        else
            EditOperations::InsertText(edited, u"\n");
        return;
    case Delete: EditOperations::Backspace(edited); return;
    case Tab:
        // A single-line target ignores Tab, and a pending single capital then stays pending.
        if (!edited.SingleLine())
            HandleTab(edited);
        return;
    case Undo: edited.Undo(); return;
    case Redo: edited.Redo(); return;
    case Comment: EditOperations::ToggleLineComment(edited, u"#"); return;
    case Copy:
        // Text selected outside the edit target takes precedence over the target's own selection.
        if (const std::optional<std::u16string> elsewhere = SelectedElsewhere())
            engine::Device::Inst()->services.SetClipboard(*elsewhere);
        else
            EditOperations::Copy(edited);
        // The next clipboard poll may be up to half a second away; this lets Paste act right after
        // a copy.
        canPaste = true;
        return;
    case Paste: EditOperations::Paste(edited); return;
    default:
        // Keys without input text insert nothing here.
        if (const std::optional<std::u16string> text = KeyboardKeyUtil::ToInputString(key, upper))
            EditOperations::InsertText(edited, *text);
        // A digit or symbol leaves a pending capital waiting, so Shift, 1, a types "1A" if 1 is a
        // plain key, and the letter then uses it up.
        if (KeyboardKeyUtil::IsLetter(key))
            ConsumeOneShotShift();
    }
}

// With no completion list open, Shift unindents whether or not text is selected; without Shift, an
// empty selection gets one indent unit at the caret and any other has its lines indented.
void Keyboard::HandleTab(IKeyboardTarget& edited) {
    if (edited.CompletionOpen())
        EditOperations::InsertText(edited, edited.IndentUnit());
    else if (shiftState != ShiftState::Off || ShiftHeld())
        EditOperations::Unindent(edited, SPACES_PER_INDENT);
    else if (edited.Selection().IsEmpty())
        EditOperations::InsertText(edited, edited.IndentUnit());
    else
        EditOperations::Indent(edited, edited.IndentUnit());
    ConsumeOneShotShift();
}

// A long frame or a pause repeats at most once, and a key that the filter refuses stops repeating.
void Keyboard::UpdateHeldDelete(float deltaTime) {
    if (!heldDeleteKey || !IsAvailable(EKeyboardKey::Delete)) {
        heldDeleteKey = nullptr;
        deleteRepeats = 0;
        return;
    }
    deleteRepeatTimer += deltaTime;
    // With a base interval of 0.2 seconds the waits are 0.2, 0.2, 0.1, 0.1 and so on.
    const float interval = RampedInterval(look.tuning.deleteRepeatInterval, deleteRepeats);
    if (deleteRepeatTimer < interval)
        return;
    ++deleteRepeats;
    // What a stalled frame leaves over starts the next wait afresh, so the next frame does not repeat again.
    deleteRepeatTimer -= interval;
    // A frame of 1 second at a base of 0.2 leaves 0.8, more than the next wait, and is dropped. A
    // small rest such as 0.03 is kept, so the rhythm stays even.
    if (deleteRepeatTimer >= RampedInterval(look.tuning.deleteRepeatInterval, deleteRepeats))
        deleteRepeatTimer = 0;
    if (IKeyboardTarget* edited = EditTarget()) {
        EditOperations::DeleteWordBackward(*edited);
        if (RepeatTickOn())
            Haptics::RepeatTap();
    }
}

void Keyboard::UpdateLongPress() {
    KeyboardKey* armed = armedKey.Get();
    // A running swipe rules the popup out, and the check for an open one keeps a long hold from
    // showing it again each frame.
    if (!armed || swipe.active || PopupOpen() || Now() - armedTime < look.tuning.longPressSeconds)
        return;
    const std::optional<KeyboardKeyUtil::LongPressOptions> options =
        KeyboardKeyUtil::TryGetLongPressOptions(armed->Key());
    if (!options || !IsAvailable(armed->Key()))
        return;
    // Built at the first long press and reused from then on. It shares the keys' material so that
    // the cells can batch with them.
    if (!popup)
        popup = std::make_unique<KeyPopup>(GetRect(), faceMaterial);
    popup->Show(*armed, options->choices, options->defaultIndex, LabelFontSize(), KeyCornerRadius(), KeyGap(),
                ActiveColorScheme());
    if (HapticOn())
        Haptics::KeyTap();
}

void Keyboard::CommitPopupChoice() {
    // Has to be read before Hide, which resets the selection and deactivates the popup.
    const std::optional<std::u16string> choice = popup ? popup->Selected() : std::nullopt;
    if (popup)
        popup->Hide();
    IKeyboardTarget* edited = EditTarget();
    if (!choice || choice->empty() || !edited)
        return;
    // A choice of two characters is a pair to put around the selection: "()" wraps with "(" and
    // ")", whereas "(" alone is inserted as text.
    if (choice->size() == 2)
        EditOperations::Wrap(*edited, choice->substr(0, 1), choice->substr(1, 1));
    else
        EditOperations::InsertText(*edited, *choice);
}

// Refreshes the flags behind Redo, Copy and Paste from the target. A layout without any of these
// context keys skips the work, and the flags keep their last values.
void Keyboard::UpdateContextKeys() {
    if (contextKeys.empty())
        return;
    const IKeyboardTarget* edited = EditTarget();
    canRedo = edited && edited->CanRedo();
    canCopy = SelectedElsewhere().has_value() || (edited && !edited->Selection().IsEmpty());
    // Redo and Copy are checked each frame, but the clipboard only every half second, because
    // reading it goes through the device's services.
    if (Now() >= nextClipboardPollTime) {
        nextClipboardPollTime = Now() + CLIPBOARD_POLL_INTERVAL;
        const engine::Device* device = engine::Device::Inst();
        canPaste = device && !device->services.Clipboard().empty();
    }
    for (KeyboardKey* key : contextKeys)
        key->SetAvailable(DrawsAvailable(key->Key()));
}

void Keyboard::UpdateKeyFilter() {
    const bool filtered = Filter() != nullptr || (state && state->KeysCovered());
    // `filterApplied` outlives the filter by one pass, which redraws the keys that were shown as
    // refused; after that, frames without a filter end here.
    if (!filtered && !filterApplied)
        return;
    const int serial = state ? state->FilterSerial() : 0;
    if (!filterApplied || appliedFilterSerial != serial) {
        appliedFilterSerial = serial;
        filterApplied = true;
    }
    // Covers the whole pool and not only the active keys, so a pooled key does not keep an
    // outdated look.
    for (KeyboardKey* key : pool)
        key->SetAvailable(DrawsAvailable(key->Key()));
    if (!filtered)
        filterApplied = false;
}

} // namespace qeld
