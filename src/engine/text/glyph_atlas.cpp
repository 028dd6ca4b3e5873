/*
 * Packs rendered glyphs into a single texture and remembers where each one went. A request looks
 * in the map, then takes a bitmap rendered ahead or renders one, finds it a place on a shelf and
 * writes it there; when no place is left, everything is cleared and the request tries again.
 * Clearing allocates the solid block first, so that it lies at the origin, where SolidUv expects
 * it.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace qeld::engine {
namespace {

constexpr int SOLID_SIZE = 16;
constexpr int GAP = 1;
constexpr int SHELF_STEP = 8;
constexpr int GLYPH_ID_BITS = 16;

Rect Scaled(const PixelRect& area, float divisor) {
    return Rect::FromSize(Vec2(area.x, area.y) / divisor, Vec2(area.width, area.height) / divisor);
}

} // namespace

GlyphAtlas::GlyphAtlas()
    : texture(std::make_shared<Texture>(TextureDesc{.size = Vec2i(SIZE), .format = TextureFormat::R8})) {
    Clear();
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// An empty rectangle at texel 8, 8, the middle of the solid block, so filtering does not reach the
// block's edges.
Rect GlyphAtlas::SolidUv() {
    return Scaled({SOLID_SIZE / 2, SOLID_SIZE / 2, 0, 0}, SIZE);
}

void GlyphAtlas::Clear() {
    glyphs.clear();
    shelves.clear();
    std::ranges::fill(texture->Texels(), std::byte{0});
    texture->MarkChanged({0, 0, SIZE, SIZE});
    texture->Write(*Allocate(SOLID_SIZE, SOLID_SIZE), std::vector(SOLID_SIZE * SOLID_SIZE, std::byte{0xFF}));
}

void GlyphAtlas::WarmUp() {
    const auto renderAscii = [](FaceId id) {
        // Each worker opens a Typeface of its own, as the shared library is for the main thread
        // only.
        const Typeface face(FontLibrary::FileOf(id));
        Bitmaps bitmaps;
        for (char32_t c = U'!'; c <= U'~'; ++c)
            bitmaps[face.GlyphOf(c)] = face.Render(face.GlyphOf(c));
        return bitmaps;
    };
    for (const FaceId id :
         {FontLibrary::PrimaryFace(Font::Interface, false), FontLibrary::PrimaryFace(Font::Interface, true),
          FontLibrary::PrimaryFace(Font::Code, false)}) {
        if (!warmed.contains(id))
            warmed[id] = std::async(std::launch::async, renderAscii, id);
    }
}

GlyphBitmap GlyphAtlas::BitmapOf(FaceId face, std::uint32_t glyph) {
    const auto found = warmed.find(face);
    // A zero wait only polls: while the worker is busy, the glyph is rendered here instead of
    // holding up the caller.
    const bool ready =
        found != warmed.end() && found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (ready && found->second.get().contains(glyph))
        return found->second.get().at(glyph);
    return FontLibrary::Shared().Face(face).Render(glyph);
}

std::optional<PixelRect> GlyphAtlas::Allocate(int width, int height) {
    // Rounds height plus gap up to a multiple of 8: a height of 20 gives (20 + 1 + 7) / 8 * 8 =
    // 24, so heights 16 to 23 share a kind of shelf.
    const int shelfHeight = (height + GAP + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    auto shelf = std::ranges::find_if(shelves, [&](const Shelf& candidate) {
        return candidate.height == shelfHeight && candidate.filled + width <= SIZE;
    });
    if (shelf == shelves.end()) {
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + shelfHeight > SIZE || width > SIZE)
            return std::nullopt;
        shelf = shelves.insert(shelves.end(), {.y = top, .height = shelfHeight});
    }
    const int x = std::exchange(shelf->filled, shelf->filled + width + GAP);
    return PixelRect{x, shelf->y, width, height};
}

AtlasGlyph GlyphAtlas::Glyph(FaceId face, std::uint32_t glyph) {
    // The glyph id must fit in 16 bits or it would run into the face: face 3, glyph 5 gives
    // 196613.
    const std::uint32_t key = static_cast<std::uint32_t>(face) << GLYPH_ID_BITS | glyph;
    if (const auto known = glyphs.find(key); known != glyphs.end())
        return known->second;

    const GlyphBitmap bitmap = BitmapOf(face, glyph);
    if (bitmap.pixels.empty())
        return glyphs[key] = {};
    std::optional<PixelRect> area = Allocate(bitmap.width, bitmap.height);
    if (!area) {
        Clear();
        FontLibrary::Shared().changed.Raise();
        area = Allocate(bitmap.width, bitmap.height);
    }
    // value() throws if the cleared atlas had no room either.
    texture->Write(area.value(), std::as_bytes(std::span(bitmap.pixels)));

    const Rect rect =
        Scaled({bitmap.left, bitmap.bottom, bitmap.width, bitmap.height}, GlyphBitmap::PIXELS_PER_EM);
    return glyphs[key] = {rect.Moved({0, FontLibrary::BaselineShift(face)}), Scaled(*area, SIZE)};
}

} // namespace qeld::engine
