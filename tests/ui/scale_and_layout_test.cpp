/*
 * Checks how many pixels a unit of the interface gets on different screens and how layout
 * components place their children. Two fixtures start the app on made-up devices, whose physical
 * size follows from pixels and dpi, and compare the scales with fixed numbers. The Layouts fixture
 * offers a plain canvas; its tests build a few nodes, let a frame pass where the layout needs one,
 * and then read the rectangles. Rotating the device is the usual way to provoke a change.
 */
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "engine/canvas/canvas.h"
#include "ui/layout/better_content_size_fitter.h"
#include "ui/layout/layout_elements.h"
#include "ui/layout/orientation_layout.h"
#include "ui/scale/canvas_scalers.h"
#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

// Describes a phone with another screen. The pixels must be given upright, as the width is taken
// for the short side: 1170 pixels at 460 dpi are 2.54 inches, or about 64.6 millimetres.
DeviceProfile WithScreen(Vec2i pixels, float dpi) {
    DeviceProfile profile = DeviceProfile::Phone();
    profile.screenSize = pixels;
    profile.shortSideMm = static_cast<float>(pixels.x) / dpi * 25.4f;
    return profile;
}

struct AnchorPhone : InterfaceTest {
    AnchorPhone() : InterfaceTest(WithScreen({1170, 2532}, 460)) {}
};

struct LargeTablet : InterfaceTest {
    LargeTablet() : InterfaceTest(WithScreen({1600, 2560}, 300)) {}
};

TEST_F(AnchorPhone, HasTheAnchorScalesAndNeverMoreThanFullSize) {
    // Asks for more than this small screen allows. The scales below are therefore the held-back
    // ones, not 1.3 times as large.
    OptionHolder::SetOptionForTheRun("mobile UI size", 130.0f);
    EXPECT_TRUE(UIScale::IsHeldBack("mobile UI size"));
    EXPECT_NEAR(UIScale::GameplayPixelsPerUnit(), 1.1722223, 1e-5);
    EXPECT_NEAR(UIScale::PortPixelsPerUnit(), 2.34, 1e-5);
    EXPECT_NEAR(UIScale::FullscreenPixelsPerUnit(), 2.3444445, 1e-5);
    Rotate();
    // The 130 belongs to the upright screen. Sideways another setting counts, here 0.75.
    EXPECT_FLOAT_EQ(UIScale::Setting(), 0.75f);
}

TEST_F(LargeTablet, GrowsAndFollowsTheSizeOptionLive) {
    // Both canvases are kept over all rounds, so their scalers have to follow the option without
    // being built anew.
    const Canvas& hud = *AddGameplayCanvas(Scene(), "Hud").GetObject().Get<Canvas>();
    const Canvas& menu = *AddPortCanvas(Scene(), "Menu", 0).GetObject().Get<Canvas>();
    EXPECT_NEAR(UIScale::FullscreenPixelsPerUnit(), 2.1717174, 1e-5);
    // The option is a percentage: 130 multiplies both scales by 1.3. Zero and a word that is no
    // number both count as a factor of 1, so a bad value can never make the interface vanish.
    for (const auto& [stored, factor] :
         {std::pair<OptionValue, float>(130.0f, 1.3f), {0.0f, 1}, {"big", 1}}) {
        OptionHolder::SetOptionForTheRun("mobile UI size", stored);
        // The canvases take over the new scale in the next frame, not within the call.
        Step();
        EXPECT_NEAR(hud.ScaleFactor(), 0.9173914 * factor, 1e-5);
        EXPECT_NEAR(menu.ScaleFactor(), 1.8313043 * factor, 1e-5);
    }
}

TEST(ScaleRules, LimitsAndShapes) {
    // The results are multiples of the step of 5 and stay between 50 and 150: 1080 units stop at
    // the upper bound, 100 units at the lower one.
    for (const auto& [units, limit] : {std::pair(1080.f, 150.f), {600, 110}, {621, 115}, {100, 50}})
        EXPECT_EQ(UIScale::LandscapeLimit(true, units, 50, 150, 5), limit);
    // Both bounds belong to the square: 80 to 100 is 0.8 and 125 to 100 is 1.25, the same ratio
    // turned round.
    EXPECT_EQ(ShapeOf({79, 100}), EShape::Portrait);
    EXPECT_EQ(ShapeOf({80, 100}), EShape::Square);
    EXPECT_EQ(ShapeOf({125, 100}), EShape::Square);
    EXPECT_EQ(ShapeOf({126, 100}), EShape::Landscape);
}

class Layouts : public InterfaceTest {
protected:
    Node canvas = AddPortCanvas(Scene(), "Canvas", 0);
};

