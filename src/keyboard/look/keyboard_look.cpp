/*
 * Builds a KeyboardLook from one JSON asset. Load drives the helpers above it: named colour
 * schemes are looked up in a shared table, both backlights go through the same reader, and the
 * tuning and caret sections are told apart by the overload of Read that their type selects.
 * Feedback profiles keep the order of the file, which matters to the lookups that take the first
 * match.
 */
#include "keyboard/look/keyboard_look.h"

#include "engine/base/files/json_view.h"

namespace qeld {
namespace {

void Read(const engine::JsonView& view, KeyboardColorScheme& scheme) {
    view.Read("PrimaryColor", scheme.primary);
    view.Read("SecondaryColor", scheme.secondary);
    view.Read("TertiaryColor", scheme.tertiary);
    view.Read("PressedColor", scheme.pressed);
    view.Read("KeyboardBackgroundColor", scheme.background);
    view.Read("TextColor", scheme.text);
}

// Takes the JSON value that holds the scheme's name, not the bare string, so that a failed lookup
// is reported against the field with the wrong name and not against the table.
KeyboardColorScheme SchemeAt(const engine::JsonView& schemes, const engine::JsonView& name) {
    const engine::JsonView scheme = schemes[name.As<std::string>()];
    if (!scheme.Exists())
        name.Fail("names no colour scheme");
    KeyboardColorScheme result;
    Read(scheme, result);
    return result;
}

KeyboardFeedbackSettings ReadFeedback(const engine::JsonView& view) {
    // The two strings are set here; the other members start from the defaults of the struct before
    // the reads below.
    KeyboardFeedbackSettings settings{.assetName = view["AssetName"].As<std::string>(),
                                      .displayName = view["DisplayName"].As<std::string>()};
    view.Read("AccentColor", settings.accentColor);
    // The names stand in the order of KeySound's enumerators, so a change to the enum's order has
    // to be made here too.
    settings.sound = view["Sound"].AsEnum<KeySound>({"None", "Mechanical", "SystemClick"});
    view.Read("HapticEnabled", settings.hapticEnabled);
    view.Read("RepeatHaptics", settings.repeatHaptics);
    view.Read("Volume", settings.volume);
    return settings;
}

// Leaves colorScheme unset, because resolving its name needs the table of schemes, which Load
// holds.
void ReadBacklight(const engine::JsonView& view, KeyboardBacklightSettings& b) {
    view.Read("GlowMaterial", b.glowMaterial);
    view.Read("LabelMaterial", b.labelMaterial);
    view.Read("HueSpeed", b.hueSpeed);
    view.Read("HueSpread", b.hueSpread);
    view.Read("HueAngle", b.hueAngle);
    view.Read("Saturation", b.saturation);
    view.Read("Brightness", b.brightness);
    view.Read("GlowRadius", b.glowRadius);
    view.Read("GlowIntensity", b.glowIntensity);
    view.Read("GlowFalloff", b.glowFalloff);
    view.Read("GlowCoreWhite", b.glowCoreWhite);
    view.Read("GlowCoreTightness", b.glowCoreTightness);
    view.Read("GlowRippleBoost", b.glowRippleBoost);
    view.Read("FadeSeconds", b.fadeSeconds);
    view.Read("LabelTint", b.labelTint);
    view.Read("LabelBloom", b.labelBloom);
    view.Read("LabelBloomSize", b.labelBloomSize);
    view.Read("LabelBloomPower", b.labelBloomPower);
    view.Read("PressFlash", b.pressFlash);
    view.Read("PressDecay", b.pressDecay);
    view.Read("RippleIntensity", b.rippleIntensity);
    view.Read("RippleSpeed", b.rippleSpeed);
    view.Read("RippleWidth", b.rippleWidth);
    view.Read("RippleLifetime", b.rippleLifetime);
    view.Read("RippleDistanceFalloff", b.rippleDistanceFalloff);
}

void Read(const engine::JsonView& view, KeyboardTuning& t) {
    view.Read("DeleteRepeatInterval", t.deleteRepeatInterval);
    view.Read("EdgeScrollInterval", t.edgeScrollInterval);
    view.Read("ScreenEdgeZonePercent", t.screenEdgeZonePercent);
    view.Read("CursorSwipeStepMillimeters", t.cursorSwipeStepMillimeters);
    view.Read("CursorSwipeLineStepMillimeters", t.cursorSwipeLineStepMillimeters);
    view.Read("CursorSwipeAccelReferenceSpeed", t.cursorSwipeAccelReferenceSpeed);
    view.Read("CursorSwipeAccelExponent", t.cursorSwipeAccelExponent);
    view.Read("CompletionDismissMillimeters", t.completionDismissMillimeters);
    view.Read("CompletionDismissSpeed", t.completionDismissSpeed);
    view.Read("LongPressSeconds", t.longPressSeconds);
    view.Read("BottomMarginMillimeters", t.bottomMarginMillimeters);
}

void Read(const engine::JsonView& view, FloatingCaretSettings& f) {
    view.Read("LineStickiness", f.lineStickiness);
    view.Read("ScrollPushLines", f.scrollPushLines);
    view.Read("MaxScrollLinesPerSecond", f.maxScrollLinesPerSecond);
    view.Read("Opacity", f.opacity);
    view.Read("KeyFadeAlpha", f.keyFadeAlpha);
    view.Read("KeyFadeSeconds", f.keyFadeSeconds);
}

} // namespace

// A class without a case of its own gets the primary colour. The result refers into this scheme,
// so it must not outlive it; pressed, background and text are not reached by class.
const engine::Color& KeyboardColorScheme::GetColor(EKeyColorClass colorClass) const {
    switch (colorClass) {
    case EKeyColorClass::Tertiary: return tertiary;
    case EKeyColorClass::Secondary: return secondary;
    default: return primary;
    }
}

KeyboardLook KeyboardLook::Load(std::string_view path) {
    const engine::JsonView file = engine::JsonView::LoadAsset(path);
    const engine::JsonView schemes = file["colorSchemes"];
    KeyboardLook look;
    look.colorScheme = SchemeAt(schemes, file["colorScheme"]);
    // Spelling out std::pair in the first element gives the list its type, which the braced second
    // one then takes. The pair is copied into the loop, but its pointer still leads to the member
    // of look, so the settings land there.
    for (auto [view, settings] :
         {std::pair{file["rgbBacklight"], &look.rgb}, {file["whiteBacklight"], &look.white}}) {
        ReadBacklight(view, *settings);
        settings->colorScheme = SchemeAt(schemes, view["ColorScheme"]);
    }
    // With two profiles of the same asset name, or of the same sound and vibration, the earlier
    // one in the file is the one found.
    for (const engine::JsonView& profile : file["feedbackProfiles"].Items())
        look.feedbackProfiles.push_back(ReadFeedback(profile));
    Read(file["tuning"], look.tuning);
    Read(file["floatingCaret"], look.floatingCaret);
    return look;
}

// Compares names exactly and gives null for an unknown one. The pointer leads into
// feedbackProfiles, so it lasts until that vector is changed or destroyed.
const KeyboardFeedbackSettings* KeyboardLook::FindFeedback(std::string_view assetName) const {
    for (const KeyboardFeedbackSettings& profile : feedbackProfiles) {
        if (profile.assetName == assetName)
            return &profile;
    }
    return nullptr;
}

} // namespace qeld
