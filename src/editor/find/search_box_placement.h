#pragma once

#include "workspace/hud/bar/keyboard_dock.h"

namespace qeld {

class CodeInputField;
class HudCover;
struct HudHeights;

inline constexpr float SEARCH_BOX_RIM = 8;

// What decides where the find box stands, in screen pixels.
struct SearchBoxSurroundings {
    engine::Vec2 screenSize{0};
    engine::Rect safeArea;
    // The main buttons, the gap between two of them and their pixels per unit.
    engine::Rect buttons;
    float buttonGap = 0;
    float buttonScale = 1;
    // The top of all that stands at the bottom of a portrait screen; none while the buttons are at the top.
    std::optional<float> portraitStackTop;
    // Of the item strip at the top of the safe area, which reaches up to the buttons when they are there.
    float stripHeight = 0;
    // On a phone: the pixels per unit of a fullscreen window.
    std::optional<float> phoneScale;
    // Below these pixels per unit its buttons would be too small for a finger; 0 off phones and tablets.
    float fingerScale = 0;
    // 0 unless the term is being typed on a keyboard that covers the screen.
    float keyboardHeight = 0;
};

struct SearchBoxPlace {
    engine::Rect rect;
    float scale = 1;
    // Then the keyboard dock takes over from there.
    bool standsOnKeyboard = false;
};

// Under the main buttons when those are at the top, else centred above them and as wide. While typing it
// keeps clear of the keyboard, and on an upright phone it stands on it from edge to edge.
SearchBoxPlace PlaceSearchBox(const SearchBoxSurroundings& surroundings);

// Keeps the find box in that place.
class SearchBoxPortraitPlacement : public engine::Widget {
public:
    SearchBoxPortraitPlacement(const HudHeights& hud, const HudCover& cover, engine::RectTransform& buttonRow,
                               CodeInputField& field, const KeyboardDock& dock)
        : hud(hud), cover(cover), buttonRow(buttonRow), field(field), dock(dock) {}

protected:
    void LateUpdate() override;

private:
    SearchBoxSurroundings Surroundings() const;

    const HudHeights& hud;
    const HudCover& cover;
    engine::RectTransform& buttonRow;
    CodeInputField& field;
    KeyboardDock dock;
};

} // namespace qeld
