#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <functional>
#include <optional>
#include <variant>

namespace qeld {

class CameraController;
class Window;
class Workspace;

// The (x, y) for which x * perX + y * perY is `wanted`; none when the two are parallel.
std::optional<engine::Vec2> SolveLinear(engine::Vec2 perX, engine::Vec2 perY, engine::Vec2 wanted);

// A shift along one axis, changed as little as keeps `span` (from x to y) inside `room` when it fits there.
float ShiftKeepingInside(float shift, engine::Vec2 span, engine::Vec2 room);

// Zooms and pans the workspace. The farm's camera follows, so farm and windows move as one.
//
// The content position is the anchored position of the windows' container: a point q of the container lies
// at the centre of the screen when the content position is -q. A "focus" is a point in the farm's own space.
// At most one camera move runs; starting another ends it.
class WorkspaceView {
public:
    using Focus = std::function<engine::Vec3()>;
    using Easing = std::function<float(float)>;
    // A point on the screen that is asked for anew each frame; none while there is nothing to show.
    using ScreenGoal = std::function<std::optional<engine::Vec2>()>;

    static constexpr float MIN_ZOOM = 0.1f;
    static constexpr float MAX_ZOOM = 3;
    static constexpr float DRONE_PAN_DURATION = 0.3f;

    WorkspaceView(Workspace& workspace, CameraController& camera);

    CameraController& camera;
    // While set, a run does not pan to the drone.
    bool HoldCameraOnRun = false;

    float ZoomFactor() const;
    // Never closer than three cells filling the view.
    float MaxZoom() const;
    // About the centre of the screen, or about a screen point. The zoom is clamped.
    void SetZoom(float target);
    void SetZoom(float target, engine::Vec2 screenPivot);
    // By the wheel, about the pointer: 0.1 for a notch.
    void Zoom(float amount);
    void Pan(engine::Vec2 prevScreen, engine::Vec2 currScreen);

    engine::Vec2 ContentPosition() const;
    // Also stops a fling.
    void JumpTo(engine::Vec2 contentPosition);
    // The farm's marker from the centre of the view. Unlike the content position, this stays the same when
    // the container is measured anew, so it is the one to remember.
    engine::Vec2 FarmOffset() const;
    void JumpToFarmOffset(engine::Vec2 offset);
    float CanvasScale() const;

    // The farm's local-to-world transform as it would be at a zoom.
    engine::Mat4 SceneToWorldAtZoom(float zoom) const;
    engine::Vec2 ContentPositionFocusingLocal(engine::Vec3 sceneLocal) const;
    // The footprint of a farm of that size, in the units of the container at the current zoom.
    engine::Rect FarmFootprintInContainer(engine::Vec2i size) const;
    // The width of one of the farm's cells there.
    float FarmCellInContainer() const;
    // The main drone with its propellers, which fly above its cell, when the point of its cell lies there in
    // the container.
    engine::Rect DroneAroundInContainer(engine::Vec2 cellPoint) const;
    // The same for a cell of that width, for a caller that asks about several points at one zoom.
    static engine::Rect DroneAroundInContainer(engine::Vec2 cellPoint, float cell);
    // The inverse, on the farm's surface.
    engine::Vec3 SceneLocalAtContentPosition(engine::Vec2 contentPosition) const;
    engine::Vec3 FocusedSceneLocal() const { return SceneLocalAtContentPosition(ContentPosition()); }
    engine::Vec3 DroneFocusLocal() const;

    // Eases to a zoom and a focus, which may move meanwhile. Without an easing it eases out.
    void PanCameraTo(Focus focusLocal, float zoom, float duration, Easing easing = {});
    // For a run from the fullscreen editor; see run_framing.h.
    void PanCameraToDrone(const Window& running);
    bool IsPanningCamera() const { return std::holds_alternative<EasedMove>(move); }
    bool IsFollowing() const { return std::holds_alternative<FollowMove>(move); }
    // The window that the running follow move brings into view, if any.
    Window* FollowedWindow() const;
    static float EaseInOut(float t) { return t * t * (3 - 2 * t); }

    // Briefly moves the window's centre to the screen's, unless most of the window is in view.
    void MoveCameraTo(Window& target, bool alwaysMoveWindow = false);
    // The same for a point of the window, such as a character's corner, unless that is in view.
    void MoveCameraTo(Window& target, ScreenGoal point);
    // The same when the point lies outside `seen`, the part of the screen left uncovered, and brings it to
    // the middle of that part.
    void MoveCameraTo(Window& target, ScreenGoal point, const engine::Rect& seen);
    // Zooms in to at least `leastZoom` about the point where it is in sight, else bringing it to the middle
    // of the screen; where the zoom is that close already, the same as MoveCameraTo.
    void ZoomCameraTo(Window& target, ScreenGoal point, float leastZoom);
    // Brings such a point to `aim` on the screen (by default its middle), even when it is in view.
    void CenterCameraOn(Window& target, ScreenGoal point, std::optional<engine::Vec2> aim = std::nullopt);
    // Ends any move, and ignores MoveCameraTo for that long.
    void SuppressAutoCameraMove(float seconds);
    // While a framing holds the camera, as it does for a moment after Play.
    bool AutoCameraMoveSuppressed() const;
    void DropFollowMove();

    // Advances the camera move; the workspace calls it each frame.
    void Advance();

private:
    struct EasedMove {
        double startTime;
        float duration;
        float startZoom;
        float targetZoom;
        engine::Vec3 startFocus;
        Focus focus;
        Easing easing;
    };
    struct FollowMove {
        double startTime;
        engine::Vec2 startOffset;
        float startZoom;
        float targetZoom;
        engine::Ref<Window> target;
        ScreenGoal point;
        // Where on the screen the point goes; none for the middle of the screen.
        std::optional<engine::Vec2> aim;
    };

    bool MayFollow(const Window& target) const;
    // To `zoom`, or to the closer zoom that a cut-short move was easing to.
    void Follow(Window& target, ScreenGoal point, std::optional<engine::Vec2> aim = std::nullopt,
                std::optional<float> zoom = std::nullopt);
    // Where the point need not move: a camera move under way ends, save for its zoom, which goes on with the
    // point held where it stands.
    void HoldInPlace(Window& target, ScreenGoal point);
    // These return whether the move goes on.
    bool Advance(const EasedMove& eased);
    bool Advance(const FollowMove& follow);

    Workspace& workspace;
    std::variant<std::monostate, EasedMove, FollowMove> move;
    double suppressAutoCameraMoveUntil = 0;
};

} // namespace qeld
