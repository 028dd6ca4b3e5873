#include "workspace/view/view_keeper.h"

#include "engine/canvas/layout/layout.h"
#include "render/camera/camera_controller.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/turn_back.h"
#include "workspace/view/turn_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <utility>
#include <vector>

namespace qeld {

using engine::Vec2;

namespace {

constexpr int MAX_TURN_SETTLE_FRAMES = 5;
constexpr float SAME_POSITION = 0.01f;

float ShorterSide(Vec2 size) {
    return std::min(size.x, size.y);
}

} // namespace

void ViewKeeper::KeepViewAcrossRotation(bool geometryPending) {
    const Vec2 screenSize = ScreenSize();
    const bool turning = Turning();
    if (geometryPending || turning)
        DropCameraMoveDuringTurn();

    const float cellScale = workspace.view.camera.SceneScaleAtZoom(1);
    const bool changing =
        screenSize != lastFrameScreenSize || !engine::Approximately(cellScale, lastFrameCellScale);
    lastFrameScreenSize = screenSize;
    lastFrameCellScale = cellScale;

    if (turning) {
        TurnIfDue(screenSize, geometryPending, changing);
    } else if (!geometryPending && !changing) {
        // An untouched view keeps what was captured before the turn, so that turning back is exact.
        if (!stable || !ViewStandsAsTurned())
            CaptureStableView(screenSize);
        NoteTitleBarsOutOfSight();
        turnSettleFramesLeft = MAX_TURN_SETTLE_FRAMES;
    }
}

bool ViewKeeper::Turning() const {
    return stable && stable->screenSize != ScreenSize();
}

// A window that the view was following would drag it away from the point that the turn keeps.
void ViewKeeper::DropCameraMoveDuringTurn() {
    workspace.view.DropFollowMove();
}

void ViewKeeper::TurnIfDue(Vec2 screenSize, bool geometryPending, bool changing) {
    const WorkspaceView& view = workspace.view;
    if (!view.IsPanningCamera())
        PlaceTurnedView(screenSize);
    if (geometryPending || (changing && turnSettleFramesLeft-- > 0))
        return;

    if (view.IsPanningCamera()) {
        stable.reset();
        return;
    }
    TurnViewAboutCenter(screenSize);
}

void ViewKeeper::TurnViewAboutCenter(Vec2 screenSize) {
    WorkspaceView& view = workspace.view;
    const Vec2 turnedFrom = std::exchange(stable->screenSize, screenSize);
    StackingKept stacking(workspace);
    // What the player left under a window drawn in front stays there: the turn stacks nothing anew for it.
    std::vector<const Window*> outOfSight;
    for (const engine::Ref<Window>& window : titleBarsOutOfSight) {
        if (window)
            outOfSight.push_back(window.Get());
    }
    std::vector<const Window*> leftUnder = TitleBarsUnderWindowsInFront(workspace);
    const std::vector<RunButtonsCover> coversLeft = RunButtonsCoveredNow(workspace);
    std::erase_if(leftUnder, [&](const Window* window) { return placement::Among(outOfSight, *window); });
    // Turning back returns the windows that the turn moved and nobody has since, also where the player
    // looked around the farm in between, which captured the view anew and forgot the turn.
    const BackUnder under = turned ? BackUnder::TheSameView : BackUnder::AnotherView;
    std::vector<TurnedWindow> back;
    if (screenSize == windowsTurnedFrom) {
        // The windows put back under an untouched view stood under the one that the last turn left here.
        if (turned && viewTurnedFrom) {
            view.SetZoom(viewTurnedFrom->zoom);
            view.JumpToFarmOffset(viewTurnedFrom->farmOffset);
        }
        back = PutBack(workspace, stacking, windowsTurned);
    }
    viewTurnedFrom = turned;
    const HeaderMeasuresHeld measured(workspace.OpenWindowRefs());
    windowsTurned = PlaceAfterTurn(workspace, stacking, leftUnder, back, under, outOfSight, coversLeft);
    windowsTurnedFrom = turnedFrom;
    turned = {view.ZoomFactor(), view.FarmOffset()};
}

std::optional<ViewKeeper::KeptTurn> ViewKeeper::Kept() const {
    if (!stable || Turning() || windowsTurned.empty())
        return std::nullopt;
    return KeptTurn{*stable, turned, windowsTurned, windowsTurnedFrom, viewTurnedFrom};
}

void ViewKeeper::Resume(KeptTurn turn) {
    if (turn.stable.screenSize != ScreenSize())
        return;
    stable = turn.stable;
    turned = turn.turned;
    windowsTurned = std::move(turn.windows);
    windowsTurnedFrom = turn.turnedFrom;
    viewTurnedFrom = turn.viewTurnedFrom;
}

void ViewKeeper::TurnFrom(StableView left, bool sameScale) {
    const Vec2 screenSize = ScreenSize();
    if (!(ShorterSide(left.screenSize) > 0) || !(ShorterSide(screenSize) > 0))
        return;
    stable = left;
    turned.reset();
    windowsTurned.clear();
    windowsTurnedFrom = Vec2(0);
    viewTurnedFrom.reset();
    // Nothing was seen of this screen yet: what lay past the other's edge is not known.
    titleBarsOutOfSight.clear();
    // The bars that the windows make way for have only just come out from behind the title.
    engine::UpdateLayoutsNow();
    PlaceTurnedView(screenSize);
    TurnViewAboutCenter(screenSize);
    // The bars here may lie where the other screen had none, over the title bars of windows that the player
    // left clear of its own: those come out from under them, as the player would have put them here.
    placement::ClearHeaderControlsOfBars(workspace);
    if (!sameScale)
        windowsTurnedFrom = Vec2(0);
}

void ViewKeeper::CaptureStableView(Vec2 screenSize) {
    const WorkspaceView& view = workspace.view;
    stable = {screenSize, view.FarmOffset(),
              view.CanvasScale() * view.ZoomFactor() / ShorterSide(screenSize)};
    turned.reset();
}

void ViewKeeper::PlaceTurnedView(Vec2 screenSize) {
    WorkspaceView& view = workspace.view;
    view.SetZoom(stable->pixelsPerUnitPerSide * ShorterSide(screenSize) / view.CanvasScale());
    view.JumpToFarmOffset(stable->farmOffset);
}

void ViewKeeper::NoteTitleBarsOutOfSight() {
    // One that the screen shows less than a pixel of, as where the sums of a drop or a pan leave it a hair
    // over the edge, shows the player nothing of it.
    const engine::Rect screen = placement::ScreenIn(workspace).Expanded(-placement::Reach(workspace).pixel);
    titleBarsOutOfSight.clear();
    for (Window* window : workspace.OpenWindows()) {
        if (placement::IsPlaced(*window) && !placement::TitleBarOf(*window).Overlaps(screen))
            titleBarsOutOfSight.emplace_back(window);
    }
}

bool ViewKeeper::ViewStandsAsTurned() const {
    return turned && engine::Approximately(workspace.ZoomFactor(), turned->zoom) &&
           glm::distance(workspace.view.FarmOffset(), turned->farmOffset) < SAME_POSITION;
}

} // namespace qeld
