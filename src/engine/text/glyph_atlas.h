#pragma once

#include "engine/gfx/resources/texture.h"
#include "engine/text/font_library.h"

#include <future>
#include <unordered_map>

namespace qeld::engine {

struct AtlasGlyph {
    Rect rect; // In ems from the pen.
    Rect uv;
};

// The one texture that all text is drawn with. Its red channel is a distance field with the edge at one
// half, so a glyph is rendered once and stays sharp at every size.
//
// Glyphs are added as they are first drawn. A full atlas is emptied and starts again, raising
// `FontLibrary::changed`. Main thread only.
class GlyphAtlas {
public:
    static constexpr int SIZE = 2048;

    static GlyphAtlas& Shared();

    TexturePtr GetTexture() const { return texture; }
    AtlasGlyph Glyph(FaceId face, std::uint32_t glyph);
    // A spot that is inside everywhere, for solid quads.
    static Rect SolidUv();

    // Starts rendering the printable ASCII glyphs on other threads; each takes a millisecond or two.
    void WarmUp();

private:
    using Bitmaps = std::unordered_map<std::uint32_t, GlyphBitmap>;

    // A row of glyphs of about one height.
    struct Shelf {
        int y = 0;
        int height = 0;
        int filled = 0;
    };

    GlyphAtlas();

    void Clear();
    GlyphBitmap BitmapOf(FaceId face, std::uint32_t glyph);
    std::optional<PixelRect> Allocate(int width, int height);

    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    std::unordered_map<std::uint32_t, AtlasGlyph> glyphs;
    std::unordered_map<FaceId, std::shared_future<Bitmaps>> warmed;
};

} // namespace qeld::engine
