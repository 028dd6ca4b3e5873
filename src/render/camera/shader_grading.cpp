/*
 * Switches the shaders' grading on or off and grades single background colours on the CPU with the
 * same lookup texture. Apply loads the texture, sets the shader keyword and fills the global
 * properties. The keyword is the record of the state that On() reads back, and GradeBackground
 * follows it once Apply has run.
 */
#include "render/camera/shader_grading.h"

#include "engine/base/files/assets.h"
#include "engine/base/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/resources/graphics_assets.h"

#include <fmt/core.h>

namespace qeld {

using engine::Color;
using engine::Vec3;
using engine::Vec3i;
using engine::Vec4;

namespace {

constexpr int LUT_SIDE = 32;
constexpr std::string_view LUT_RESOURCE = "ShaderGradingLut";
constexpr std::string_view GRADING_KEYWORD = "_SHADER_GRADING";
constexpr engine::PropertyId LUT_ID = "_ShaderGradingLut";
constexpr engine::PropertyId LUT_PARAMS_ID = "_ShaderGradingLutParams";
constexpr engine::PropertyId VIGNETTE_ID = "_ShaderGradingVignette";
constexpr engine::PropertyId BACKGROUND_ID = "_ShaderGradingBackground";
constexpr float VIGNETTE_INTENSITY_SCALE = 3;
// The one smoothness that the shaders' squared falloff can show.
constexpr float SQUARED_SMOOTHNESS = 0.4f;
constexpr float SMOOTHNESS_TOLERANCE = 0.05f;

// A missing texture and one whose size isn't 32 by 32 both give null, so callers have a single
// case to handle.
engine::TexturePtr Lut() {
    if (!engine::Assets::Exists(fmt::format("{}.png", LUT_RESOURCE)))
        return nullptr;
    engine::TexturePtr lut = engine::LoadTexture(LUT_RESOURCE, {.layers = LUT_SIDE});
    return lut && lut->Size() == engine::Vec2i(LUT_SIDE) ? lut : nullptr;
}

Vec4 VignetteParams(const std::optional<Vignette>& vignette, engine::Vec2 screen) {
    if (!vignette)
        return Vec4(0);
    // A mismatch only warns, as the smoothness isn't among the values passed to the shaders.
    if (std::abs(vignette->smoothness - SQUARED_SMOOTHNESS) > SMOOTHNESS_TOLERANCE)
        engine::LogWarning("ShaderGrading: the vignette's smoothness {} isn't the {} the shaders' squared "
                           "falloff stands for",
                           vignette->smoothness, SQUARED_SMOOTHNESS);
    const float intensity = vignette->intensity * VIGNETTE_INTENSITY_SCALE;
    // Rounding stretches x by the aspect ratio: at 1920 by 1080 an intensity of 0.2 gives 1.07 in
    // x and 0.6 in y.
    return {(vignette->rounded ? screen.x / screen.y : 1) * intensity, intensity, 0, 0};
}

// `position` counts texels.
Color SampleTrilinear(const engine::Texture& lut, Vec3 position) {
    // Capped at 30 so that the upper neighbour stays within the table. Position 31 becomes texel
    // 30 with a weight of 1 toward 31.
    const Vec3i low = glm::min(Vec3i(position), LUT_SIDE - 2);
    const Vec3 toHigh = position - Vec3(low);
    Color sum = Color::CLEAR;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner pick the low or high texel on x, y and z: corner 5 is (1,
        // 0, 1).
        const Vec3i step(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec3i texel = low + step;
        const Vec3 weights = glm::mix(1.0f - toHigh, toHigh, glm::bvec3(step));
        const engine::Color32 value =
            lut.Texels<engine::Color32>()[texel.x + LUT_SIDE * (texel.y + LUT_SIDE * texel.z)];
        sum = sum + Color::From(value) * (weights.x * weights.y * weights.z);
    }
    return sum;
}

} // namespace

void ShaderGrading::Apply(bool on, const std::optional<Vignette>& vignette) {
    const engine::TexturePtr lut = on ? Lut() : nullptr;
    if (on && !lut)
        engine::LogWarning("ShaderGrading: no ShaderGradingLut in Resources; bake it (tools/grading_lut.py)");
    const bool isOn = lut != nullptr;
    // Set even when the grading is off or has no texture, so that GradeBackground stops grading
    // from then on.
    if (current)
        current->applied = true;

    engine::Graphics& graphics = *engine::Graphics::Inst();
    graphics.shading.keywords.Set(GRADING_KEYWORD, isOn);
    if (!isOn)
        return;
    engine::PropertyBlock& globals = graphics.shading.globals;
    globals.Set(LUT_ID, lut);
    // A scale of 31/32 and an offset of 0.5/32 bring 0..1 onto texel centres: 0 lands on 0.5/32
    // and 1 on 31.5/32.
    globals.Set(LUT_PARAMS_ID, Vec4(LUT_SIDE - 1, 0.5f, 0, 0) / float{LUT_SIDE});
    globals.Set(VIGNETTE_ID, VignetteParams(vignette, graphics.ScreenSize()));
}

void ShaderGrading::SetBackground(Color color) {
    engine::Graphics::Inst()->shading.globals.Set(BACKGROUND_ID, color.ToLinear());
}

void ShaderGrading::ExemptFromVignette(engine::PropertyBlock& cameraProperties) {
    // Zeros are also what VignetteParams gives for no vignette.
    cameraProperties.Set(VIGNETTE_ID, Vec4(0));
}

bool ShaderGrading::On() {
    const engine::Graphics* graphics = engine::Graphics::Inst();
    return graphics && graphics->shading.keywords.Has(GRADING_KEYWORD);
}

Color ShaderGrading::GradeBackground(Color color) {
    // Before the first Apply the keyword says nothing yet, so the colour is graded in advance.
    return current && current->applied && !On() ? color : GradeByLut(color);
}

Color ShaderGrading::GradeByLut(Color color) {
    const engine::TexturePtr lut = Lut();
    if (!lut)
        return color;
    // fmax also turns a NaN into 0.
    const auto index = [](float linear) {
        // The square root spends more of the table on dark colours: a linear 0.25 lands at 15.5
        // instead of 7.75. The table must be laid out by the same curve.
        return std::sqrt(std::fmin(std::fmax(linear, 0.0f), 1.0f)) * (LUT_SIDE - 1);
    };
    const Color linear = color.ToLinear();
    return SampleTrilinear(*lut, {index(linear.r), index(linear.g), index(linear.b)}).WithAlpha(color.a);
}

} // namespace qeld
