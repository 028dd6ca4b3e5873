/*
 * Pans the camera to frame the stage, then watches the stage's screen rectangle from frame to
 * frame to decide whether to frame it again. FrameKeptInView starts a watch and KeepInView carries
 * it on: it waits for stillness, records what the last framing achieved, and pans again only when
 * the layout or region has changed since and the stage no longer fits. Hanging the window and
 * hiding it keep their own state, which the per-frame HangAgainIfTurned and UpdateHiddenWindowFade
 * act on.
 */
#include "tutorial/overlay/stage_framing.h"

#include "editor/window/code_window.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/step/tutorial_settings.h"
#include "ui/input/game_input.h"
#include "ui/input/touch_controller.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// A window shown again fades in over a third of a second.
constexpr float FADE_IN_PER_SECOND = 3;
// Sideways the workspace's own camera moves wait this long after a start without the tutorial.
constexpr float SUPPRESS_AUTO_CAMERA_SECONDS = 0.5f;

bool Near(engine::Vec2 a, engine::Vec2 b) {
    return glm::dot(a - b, a - b) < 0.25f;
}

engine::CanvasGroup* FadeGroupOf(CodeWindow* cw) {
    Window* window = cw ? cw->OwnerWindow() : nullptr;
    return window ? window->Owner().Get<engine::CanvasGroup>() : nullptr;
}

} // namespace

StageFraming::StageFraming(const TutorialSettings& root, Workspace& workspace, std::function<bool()> farmOnly)
    : _root(root), _workspace(workspace), _farmOnly(std::move(farmOnly)) {}

engine::Rect StageFraming::RegionPx() const {
    // Measured anew on each call, so a turned screen or a changed bar counts at once.
    return ScreenRegions::StageRegionPx(ScreenRegions::Measure(&_workspace), _farmOnly && _farmOnly());
}

void StageFraming::Frame(CodeWindow* main) {
    Frame(main, _root.CameraPanSeconds, {});
}

void StageFraming::Frame(CodeWindow* main, float seconds, Easing easing) {
    // A null window stands for the farm alone, be it for lack of a main window or because the step
    // asks for it.
    Window* window = main && !(_farmOnly && _farmOnly()) ? main->OwnerWindow() : nullptr;
    const FarmFraming::Frame frame =
        _workspace.framing.FrameFarmAndWindow(window, [this] { return RegionPx(); }, _root.StageMaxZoom);
    // The shortcut holds only while the camera rests: during a pan the view may match for a moment
    // and still be on its way elsewhere.
    if (!_workspace.view.IsPanningCamera() && _workspace.framing.IsFramedAt(frame.zoom, frame.focus()))
        return;
    _workspace.view.PanCameraTo(frame.focus, frame.zoom, seconds, std::move(easing));
}

void StageFraming::FrameKeptInView(CodeWindow* main) {
    StillFrames = 0;
    _leftToPlayer = false;
    _framedAt.reset();
    _seen.reset();
    Frame(main);
    _framePending = true;
}

// Leaves _leftToPlayer as it is, so KeepInView stays off if the player has taken over. Forgetting
// _seen makes the count of still calls start over.
void StageFraming::FrameAgain(CodeWindow* main) {
    Frame(main);
    _seen.reset();
    _framePending = true;
}

void StageFraming::KeepInView(CodeWindow* main) {
    if (_leftToPlayer || !main)
        return;
    if (_workspace.view.IsPanningCamera()) {
        // Positions during a pan say nothing about settling, and forgetting them keeps the pan's
        // own movement from passing for the player's.
        _seen.reset();
        return;
    }
    const engine::Rect r = _workspace.framing.FarmAndWindowScreenRect(main->OwnerWindow());
    // _seen stays the first rectangle of the still run, so a slow creep adds up against it and
    // ends the run after half a pixel. The count goes on past SETTLE_FRAMES, so a settled stage is
    // tested in every further call.
    if (_seen && SameRect(r, *_seen)) {
        if (++StillFrames < SETTLE_FRAMES)
            return;
        const engine::Rect region = RegionPx();
        // The first settled layout after a framing becomes the reference. `changed` is then false,
        // so a stage that does not fit even now is left alone until something moves.
        if (std::exchange(_framePending, false)) {
            _framedAt = r;
            _regionFramedAt = region;
        }
        const bool changed = !(_framedAt && SameRect(r, *_framedAt) && SameRect(region, _regionFramedAt));
        // Framing this very layout again would not help a farm too large for the region.
        if (Fits(r, region) || !changed)
            return;
        Frame(main);
        _seen.reset();
        _framePending = true;
        return;
    }
    // Movement under a touch or press is taken as the player's and ends the watch until
    // FrameKeptInView. It needs an earlier rectangle to compare with, so a touch alone does not
    // count.
    if (_seen && PlayerTouching()) {
        _leftToPlayer = true;
        return;
    }
    _seen = r;
    StillFrames = 0;
}

