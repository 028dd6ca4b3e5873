/*
 * Chooses a face for each character out of a fixed table and opens it when first asked for. A face
 * id is an index into that table, in most cases a pair's base plus one for bold, so the constants,
 * the table and `CjkRegion` must keep the same order. A change of region raises the revision and
 * then tells the listeners.
 */
#include "engine/text/font_library.h"

namespace qeld::engine {
namespace {

constexpr std::string_view FONT_FOLDER = "/usr/share/fonts/";

// A bold face directly follows its regular one, and the East Asian pairs follow the order of `CjkRegion`.
constexpr FaceId INTERFACE_FACE = 0;
constexpr FaceId CODE_FACE = 2;
constexpr FaceId SYMBOL_FACE = 4;
constexpr FaceId ICON_FACE = 6;
constexpr FaceId FIRST_CJK_FACE = 7;

struct FaceFile {
    std::string_view path;
    int index = 0;
};

constexpr std::string_view CJK_REGULAR = "opentype/noto/NotoSansCJK-Regular.ttc";
constexpr std::string_view CJK_BOLD = "opentype/noto/NotoSansCJK-Bold.ttc";
constexpr FaceFile FACE_FILES[] = {
    {"truetype/manrope/Manrope-Medium.ttf"},
    {"truetype/manrope/Manrope-ExtraBold.ttf"},
    {"truetype/firacode/FiraCode-Regular.ttf"},
    {"truetype/firacode/FiraCode-Bold.ttf"},
    {"truetype/dejavu/DejaVuSans.ttf"},
    {"truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"},
    {CJK_REGULAR, 2},
    {CJK_BOLD, 2},
    {CJK_REGULAR, 0},
    {CJK_BOLD, 0},
    {CJK_REGULAR, 1},
    {CJK_BOLD, 1},
    {CJK_REGULAR, 3},
    {CJK_BOLD, 3},
};

constexpr char32_t FIRST_CJK_CHARACTER = 0x2E80;

bool IsPrivateUse(char32_t character) {
    return character >= 0xE000 && character <= 0xF8FF;
}

} // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FaceId FontLibrary::PrimaryFace(Font font, bool bold) {
    return static_cast<FaceId>((font == Font::Code ? CODE_FACE : INTERFACE_FACE) + bold);
}

FaceId FontLibrary::FaceFor(char32_t character, Font font, bool bold) {
    if (IsPrivateUse(character))
        return ICON_FACE;
    const FaceId primary = PrimaryFace(font, bold);
    // ASCII is given to the primary face without a look, which saves opening the face here.
    if (character < 0x80 || Face(primary).GlyphOf(character) != 0)
        return primary;

    const auto symbols = static_cast<FaceId>(SYMBOL_FACE + bold);
    // Korean is region 2, so its bold face is 7 + 2 * 2 + 1 = 12, the row {CJK_BOLD, 1}.
    const auto cjk = static_cast<FaceId>(FIRST_CJK_FACE + 2 * static_cast<int>(cjkRegion) + bold);
    // Both fallbacks may have the glyph, so the order decides: from U+2E80 on the East Asian face
    // goes first, below it the symbol face.
    const bool cjkFirst = character >= FIRST_CJK_CHARACTER;
    for (const FaceId fallback : {cjkFirst ? cjk : symbols, cjkFirst ? symbols : cjk}) {
        if (Face(fallback).GlyphOf(character) != 0)
            return fallback;
    }
    return symbols; // Its glyph for missing characters is a plain box.
}

const Typeface& FontLibrary::Face(FaceId id) {
    if (faces.empty())
        faces.resize(std::size(FACE_FILES));
    // Held by pointer, so a reference stays valid as further faces are opened.
    if (!faces[id])
        faces[id] = std::make_unique<Typeface>(FileOf(id));
    return *faces[id];
}

FontFile FontLibrary::FileOf(FaceId id) {
    return {std::string(FONT_FOLDER).append(FACE_FILES[id].path), FACE_FILES[id].index};
}

float FontLibrary::BaselineShift(FaceId id) {
    // Icons fill the em square above the baseline.
    return id == ICON_FACE ? (FONT_ASCENT - FONT_DESCENT - 1) / 2 : 0;
}

void FontLibrary::SetCjkRegion(CjkRegion region) {
    if (region == cjkRegion)
        return;
    cjkRegion = region;
    ++revision;
    changed.Raise();
}

} // namespace qeld::engine
