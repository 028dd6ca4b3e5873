/*
 * Checks how icon layers become finished bitmaps: strips of frames with an outline or underlay,
 * glows, and framed achievement icons. Nearly all of it works on a layer of 7 by 7 with one red
 * pixel, so the expected pixels can be counted by hand.
 */
#include "devtools/icons/icon_style.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Color;
using engine::Color32;

constexpr Color RED{1, 0, 0, 1};
constexpr Color32 NOTHING{0, 0, 0, 0};

// The pixel sits in the exact middle, which leaves three empty ones on each side for effects to
// spread into.
IconLayer Dot() {
    IconLayer layer({7, 7});
    layer.At({3, 3}) = RED;
    return layer;
}

int CountVisible(const engine::Bitmap& bitmap) {
    return static_cast<int>(std::ranges::count_if(bitmap.pixels, [](Color32 pixel) { return pixel.a > 0; }));
}

TEST(IconStrip, HoldsItsFramesSideBySideFinishedAsAsked) {
    const std::array frames{IconLayer({7, 7}), Dot()};
    IconStyle style;
    const engine::Bitmap plain = style.CreateTextureAtlas(frames);
    EXPECT_EQ(plain.size, engine::Vec2i(14, 7));
    EXPECT_EQ(CountVisible(plain), 1);
    // The dot is in the second frame, so its x is 7 + 3 = 10.
    EXPECT_EQ(plain.At(10, 3), RED.ToColor32());

    style.outlineType = OutlineType::Outline;
    style.outlineThickness = 2;
    // Two pixels in every direction, corners included, make a square of 5 by 5 with the dot in it.
    EXPECT_EQ(CountVisible(style.CreateTextureAtlas(frames)), 25);

    style.outlineType = OutlineType::Underlay;
    const engine::Bitmap shadowed = style.CreateTextureAtlas(frames);
    EXPECT_EQ(CountVisible(shadowed), 2);
    // The underlay is a black copy of the dot, moved from (10, 3) to (11, 2).
    EXPECT_EQ(shadowed.At(11, 2), Color::BLACK.ToColor32());
}

TEST(IconGlow, SurvivesAnEmptyPictureNoRadiusAndTooMuchStrength) {
    const GlowStyle sharp{.color = Color::WHITE, .thickness = 0};
    EXPECT_EQ(GetGlowPixels(IconLayer({7, 7}), sharp).ToBitmap().At(3, 3), NOTHING);

    const IconLayer glow = GetGlowPixels(Dot(), sharp);
    // A layer may hold an alpha far above 1; only the conversion to a bitmap caps it at 255.
    EXPECT_FLOAT_EQ(glow.At({3, 3}).a, 49);
    EXPECT_EQ(glow.ToBitmap().At(3, 3).a, 255);
    EXPECT_EQ(CountVisible(glow.ToBitmap()), 1);

    float total = 0;
    // Blurring may spread the alpha but not lose any, so the sum stays 49 apart from rounding.
    for (const Color& pixel : BlurTexture(glow, 3).pixels)
        total += pixel.a;
    EXPECT_NEAR(total, 49, 0.01);
}

TEST(AchievementIcon, IsFramedAndItsGreyTwinHasNoGlow) {
    const IconStyle style{.achievementBackgroundColor = Color::BLACK,
                          .achievementGrayBackgroundColor = Color::BLACK,
                          .glow = {.color = Color::WHITE},
                          .borderColor = RED,
                          .borderGrayColor = Color::WHITE,
                          .borderThickness = 1};
    const IconLayer noText({7, 7});
    const engine::Bitmap earned = style.AchievementIcon(Dot(), noText);
    EXPECT_EQ(earned.At(0, 6), RED.ToColor32());
    // Dot and border are pure red and the background is black, so any green here comes from the
    // white glow.
    EXPECT_GT(earned.At(2, 3).g, 0);

    const engine::Bitmap gray = style.GrayAchievementIcon(Dot(), noText);
    EXPECT_EQ(gray.At(2, 3), Color::BLACK.ToColor32());
    // Red turns grey by its usual luminance weight: 0.299 * 255 is about 76.
    EXPECT_EQ(gray.At(3, 3), Color32(76, 76, 76, 255));
}

} // namespace
} // namespace qeld
