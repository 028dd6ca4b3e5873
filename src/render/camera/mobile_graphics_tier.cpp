/*
 * Applies the shader grading and, where the mobile options are followed, the render scale and
 * sample count to the engine's shared settings. Start applies them once and then again after each
 * change of a graphics option. OnDestroy puts back the settings that the constructor saved and
 * turns the grading off.
 */
#include "render/camera/mobile_graphics_tier.h"

#include "core/options/mobile_graphics.h"
#include "core/options/option_holder.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/resources/graphics_assets.h"
#include "ui/theme/theme_manager.h"

namespace qeld {

using engine::Graphics;

MobileGraphicsTier::MobileGraphicsTier(engine::Camera& mainCamera, engine::Camera& uiFarmCamera,
                                       const Vignette& vignette, bool followsMobileOptions)
    : mainCamera(mainCamera),
      uiFarmCamera(uiFarmCamera),
      vignette(vignette),
      followsMobileOptions(followsMobileOptions),
      originalSettings(Graphics::Inst()->shading.settings) {}

void MobileGraphicsTier::Start() {
    // The documentation's picture is a patch of a page, so dark corners would only look like dirt.
    ShaderGrading::ExemptFromVignette(uiFarmCamera->properties);
    mainCamera->renderShadows = false;
    Apply();

    Keep(OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        if (MobileGraphics::IsGraphicsOption(option))
            Apply();
    }));
    Keep(ThemeManager::OnThemeChanged(
        [this](const ColorTheme& theme) { uiFarmCamera->backgroundColor = theme.ui.background; }));
}

void MobileGraphicsTier::OnDestroy() {
    // Restores the settings as a whole, so changes that other code made to them since construction
    // are undone as well.
    Graphics::Inst()->shading.settings = originalSettings;
    ApplyShaderGrading(false);
}

void MobileGraphicsTier::Apply() {
    ApplyShaderGrading(true);
    // The grading is applied before this return, so it also reaches a desktop.
    if (!followsMobileOptions)
        return;
    engine::RenderSettings& settings = Graphics::Inst()->shading.settings;
    settings.renderScale = MobileGraphics::RenderScale();
    settings.msaaSamples = MobileGraphics::MSAA_SAMPLES;
}

void MobileGraphicsTier::ApplyShaderGrading(bool on) {
    ShaderGrading::Apply(on, vignette);
    for (engine::Camera* camera : {mainCamera.Get(), uiFarmCamera.Get()}) {
        // A camera may be gone by the time OnDestroy gets here. The sky follows
        // ShaderGrading::On() rather than `on`, because the grading stays off when its lookup
        // texture can't be used.
        if (camera)
            camera->sky =
                ShaderGrading::On() ? engine::LoadMaterial(ShaderGrading::BACKGROUND_RESOURCE) : nullptr;
    }
}

} // namespace qeld
