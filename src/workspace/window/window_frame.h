// The template that all windows share: a shadowed frame, a header, a body and a resize grip.
#pragma once

#include "engine/canvas/node.h"
#include "ui/widgets/icons.h"
#include "workspace/window/window.h"

#include <functional>

namespace qeld {

class ColoredButton;

inline constexpr float WINDOW_HEADER_HEIGHT = 50;
// What shows of the frame around the body.
inline constexpr float WINDOW_RIM = 4;

struct WindowFrameStyle {
    engine::Vec2 minSize{0};
    std::function<void(Window&)> onFullscreenButton = &Window::ToggleFullscreen;
};

struct WindowFrame {
    // Add the content's component to this window's object.
    Window& window;
    // An empty row that takes what the frame's own buttons leave of the header. Whatever in it takes no
    // drags of its own moves the window.
    engine::Node titleBar;
    // Everything below the header, inside the frame's rim; hidden while minimised.
    engine::Node body;
    // The rounded panel behind header and body, with a ThemedGraphic.
    engine::Image& backdrop;
    // It calls Window::Close unless `onClose` of BuildWindowFrame was given.
    ColoredButton& closeButton;
};

// The frame paints itself from the theme. Its shadow lies outside the window's rectangle.
WindowFrame BuildWindowFrame(engine::Node container, const WindowFrameStyle& style,
                             std::function<void(Window&)> onClose = {});

// A square icon button that fits the header, as the next child of `row`.
ColoredButton& AddHeaderButton(engine::Node row, std::string name, Icon icon, std::string_view tooltipKey,
                               std::function<void()> action);

} // namespace qeld
