/*
 * Holds the keyboard's settings and drives its life cycle and frame loop. Setters only store their
 * value until Start has built the first layout; after that a change that affects the keys rebuilds
 * it at once. Each Update first checks the geometry, then advances held keys and swipes, then
 * refreshes which keys draw as available, and LateUpdate draws the backlight and the floating
 * caret from the result. The device is told the key area and the feedback settings only when one
 * of them may have changed.
 */
#include "keyboard/widget/keyboard.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/look/key_feedback.h"
#include "keyboard/widget/floating_caret.h"
#include "keyboard/widget/key_graphics.h"
#include "keyboard/widget/keyboard_key.h"

#include <cmath>
#include <limits>

namespace qeld {

// Folds a missing host state and an empty filter into one null, so callers have a single check.
// The pointer leads into the host's state and is not a copy.
const KeyboardState::KeyFilter* Keyboard::Filter() const {
    return state && state->Filter() ? &state->Filter() : nullptr;
}

std::optional<std::u16string> Keyboard::SelectedElsewhere() const {
    return state ? state->SelectedElsewhere() : std::nullopt;
}

Keyboard::Keyboard(engine::Image& background) : background(background) {}

// Defined here because the header only forward-declares FloatingCaret, and destroying its
// unique_ptr needs the complete type.
Keyboard::~Keyboard() = default;

void Keyboard::SetTarget(engine::Component* value) {
    target = value;
}

// Null both when no target is set and when the component does not implement IKeyboardTarget, so
// callers check once for either.
IKeyboardTarget* Keyboard::EditTarget() const {
    return dynamic_cast<IKeyboardTarget*>(target.Get());
}

// Landscape falls back to the portrait profile as long as its own layout text is empty.
const LayoutProfile& Keyboard::ActiveProfile() const {
    if (IsLandscape() && !landscapeProfile.layoutText.empty())
        return landscapeProfile;
    return portraitProfile;
}

bool Keyboard::IsLandscape() const {
    const engine::Device* device = engine::Device::Inst();
    return device && device->IsLandscape();
}

float Keyboard::ScreenDpi() const {
    const engine::Device* device = engine::Device::Inst();
    return device && device->Dpi() > 0 ? device->Dpi() : FALLBACK_SCREEN_DPI;
}

// Replaces the profile of the current orientation only; the other one stays as it was.
void Keyboard::SetProfile(LayoutProfile profile) {
    (IsLandscape() ? landscapeProfile : portraitProfile) = std::move(profile);
    if (generated)
        GenerateLayout();
}

void Keyboard::SetProfiles(LayoutProfile portrait, LayoutProfile landscape) {
    portraitProfile = std::move(portrait);
    landscapeProfile = std::move(landscape);
    if (generated)
        GenerateLayout();
}

void Keyboard::SetSquish(float value) {
    // Clamped before the comparison, so going from 1 to 1.3 counts as no change and builds
    // nothing.
    value = std::clamp(value, 0.0f, 1.0f);
    if (std::exchange(squish, value) != value && generated)
        GenerateLayout();
}

void Keyboard::SetBacklight(EKeyboardBacklight mode) {
    if (std::exchange(backlight, mode) == mode)
        return;
    // Off passes null. The other modes pass a pointer into `look`, which therefore has to stay in
    // place while the backlight uses it.
    rgb.SetSettings(BacklightSettings());
    if (generated)
        GenerateLayout();
}

const KeyboardBacklightSettings* Keyboard::BacklightSettings() const {
    switch (backlight) {
    case EKeyboardBacklight::Rgb: return &look.rgb;
    case EKeyboardBacklight::White: return &look.white;
    default: return nullptr;
    }
}

const KeyboardColorScheme& Keyboard::ActiveColorScheme() const {
    const KeyboardBacklightSettings* lit = backlight == EKeyboardBacklight::Rgb     ? &look.rgb
                                           : backlight == EKeyboardBacklight::White ? &look.white
                                                                                    : nullptr;
    // A backlight without a scheme of its own keeps the look's normal colours.
    return lit && lit->colorScheme ? *lit->colorScheme : look.colorScheme;
}

void Keyboard::SetFeedback(const KeyboardFeedbackSettings* value) {
    feedback = value;
    RefreshFeedback();
}

void Keyboard::RefreshFeedback() {
    // The settings object may have changed behind the same pointer, so without this mark an
    // unchanged key area would end the refresh early.
    feedbackDirty = true;
    RefreshHapticRegion();
}

void Keyboard::RefreshHapticRegion() {
    const engine::Device* device = engine::Device::Inst();
    const bool shown = generated && IsActiveAndEnabled() && device;
    // The device wants the distance from the top of the screen while the rectangle has y up: on a
    // screen 2400 high, a keyboard whose top is at y = 900 gives 1500.
    const float top = shown ? static_cast<float>(device->ScreenSize().y) - GetRect().WorldRect().max.y
                            : engine::KeyFeedbackPlugin::NO_REGION;
    if (top == lastHapticRegionTop && !feedbackDirty)
        return;
    lastHapticRegionTop = top;
    feedbackDirty = false;
    Haptics::ConfigureNativeTouch(top, feedback);
}

int Keyboard::RenderedHeightPixels() const {
    if (!geometry)
        return 0;
    const engine::Canvas* canvas = GetRect().RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // Layout units become pixels here: a height of 300 at a canvas scale of 2.5 is 750.
    return static_cast<int>(std::nearbyint(geometry->totalHeight * scale));
}

bool Keyboard::ContainsScreenPoint(engine::Vec2 point) const {
    if (!generated || !IsActiveAndEnabled())
        return false;
    const engine::Rect rect = GetRect().WorldRect();
    return point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y && point.y <= rect.max.y;
}

void Keyboard::OnCreated() {
    look = KeyboardLook::Load();
    faceMaterial = BackgroundImage::MakeMaterial();
    rgb.Init(GetRect(), background);
}

void Keyboard::Start() {
    // `generated` is still false during this first build, so a resize that arrives meanwhile does
    // not start a second one.
    GenerateLayout();
    generated = true;
}

void Keyboard::OnEnable() {
    // Makes the next context key update read the clipboard at once, as it may have changed while
    // the keyboard was disabled.
    nextClipboardPollTime = 0;
    RelayoutIfGeometryChanged();
}

void Keyboard::OnDisable() {
    // The pointer up of a touch may not arrive any more, and Delete would go on repeating after
    // the keyboard returns.
    ReleaseHeldKeys();
    RefreshHapticRegion();
}

void Keyboard::OnApplicationPause(bool paused) {
    if (paused)
        ReleaseHeldKeys();
}

void Keyboard::OnRectResized() {
    RelayoutIfGeometryChanged();
}

// Cheap enough to call each frame, since it rebuilds only when the width, the safe area or the
// orientation differs from the last build. A change of height alone does not count. GenerateLayout
// has to record all three, or every frame would build again.
void Keyboard::RelayoutIfGeometryChanged() {
    const engine::Device* device = engine::Device::Inst();
    if (!generated || !device)
        return;
    const engine::Rect safeArea = device->SafeArea();
    const bool sameSafeArea =
        safeArea.min == lastLayoutSafeArea.min && safeArea.max == lastLayoutSafeArea.max;
    if (GetRect().Size().x != lastLayoutWidth || !sameSafeArea || geometryLandscape != IsLandscape())
        GenerateLayout();
}

void Keyboard::Update() {
    // Unscaled, so that key repeats and swipes keep their pace when the scene's time is slowed or
    // stopped.
    const float deltaTime = engine::Time::UnscaledDeltaTime();
    RelayoutIfGeometryChanged();
    UpdateHeldDelete(deltaTime);
    UpdateLongPress();
    UpdateCaretSwipe(deltaTime);
    // Runs before the filter pass, which draws with the redo, copy and paste flags that this call
    // refreshes.
    UpdateContextKeys();
    UpdateKeyFilter();
}

void Keyboard::LateUpdate() {
    rgb.Update(KeyCornerRadius());
    // Comes after Update has moved the bar, so the swipe's latest position shows in the same
    // frame.
    if (floatingCaret)
        floatingCaret->UpdateVisual(engine::Time::UnscaledDeltaTime());
}

} // namespace qeld
