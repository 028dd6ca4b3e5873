// The keyboard's authored values: its colour schemes, feedback profiles, backlights and tuning, read from
// Keyboard/Keyboard.json.
#pragma once

#include "engine/base/math/color.h"
#include "keyboard/layout/keyboard_keys.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

namespace engine {
class JsonView;
}

enum class EKeyboardBacklight { Off, White, Rgb };

struct KeyboardColorScheme {
    engine::Color primary{1, 1, 1, 1};
    engine::Color secondary{0.67f, 0.7f, 0.75f, 1};
    engine::Color tertiary{0.55f, 0.58f, 0.63f, 1};
    engine::Color pressed{0.78f, 0.8f, 0.83f, 1};
    engine::Color background{0.82f, 0.84f, 0.86f, 1};
    engine::Color text{0, 0, 0, 1};

    const engine::Color& GetColor(EKeyColorClass colorClass) const;
};

enum class KeySound { None, Mechanical, SystemClick };

struct KeyboardFeedbackSettings {
    // Stored in the option "KbFeedback.Profile".
    std::string assetName;
    std::string displayName;
    engine::Color accentColor;
    KeySound sound = KeySound::None;
    bool hapticEnabled = true;
    bool repeatHaptics = true;
    float volume = 1;
};

struct KeyboardBacklightSettings {
    // The shaders of the glow behind the keys and of the labels while lit.
    std::string glowMaterial = "canvas/key_glow";
    std::string labelMaterial = "canvas/glow_text";
    float hueSpeed = 0.12f;
    float hueSpread = 0.9f;
    float hueAngle = 25;
    // 0 gives a white glow.
    float saturation = 0.85f;
    float brightness = 1;
    // In key heights.
    float glowRadius = 0.2f;
    float glowIntensity = 0.9f;
    float glowFalloff = 1.4f;
    float glowCoreWhite = 0.6f;
    float glowCoreTightness = 4;
    float glowRippleBoost = 2.5f;
    float fadeSeconds = 0.35f;
    float labelTint = 0.3f;
    float labelBloom = 0.25f;
    float labelBloomSize = 0.35f;
    float labelBloomPower = 0.6f;
    float pressFlash = 1.6f;
    float pressDecay = 0.18f;
    float rippleIntensity = 1.2f;
    // In key heights.
    float rippleSpeed = 14;
    float rippleWidth = 1.1f;
    float rippleLifetime = 0.35f;
    float rippleDistanceFalloff = 0.25f;
    std::optional<KeyboardColorScheme> colorScheme;
};

// Timings in seconds of real time, distances in millimetres.
struct KeyboardTuning {
    float deleteRepeatInterval = 0.333f;
    float edgeScrollInterval = 0.333f;
    float screenEdgeZonePercent = 2;
    float cursorSwipeStepMillimeters = 2.6f;
    float cursorSwipeLineStepMillimeters = 5;
    float cursorSwipeAccelReferenceSpeed = 30;
    float cursorSwipeAccelExponent = 1.2f;
    float completionDismissMillimeters = 12;
    float completionDismissSpeed = 180;
    float longPressSeconds = 0.35f;
    float bottomMarginMillimeters = 3;
};

// The floating caret of a caret swipe, and how the keys fade while it moves.
struct FloatingCaretSettings {
    // Extra half-width, in line pitches, of the band in which the caret keeps its line.
    float lineStickiness = 0.2f;
    // How far, in line pitches, the caret may run past the visible text; that far scrolls at full speed.
    float scrollPushLines = 1.5f;
    float maxScrollLinesPerSecond = 32;
    float opacity = 0.1f;
    // The keys' label alpha during a swipe, and how long they take to fade to it.
    float keyFadeAlpha = 0;
    float keyFadeSeconds = 0.15f;
};

struct KeyboardLook {
    static constexpr std::string_view RESOURCE_PATH = "Keyboard/Keyboard.json";

    KeyboardColorScheme colorScheme;
    KeyboardBacklightSettings rgb;
    KeyboardBacklightSettings white;
    std::vector<KeyboardFeedbackSettings> feedbackProfiles;
    KeyboardTuning tuning;
    FloatingCaretSettings floatingCaret;

    // Throws an error that names the file and the field.
    static KeyboardLook Load(std::string_view path = RESOURCE_PATH);
    const KeyboardFeedbackSettings* FindFeedback(std::string_view assetName) const;
};

} // namespace qeld
