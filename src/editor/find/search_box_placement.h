#pragma once

#include "engine/canvas/widget.h"

namespace qeld {

class CodeInputField;
class Workspace;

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
    // On a phone: the pixels per unit of a fullscreen window.
    std::optional<float> phoneScale;
    // 0 unless the term is being typed on a keyboard that covers the screen.
    float keyboardHeight = 0;
};

struct SearchBoxPlace {
    engine::Rect rect;
    float scale = 1;
    bool standsOnKeyboard = false;
};

// Under the main buttons when those are at the top, else centred above them and as wide. While typing it
// keeps clear of the keyboard, and on an upright phone it stands on it from edge to edge.
SearchBoxPlace PlaceSearchBox(const SearchBoxSurroundings& surroundings);

// Keeps the find box in that place. On the keyboard it has square corners and no shadow.
class SearchBoxPortraitPlacement : public engine::Widget {
public:
    struct Parts {
        CodeInputField& field;
        engine::Object& card;
        engine::Object& flatBackdrop;
    };

    SearchBoxPortraitPlacement(Workspace& workspace, engine::RectTransform& buttonRow, const Parts& parts)
        : workspace(workspace), buttonRow(buttonRow), parts(parts) {}

protected:
    void LateUpdate() override;

private:
    SearchBoxSurroundings Surroundings() const;

    Workspace& workspace;
    engine::RectTransform& buttonRow;
    Parts parts;
};

} // namespace qeld
