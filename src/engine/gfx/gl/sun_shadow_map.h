#pragma once

#include "engine/gfx/gl/surface.h"
#include "engine/gfx/shading.h"
#include "engine/gfx/view.h"

namespace qeld::engine {

// The depth of the shadow casters as the sun sees them. Shaders/engine/lighting.glsl reads it.
class SunShadowMap {
public:
    SunShadowMap();

    // The sun's view of everything that `view` sees up to `distance`.
    static View FitTo(const View& view, const Sun& sun, float distance);

    // Tells the shaders how to look a world position up in a map drawn from `sunView`.
    static void SetLookup(const View& sunView, PropertyBlock& properties);

    void BindAndClear() const { surface.BindAndClear({}); }
    GLuint DepthTexture() const { return texture; }

private:
    GlTexture texture;
    Surface surface;
};

} // namespace qeld::engine
