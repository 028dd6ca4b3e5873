#pragma once

#include "engine/gfx/camera.h"
#include "engine/gfx/shading.h"
#include "render/camera/shader_grading.h"

namespace qeld {

// Keeps the engine's render settings in step with the graphics options for as long as it lives, and
// grades both farm cameras.
class MobileGraphicsTier : public engine::Component {
public:
    // `uiFarmCamera` draws the documentation's farm. Without `followsMobileOptions` (on a desktop) the render
    // scale and the samples stay those of the engine's quality level, which the option "graphics" picks.
    MobileGraphicsTier(engine::Camera& mainCamera, engine::Camera& uiFarmCamera, const Vignette& vignette,
                       bool followsMobileOptions);

    void Start() override;
    void OnDestroy() override;

private:
    void Apply();
    void ApplyShaderGrading(bool on);

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiFarmCamera;
    Vignette vignette;
    bool followsMobileOptions;
    engine::RenderSettings originalSettings;
};

} // namespace qeld
