#pragma once

#include "engine/canvas/widget.h"

namespace qeld {

class Window;
class Workspace;

// Hosts the fullscreen window. It covers the workspace, but draws at the interface's fullscreen scale
// whatever the scale of the workspace's canvas.
class FullscreenLayer : public engine::Widget {
public:
    // Made on first use.
    static FullscreenLayer& Of(Workspace& workspace);

    // The layer's size against the canvas's; 1 while there is no layer.
    static float Scale();

    // The one window that is fullscreen, in the live layer; none while there is none.
    static Window* HostedWindow();

    // Set while a window is fullscreen in this layer.
    engine::Ref<Window> window;

    void Refresh();
    float PixelsPerUnit() const { return canvasScale * scale; }

protected:
    void Update() override { Refresh(); }

private:
    static inline engine::Ref<FullscreenLayer> current;

    float scale = 1;
    float canvasScale = 1;
};

} // namespace qeld
