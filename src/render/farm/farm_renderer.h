#pragma once

#include "core/design_constants.h"
#include "engine/gfx/camera.h"
#include "engine/scene/object.h"
#include "render/shadows/cache/draw_on.h"
#include "render/update_order.h"
#include "render/world_visibility.h"

#include <memory>
#include <optional>

namespace qeld {

class FarmPainter;
class ISimRunner;
struct FarmFrame;
struct RenderPackage;

// One frame's step of the farm's height toward `target`: fast when far, slow when near, and never further
// behind than the design allows.
float EaseHeightOffset(float offset, float target, float deltaTime,
                       const DesignConstants::FarmRendererDesignConstants& design);

// Draws one runner's farm every frame, from its latest snapshot, and raises the farm as it is dug down so
// that the digging stays in view. It never changes the farm and takes no lock.
class FarmRenderer : public engine::Component {
public:
    // The runner must outlive the last frame. `sceneScaler` places farm space in the world.
    FarmRenderer(const ISimRunner& simRunner, const WorldVisibility& visibility, engine::Object& sceneScaler,
                 engine::Camera* farmCamera);
    ~FarmRenderer() override;

    // While an effect animates a cell's top block, the ground is drawn without it.
    void SuppressBlock(engine::Vec2i cell);
    void ReleaseBlockSuppression(engine::Vec2i cell);
    bool IsBlockSuppressed(engine::Vec2i cell) const;

    // For draws with the materials that fade with depth.
    const engine::PropertyBlock& FogProperties() const;
    const engine::Mat4& SceneTransform() const { return sceneScaler->GetTransform().LocalToWorld(); }
    int RenderLayer() const;
    engine::Camera* FarmCamera() const { return farmCamera; }
    FarmPainter& Painter() { return *painter; }

    // The renderers under this object cast one blob shadow.
    engine::Ref<engine::Object> piggyBank;
    // For tests and benchmarks: where the sun-shadow cache is drawn, in place of the fixed tuning value.
    std::optional<GridShadowDrawOn> shadowCacheOn;

    void Update() override;
    int ExecutionOrder() const override { return FARM_RENDERER_ORDER; }

private:
    void FollowDepth(const RenderPackage& package, bool snap);
    FarmFrame DescribeFrame() const;
    std::optional<engine::Bounds> PiggyBankBounds() const;

    const ISimRunner& simRunner;
    const bool isMainWorld;
    const WorldVisibility& visibility;
    engine::Ref<engine::Object> sceneScaler;
    engine::Ref<engine::Camera> farmCamera;
    std::unique_ptr<FarmPainter> painter;
    // In levels.
    float renderHeightOffset = 0;
    bool hiddenLastFrame = false;
};

} // namespace qeld
