// The on-screen code keyboard: keys built from a layout text, typing into one editing target through
// IKeyboardTarget and EditOperations, never into a field directly.
//
// A key acts at its release, or earlier when the next key goes down, so that two thumbs typing fast keep
// their order. Shift taps cycle one capital, caps lock and off; a held Shift only modifies. Delete acts at
// once and repeats by words while held. A held pair key offers its halves; a finger that slides on a key
// moves the caret (or, with Shift held, the selection) and, while the completion list is open, its
// highlight. The keyboard's layout side is in keyboard_layout.cpp, its input in keyboard_input.cpp.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "keyboard/keyboard_state.h"
#include "keyboard/layout/key_geometry.h"
#include "keyboard/layout/layout_set.h"
#include "keyboard/look/keyboard_look.h"
#include "keyboard/widget/key_popup.h"
#include "keyboard/widget/keyboard_rgb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qeld::engine {
class Image;
}

namespace qeld {

class FloatingCaret;
class IKeyboardTarget;
class KeyboardKey;

class Keyboard : public engine::Widget, public engine::IRetainsInputFieldFocus {
public:
    enum class ShiftState { Off, Shift, CapsLock };

    static constexpr float SHIFT_DOUBLE_TAP_TIME = 0.35f;
    static constexpr int SPACES_PER_INDENT = 4;
    static constexpr float FALLBACK_SCREEN_DPI = 326;
    static constexpr float CLIPBOARD_POLL_INTERVAL = 0.5f;
    // A finger that taps a key drifts less than this; one that travels farther without starting a swipe
    // meant a swipe too short for a step, and its key types nothing.
    static constexpr float TAP_SLOP_MILLIMETRES = 1.5f;

    // Focus at the start and at the end, the target's text, and whether the swipe selected at any moment.
    static inline engine::Event<int, int, std::u16string, bool> CaretSwipeEnded;
    static inline engine::Event<> CompletionSwiped;
    static inline engine::Event<> ShiftTapped;

    explicit Keyboard(engine::Image& background);
    ~Keyboard() override;

    // What the keyboard types into; it must implement IKeyboardTarget.
    void SetTarget(engine::Component* target);
    IKeyboardTarget* EditTarget() const;

    KeyboardLook look;
    // The keys that the run's tutorial lets act and the text selected elsewhere, from the host; none lets
    // every key act, as in the settings preview.
    const KeyboardState* state = nullptr;
    bool addSafeAreaInsets = true;
    bool fitAroundNotch = true;

    const LayoutProfile& PortraitProfile() const { return portraitProfile; }
    const LayoutProfile& LandscapeProfile() const { return landscapeProfile; }
    const LayoutProfile& ActiveProfile() const;
    bool IsLandscape() const;
    void SetProfile(LayoutProfile profile);
    void SetProfiles(LayoutProfile portrait, LayoutProfile landscape);
    void SetSquish(float value);
    float Squish() const { return squish; }
    void SetBacklight(EKeyboardBacklight mode);
    EKeyboardBacklight Backlight() const { return backlight; }
    const KeyboardBacklightSettings* BacklightSettings() const;
    const KeyboardColorScheme& ActiveColorScheme() const;
    void SetFeedback(const KeyboardFeedbackSettings* feedback);
    const KeyboardFeedbackSettings* Feedback() const { return feedback; }
    // Sends the key area and the feedback to the device again.
    void RefreshFeedback();
    void RefreshHapticRegion();

    void RelayoutIfGeometryChanged();
    int RenderedHeightPixels() const;
    bool ContainsScreenPoint(engine::Vec2 point) const;
    const std::vector<KeyboardKey*>& ActiveKeys() const { return activeKeys; }
    // The word keys fit their labels again and share one size, the largest at which each of them fits on one
    // line down to the smallest share of the key's size, so that a row of them reads as one; below it the
    // words that need it take two lines.
    void FitWordKeys();
    float LabelFontSize() const { return geometry ? geometry->fontSize : 0; }
    float KeyCornerRadius() const { return geometry ? geometry->cornerRadius : 0; }
    float KeyGap() const { return geometry ? geometry->keyGap : 0; }
    engine::Event<> layoutGenerated;
    engine::Event<KeyboardKey&> keyPressed;

    ShiftState Shift() const { return shiftState; }
    bool ShiftHeld() const { return shiftTouchKey != nullptr; }
    bool UppercaseLetters() const { return shiftState != ShiftState::Off || ShiftHeld(); }
    // A key is armed, or Shift or Delete is held; tutorial steps wait on it.
    bool Held() const { return armedKey || ShiftHeld() || heldDeleteKey; }
    bool PopupOpen() const { return popup && popup->Active(); }
    bool IsAvailable(EKeyboardKey key) const;
    // Whether the key draws as acting: it is available and nothing covers the keys.
    bool DrawsAvailable(EKeyboardKey key) const;
    bool Swiping() const { return swipe.active; }
    // Made on the first caret swipe.
    const FloatingCaret* GetFloatingCaret() const { return floatingCaret.get(); }
    // The backlight is on or still fading out.
    bool Lit() const { return rgb.Lit(); }
    bool HapticOn() const { return feedback && feedback->hapticEnabled; }
    bool RepeatTickOn() const { return HapticOn() && feedback->repeatHaptics; }

