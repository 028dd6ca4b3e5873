#pragma once

#include "engine/canvas/node.h"

namespace qeld {

// Stands a panel on the on-screen keyboard, from edge to edge of the screen and at the scale of a fullscreen
// window. Meanwhile the panel's lower corners are square and its padding keeps its content in the safe area.
// The owner places the panel again once it has left.
class KeyboardDock {
public:
    // The frame is the panel's rounded background.
    KeyboardDock(engine::RectTransform& panel, engine::Image& frame, engine::LayoutGroup& layout);

    // Every frame while the keyboard shows. `keyboardTop` is in pixels from the bottom of the screen.
    void Stand(float keyboardTop);
    void Leave();

private:
    engine::RectTransform& panel;
    engine::Image& frame;
    engine::LayoutGroup& layout;
    engine::Edges authoredPadding;
    engine::Image& squareBottom;
};

} // namespace qeld
