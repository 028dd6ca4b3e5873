// A second code keyboard with a test field on it, for trying the keyboard options at once: layout, sound,
// vibration, volume, squish and backlight. The settings screen shows it on its keyboard page; until then a
// developer's switch shows it over the game.
//
// A new squish waits until no finger is down: the keys change height with it, and a keyboard that grew under
// the finger on the squish slider would take that finger's next taps.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/node.h"

namespace qeld {

class Keyboard;
class KeyboardTestField;

class KeyboardPreview : public engine::Component {
public:
    static constexpr std::string_view PLACEHOLDER_KEY = "keyboard_preview_placeholder";

    KeyboardPreview(Keyboard& keyboard, KeyboardTestField& field);

    // Hidden, on a canvas of its own drawn in that order.
    static KeyboardPreview& Create(engine::Object& parent, int sortingOrder);

    void Show();
    void Hide();
    void RefreshTexts();
    // The screen y of the field's top while the preview shows, else 0; the screen keeps clear below it.
    float TopScreenY() const;
    Keyboard& PreviewKeyboard() const { return keyboard; }
    KeyboardTestField& Field() const { return field; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyLayout();
    void ApplyOptions();

    Keyboard& keyboard;
    KeyboardTestField& field;
    engine::Vec2i lastScreen{-1};
    engine::Subscription optionChanged;
    bool squishWaits = false;
};

} // namespace qeld
