/*
 * Moves, zooms and turns the workspace, then checks where the farm and the windows end up. Input
 * comes as simulated gestures or as direct calls on the view and the framing, and time is stepped
 * on before a result that needs it is read. Farm positions are mostly measured through the real
 * camera by OnScreen and FarmOnScreen, so they test what is drawn and not just the stored offset.
 */
#include "render/camera/camera_controller.h"
#include "sim/runners/main_sim.h"
#include "support/test_farm.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/in_view.h"
#include "workspace/view/view_frustum.h"
#include "workspace_test.h"

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Where the camera really shows a point of the farm's surface.
Vec2 OnScreen(const Workspace& workspace, Vec2 farmPoint) {
    // The point passes through the scene's scaling before the camera projects it; without that
    // step it would not match the drawn farm.
    const CameraController& camera = workspace.view.camera;
    return camera.GetCamera().CurrentView().WorldToScreen(
        camera.SceneScaler().TransformPoint(Vec3(farmPoint, 0)));
}

Rect FarmOnScreen(const Workspace& workspace) {
    const auto [min, max] = ViewFrustum::Footprint(MainSim::Inst()->GetWorldSize());
    // Starts as an empty rectangle at one corner, so that only the four projected corners count.
    // All four are needed because perspective can make any of them the outermost.
    Rect bounds{OnScreen(workspace, min), OnScreen(workspace, min)};
    for (const Vec2& corner : {max, Vec2(min.x, max.y), Vec2(max.x, min.y)})
        bounds = bounds.Union({OnScreen(workspace, corner), OnScreen(workspace, corner)});
    return bounds;
}

TEST_F(TabletWorkspace, DraggingTheBackgroundMovesFarmAndWindowsAlike) {
    const Window& window = OpenFrame("A", {50, 700});
    const Vec2 farm = OnScreen(*workspace, Vec2(0));
    Drag(Vec2(100, 200), {150, 100}, 20);
    Wait(2);
    // Both shifts are in screen pixels. For the full drag of (150, 100), about 180 long, the farm
    // may differ by 15%, or 27 pixels.
    const Vec2 moved = CornerOf(window) - Vec2(50, 700);
    EXPECT_GT(moved.x, 130);
    // The camera's perspective keeps the two from agreeing exactly.
    EXPECT_THAT(OnScreen(*workspace, Vec2(0)) - farm, IsNear(moved, glm::length(moved) * 0.15));
}

TEST_F(TabletWorkspace, AGrabbedFarmStaysUnderThePointer) {
    const Vec2 farm = OnScreen(*workspace, Vec2(0));
    PointerDown(farm);
    // The first 11 pixels only start the drag and do not move the farm: the pointer ends 211 to
    // the right, the farm 200.
    PointerMove(farm + Vec2(11, 0));
    PointerMove(farm + Vec2(211, -150));
    EXPECT_THAT(OnScreen(*workspace, Vec2(0)), IsNear(farm + Vec2(200, -150), 3));
}

TEST_F(TabletWorkspace, TheWheelZoomsAboutThePointerWithinLimits) {
    const Vec2 pointer(300, 200);
    // Taken once, before any zooming, so drift would add up over the four turns of the wheel. The
    // last ones run into the limit, where the point must still hold.
    const Vec2 under = workspace->container.ToLocal(pointer);
    for (const float notches : {-3.0f, 5.0f, 5.0f, 5.0f}) {
        Wheel(pointer, notches);
        EXPECT_THAT(workspace->container.ToWorld(under), IsNear(pointer, 0.1));
    }
    EXPECT_EQ(workspace->ZoomFactor(), workspace->view.MaxZoom());
}

TEST_F(PhoneWorkspace, APinchScalesAboutTheFingers) {
    const Vec2 center = ScreenSize() * Vec2(0.5f, 0.7f);
    const Vec2 under = workspace->container.ToLocal(center);
    // The fingers close from 300 to 150 apart, and 150 / 300 gives the zoom of 0.5 expected below.
    Pinch(center, 300, 150);
    EXPECT_NEAR(workspace->ZoomFactor(), 0.5, 0.03);
    EXPECT_THAT(workspace->container.ToWorld(under), IsNear(center, 2));
}

TEST_F(PhoneWorkspace, TurningKeepsTheCentreAndTurningBackRestoresTheView) {
    OpenFrame("A", {20, 300});
    workspace->view.SetZoom(0.7f);
    workspace->view.JumpToFarmOffset({120, -80});
    Step(5);
    for (int turn = 0; turn < 2; ++turn) {
        Rotate();
        Step(10);
        EXPECT_THAT(workspace->view.FarmOffset(), IsNear(Vec2(120, -80), 0.01));
    }
    // Compared only after the second turn, when the screen is the first way up again; the offset
    // must hold after each turn.
    EXPECT_FLOAT_EQ(workspace->ZoomFactor(), 0.7f);
}

TEST_F(TabletWorkspace, TurningUprightBringsTheWindowsOnScreenAndTurningBackReturnsThem) {
    const float width = MinSize().x * workspace->view.CanvasScale();
    // MinSize is in canvas units, so it is scaled to pixels first. The right window then ends at x
    // = 1260, which is off the screen once the tablet stands upright.
    const Window* windows[] = {&OpenFrame("Left", {20, 500}), &OpenFrame("Right", {1260 - width, 700})};
    const Vec2 corners[] = {CornerOf(*windows[0]), CornerOf(*windows[1])};

    Rotate();
    Step(10);
    const Rect safe = ScreenSafeArea();
    for (const Window* window : windows) {
        // The intersection equals the rectangle only if no part of the window is cut off.
        const Rect rect = window->GetRect().WorldRect();
        EXPECT_EQ(rect.Intersection(safe), rect) << window->windowName;
    }
    Rotate();
    Step(10);
    for (int i = 0; i < 2; ++i)
        EXPECT_THAT(CornerOf(*windows[i]), IsNear(corners[i], 0.01)) << windows[i]->windowName;
}

