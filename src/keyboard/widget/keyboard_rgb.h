// Drives the backlight of one keyboard: fades it in and out, keeps the last presses as ripples, feeds the
// glow layer's shader through the global values "_KbRgb..." every frame, and tints the key labels on the
// processor with the same rainbow and ripples.
//
// The shader values are global, so with two lit keyboards on screen the one updated last sets them.
#pragma once

#include "engine/gfx/resources/material.h"
#include "keyboard/look/backlight_light.h"

#include <memory>
#include <span>
#include <vector>

namespace qeld::engine {
class Image;
class RectTransform;
} // namespace qeld::engine

namespace qeld {

class KeyboardKey;
class KeyGlowLayer;

class KeyboardRgb {
public:
    // Builds the hidden glow layer over the keyboard, just above its background.
    void Init(engine::RectTransform& keyboard, engine::Image& background);
    // None fades the light out.
    void SetSettings(const KeyboardBacklightSettings* settings);
    void OnLayoutGenerated(std::span<KeyboardKey* const> keys);
    void OnKeyPressed(const KeyboardKey& key);
    // Late in the frame, after the keys have moved.
    void Update(float keyCornerRadius);
    bool Lit() const { return level > 0; }
    // Seconds of real time since the keyboard was made.
    float Clock() const;
    const Ripples& RecentRipples() const { return ripples; }

private:
    void ApplyRgb(bool rgb);
    void UpdateLabelBloom();

    engine::RectTransform* keyboard = nullptr;
    KeyGlowLayer* glowLayer = nullptr;
    const KeyboardBacklightSettings* settings = nullptr;
    std::shared_ptr<engine::Material> labelMaterial;
    std::vector<KeyboardKey*> keys;
    Ripples ripples{};
    int nextRipple = 0;
    double clockStart = 0;
    bool on = false;
    bool rgbApplied = false;
    float level = 0;
    float appliedBloomSize = -1;
    float appliedBloomPower = -1;
};

} // namespace qeld
