// One key of the code keyboard: its rounded background, its label or icon, and its press and fade looks.
// Input goes to the keyboard that placed it, which decides what the key does.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/key_graphics.h"

#include <span>

namespace qeld::engine {
class Image;
class Label;
} // namespace qeld::engine

namespace qeld {

class Keyboard;

class KeyboardKey : public engine::Widget,
                    public engine::IPressHandler,
                    public engine::IDragHandler,
                    public engine::IRetainsInputFieldFocus {
public:
    static constexpr float UNAVAILABLE_ALPHA = 0.25f;
    static constexpr float PRESS_FADE_SPEED = 20;
    // A word key's label shrinks at most to this share of the key's font size on one line, and then takes
    // two lines where its word may break; a word that may not shrinks further.
    static constexpr float SMALLEST_WORD_SCALE = 0.55f;

    KeyboardKey(BackgroundImage& background, engine::Label& label, engine::Image& icon);

    // Builds a key from the keyboard's template under `parent`; `faceMaterial` draws its rounded face.
    static KeyboardKey& Create(engine::Node parent, const engine::MaterialPtr& faceMaterial);

    EKeyboardKey Key() const { return key; }
    bool Pressed() const { return pressed; }
    bool Available() const { return available; }
    void SetAvailable(bool value);
    BackgroundImage& Background() const { return background; }
    engine::Label& LabelText() const { return label; }
    std::u16string_view LabelString() const { return labelText; }

    void Setup(Keyboard& owner, EKeyboardKey key, bool uppercaseLetters);
    // Anchored at the keyboard's top left; y counts down from its top edge.
    void SetRect(float x, float y, float width, float height);
    // The background leaves half of each gap free on every side; the key's own rectangle takes the touches.
    void SetVisualGap(float horizontalGap, float verticalGap);
    void SetCornerRadius(float radius);
    void SetFontSize(float size);
    void SetLabel(std::u16string_view text);
    // A word key's label fits itself to the key at its font size, or smaller; the keyboard then fits the row
    // of its word keys together, so that they share one size.
    void FitWordLabel();
    static void FitWordRow(std::span<KeyboardKey* const> words);
    void SetColors(engine::Color normal, engine::Color pressedColor, engine::Color text);
    // A duration of 0 or less fades at once.
    void FadeTo(float alpha, float duration);
    // The backlight's colour of the label: white leaves the scheme's text colour.
    void SetLabelLight(engine::Color light);
    // Ends a press without a release, as when the keyboard is rebuilt.
    void ClearPress() { pressed = false; }

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;

protected:
    void Update() override;

private:
    // The word on one line or on two, and the largest size up to `largest` at which it fits so.
    void SetWordText(bool twoLines);
    float WordFit(bool twoLines, float largest);
    void ShowWord(bool twoLines, float size);
    void ApplyLabelAlpha();
    // Word keys read in the player's language and follow a change of it.
    void LocalizeWordLabel(std::string_view textKey);

    BackgroundImage& background;
    engine::Label& label;
    engine::Image& icon;
    engine::Ref<Keyboard> owner;
    EKeyboardKey key = EKeyboardKey::A;
    // As the key shows it on one line, and as its translation gives it, with the marks of where it may break.
    std::u16string labelText;
    std::u16string wordLabel;
    engine::Subscription languageChanged;
    engine::Color normalColor;
    engine::Color pressedColor;
    engine::Color fill;
    engine::Color textColor;
    engine::Vec2 gaps{0};
    bool pressed = false;
    // The finger left the key's rectangle during this press.
    bool left = false;
    std::optional<int> pointerId;
    float labelAlpha = 1;
    float labelFade = 1;
    float fadeTarget = 1;
    float fadeSpeed = 0;
    bool fadeAtOnce = false;
    bool available = true;
};

} // namespace qeld
