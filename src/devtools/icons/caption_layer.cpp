/*
 * Lays out a caption, rasterises its glyphs from the shared distance-field atlas into a layer of
 * letters, and puts a dark rim beneath them. CaptionLayer drives the steps: DrawGlyph walks the
 * pixels of a quad, Coverage samples within a pixel, and DistanceField reads the atlas between
 * texels.
 */
#include "devtools/icons/caption_layer.h"

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace qeld {

using engine::Color;
using engine::Vec2;
using engine::Vec2i;

namespace {

// As shares of the layer's height.
constexpr float FONT_SIZE = 0.22f;
constexpr float MARGIN = 0.05f;

// In pixels, unlike the shares above, so the rim keeps its width at any layer size.
constexpr int RIM_THICKNESS = 3;
constexpr Color RIM_COLOR = Color::Rgb(0x1B2030);
constexpr float GLYPH_EDGE = 0.5f;

float DistanceField(const engine::Texture& atlas, Vec2 uv) {
    // Texel centres lie at half positions, hence the shift by 0.5. Stopping at the size minus 2
    // keeps the neighbour at +1 inside the atlas.
    const Vec2 position = glm::clamp(uv * Vec2(atlas.Size()) - 0.5f, Vec2(0), Vec2(atlas.Size() - 2));
    const Vec2i low(position);
    const auto texel = [&](int dx, int dy) {
        return atlas.Texels<uint8_t>()[low.x + dx + (low.y + dy) * atlas.Size().x] / 255.0f;
    };
    const Vec2 toHigh = position - Vec2(low);
    return glm::mix(glm::mix(texel(0, 0), texel(1, 0), toHigh.x),
                    glm::mix(texel(0, 1), texel(1, 1), toHigh.x), toHigh.y);
}

float Coverage(const engine::GlyphQuad& quad, const engine::Texture& atlas, Vec2 pixel) {
    // Four points, no two in the same row or column, give slanted edges intermediate steps: three
    // points inside make a coverage of 0.75.
    constexpr std::array<Vec2, 4> SAMPLES{
        {{0.375f, 0.125f}, {0.875f, 0.375f}, {0.625f, 0.875f}, {0.125f, 0.625f}}};
    const auto inside = std::ranges::count_if(SAMPLES, [&](Vec2 offset) {
        const Vec2 along = (pixel + offset - quad.rect.min) / quad.rect.Size();
        return quad.rect.Contains(pixel + offset) &&
               DistanceField(atlas, quad.uv.min + along * quad.uv.Size()) >= GLYPH_EDGE;
    });
    return static_cast<float>(inside) / SAMPLES.size();
}

void DrawGlyph(const engine::GlyphQuad& quad, const engine::Texture& atlas, IconLayer& layer) {
    const Vec2i first = glm::max(Vec2i(quad.rect.min), 0);
    const Vec2i last = glm::min(Vec2i(quad.rect.max), layer.size - 1);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            Color& pixel = layer.At({x, y});
            // Quads of neighbouring letters may overlap. Taking the larger alpha keeps the empty
            // margin of one from erasing the edge of another.
            pixel = quad.color.WithAlpha(std::max(pixel.a, Coverage(quad, atlas, Vec2(x, y))));
        }
    }
}

} // namespace

IconLayer CaptionLayer(std::u16string_view text, Vec2i size) {
    const auto height = static_cast<float>(size.y);
    engine::TextLayout layout;
    layout.SetFormat({.size = FONT_SIZE * height, .bold = true, .richText = false});
    layout.SetText(text);
    layout.SetBox(engine::Rect{Vec2(0), Vec2(size)}.Expanded(-MARGIN * height), engine::TextAlignment::Bottom,
                  false);
    std::vector<engine::GlyphQuad> quads;
    layout.AppendQuads(quads, Color::WHITE);

    IconLayer letters(size);
    for (const engine::GlyphQuad& quad : quads)
        DrawGlyph(quad, *engine::GlyphAtlas::Shared().GetTexture(), letters);
    // The rim also fills the partly covered edge pixels of the letters, so the overlay blends
    // those edges into the rim and not into transparency.
    IconLayer caption = GetOutlinePixels(letters, RIM_THICKNESS, RIM_COLOR);
    caption.Overlay(letters);
    return caption;
}

} // namespace qeld
