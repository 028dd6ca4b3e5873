#pragma once

#include "engine/gfx/resources/material.h"
#include "engine/gfx/view.h"

#include <cstdint>
#include <optional>

namespace qeld::engine {

constexpr uint32_t LayerBit(int layer) {
    return uint32_t{1} << layer;
}

// What a camera shows, and how.
struct CameraSettings {
    Lens lens;
    uint32_t layerMask = LayerBit(0);
    Color backgroundColor{0, 0, 0, 1};
    // Fills the background instead of the colour; see Shaders/engine/fullscreen.glsl.
    MaterialPtr sky;
    // From Texture::CreateRenderTarget; none for the screen.
    TexturePtr target;
    bool renderShadows = true;
    // Replaces RenderSettings::shadowDistance for this camera.
    std::optional<float> shadowDistance;
    // Shader values that hold for this camera alone.
    PropertyBlock properties;
};

// One camera at the moment it renders.
struct CameraShot {
    View view;
    const CameraSettings& settings;
};

} // namespace qeld::engine
