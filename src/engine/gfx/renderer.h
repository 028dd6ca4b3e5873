#pragma once

#include "engine/gfx/draw_list.h"
#include "engine/scene/component.h"

namespace qeld::engine {

// A component that shows something on its object's layer for as long as it is active and enabled. It is
// asked for its draws only in frames that are rasterised.
class Renderer : public Component {
public:
    virtual void Submit(DrawList& draws) = 0;
    virtual Bounds WorldBounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One mesh at its object's transform.
class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    MaterialPtr material;
    PropertyBlock properties;
    ShadowCasting shadowCasting = ShadowCasting::On;
    // Skips the draw while the renderer still counts as enabled.
    bool forceRenderingOff = false;

    void Submit(DrawList& draws) override;
    Bounds WorldBounds() const override;
};

} // namespace qeld::engine
