// The one walk over a root canvas, shared by drawing and rays so that what is seen in front is hit first.
#pragma once

#include "engine/canvas/affine.h"

#include <compare>

namespace qeld::engine {

class Canvas;
class Graphic;

// Which of a root canvas's layers something lies in. Greater is further to the front.
struct LayerKey {
    int sortingOrder = 0;
    // The layers of one root count up from 0 as the walk meets them.
    int index = 0;

    auto operator<=>(const LayerKey&) const = default;
};

// What a graphic inherits from the objects at and above it.
struct CanvasState {
    Affine toScreen;
    LayerKey layer;
    // In screen pixels.
    Rect clip;
    Vec2 clipSoftness{0};
    float alpha = 1;
    bool groupsBlockRays = true;
    bool canvasReceivesRays = true;
};

class IGraphicVisitor {
public:
    virtual void Visit(Graphic& graphic, const CanvasState& state) = 0;

protected:
    ~IGraphicVisitor() = default;
};

// Visits the enabled graphics in tree order. Those under a scale of zero are left out.
void WalkCanvas(const Canvas& root, IGraphicVisitor& visitor);

} // namespace qeld::engine
