/*
 * Lights the keyboard with a moving hue, a glow layer and ripples from presses. SetSettings turns
 * the light on or off, and Update, meant to run once a frame, fades its level, hands the shared
 * values to the shaders and tints the labels. The keys come from OnLayoutGenerated, and
 * OnKeyPressed writes the ripples that the shaders and labels both read. The settings are kept
 * after switching off, as the fade-out still needs them.
 */
#include "keyboard/widget/keyboard_rgb.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/time.h"
#include "keyboard/widget/key_graphics.h"
#include "keyboard/widget/keyboard_key.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::PropertyId;
using engine::Vec2;
using engine::Vec4;

constexpr PropertyId TIME_ID = "_KbRgbTime";
constexpr PropertyId HUE_ID = "_KbRgbHue";
constexpr PropertyId COLOR_ID = "_KbRgbColor";
constexpr PropertyId GLOW_ID = "_KbRgbGlow";
constexpr PropertyId RIPPLE_ID = "_KbRgbRipple";
constexpr PropertyId FLASH_ID = "_KbRgbFlash";
constexpr PropertyId RIPPLES_ID = "_KbRgbRipples";
constexpr PropertyId GLOW_COLOR_ID = "_GlowColor";
constexpr PropertyId GLOW_EXTENT_ID = "_GlowExtent";
constexpr PropertyId GLOW_POWER_ID = "_GlowPower";
constexpr float BLOOM_TOLERANCE = 1e-5f;

// On the screen, where the shader measures.
Vec2 ScreenCentre(const KeyboardKey& key) {
    return key.Background().GetRect().WorldRect().Center();
}

} // namespace

void KeyboardRgb::Init(engine::RectTransform& board, engine::Image& background) {
    keyboard = &board;
    clockStart = engine::Time::UnscaledNow();
    const engine::Node glow = engine::Node(board).Child("RGB Glow").Stretch();
    glowLayer = &glow.Add<KeyGlowLayer>();
    glowLayer->rayTarget = false;
    glowLayer->SetMaterial(KeyGlowLayer::MakeMaterial());
    const bool besideBackground = background.Owner().Parent() == &board.Owner();
    glow.GetObject().SetSiblingIndex(besideBackground ? background.Owner().SiblingIndex() + 1 : 0);
    glow.GetObject().SetActive(false);
}

float KeyboardRgb::Clock() const {
    // Subtracted before the cast, so the float starts at 0 and keeps its fine steps; near 100000
    // seconds a float moves by about 0.008.
    return static_cast<float>(engine::Time::UnscaledNow() - clockStart);
}

void KeyboardRgb::SetSettings(const KeyboardBacklightSettings* value) {
    on = value != nullptr;
    if (!value)
        return;
    // Compared by address: another object brings new materials, while the numbers in the same one
    // are read afresh by Update. The pointer is kept, so the object must outlive its use here.
    if (value != settings) {
        labelMaterial = engine::MakeCanvasMaterial(value->labelMaterial);
        // A size or power of 0 or more is never within the tolerance of -1, so the new material
        // gets both in the next UpdateLabelBloom.
        appliedBloomSize = appliedBloomPower = -1;
        if (glowLayer)
            glowLayer->SetMaterial(engine::MakeCanvasMaterial(value->glowMaterial));
        settings = value;
    }
    ApplyRgb(true);
}

void KeyboardRgb::OnLayoutGenerated(std::span<KeyboardKey* const> active) {
    keys.assign(active.begin(), active.end());
    if (glowLayer)
        glowLayer->SetKeys(keys);
    // Pooled keys that were hidden during a switch may carry the wrong material, so the present
    // state is put on the new list.
    ApplyRgb(rgbApplied);
}

void KeyboardRgb::ApplyRgb(bool rgb) {
    rgbApplied = rgb;
    if (glowLayer && glowLayer->Owner().IsActive() != rgb)
        glowLayer->Owner().SetActive(rgb);
    const engine::MaterialPtr material = rgb ? labelMaterial : nullptr;
    for (KeyboardKey* key : keys) {
        if (key->LabelText().GetMaterial() != material)
            key->LabelText().SetMaterial(material);
        if (!rgb)
            key->SetLabelLight(engine::Color::WHITE);
    }
}

