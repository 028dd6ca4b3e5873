/*
 * Scales a bitmap down by a whole factor, making one pixel of each square block.
 */
#include "capture/shrink.h"

namespace qeld {
namespace {

engine::Color32 Average(const engine::Bitmap& picture, engine::Vec2i corner, int side) {
    int red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = corner.y; y < corner.y + side; ++y) {
        for (int x = corner.x; x < corner.x + side; ++x) {
            const engine::Color32 pixel = picture.At(x, y);
            red += pixel.r * pixel.a;
            green += pixel.g * pixel.a;
            blue += pixel.b * pixel.a;
            alpha += pixel.a;
        }
    }
    // Colours are divided by the summed alpha, and alpha by the pixel count: one opaque pixel of
    // red 200 among three clear ones gives red 200 at alpha 63. A fully clear block has no weight
    // and becomes 0 throughout.
    const auto mean = [](int sum, int weight) {
        return static_cast<std::uint8_t>(weight > 0 ? sum / weight : 0);
    };
    return {mean(red, alpha), mean(green, alpha), mean(blue, alpha), mean(alpha, side * side)};
}

} // namespace

engine::Bitmap Shrink(const engine::Bitmap& picture, int factor) {
    // Whole division drops what doesn't fill a block: 641 pixels at factor 2 give 320.
    engine::Bitmap small(picture.size / factor);
    for (int y = 0; y < small.size.y; ++y) {
        for (int x = 0; x < small.size.x; ++x)
            small.At(x, y) = Average(picture, engine::Vec2i(x, y) * factor, factor);
    }
    return small;
}

} // namespace qeld
