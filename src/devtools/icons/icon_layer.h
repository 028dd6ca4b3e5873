#pragma once

#include "engine/gfx/resources/bitmap.h"

#include <vector>

namespace qeld {

// A picture in floats with straight alpha, row by row from the bottom left, from which icons are composed.
struct IconLayer {
    explicit IconLayer(engine::Vec2i size, engine::Color fill = engine::Color::CLEAR);

    // From a picture rendered over transparent black, whose soft edges are mixed with that black.
    static IconLayer FromRendered(const engine::Bitmap& rendered);
    // Channels are clamped to 0..1.
    engine::Bitmap ToBitmap() const;

    bool Contains(engine::Vec2i p) const { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }
    engine::Color& At(engine::Vec2i p) { return pixels[p.x + p.y * size.x]; }
    const engine::Color& At(engine::Vec2i p) const { return pixels[p.x + p.y * size.x]; }

    // Every channel moves toward the top layer's by that layer's alpha.
    void Overlay(const IconLayer& top);
    void MakeGray();

    engine::Vec2i size;
    std::vector<engine::Color> pixels;
};

struct GlowStyle {
    engine::Color color = engine::Color::CLEAR;
    int thickness = 2;
    // The glow is multiplied by factor / coverage ^ exponent, so that small models glow stronger.
    float factor = 1;
    float exponent = 1;
};

// The pixels that are not solid but lie within `thickness` of one that is.
IconLayer GetOutlinePixels(const IconLayer& picture, int thickness, engine::Color color);
// A drop shadow.
IconLayer GetUnderlayPixels(const IconLayer& picture, engine::Vec2i offset, engine::Color color);
// Transparent for an empty picture.
IconLayer GetGlowPixels(const IconLayer& picture, const GlowStyle& style);
IconLayer GetBorderPixels(engine::Vec2i size, int thickness, engine::Color color);
// Gaussian; a radius below 1 leaves the layer as it is.
IconLayer BlurTexture(const IconLayer& layer, int radius);

} // namespace qeld
