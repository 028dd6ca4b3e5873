/*
 * Loads one font face into HarfBuzz for shaping and into FreeType for rendering, and gives
 * advances and offsets in ems. The constructor fills a table of the ASCII glyphs, which serves
 * single lookups and lets monospaced faces go round HarfBuzz. The glyph ids from shaping can be
 * passed on to rendering, since both libraries read the same file and face index. Shaping works in
 * one buffer kept with the instance, so even const calls write to shared state and must not
 * overlap on one instance.
 */
#include "engine/text/typeface.h"

#include "engine/base/log.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <hb.h>

#include <algorithm>

namespace qeld::engine {
namespace {

template <auto destroy>
struct Deleter {
    void operator()(auto* handle) const { destroy(handle); }
};

template <typename T, auto destroy>
using Handle = std::unique_ptr<T, Deleter<destroy>>;

constexpr hb_feature_t Off(hb_tag_t feature) {
    return {feature, 0, 0, static_cast<unsigned>(-1)};
}

constexpr std::array NO_LIGATURES{Off(HB_TAG('l', 'i', 'g', 'a')), Off(HB_TAG('c', 'l', 'i', 'g')),
                                  Off(HB_TAG('c', 'a', 'l', 't'))};

} // namespace

struct Typeface::Handles {
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    FT_Face face = nullptr; // Owned by the library.
    Handle<hb_font_t, hb_font_destroy> font;
    Handle<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
    // With 1000 units to the em, an advance of 600 becomes 0.6.
    float emsPerUnit = 0;

    // The result points into the buffer, so it holds only until the next call. The caller fetches
    // the positions from the same buffer.
    std::span<const hb_glyph_info_t> Shape(std::span<const char32_t> text,
                                           std::span<const hb_feature_t> features) {
        hb_buffer_clear_contents(buffer.get());
        hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
        hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
        // The cluster value is the character's index, by which a glyph finds its way back to its
        // character.
        for (unsigned i = 0; i < text.size(); ++i)
            hb_buffer_add(buffer.get(), text[i], i);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font.get(), buffer.get(), features.data(), static_cast<unsigned>(features.size()));
        return {hb_buffer_get_glyph_infos(buffer.get(), nullptr), hb_buffer_get_length(buffer.get())};
    }
};

Typeface::Typeface(const FontFile& file) : handles(std::make_unique<Handles>()) {
    const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.path.c_str()));
    const Handle<hb_face_t, hb_face_destroy> face(
        hb_face_create(blob.get(), static_cast<unsigned>(file.index)));
    // The font holds its own references to the face and the blob, so the two locals may go when
    // the constructor ends.
    handles->font.reset(hb_font_create(face.get()));
    handles->emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(face.get()));

    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    handles->library.reset(library);
    // On failure the table keeps its zero ids and `face` stays null, which makes `Render` answer
    // with empty bitmaps.
    if (FT_New_Face(library, file.path.c_str(), file.index, &handles->face) != 0) {
        LogError("The font file {} cannot be read.", file.path);
        return;
    }
    const FT_Int spread = GlyphBitmap::SPREAD;
    FT_Property_Set(library, "bsdf", "spread", &spread);
    FT_Set_Pixel_Sizes(handles->face, 0, GlyphBitmap::PIXELS_PER_EM);

    for (char32_t c = 0; c < asciiGlyphs.size(); ++c) {
        const std::uint32_t id = LookUp(c);
        const auto advance = static_cast<float>(hb_font_get_glyph_h_advance(handles->font.get(), id));
        asciiGlyphs[c] = {.id = id, .advance = advance * handles->emsPerUnit};
    }
    // Without the first test, a face that lacks both letters would pass, as both would have the
    // advance of glyph 0. It reads the table, so the table must be filled by now.
    monospaced = GlyphOf(U'i') != 0 && asciiGlyphs['i'].advance == asciiGlyphs['W'].advance;
}

Typeface::~Typeface() = default;

std::uint32_t Typeface::LookUp(char32_t character) const {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(handles->font.get(), character, &glyph);
    return glyph;
}

void Typeface::Shape(std::span<const char32_t> characters, std::span<ShapedGlyph> glyphs) const {
    // Nearly all code is ASCII in a monospaced face, where shaping has nothing to decide.
    if (monospaced && std::ranges::all_of(characters, [&](char32_t c) { return c < asciiGlyphs.size(); })) {
        std::ranges::transform(characters, glyphs.begin(), [&](char32_t c) { return asciiGlyphs[c]; });
        return;
    }

    // A character that ends up with no glyph of its own keeps these zeros.
    std::ranges::fill(glyphs, ShapedGlyph{});
    const auto infos = handles->Shape(characters, NO_LIGATURES);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(handles->buffer.get(), nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) * handles->emsPerUnit; };
    // Backwards, so a character that became several glyphs keeps the first.
    for (std::size_t i = infos.size(); i-- > 0;) {
        ShapedGlyph& glyph = glyphs[infos[i].cluster];
        // Advances add up: when one character becomes two glyphs of 500 and 100 units, the sum is
        // 100 and then 600, while the id and the offsets end as those of the first.
        glyph = {infos[i].codepoint, glyph.advance + ems(positions[i].x_advance), ems(positions[i].x_offset),
                 ems(positions[i].y_offset)};
    }
}

GlyphBitmap Typeface::Render(std::uint32_t glyph) const {
    const FT_Face face = handles->face;
    // The field is made from the rendered bitmap: made from outlines, it gets holes where contours overlap.
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0 ||
        face->glyph->bitmap.rows == 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return {};

    const FT_Bitmap& source = face->glyph->bitmap;
    // FreeType gives the top edge: a top of 30 with 40 rows puts the bottom at -10.
    GlyphBitmap bitmap{.width = static_cast<int>(source.width),
                       .height = static_cast<int>(source.rows),
                       .left = face->glyph->bitmap_left,
                       .bottom = face->glyph->bitmap_top - static_cast<int>(source.rows)};
    // FreeType's rows run from the top down, so the last is copied first. Rows may be padded,
    // hence `pitch` for the step and `width` for the copy.
    for (int row = bitmap.height - 1; row >= 0; --row) {
        const std::uint8_t* first = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
        bitmap.pixels.insert(bitmap.pixels.end(), first, first + bitmap.width);
    }
    return bitmap;
}

} // namespace qeld::engine