TEST_F(Layouts, ANewShapeIsAnnouncedOnceAndResetsTheShrink) {
    ShapeCanvasScaler& scaler = *canvas.GetObject().Get<ShapeCanvasScaler>();
    std::vector<EShape> heard;
    scaler.Keep(scaler.shapeChanged.Subscribe([&](EShape shape) { heard.push_back(shape); }));
    scaler.SetShrink(1.4f);
    // The size changes but the shape stays upright, so the shrink survives and nobody is told.
    runtime->device.SetScreenSize({432, 900});
    Step();
    EXPECT_EQ(scaler.Shrink(), 1.4f);
    Rotate();
    EXPECT_EQ(scaler.Shrink(), 1);
    EXPECT_THAT(heard, testing::ElementsAre(EShape::Landscape));
}

TEST_F(Layouts, BothSafeAreaComponentsKeepClearOfTheNotchEitherWayUp) {
    const Node byAnchors = canvas.Child("Anchors").Stretch().With<SafeArea>();
    const Node byInsets = canvas.Child("Parent").Stretch().Child("Insets").With<SafeAreaFitter>();
    // Sits inside an area that is already safe, so it must not add the insets a second time.
    const Node alreadySafe = byAnchors.Child("Inside").With<SafeAreaFitter>();
    for (int turn = 0; turn < 2; ++turn) {
        // The first turn checks the screen sideways, the second upright again.
        Rotate();
        const Rect safe = runtime->device.SafeArea();
        // Without a notch or another inset the comparison below would prove nothing.
        ASSERT_NE(safe.Size(), ScreenSize());
        for (const Node& node : {byAnchors, byInsets, alreadySafe}) {
            const Rect placed = node.GetRect().WorldRect();
            EXPECT_NEAR(glm::distance(placed.min, safe.min) + glm::distance(placed.max, safe.max), 0, 0.01f);
        }
    }
}

TEST_F(Layouts, AContainedFitterFollowsItsParentsInnerWidth) {
    using enum BetterContentSizeFitter::FitMode;
    // The row leaves the width alone, so that only the fitter decides it. The padding takes 10
    // units from each side.
    const Node parent =
        canvas.Child("Parent").Size({300, 100}).Row({.padding = Edges::All(10), .controlWidth = false});
    const Node child =
        parent.Child("Child").Preferred(X, 500).With<BetterContentSizeFitter>(Contained, Unconstrained);
    Step();
    // The child would like 500, but 300 less the padding leaves 280. In the wider parent there is
    // room for 880, and it gets its 500 and no more.
    EXPECT_EQ(child.GetRect().Size().x, 280);
    parent.Size({900, 100});
    Step();
    EXPECT_EQ(child.GetRect().Size().x, 500);
}

TEST_F(Layouts, ElementsAskForRatiosAndWholeWidths) {
    const Node row = canvas.Child("Row").Size({400, 150}).Row();
    const Node wide =
        row.Child("Wide").With<FixedSizeLayoutElement>(FixedSizeLayoutElement::Settings{.aspectRatio = 2});
    const Node whole = row.Child("Whole").Preferred(X, 160).With<KeepWholeLayoutElement>();
    whole.Add<AspectRatioLayoutElement>().SetAspect(16.0f / 9);
    Step(2);
    // The row's height of 150 times the ratio of 2 makes 300. The second element gets its 160
    // although only 100 are left in the row, and its height follows as 160 divided by 16/9, which
    // is 90.
    EXPECT_EQ(wide.GetRect().Size().x, 300);
    EXPECT_EQ(whole.GetRect().Size(), Vec2(160, 90));
}

TEST_F(Layouts, ALabelGetsNoTallerThanItsIcon) {
    const Node row = canvas.Child("Row").Size({400, 100}).Row({.expandHeight = true});
    // Kept out of the row's layout, which would otherwise stretch the icon to the full height.
    RectTransform& icon = row.Child("Icon").IgnoreLayout().Size({20, 20}).GetRect();
    const Node text = row.Child("Text").With<LabelBesideIcon>(&icon, 10, 60);
    Label& label = AddLabel(text, "Play");
    Step(2);
    // Measures the drawn glyphs, not the rectangle, which the row makes far taller than the icon.
    EXPECT_NEAR(label.Layout().InkBounds().value().Height(), 20, 1);
}

TEST_F(Layouts, OrientationVariantsFollowARotation) {
    Object& tall = canvas.Child("Tall").GetObject();
    Object& wide = canvas.Child("Wide").GetObject();
    // The first object is for the upright screen and the second for sideways. One of them is
    // active at once, without waiting for a rotation.
    canvas.Add<OrientationLayoutSwitch>().Configure(&tall, &wide);
    auto& group =
        canvas.Child("Group").Add<OrientationHorizontalLayoutGroup>(LinearLayoutStyle{}, Edges::All(7));
    EXPECT_TRUE(tall.IsActive() && !wide.IsActive());
    Rotate();
    EXPECT_TRUE(wide.IsActive() && !tall.IsActive());
    // The group changes its arrangement with the screen but must keep the padding it was given.
    EXPECT_EQ(group.Padding(), Edges::All(7));
}

} // namespace
} // namespace qeld
