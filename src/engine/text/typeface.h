#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// Lengths are in ems.
struct ShapedGlyph {
    std::uint32_t id = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

// A glyph's signed distance field: 128 on the outline, more inside. Rows run bottom to top.
struct GlyphBitmap {
    static constexpr int PIXELS_PER_EM = 48;
    static constexpr int SPREAD = 6; // Pixels between the outline and a value of 0.

    int width = 0;
    int height = 0;
    int left = 0; // Of the bitmap's lower left corner, from the pen.
    int bottom = 0;
    std::vector<std::uint8_t> pixels;
};

struct FontFile {
    std::string path;
    int index = 0; // Within a collection.
};

// One face of a font file: the only code that sees FreeType and HarfBuzz. Each instance stands alone, so
// different threads may use different instances. A file that cannot be read is logged and has no glyphs.
class Typeface {
public:
    explicit Typeface(const FontFile& file);
    ~Typeface();

    // 0 when the face lacks the character.
    std::uint32_t GlyphOf(char32_t character) const {
        return character < asciiGlyphs.size() ? asciiGlyphs[character].id : LookUp(character);
    }

    // One glyph per character, kerned and without ligatures, so a caret can stand between any two.
    void Shape(std::span<const char32_t> characters, std::span<ShapedGlyph> glyphs) const;

    GlyphBitmap Render(std::uint32_t glyph) const;

private:
    struct Handles;

    std::uint32_t LookUp(char32_t character) const;

    std::unique_ptr<Handles> handles;
    std::array<ShapedGlyph, 128> asciiGlyphs{};
    bool monospaced = false;
};

} // namespace qeld::engine
