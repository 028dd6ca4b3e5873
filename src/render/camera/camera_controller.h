#pragma once

#include "core/design_constants.h"
#include "engine/base/singleton.h"
#include "engine/gfx/camera.h"
#include "engine/scene/object.h"
#include "render/update_order.h"
#include "render/world_visibility.h"

namespace qeld {

class ISimRunner;

// The scrolled layer of windows that the farm moves with. Positions are in canvas units.
class IFarmAnchor {
public:
    virtual ~IFarmAnchor() = default;

    // The anchored position of the scrolled content.
    virtual engine::Vec2 ScrollPosition() const = 0;
    // Where on that content the farm sits.
    virtual engine::Vec2 MarkerPosition() const = 0;
    virtual float CanvasScaleFactor() const = 0;
};

// One frame's step of the camera's tilt, in degrees about x. It leans from `restAngle` toward the design's
// steepest angle as the deepest hole grows, so that the hole's bottom stays in view.
float StepTilt(float current, float restAngle, int holeDepth, float deltaTime,
               const DesignConstants::CameraDesignConstants& design);

// Places the camera on its object over the player's farm, so that the farm scrolls and zooms as if it were
// part of the workspace. Zooming scales the farm; the camera only slides within one horizontal plane, the
// view plane, and on a phone stands back from it to see along the screen's longer side.
class CameraController : public engine::Component, public engine::Singleton<CameraController> {
public:
    static constexpr float REFERENCE_SCREEN_HEIGHT = 1080;

    // The camera's place, tilt and field of view at this moment are the ones it rests at.
    CameraController(engine::Camera& cam, engine::Object& sceneScaler, const ISimRunner& runner,
                     const WorldVisibility& visibility, bool usesMobileLayout);
    ~CameraController() override;

    // Written by the workspace.
    float zoom = 1;
    // Must be a component. Without one the farm rests in the middle.
    engine::Ref<IFarmAnchor> anchor;

    engine::Camera& GetCamera() const { return cam; }
    engine::Transform& SceneScaler() const { return sceneScaler->GetTransform(); }

    // The pixels that the farm's size is measured against: the screen's height, or a phone's shorter side.
    float ViewSpan() const;
    float ViewDistanceFactor() const;
    // Vertical, in degrees. On a phone the resting angle spans the longer side.
    float ViewFieldOfView() const;
    float ViewPlaneZ() const { return startPos.z; }
    float FarmFloorZ() const;
    engine::Vec2 FarmMarkerPosition() const;

    // Where the eye is when the view is centred as it would be from a point of the view plane.
    engine::Vec3 StandBack(engine::Vec3 onPlane) const;
    float SceneScaleAtZoom(float atZoom) const;
    // The zoom at which that many cells fill the view; infinite for a camera that looks along the floor.
    float ZoomShowingCells(float cells) const;

    // The scroll position that puts the camera at a point of the view plane, puts its eye at a point, or
    // brings a point of the world to the middle of the screen.
    engine::Vec2 CameraToScrollPos(engine::Vec3 cameraPos) const;
    engine::Vec2 EyeToScrollPos(engine::Vec3 eye) const;
    engine::Vec2 ContentPositionFocusing(engine::Vec3 worldPoint) const;

    void PlaceAtView();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return FARM_CAMERA_ORDER; }

private:
    engine::Vec2 ScreenSize() const;
    engine::Vec3 Forward() const;
    float CanvasScale() const;
    // World units per canvas unit of scrolling, and where the camera is when nothing is scrolled.
    engine::Vec2 ScrollToWorld() const;
    engine::Vec2 UnscrolledPosition() const;
    void Tilt();

    engine::Camera& cam;
    engine::Ref<engine::Object> sceneScaler;
    const ISimRunner& runner;
    const WorldVisibility& visibility;
    const DesignConstants::CameraDesignConstants& design;
    const bool usesMobileLayout;
    const engine::Vec3 startPos;
    const engine::Vec3 restAngles;
    const float authoredFieldOfView;
    float tilt;
    float viewStandBack = 0;
};

} // namespace qeld
