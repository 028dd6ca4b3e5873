#pragma once

#include "engine/canvas/node.h"

#include <optional>

namespace qeld {

// Stands a panel on the on-screen keyboard, from edge to edge of the screen and at the scale of a fullscreen
// window (never below a finger's size). Meanwhile the panel's lower corners are square and its padding keeps
// its content in the safe area. The owner places the panel again once it has left.
class KeyboardDock {
public:
    // The frame is the panel's rounded background; without one, or without a sprite, no corner is squared.
    // Without a layout the padding is left alone.
    KeyboardDock(engine::RectTransform& panel, engine::Image* frame, engine::LayoutGroup* layout);

    // Every frame while the keyboard shows. `keyboardTop` is in pixels from the bottom of the screen. An
    // unchanged keyboard and screen change nothing.
    void Stand(float keyboardTop);
    void Leave();
    bool Standing() const { return standing; }
    // The screen y of the panel's top while it stands and shows, else 0.
    float TopScreenY() const;

private:
    struct Place {
        float keyboardTop = 0;
        float scale = 0;
        engine::Vec2 screen{0};
        engine::Rect safeArea{};

        bool operator==(const Place&) const = default;
    };

    void ShowSquareBottom(bool show);

    engine::RectTransform& panel;
    engine::Image* frame;
    engine::LayoutGroup* layout;
    engine::Edges authoredPadding;
    // Made on first need.
    engine::Image* squareBottom = nullptr;
    bool standing = false;
    std::optional<Place> place;
};

} // namespace qeld