TEST_F(PhoneWorkspace, TurningBehindAFullscreenWindowKeepsTheZoom) {
    workspace->view.SetZoom(2);
    OpenFrame("A", {20, 300}).EnterFullscreen();
    // Read once the window is already fullscreen, and expected unchanged after each turn, not just
    // after turning back.
    const float pixelsPerUnit = workspace->farmPosition.WorldScale().x;
    for (int turn = 0; turn < 2; ++turn) {
        Rotate();
        Step(10);
        EXPECT_FLOAT_EQ(workspace->farmPosition.WorldScale().x, pixelsPerUnit);
    }
}

TEST_F(PhoneWorkspace, RecenteringFramesTheLargestFarmBothWaysUp) {
    MainSim::Inst()->SetupSim(
        ResearchWith({{"expand", ResourceManager::GetUnlock("expand")->maxUnlockLevel}}), {}, false);
    for (int turn = 0; turn < 2; ++turn) {
        // Far enough to lose everything from view, so that only the recentering can bring the farm
        // back.
        workspace->view.JumpToFarmOffset({90000, 0});
        Step(10);
        EXPECT_FALSE(AnythingInView(*workspace));

        workspace->framing.RecenterOnFarm();
        Wait(0.5f);
        EXPECT_TRUE(AnythingInView(*workspace));
        const Rect free = workspace->framing.FarmFreeScreen();
        const Rect farm = FarmOnScreen(*workspace);
        EXPECT_THAT(farm.Center(), IsNear(free.Center(), 3));
        // The tighter direction must fill the free area and the other may fall short: a farm of
        // 700 by 600 in an area of 700 by 1000 gives max(1, 0.6) = 1.
        EXPECT_NEAR(std::max(farm.Width() / free.Width(), farm.Height() / free.Height()), 1, 0.02);
        Rotate();
        Step(10);
    }
}

TEST_F(TabletWorkspace, AFollowMoveFetchesOnlyAWindowThatIsMostlyOutOfView) {
    WorkspaceView& view = workspace->view;
    const float width = MinSize().x * view.CanvasScale();
    // 40% of this window lies beyond the left edge and 60% of the next one, on either side of the
    // half that decides.
    Window& seen = OpenFrame("Seen", {-0.4f * width, 600});
    Window& lost = OpenFrame("Lost", {-0.6f * width, 300});
    const Vec2 before = view.FarmOffset();

    view.MoveCameraTo(seen);
    // A move asked for during the suppression is dropped, not postponed: the 0.6 seconds outlast
    // it and the view has still not moved.
    view.SuppressAutoCameraMove(0.5f);
    view.MoveCameraTo(lost);
    Wait(0.6f);
    view.MoveCameraTo(seen);
    Wait(0.3f);
    EXPECT_EQ(view.FarmOffset(), before);

    view.MoveCameraTo(lost);
    Wait(0.3f);
    EXPECT_THAT(lost.GetRect().WorldRect().Center(), IsNear(ScreenSize() / 2.0f, 0.5));

    view.MoveCameraTo(seen, true);
    // Closing the target right after the request must leave the view where it was, on the other
    // window.
    seen.Close();
    Wait(0.3f);
    EXPECT_THAT(lost.GetRect().WorldRect().Center(), IsNear(ScreenSize() / 2.0f, 0.5));
}

TEST_F(PhoneWorkspace, TheOnboardingLayoutStacksDocsFarmAndCodeInsideTheSafeArea) {
    // Both windows open at the same spot, so their final places can come only from the layout.
    Window& docs = OpenFrame("Docs", Vec2(0));
    Window& code = OpenFrame("Code", Vec2(0));
    workspace->onboarding.BeginOnboardingLayout(&docs, &code, false);
    workspace->framing.CenterCameraOnFarm();
    Step(2);

    const Rect farm = FarmOnScreen(*workspace);
    // Screen y grows upwards, so the docs stand above the farm and the code below it.
    EXPECT_GT(docs.GetRect().WorldRect().min.y, farm.max.y);
    EXPECT_LT(code.GetRect().WorldRect().max.y, farm.min.y);
    const Rect stack = docs.GetRect().WorldRect().Union(code.GetRect().WorldRect());
    EXPECT_EQ(ScreenSafeArea().Union(stack), ScreenSafeArea());
}

TEST_F(TabletWorkspace, FarmAndWindowAreFramedInsideARegion) {
    Window& window = OpenFrame("A", {-900, 100});
    const Rect region{{100, 100}, {700, 500}};
    const FarmFraming::Frame frame =
        workspace->framing.FrameFarmAndWindow(&window, [&] { return region; }, 1);
    workspace->view.PanCameraTo(frame.focus, frame.zoom, 0.2f, WorkspaceView::EaseInOut);
    Wait(0.3f);
    EXPECT_TRUE(workspace->framing.IsFramedAt(frame.zoom, frame.focus()));
    const Rect shown = workspace->framing.FarmAndWindowScreenRect(&window);
    EXPECT_THAT(shown.Center(), IsNear(region.Center(), 1));
    // The window starts far to the left of the farm, so the pair is wide and its width is what
    // fills the region, 700 - 100 = 600 pixels.
    EXPECT_NEAR(shown.Width(), region.Width(), 1);
}

} // namespace
} // namespace qeld
