// What a window shows of itself, drawn larger on a phone or tablet.
//
// A window's frame is measured in the units of the workspace, which on a phone are so small that a header
// button would be 3 mm tall at zoom 1. There the header, the body and the backdrop lie on one child, the
// face, drawn `Window::contentScale` times larger than the frame's own units: the code, the pages and the
// buttons grow together, and every rule that places, docks or resizes windows keeps its units. A
// fullscreen window's layer brings most of its scale.
#pragma once

#include "engine/canvas/widget.h"

namespace qeld {

class Window;

class WindowFace : public engine::Widget {
public:
    WindowFace(Window& window, engine::RectTransform& face) : window(window), face(&face) {}

    // Of a floating window: 1 off mobile, else what brings a header button to 7 mm at the full size of the
    // interface: on a phone at zoom 1, on a tablet where it frames a small farm.
    static float FloatingScale();
    // The zoom at which a floating window's header buttons reach 7 mm as the screen is held now: 1 on an
    // upright phone and off mobile, about 1.9 on a tablet.
    static float ReadingZoom();
    // Of a fullscreen window, whose layer is drawn larger already: 1 unless a header button would stay
    // below 7 mm, also where the size option draws the interface smaller, as on a sideways phone.
    static float FullscreenScale();
    // A window's first size, or its place beside another, grows by less than the content, so that on a
    // phone a window holds fewer, larger lines and still fits the screen.
    static engine::Vec2 Spread(engine::Vec2 templateValue);
    // The screen pixels per unit at which a header button is 7 mm tall.
    static float TouchTargetPixelsPerUnit();

    void OnRectResized() override { Apply(); }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Window& window;
    engine::Ref<engine::RectTransform> face;
    float appliedScale = 0;
    engine::Vec2 appliedSize{-1};
};

} // namespace qeld
