/*
 * Holds icon pictures as floating-point pixels and derives outlines, shadows, glows and borders
 * from them. FromRendered brings a capture in, the effect functions each return a new layer of the
 * same size and leave their source alone, Overlay stacks layers, and ToBitmap takes the result
 * out. Colours are kept undivided by alpha in one form throughout: not multiplied by it, so
 * effects can change alpha by itself.
 */
#include "devtools/icons/icon_layer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qeld {

using engine::Color;
using engine::Vec2i;

namespace {

constexpr float RADIUS_IN_SIGMAS = 3;

template <class ColorAt>
IconLayer Generate(Vec2i size, ColorAt colorAt) {
    IconLayer layer(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            layer.At({x, y}) = colorAt(Vec2i(x, y));
    }
    return layer;
}

// Searches a square, not a circle: a reach of 3 covers 7 by 7 pixels. Alpha must be exactly 1, so
// soft edge pixels don't count as solid.
bool HasSolidNear(const IconLayer& picture, Vec2i middle, int reach) {
    for (int y = middle.y - reach; y <= middle.y + reach; ++y) {
        for (int x = middle.x - reach; x <= middle.x + reach; ++x) {
            if (picture.Contains({x, y}) && picture.At({x, y}).a == 1)
                return true;
        }
    }
    return false;
}

// For the offsets from -radius to radius; they add up to 1.
std::vector<float> GaussianWeights(int radius) {
    // The radius must be at least 1, or sigma is 0 and the weights are not numbers. Radius 3 gives
    // sigma 1, and the outermost weight is about 0.011 before scaling, so the cut-off hardly
    // shows.
    const float sigma = static_cast<float>(radius) / RADIUS_IN_SIGMAS;
    std::vector<float> weights;
    for (int offset = -radius; offset <= radius; ++offset)
        weights.push_back(std::exp(static_cast<float>(-offset * offset) / (2 * sigma * sigma)));
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    for (float& weight : weights)
        weight /= total;
    return weights;
}

IconLayer BlurAlong(const IconLayer& layer, Vec2i step, int radius) {
    const std::vector<float> weights = GaussianWeights(radius);
    return Generate(layer.size, [&](Vec2i p) {
        Color sum = Color::CLEAR;
        // Past the border the nearest edge pixel is repeated, so the weights still add up to 1
        // there.
        for (int offset = -radius; offset <= radius; ++offset)
            sum = sum + layer.At(glm::clamp(p + step * offset, Vec2i(0), layer.size - 1)) *
                            weights[offset + radius];
        return sum;
    });
}

} // namespace

// The width is widened before the multiplication, so the product is not computed as an int.
IconLayer::IconLayer(Vec2i size, Color fill)
    : size(size), pixels(static_cast<size_t>(size.x) * size.y, fill) {}

IconLayer IconLayer::FromRendered(const engine::Bitmap& rendered) {
    return Generate(rendered.size, [&](Vec2i p) {
        const Color color = Color::From(rendered.At(p.x, p.y));
        // The capture has its colours multiplied by alpha: red 0.25 at alpha 0.5 becomes 0.5. The
        // division scales alpha too, so it is put back, and fully transparent pixels are kept out
        // of the division.
        return color.a > 0 ? (color * (1 / color.a)).WithAlpha(color.a) : Color::CLEAR;
    });
}

engine::Bitmap IconLayer::ToBitmap() const {
    engine::Bitmap bitmap(size);
    std::ranges::transform(pixels, bitmap.pixels.begin(), &Color::ToColor32);
    return bitmap;
}

void IconLayer::Overlay(const IconLayer& top) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A solid pixel is copied, since rounding in the blend would leave it a hair short of solid.
        const Color& above = top.pixels.at(i);
        // Pixels are paired by their position in the array, so both layers need the same size.
        pixels[i] = above.a >= 1 ? above : engine::Lerp(pixels[i], above, above.a);
    }
}

void IconLayer::MakeGray() {
    // The weights add up to 1, so white stays white. Alpha is left as it was.
    for (Color& pixel : pixels)
        pixel.r = pixel.g = pixel.b = 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

IconLayer GetOutlinePixels(const IconLayer& picture, int thickness, Color color) {
    return Generate(picture.size, [&](Vec2i p) {
        return picture.At(p).a < 1 && HasSolidNear(picture, p, thickness) ? color : Color::CLEAR;
    });
}

IconLayer GetUnderlayPixels(const IconLayer& picture, Vec2i offset, Color color) {
    return Generate(picture.size, [&](Vec2i p) {
        // The shadow at a pixel comes from the picture at that pixel minus the offset; outside the
        // picture nothing casts one.
        const float casterAlpha = picture.Contains(p - offset) ? picture.At(p - offset).a : 0;
        const Color& over = picture.At(p);
        if (casterAlpha <= 0 || over.a >= 1)
            return Color::CLEAR;
        // Under a half-transparent pixel the shadow takes on half of that pixel's colour. A shadow
        // alpha of 0.5 then rises to 0.75 before the caster's alpha scales it.
        const Color mixed = engine::Lerp(color, over.WithAlpha(1), over.a);
        return mixed.WithAlpha(casterAlpha * mixed.a);
    });
}

IconLayer GetGlowPixels(const IconLayer& picture, const GlowStyle& style) {
    const auto covered =
        std::ranges::count_if(picture.pixels, [](const Color& pixel) { return pixel.a > 0; });
    // With no coverage the power below would be 0 for a positive exponent, and the strength would
    // be divided by it.
    if (covered == 0)
        return IconLayer(picture.size);
    const float coverage = static_cast<float>(covered) / static_cast<float>(picture.pixels.size());
    // With exponent 0.5, a picture that covers a quarter of the layer gets twice the factor.
    const float strength = style.factor / std::pow(coverage, style.exponent);
    return BlurTexture(
        Generate(picture.size, [&](Vec2i p) { return style.color.WithAlpha(picture.At(p).a * strength); }),
        style.thickness);
}

IconLayer GetBorderPixels(Vec2i size, int thickness, Color color) {
    return Generate(size, [&](Vec2i p) {
        // The outermost pixels have distance 0, so a thickness of 2 colours distances 0 and 1.
        const int fromEdge = std::min({p.x, p.y, size.x - 1 - p.x, size.y - 1 - p.y});
        return fromEdge < thickness ? color : Color::CLEAR;
    });
}

IconLayer BlurTexture(const IconLayer& layer, int radius) {
    // A Gaussian blur splits into a horizontal and a vertical pass with the same result away from
    // rounding. At radius 10 that takes 42 samples a pixel instead of 441.
    return radius < 1 ? layer : BlurAlong(BlurAlong(layer, {1, 0}, radius), {0, 1}, radius);
}

} // namespace qeld
