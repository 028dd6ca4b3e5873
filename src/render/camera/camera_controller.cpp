/*
 * Keeps the farm's camera in step with the scrolled workspace. PlaceAtView turns the anchor's
 * scroll position and the zoom into a point on the view plane, moves the eye back from it along
 * the view direction and scales the scene. Update does this and then tilts the camera by the
 * hole's depth; LateUpdate places it again with the new tilt. The conversions from camera or world
 * points to scroll positions invert the same formula, so the two directions must change together.
 */
#include "render/camera/camera_controller.h"

#include "engine/scene/time.h"
#include "render/camera/shader_grading.h"
#include "render/world_visibility.h"
#include "sim/render_package.h"
#include "sim/sim_runner.h"
#include "ui/sound/audio_event_manager.h"
#include "ui/theme/theme_manager.h"

namespace qeld {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float FULL_TURN = 360;
// A view that sinks less than this never meets the floor.
constexpr float MIN_DESCENT = 0.001f;

// The short way round, from -180 to 180.
float DeltaAngle(float from, float to) {
    // From 350 to 10 the plain difference is -340, which the remainder turns into 20.
    return std::remainder(to - from, FULL_TURN);
}

int HoleDepth(const RenderPackage* package) {
    // Without a package the depth is 0, which sends the tilt back to its resting angle.
    return package ? package->maxDepth - package->minDepth : 0;
}

} // namespace

float StepTilt(float current, float restAngle, int holeDepth, float deltaTime,
               const DesignConstants::CameraDesignConstants& design) {
    const float range = DeltaAngle(restAngle, design.maxXAngle);
    // At least 1, so that the division below can't be by zero.
    const float fullDepth = static_cast<float>(std::max(design.holeDepthForMaxXAngle, 1));
    const float target = restAngle + engine::Clamp01(static_cast<float>(holeDepth) / fullDepth) * range;
    const float delta = DeltaAngle(current, target);
    // The speed shrinks with the share of the range still to go, but not below 1, so the last
    // stretch doesn't slow to a crawl. An empty range would be a division by zero.
    const float speedup = range == 0 ? 1 : std::max(1.0f, design.maxCamTiltSpeedup * std::abs(delta / range));
    // The goal is current + delta rather than target, since the two can differ by a full turn and
    // the step must go the short way.
    return engine::MoveTowards(current, current + delta, speedup * deltaTime * design.angularTiltSpeed);
}

// The resting values are read here, before PlaceAtView first writes to the camera. The tilt starts
// from restAngles, which must therefore stay declared ahead of it.
CameraController::CameraController(engine::Camera& cam, engine::Object& sceneScaler, const ISimRunner& runner,
                                   const WorldVisibility& visibility, bool usesMobileLayout)
    : cam(cam),
      sceneScaler(sceneScaler),
      runner(runner),
      visibility(visibility),
      design(DesignConstants::Inst()->cameraController),
      usesMobileLayout(usesMobileLayout),
      startPos(cam.GetTransform().Position()),
      restAngles(engine::ToEuler(cam.GetTransform().Rotation())),
      authoredFieldOfView(cam.lens.fieldOfView),
      tilt(restAngles.x) {
    Register();
}

CameraController::~CameraController() {
    Unregister();
}

float CameraController::ViewSpan() const {
    const Vec2 screen = ScreenSize();
    return usesMobileLayout ? std::min(screen.x, screen.y) : screen.y;
}

float CameraController::ViewDistanceFactor() const {
    const Vec2 screen = ScreenSize();
    // A phone of 2400 by 1080 pixels gives 2.22, held either way up.
    return usesMobileLayout ? std::max(screen.x, screen.y) / ViewSpan() : 1;
}

float CameraController::ViewFieldOfView() const {
    const Vec2 screen = ScreenSize();
    if (!usesMobileLayout || screen.x <= screen.y)
        return authoredFieldOfView;
    // The lens takes a vertical angle, so in landscape the authored angle is laid across the width
    // and the height's share is derived from it. At 2400 by 1080, 60 degrees becomes about 29.
    return glm::degrees(2 * std::atan(std::tan(glm::radians(authoredFieldOfView) / 2) * screen.y / screen.x));
}

float CameraController::FarmFloorZ() const {
    const engine::Transform* parent = SceneScaler().Parent();
    return parent ? parent->TransformPoint({Vec2(SceneScaler().LocalPosition()), 0}).z : 0;
}

Vec2 CameraController::FarmMarkerPosition() const {
    // Together with UnscrolledPosition and ScrollToWorld this scales the camera's resting x by
    // 1080 / ViewSpan, the same factor that SceneScaleAtZoom gives the farm. A span of 1440 makes
    // it 0.75; at 1080 the offset is 0.
    const float neutralOffset =
        usesMobileLayout ? -startPos.x * (ViewSpan() - REFERENCE_SCREEN_HEIGHT) / design.xFactor : 0;
    return (anchor ? anchor->MarkerPosition() : Vec2(0)) + Vec2(neutralOffset, 0);
}

