// The template that all windows share: a shadowed frame, a header, a body and a resize grip.
#pragma once

#include "engine/canvas/node.h"

namespace qeld {

class ColoredButton;
class Window;

inline constexpr float WINDOW_HEADER_HEIGHT = 50;

struct WindowFrameStyle {
    engine::Vec2 minSize{0};
    // Off leaves out the fullscreen button.
    bool canGoFullscreen = true;
};

struct WindowFrame {
    // Add the content's component to this window's object.
    Window& window;
    // An empty row that takes what the frame's own buttons leave of the header. Whatever in it takes no
    // drags of its own moves the window.
    engine::Node titleBar;
    // Everything below the header, inside the frame's rim; hidden while minimised.
    engine::Node body;
    // It calls Window::Close unless `onClose` of BuildWindowFrame was given.
    ColoredButton& closeButton;
};

// The frame paints itself from the theme. Its shadow lies outside the window's rectangle.
WindowFrame BuildWindowFrame(engine::Node container, const WindowFrameStyle& style,
                             std::function<void(Window&)> onClose = {});

// A square icon button that fits the header, as the next child of `row`.
ColoredButton& AddHeaderButton(engine::Node row, std::string name, std::string_view iconSprite,
                               std::string tooltipKey, std::function<void()> action);

} // namespace qeld