void KeyboardRgb::OnKeyPressed(const KeyboardKey& key) {
    if (!on)
        return;
    const Vec2 centre = ScreenCentre(key);
    ripples[static_cast<size_t>(nextRipple)] = {centre.x, centre.y, Clock(), 1};
    // The slots form a ring: with 8 of them, the ninth press would replace the first.
    nextRipple = (nextRipple + 1) % MAX_RIPPLES;
}

void KeyboardRgb::Update(float keyCornerRadius) {
    if (!settings)
        return;
    const KeyboardBacklightSettings& s = *settings;
    // A fade of 0.5 seconds at 0.02 a frame moves the level by 0.04; a time of 0 or less moves it
    // in one step and avoids dividing by zero.
    const float step = s.fadeSeconds <= 0 ? 1 : engine::Time::UnscaledDeltaTime() / s.fadeSeconds;
    level = std::clamp(level + (on ? step : -step), 0.0f, 1.0f);
    if (!on && level <= 0) {
        if (rgbApplied)
            ApplyRgb(false);
        return;
    }
    if (keys.empty() || !keyboard)
        return;
    const engine::Rect face = keys.front()->Background().GetRect().WorldRect();
    const float unit = std::max(face.Height(), 0.001f);
    // The glow layer measures in the keyboard's own units, the rest on the screen.
    const float scale = std::max(keyboard->WorldRect().Width() / std::max(keyboard->Size().x, 1.0f), 0.001f);
    const float width = std::max(keyboard->WorldRect().Width(), 1.0f);
    const float t = Clock();
    const float angle = glm::radians(s.hueAngle);

    engine::PropertyBlock& globals = engine::Graphics::Inst()->shading.globals;
    globals.Set(TIME_ID, t);
    // Dividing by the width spreads the same range of hue over a narrow and a wide board.
    globals.Set(HUE_ID, Vec4(s.hueSpeed, s.hueSpread / width, std::cos(angle), std::sin(angle)));
    globals.Set(COLOR_ID, Vec4(s.saturation, s.brightness, s.glowCoreWhite, s.glowCoreTightness));
    // A face 120 high on the screen at a scale of 3 is 40 of the keyboard's own units.
    globals.Set(GLOW_ID,
                Vec4(unit / scale * s.glowRadius, s.glowIntensity * level, s.glowFalloff, s.glowRippleBoost));
    globals.Set(RIPPLE_ID, Vec4(s.rippleSpeed, s.rippleWidth, s.rippleLifetime, s.rippleDistanceFalloff));
    globals.Set(FLASH_ID, Vec4(s.pressFlash, s.pressDecay, unit, s.rippleIntensity));
    globals.Set(RIPPLES_ID, std::span<const Vec4>(ripples));

    if (glowLayer)
        glowLayer->SetShape(unit / scale * s.glowRadius, s.glowFalloff, keyCornerRadius);
    UpdateLabelBloom();
    // The labels are lit here from the same clock, sizes and ripples as the shaders get, so both
    // stay in step.
    for (KeyboardKey* key : keys)
        key->SetLabelLight(LabelLight(s, ScreenCentre(*key), t, unit, width, ripples, level));
}

void KeyboardRgb::UpdateLabelBloom() {
    if (!labelMaterial)
        return;
    const KeyboardBacklightSettings& s = *settings;
    labelMaterial->properties.Set(GLOW_COLOR_ID, engine::Color(1, 1, 1, s.labelBloom * level));
    // Size and power are written when they change, while the alpha above follows the level in
    // every call.
    if (std::abs(s.labelBloomSize - appliedBloomSize) < BLOOM_TOLERANCE &&
        std::abs(s.labelBloomPower - appliedBloomPower) < BLOOM_TOLERANCE)
        return;
    appliedBloomSize = s.labelBloomSize;
    appliedBloomPower = s.labelBloomPower;
    labelMaterial->properties.Set(GLOW_EXTENT_ID, s.labelBloomSize);
    labelMaterial->properties.Set(GLOW_POWER_ID, s.labelBloomPower);
}

} // namespace qeld