    // From the keys, for the primary pointer only.
    void OnKeyPointerDown(KeyboardKey& key, engine::Vec2 position);
    void OnKeyDrag(KeyboardKey& key, engine::Vec2 position);
    // Where the finger left the glass counts as its last drag.
    void OnKeyPointerUp(KeyboardKey& key, engine::Vec2 position);
    void OnKeyPointerCancel(KeyboardKey& key);

protected:
    void OnCreated() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;
    void LateUpdate() override;
    void OnRectResized() override;

private:
    struct Swipe {
        bool active = false;
        bool completion = false;
        bool selecting = false;
        bool completionDismissed = false;
        bool completionReported = false;
        bool completionStepped = false;
        bool selectedAny = false;
        int anchor = 0;
        int focus = 0;
        int startFocus = 0;
        engine::Vec2 origin{0};
        // The farthest the finger has been from the origin; past the tap slop the touch is no tap.
        float travel = 0;
        // Fractions of a step carried over between drags.
        engine::Vec2 steps{0};
        float rowsY = 0;
        engine::Vec2 velocity{0};
        engine::Vec2 lastDrag{0};
        engine::Ref<engine::Component> target;
    };

    // keyboard_layout.cpp
    void GenerateLayout();
    KeyboardGeometryInput GeometryInput(const KeyRows& rows, const LayoutSettings& settings) const;
    void PlaceKeys(const KeyboardGeometry& built);
    void ResetInteraction();

    // keyboard_input.cpp
    void CommitKey(KeyboardKey& key);
    void Act(EKeyboardKey key, IKeyboardTarget& target);
    void HandleShift();
    void HandleTab(IKeyboardTarget& target);
    void ConsumeOneShotShift();
    void UpdateLetterCase();
    void FlushArmedKey();
    void CommitPopupChoice();
    void ReleaseHeldKeys();
    void UpdateHeldDelete(float deltaTime);
    void UpdateLongPress();
    void UpdateContextKeys();
    void UpdateKeyFilter();

    // keyboard_swipe.cpp
    void BeginSwipe(IKeyboardTarget& target, engine::Vec2 origin);
    void EndSwipe(bool settle);
    void SwipeCompletion(IKeyboardTarget& target, engine::Vec2 position, engine::Vec2 delta);
    void StepCompletion(IKeyboardTarget& target, int rowsUp);
    bool FlickCompletion();
    void SwipeCaret(IKeyboardTarget& target, engine::Vec2 delta, float deltaTime);
    void UpdateCaretSwipe(float deltaTime);
    float SwipeGain(float stepsPerSecond) const;
    bool IsCompletionDismiss(float originX) const;
    void DismissCompletion(IKeyboardTarget& target);
    void ReportCompletionSwipe();
    void ApplySwipeFocus(IKeyboardTarget& target, int index);
    void WriteSwipeSelection(IKeyboardTarget& target);
    void FadeKeys(bool faded, bool animate);
    float ScreenDpi() const;
    float StepPixels() const;
    float LineStepPixels() const;
    float TapSlopPixels() const;

    const KeyboardState::KeyFilter* Filter() const;
    std::optional<std::u16string> SelectedElsewhere() const;

    engine::Image& background;
    engine::Ref<engine::Component> target;
    LayoutProfile portraitProfile;
    LayoutProfile landscapeProfile;
    float squish = 0;
    EKeyboardBacklight backlight = EKeyboardBacklight::Off;
    const KeyboardFeedbackSettings* feedback = nullptr;
    bool feedbackDirty = true;
    float lastHapticRegionTop = -1;

    bool generated = false;
    std::optional<KeyboardGeometry> geometry;
    float lastLayoutWidth = -1;
    bool geometryLandscape = false;
    engine::Rect lastLayoutSafeArea{};
    std::vector<engine::Rect> cutouts;
    std::vector<KeyboardKey*> pool;
    std::vector<KeyboardKey*> activeKeys;
    std::vector<KeyboardKey*> contextKeys;

    ShiftState shiftState = ShiftState::Off;
    double lastShiftTapTime = -10;
    engine::Ref<KeyboardKey> shiftTouchKey;
    bool shiftUsedAsModifier = false;
    engine::Ref<KeyboardKey> armedKey;
    double armedTime = 0;
    engine::Ref<KeyboardKey> heldDeleteKey;
    float deleteRepeatTimer = 0;
    int deleteRepeats = 0;
    Swipe swipe;
    float edgeScrollTimer = 0;
    std::unique_ptr<KeyPopup> popup;
    std::unique_ptr<FloatingCaret> floatingCaret;
    KeyboardRgb rgb;
    // Shared by the faces of the keys and of the popup's cells, so that they batch.
    engine::MaterialPtr faceMaterial;

    bool canRedo = false;
    bool canCopy = false;
    bool canPaste = true;
    double nextClipboardPollTime = 0;
    int appliedFilterSerial = 0;
    bool filterApplied = false;
};

} // namespace qeld
