/*
 * Places the farm camera for three screen shapes and checks where farm points land in pixels. The
 * fixture builds a stage, gives its CameraController an anchor for scroll and canvas scale, and
 * calls PlaceAtView; after a change of scroll or zoom the tests call it again. Two separate tests
 * cover the tilt over a hole and the colour grading of backgrounds.
 */
#include "engine/gfx/graphics.h"
#include "engine/scene/world.h"
#include "render/camera/shader_grading.h"
#include "render/farm_stage.h"
#include "support/sample_farm.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

// Plays the window layer with a fixed marker and canvas scale; tests write scroll directly.
struct Anchor : engine::Component, IFarmAnchor {
    Vec2 ScrollPosition() const override { return scroll; }
    Vec2 MarkerPosition() const override { return {10, -20}; }
    float CanvasScaleFactor() const override { return 2; }

    Vec2 scroll{0};
};

struct Screen {
    Vec2i size;
    bool isMobile;
};

class FarmCamera : public testing::TestWithParam<Screen> {
protected:
    FarmCamera() {
        // The frame sets the screen size, so it has to begin before the camera is placed.
        graphics.BeginFrame(GetParam().size);
        controller.anchor = anchor;
        controller.zoom = 0.7f;
        controller.PlaceAtView();
    }

    Vec2 OnScreen(Vec3 farmPoint) const {
        // The scaler takes the farm point into the scene, and the view takes it from there to
        // pixels.
        return stage.main.camera.CurrentView().WorldToScreen(
            controller.SceneScaler().TransformPoint(farmPoint));
    }

    engine::Graphics graphics;
    SampleFarm runner{{1, 1}};
    WorldVisibility visibility;
    engine::World world;
    // The stage is built from the members above, so they are declared before it and outlive it.
    FarmStage stage = BuildFarmStage(world.ActiveScene(), runner, runner, visibility, GetParam().isMobile);
    CameraController& controller = stage.cameraController;
    Anchor& anchor = world.ActiveScene().Add<Anchor>();
};

INSTANTIATE_TEST_SUITE_P(, FarmCamera,
                         testing::Values(Screen{{1920, 1080}, false}, Screen{{2400, 1080}, true},
                                         Screen{{720, 1600}, true}));

TEST_P(FarmCamera, EastIsRightAndNorthIsUp) {
    const Vec2 origin = OnScreen(Vec3(0));
    EXPECT_GT(OnScreen(GridManager::CellToLocal(Vec3(1, 0, 0))).x, origin.x + 100);
    EXPECT_GT(OnScreen(GridManager::CellToLocal(Vec3(0, 1, 0))).y, origin.y + 100);
}

TEST_P(FarmCamera, TheFarmScrollsAsFastAsTheWindows) {
    const Vec2 before = OnScreen(Vec3(0));
    anchor.scroll = {40, 30};
    controller.PlaceAtView();
    // Here (40, 30) * 2 * 0.7 = (56, 42) pixels.
    const Vec2 windowsMoved = anchor.scroll * anchor.CanvasScaleFactor() * controller.zoom;
    EXPECT_LT(glm::distance(OnScreen(Vec3(0)) - before, windowsMoved), 1.5f);
    // The way back must hold too: the scroll is recovered from the position of the eye.
    EXPECT_LT(
        glm::distance(controller.EyeToScrollPos(stage.main.camera.GetTransform().Position()), anchor.scroll),
        0.01f);
}

TEST_P(FarmCamera, FocusingCentresAPointAndThreeCellsFillTheView) {
    controller.zoom = controller.ZoomShowingCells(3);
    controller.PlaceAtView();
    const Vec3 cell(-4, 2, 0);
    anchor.scroll = controller.ContentPositionFocusing(controller.SceneScaler().TransformPoint(cell));
    controller.PlaceAtView();

    const Vec2 screen = GetParam().size;
    EXPECT_LT(glm::distance(OnScreen(cell), screen / 2.0f), 0.1f);
    // Local x runs against screen x, so the point with the smaller x is on the right and the width
    // comes out positive.
    const float width = OnScreen(cell - Vec3(1.5f, 0, 0)).x - OnScreen(cell + Vec3(1.5f, 0, 0)).x;
    const float height = OnScreen(cell + Vec3(0, 1.5f, 0)).y - OnScreen(cell - Vec3(0, 1.5f, 0)).y;
    // Three cells fill the tighter direction and leave room in the other, hence the larger share
    // is compared with 1.
    EXPECT_NEAR(std::max(width / screen.x, height / screen.y), 1, 0.03);
}

TEST(FarmCameraTilt, FollowsTheHoleWithoutOvershootingEvenWithZeroDivisors) {
    DesignConstants::CameraDesignConstants design;
    // A fourth argument of 100 is enough to arrive, so a depth of 10 turns 330 into 340; with 0.1
    // the tilt gets just 5 further.
    EXPECT_FLOAT_EQ(StepTilt(330, 330, 10, 100, design), 340);
    EXPECT_FLOAT_EQ(StepTilt(330, 330, 99, 0.1f, design), 335);
    EXPECT_FLOAT_EQ(StepTilt(350, 330, 0, 100, design), 330);
    EXPECT_FLOAT_EQ(StepTilt(340, 350, 5, 1, design), 345);
    // Dividing 0 by 0 must not yield NaN, which would fail the comparison: depth 0 keeps 330, and
    // depth 1 goes straight to 350.
    design.holeDepthForMaxXAngle = 0;
    EXPECT_FLOAT_EQ(StepTilt(330, 330, 0, 100, design), 330);
    EXPECT_FLOAT_EQ(StepTilt(330, 330, 1, 100, design), 350);
}

TEST(Grading, BackgroundsAreGradedUntilGradingIsSwitchedOff) {
    engine::Graphics graphics;
    graphics.BeginFrame({2400, 1080});
    GradingState grading;
    // The grading is reached through static functions and this pointer, so Release has to come
    // before grading goes out of scope.
    ShaderGrading::Use(&grading);
    const engine::Color sky = engine::Color::Rgb(0x6090C0, 0.5f);
    const engine::Color graded = ShaderGrading::GradeBackground(sky);
    EXPECT_NE(graded.ToColor32(), sky.ToColor32());
    EXPECT_LT(glm::distance(graded.ToVec4(), sky.ToVec4()), 0.1f);

    ShaderGrading::Apply(true, Vignette{.intensity = 0.3f, .rounded = true});
    EXPECT_FLOAT_EQ(graphics.shading.globals.FindNumbers("_ShaderGradingVignette")[0], 2);
    ShaderGrading::Apply(false, std::nullopt);
    EXPECT_EQ(ShaderGrading::GradeBackground(sky), sky);
    EXPECT_FALSE(graphics.shading.keywords.Has("_SHADER_GRADING"));
    ShaderGrading::Release(&grading);
}

} // namespace
} // namespace qeld