void StageFraming::HangWindowBelowFarm(CodeWindow& main) {
    Window* window = main.OwnerWindow();
    if (!window)
        return;
    _hungOverDirt = ScreenRegions::PhoneUpright(ScreenRegions::Measure(&_workspace));
    _workspace.onboarding.PlaceBelowFarm(*window, _hungOverDirt);
    _hungWindow = window;
}

void StageFraming::HangAgainIfTurned(CodeWindow* main) {
    Window* window = main ? main->OwnerWindow() : nullptr;
    // Acts only when the upright state differs from the one recorded at hanging; fullscreen and
    // minimized windows are passed over but not forgotten, so they can still hang again later.
    if (!window || window != _hungWindow.Get() || window->IsFullscreen() || window->IsMinimized() ||
        ScreenRegions::PhoneUpright(ScreenRegions::Measure(&_workspace)) == _hungOverDirt)
        return;
    // A window that the player moved stays where they put it.
    if (!_workspace.onboarding.HangsBelowFarm(*window, _hungOverDirt)) {
        _hungWindow = nullptr;
        return;
    }
    HangWindowBelowFarm(*main);
    FrameAgain(main);
}

void StageFraming::SetWindowHidden(CodeWindow* cw, bool hidden) {
    engine::CanvasGroup* group = FadeGroupOf(cw);
    if (!group)
        return;
    if (hidden) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->blocksRays = false;
        _hiddenWindow = group;
        _fadeInHiddenWindow = false;
    } else if (_hiddenWindow.Get() == group) {
        group->SetInteractable(true);
        group->blocksRays = true;
        _fadeInHiddenWindow = true;
    }
}

void StageFraming::UpdateHiddenWindowFade() {
    engine::CanvasGroup* group = _hiddenWindow;
    if (!group || !_fadeInHiddenWindow)
        return;
    // Unscaled time keeps the fade going at a time scale of 0. At 60 frames per second each frame
    // adds 0.05, so it takes about 20 frames.
    const float alpha =
        std::min(1.0f, group->Alpha() + FADE_IN_PER_SECOND * engine::Time::UnscaledDeltaTime());
    group->SetAlpha(alpha);
    if (alpha >= 1) {
        _hiddenWindow = nullptr;
        _fadeInHiddenWindow = false;
    }
}

void StageFraming::ShowHiddenWindowNow() {
    if (engine::CanvasGroup* group = _hiddenWindow) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->blocksRays = true;
    }
    _hiddenWindow = nullptr;
    _fadeInHiddenWindow = false;
}

void StageFraming::FrameStartWithoutTutorial(Workspace& workspace, Window* docs, CodeWindow* main) {
    Window* code = main ? main->OwnerWindow() : nullptr;
    if (!docs || !code)
        return;
    workspace.onboarding.BeginOnboardingLayout(docs, code, true);
    workspace.view.SuppressAutoCameraMove(SUPPRESS_AUTO_CAMERA_SECONDS);
    workspace.framing.CenterCameraOnFarm();
    // Sideways there is no room to stack them: the page that has just opened takes its place as any new
    // window does, clear of the drone and of main's title bar, folded where it finds none, and then off main,
    // which the page asks the player to type into.
    const engine::Device* device = engine::Device::Inst();
    if (device && device->IsLandscape()) {
        // The layout is brought up to date before the page is placed, as both windows have just
        // been arranged.
        engine::UpdateLayoutsNow();
        PlaceNewWindow(workspace, *docs, {}, FoldedHeaderRoom::OverNoOther);
    }
}

bool StageFraming::PlayerTouching() {
    const TouchController* touch = TouchController::Inst();
    return GameInput::PrimaryPointerPressed() || (touch && touch->TouchActive());
}

// With a tolerance of 4, a stage from -4 to 104 fits a region from 0 to 100, and one from -5 does
// not.
bool StageFraming::Fits(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x - FIT_TOLERANCE_PX && inner.min.y >= outer.min.y - FIT_TOLERANCE_PX &&
           inner.max.x <= outer.max.x + FIT_TOLERANCE_PX && inner.max.y <= outer.max.y + FIT_TOLERANCE_PX;
}

bool StageFraming::SameRect(const engine::Rect& a, const engine::Rect& b) {
    return Near(a.min, b.min) && Near(a.max, b.max);
}

} // namespace qeld
