#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// A picture in memory: straight (not premultiplied) RGBA bytes, row by row from the bottom left.
struct Bitmap {
    Vec2i size{0};
    std::vector<Color32> pixels;

    Bitmap() = default;
    explicit Bitmap(Vec2i size, Color32 fill = {0, 0, 0, 0});

    Color32& At(int x, int y) { return pixels.at(static_cast<size_t>(y) * size.x + x); }
    const Color32& At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * size.x + x); }
};

// Reads the bytes of a PNG or JPEG file. None when they are damaged or the picture is absurdly large.
std::optional<Bitmap> DecodeBitmap(std::string_view fileBytes);

// The bytes of a PNG file; empty for an empty picture.
std::string EncodePng(const Bitmap& bitmap);

} // namespace qeld::engine
