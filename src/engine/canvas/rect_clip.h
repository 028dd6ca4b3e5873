#pragma once

#include "engine/canvas/widget.h"

namespace qeld::engine {

// Cuts its object's descendants, and rays to them, to its rectangle. Nested clips intersect. The clip is
// upright on the screen, also under a rotation.
class RectClip : public Widget {
public:
    const Edges& Padding() const { return padding; }
    void SetPadding(const Edges& value);

    // Per axis, the canvas units over which things fade out toward the edges.
    Vec2 Softness() const { return softness; }
    void SetSoftness(Vec2 value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Edges padding;
    Vec2 softness{0};
};

} // namespace qeld::engine
