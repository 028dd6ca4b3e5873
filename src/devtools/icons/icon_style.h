#pragma once

#include "devtools/icons/icon_layer.h"

#include <span>

namespace qeld {

enum class OutlineType { None, Outline, Underlay };

// How rendered models are finished into icons.
struct IconStyle {
    // The frames of a turning model, finished by `outlineType`, side by side.
    engine::Bitmap CreateTextureAtlas(std::span<const IconLayer> frames) const;

    // A model and its caption in a frame: as earned, and grey and without its glow while it is not.
    engine::Bitmap AchievementIcon(const IconLayer& picture, const IconLayer& text) const;
    engine::Bitmap GrayAchievementIcon(const IconLayer& picture, const IconLayer& text) const;

    OutlineType outlineType = OutlineType::None;
    int outlineThickness = 1;
    // Also the colour of drop shadows.
    engine::Color outlineColor = engine::Color::BLACK;
    engine::Vec2i underlayOffset{1, -1};

    engine::Color achievementBackgroundColor = engine::Color::CLEAR;
    engine::Color achievementGrayBackgroundColor = engine::Color::CLEAR;
    GlowStyle glow;
    engine::Color borderColor = engine::Color::CLEAR;
    engine::Color borderGrayColor = engine::Color::CLEAR;
    int borderThickness = 10;

private:
    IconLayer FinishFrame(const IconLayer& frame) const;
    IconLayer Backdrop(const IconLayer& picture, engine::Color background, engine::Color border) const;
};

} // namespace qeld