Vec3 CameraController::StandBack(Vec3 onPlane) const {
    const Vec3 forward = Forward();
    if (std::abs(forward.z) < MIN_DESCENT)
        return onPlane;
    // A floor behind the view plane counts as distance 0, so the eye then stays on the plane.
    const float toFloor = std::max((FarmFloorZ() - onPlane.z) / forward.z, 0.0f);
    // The eye ends up at the factor times the distance to the floor: with 2.22, a distance of 10
    // becomes 22.2. A factor of 1 leaves the point as it is.
    return onPlane - forward * (ViewDistanceFactor() - 1) * toFloor;
}

float CameraController::SceneScaleAtZoom(float atZoom) const {
    return design.islandScale * CanvasScale() * atZoom / (ViewSpan() / REFERENCE_SCREEN_HEIGHT);
}

float CameraController::ZoomShowingCells(float cells) const {
    const engine::View view = cam.CurrentView();
    const Vec3 forward = view.Forward();
    if (std::abs(forward.z) < MIN_DESCENT)
        return std::numeric_limits<float>::infinity();

    const Vec2 screen = ScreenSize();
    const float distance = std::abs((view.position.z - FarmFloorZ()) / forward.z);
    // The divisor is the height of the world visible at that distance, so this is the pixel size
    // of one local unit of the scaler at zoom 1.
    const float cellPixels =
        SceneScaleAtZoom(1) * screen.y / (2 * distance * std::tan(glm::radians(view.lens.fieldOfView) / 2));
    const auto foreshortening = [&](Vec3 localAxis) {
        const Vec3 axis = SceneScaler().Rotation() * localAxis;
        // Only the part of an axis across the view direction is seen, so a leaning axis looks
        // shorter and more cells fit along it.
        return glm::length(axis - forward * glm::dot(axis, forward));
    };
    // The smaller zoom wins, so the cells fit along both axes. If 40 fit at zoom 1, asking for 20
    // gives zoom 2.
    return std::min(screen.x / foreshortening({1, 0, 0}), screen.y / foreshortening({0, 1, 0})) / cellPixels /
           cells;
}

Vec2 CameraController::CameraToScrollPos(Vec3 cameraPos) const {
    return (Vec2(cameraPos) - UnscrolledPosition()) / ScrollToWorld() - FarmMarkerPosition();
}

Vec2 CameraController::EyeToScrollPos(Vec3 eye) const {
    // Uses the distance stored by the last PlaceAtView, so it suits an eye seen under that
    // placement.
    return CameraToScrollPos(eye + Forward() * viewStandBack);
}

Vec2 CameraController::ContentPositionFocusing(Vec3 worldPoint) const {
    const Vec3 forward = Forward();
    // Slides the point along the view direction until it lies on the view plane; a camera there
    // looks straight at it.
    return CameraToScrollPos(worldPoint - forward * ((worldPoint.z - startPos.z) / forward.z));
}

void CameraController::PlaceAtView() {
    cam.lens.fieldOfView = ViewFieldOfView();
    const Vec2 scrolled = (anchor ? anchor->ScrollPosition() : Vec2(0)) + FarmMarkerPosition();
    const Vec3 onPlane(UnscrolledPosition() + scrolled * ScrollToWorld(), startPos.z);
    const Vec3 eye = StandBack(onPlane);
    cam.GetTransform().SetPosition(eye);
    viewStandBack = glm::distance(onPlane, eye);
    SceneScaler().SetLocalScale(Vec3(SceneScaleAtZoom(zoom)));
}

void CameraController::Start() {
    Keep(ThemeManager::OnThemeChanged([this](const ColorTheme& theme) {
        cam.backgroundColor = theme.ui.background;
        ShaderGrading::SetBackground(theme.ui.background);
    }));
}

void CameraController::Update() {
    if (visibility.worldHidden)
        return;
    PlaceAtView();
    Tilt();
    AudioEventManager::zoomLevelField(zoom);
}

// Whatever scrolled the workspace later in the frame must not leave the farm a frame behind it.
void CameraController::LateUpdate() {
    // The second placement also brings in the tilt that Update changed after its own, since the
    // stand-back follows the view direction.
    if (!visibility.worldHidden)
        PlaceAtView();
}

Vec2 CameraController::ScreenSize() const {
    return cam.CurrentView().pixelSize;
}

Vec3 CameraController::Forward() const {
    return cam.GetTransform().Rotation() * Vec3(0, 0, 1);
}

float CameraController::CanvasScale() const {
    return anchor ? anchor->CanvasScaleFactor() : 1;
}

Vec2 CameraController::ScrollToWorld() const {
    return Vec2(design.xFactor, design.yFactor) * (CanvasScale() * zoom / ViewSpan());
}

Vec2 CameraController::UnscrolledPosition() const {
    return {startPos.x * CanvasScale() * zoom, startPos.y};
}

void CameraController::Tilt() {
    tilt =
        StepTilt(tilt, restAngles.x, HoleDepth(runner.GetRenderPackage()), engine::Time::DeltaTime(), design);
    cam.GetTransform().SetRotation(engine::FromEuler({tilt, restAngles.y, restAngles.z}));
}

} // namespace qeld
