/*
 * Composes icons from float layers, overlaid from the bottom up, and turns them into a bitmap only
 * at the end. Turning models pass through FinishFrame one frame at a time and land in one strip.
 * Achievement icons start from Backdrop and add the picture and its caption.
 */
#include "devtools/icons/icon_style.h"

#include <algorithm>

namespace qeld {

using engine::Bitmap;

Bitmap IconStyle::CreateTextureAtlas(std::span<const IconLayer> frames) const {
    if (frames.empty())
        return {};
    const engine::Vec2i size = frames.front().size;
    // Eight frames of 64 x 64 give a strip of 512 x 64. Frames must share the first one's size,
    // because rows are copied by its width and height.
    Bitmap strip(size * engine::Vec2i(frames.size(), 1));
    for (int i = 0; i < std::ssize(frames); ++i) {
        const Bitmap frame = FinishFrame(frames[i]).ToBitmap();
        for (int y = 0; y < size.y; ++y)
            std::copy_n(&frame.At(0, y), size.x, &strip.At(i * size.x, y));
    }
    return strip;
}

Bitmap IconStyle::AchievementIcon(const IconLayer& picture, const IconLayer& text) const {
    IconLayer icon = Backdrop(picture, achievementBackgroundColor, borderColor);
    // The glow goes under the picture, so only what spreads past the solid pixels stays visible.
    icon.Overlay(GetGlowPixels(picture, glow));
    icon.Overlay(picture);
    icon.Overlay(text);
    return icon.ToBitmap();
}

Bitmap IconStyle::GrayAchievementIcon(const IconLayer& picture, const IconLayer& text) const {
    IconLayer icon = Backdrop(picture, achievementGrayBackgroundColor, borderGrayColor);
    icon.Overlay(picture);
    icon.Overlay(text);
    // Graying comes last, so the border, shadow and caption lose their colour too.
    icon.MakeGray();
    return icon.ToBitmap();
}

IconLayer IconStyle::FinishFrame(const IconLayer& frame) const {
    // A shadow must lie beneath the frame, so that case starts from an empty layer. An outline has
    // no pixels where the frame is solid and can go on top.
    IconLayer finished = outlineType == OutlineType::Underlay ? IconLayer(frame.size) : frame;
    if (outlineType == OutlineType::Underlay) {
        finished.Overlay(GetUnderlayPixels(frame, underlayOffset, outlineColor));
        finished.Overlay(frame);
    } else if (outlineType == OutlineType::Outline) {
        finished.Overlay(GetOutlinePixels(frame, outlineThickness, outlineColor));
    }
    return finished;
}

IconLayer IconStyle::Backdrop(const IconLayer& picture, engine::Color background,
                              engine::Color border) const {
    IconLayer backdrop(picture.size);
    backdrop.Overlay(IconLayer(picture.size, background.WithAlpha(engine::Clamp01(background.a))));
    backdrop.Overlay(GetBorderPixels(picture.size, borderThickness, border));
    backdrop.Overlay(GetUnderlayPixels(picture, underlayOffset, outlineColor));
    return backdrop;
}

} // namespace qeld
