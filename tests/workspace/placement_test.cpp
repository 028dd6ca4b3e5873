#include "core/file_names.h"
#include "driver/screen_test.h"
#include "engine/canvas/node.h"
#include "workspace/layout/flow_layout_group.h"
#include "workspace/layout/horizontal_fit_layout_element.h"
#include "workspace/view/clear_place.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/floating_code_edit.h"
#include "workspace/window/window_fullscreen.h"

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

const Rect VIEW{{0, 0}, {1000, 600}};

TEST(DocsPlacement, TrimmingKeepsTheLargestSideAndOnATieTheLowerOne) {
    EXPECT_EQ(TrimAround(VIEW, {{1000, 0}, {1100, 600}}), VIEW);
    EXPECT_EQ(TrimAround(VIEW, {{900, 100}, {1100, 500}}), (Rect{{0, 0}, {900, 600}}));
    EXPECT_EQ(TrimAround(VIEW, {{0, 200}, {1000, 400}}), (Rect{{0, 0}, {1000, 200}}));
}

TEST(DocsPlacement, ABandHoldsTheMinimumOrIsAtLeastDeepEnough) {
    const Rect code{{600, 100}, {1000, 500}};
    EXPECT_EQ(BandBeside(VIEW, code, {300, 300}), (Rect{{0, 0}, {600, 600}}));
    EXPECT_EQ(BandBeside(VIEW, code, {300, 700}), (Rect{{0, 0}, {600, 600}}));
    EXPECT_EQ(BandBeside(VIEW, code, {700, 300}), std::nullopt);
}

TEST(DocsPlacement, AWindowShrinksToTheViewButNotBelowItsMinimum) {
    const Rect window{{900, -500}, {1300, 400}};
    EXPECT_EQ(FitInto(VIEW, window, {100, 100}), (Rect{{600, 0}, {1000, 600}}));
    EXPECT_EQ(FitInto(VIEW, window, {1200, 700}), (Rect{{0, -100}, {1200, 600}}));
}

TEST(WindowPlacement, AWindowMovesIntoTheViewWithoutChangingSize) {
    EXPECT_EQ(MovedInto(VIEW, {{-128, 100}, {272, 400}}), (Rect{{0, 100}, {400, 400}}));
    EXPECT_EQ(MovedInto(VIEW, {{900, 500}, {1100, 700}}), (Rect{{800, 400}, {1000, 600}}));
    EXPECT_EQ(MovedInto(VIEW, {{-50, -50}, {1150, 700}}), (Rect{{0, -150}, {1200, 600}}));
}

TEST(WindowPlacement, ANewWindowTakesTheNearestPlaceThatLeavesTheOthersInSight) {
    const Rect main[] = {{{0, 100}, {1000, 300}}};
    const Rect mainTitleBar[] = {{{0, 250}, {1000, 300}}};
    const Rect overTheTitleBar{{0, 220}, {1000, 420}};
    struct Case {
        Rect room;
        Rect wanted;
        Rect expected;
    };
    const Case cases[] = {
        {VIEW, {{0, 400}, {1000, 600}}, {{0, 400}, {1000, 600}}},
        // Room above: it keeps clear of the whole window.
        {VIEW, overTheTitleBar, {{0, 308}, {1000, 508}}},
        // Too little room above for that: it keeps clear of the title bar, over the rest of the window.
        {{{0, 0}, {1000, 480}}, overTheTitleBar, {{0, 42}, {1000, 242}}},
        // Room for neither: it stays where it opened.
        {{{0, 100}, {1000, 480}}, overTheTitleBar, overTheTitleBar},
    };
    for (const auto& [room, wanted, expected] : cases)
        EXPECT_EQ(PlaceClearOfOthers(room, wanted, main, mainTitleBar), expected);

    // A gap that only moving both ways reaches: right of the top left window and above the lower right one.
    const Rect corners[] = {{{0, 300}, {500, 600}}, {{500, 0}, {1000, 250}}};
    EXPECT_EQ(PlaceClearOfOthers(VIEW, {{300, 200}, {700, 400}}, corners, {}),
              (Rect{{508, 258}, {908, 458}}));
}

// The places grow with the square of the windows they stand beside, so only the nearest windows give them:
// a hundred far off neither stall the search nor hide the gap beside the near ones.
TEST(WindowPlacement, AHundredWindowsFarOffLeaveTheGapBesideTheNearOnes) {
    std::vector<Rect> windows{{{0, 300}, {500, 600}}, {{500, 0}, {1000, 250}}};
    for (int index = 0; index < 100; ++index)
        windows.push_back(Rect::FromSize({2000.0f + 30.0f * static_cast<float>(index), 5000}, {400, 300}));
    const Rect wanted{{300, 200}, {700, 400}};
    EXPECT_EQ(PlaceClearOfOthers(VIEW, wanted, windows, {}), (Rect{{508, 258}, {908, 458}}));
    EXPECT_LE(PlacesBeside(windows, wanted, 8).size(), 33u * 33u);
}

// A screen crowded with title bars around where a header wanted to be, more than give places beside them,
// and one free row far below, between two of the farthest: the header finds it.
TEST(ClearPlace, AHeaderFindsTheOnlyFreeRowBetweenFarTitleBars) {
    Sights sights;
    for (int row = 0; row < 18; ++row)
        sights.kept.push_back(Rect::FromSize({0, 590.0f - 25.0f * static_cast<float>(row)}, {1000, 24}));
    sights.kept.push_back(Rect::FromSize({0, 0}, {1000, 80}));
    const Rect header = Rect::FromSize({100, 560}, {400, 40});
    const std::optional<Rect> place = ClearPlace(VIEW, header, header.Size(), sights);
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, Rect::FromSize({100, 117}, {400, 40}));
}

TEST(ClearPlace, AWindowLeavesTitleBarsAndTheDroneInSightAndSparesWhatItCan) {
    const Rect titleBar{{0, 550}, {400, 600}};
    const Rect drone{{450, 250}, {550, 350}};
    const Rect farm{{400, 150}, {600, 450}};
    const Sights sights{.kept = {titleBar, drone}, .spared = {{farm}}};
    const Vec2 noShrinking{300, 200};
    struct Case {
        const char* what;
        Rect wanted;
        Vec2 minSize;
        std::optional<Rect> expected;
    };
    const Case cases[] = {
        {"clear already", {{650, 50}, {950, 250}}, noShrinking, Rect{{650, 50}, {950, 250}}},
        {"over the drone: beside the farm",
         {{350, 200}, {650, 400}},
         noShrinking,
         Rect{{608, 200}, {908, 400}}},
        {"over a title bar", {{0, 450}, {300, 650}}, noShrinking, Rect{{0, 342}, {300, 542}}},
        {"larger than any clear place, and may not shrink", {{0, 0}, {1000, 500}}, {1000, 500}, std::nullopt},
        {"shrinks as the grip would, as little as it can",
         {{0, 100}, {900, 500}},
         {200, 200},
         Rect{{0, 0}, {900, 250}}},
    };
    for (const auto& [what, wanted, minSize, expected] : cases)
        EXPECT_EQ(ClearPlace(VIEW, wanted, minSize, sights), expected) << what;

    // A place clear of the drone that covers a little of the farm loses to one that covers none.
    const Rect beside = *ClearPlace(VIEW, {{420, 0}, {720, 200}}, noShrinking, sights);
    EXPECT_EQ(SparedCover(beside, sights), 0);
    EXPECT_FALSE(CoversKept(beside, sights));
}

TEST(Fullscreen, TheAreaKeepsClearOfRoundedCornersAndTheKeyboard) {
    const Rect area = FullscreenArea({1000, 2000}, {{0, 100}, {1000, 1960}}, {120, 30}, 800);
    EXPECT_NEAR(area.min.x, 30.56, 0.01);
    EXPECT_EQ(area.min.y, 800);
    EXPECT_EQ(area.max, Vec2(1000, 1960));
}

TEST(FloatingCodeEdit, LosingTheKeyboardEndsAFloatingEditInsteadOfGoingFullscreen) {
    using enum FloatingCodeEdit::Step;
    FloatingCodeEdit edit;
    EXPECT_EQ(edit.Next(true, false, false), EnterFullscreen);
    EXPECT_EQ(edit.Next(true, true, false), None);
    EXPECT_EQ(edit.Next(true, false, true), None);
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_EQ(edit.Next(true, false, false), EndEdit);
    EXPECT_EQ(edit.Next(false, false, false), None);
    EXPECT_FALSE(edit.IsEditing());
}

TEST(FileNames, OnlyPortableOnesAreValid) {
    // 200 bytes, since each of these characters takes three: the longest name a save can write.
    std::string longest = "xx";
    for (int i = 0; i < 66; ++i)
        longest += "農";
    for (const std::string& name : std::vector<std::string>{"main", "a.b", " x", "COM10", "農場", longest})
        EXPECT_TRUE(IsValidCodeFileName(name)) << name;
    for (const std::string& name :
         std::vector<std::string>{"", ".x", "x.", "x ", "../x", "a\\b", "a:b", "a\tb", "con", "CON.txt",
                                  "LPT¹", "__Builtins__", longest + "x"})
        EXPECT_FALSE(IsValidCodeFileName(name)) << name;
}

using WorkspaceLayouts = ScreenTest;

TEST_F(WorkspaceLayouts, AFlowWrapsAndAlignsEachRowByItself) {
    const engine::Node strip =
        engine::Node::RootCanvas(Scene(), "Canvas").Child("Strip").Pivot({0, 1}).Size({300, 0});
    strip.Row({.spacing = 10, .alignment = engine::Anchor::MiddleCenter})
        .FitContent(engine::Fit::None, engine::Fit::Preferred);
    std::vector<engine::Node> items;
    for (const Vec2& size : {Vec2(100, 40), Vec2(100, 20), Vec2(100, 40), Vec2(500, 10)})
        items.push_back(strip.Child("Item").Size(size));
    FlowLayoutGroup::ReplaceHorizontalLayout(strip.GetObject(), 30);
    Step();

    EXPECT_EQ(strip.GetRect().Size().y, 150);
    EXPECT_EQ(items[1].GetRect().RectIn(strip.GetRect()), (Rect{{155, -30}, {255, -10}}));
    EXPECT_EQ(items[2].GetRect().RectIn(strip.GetRect()), (Rect{{100, -110}, {200, -70}}));
}

TEST_F(WorkspaceLayouts, APicturesHeightFollowsItsWidthUnlessOneIsSet) {
    const engine::Node picture = engine::Node::RootCanvas(Scene(), "Canvas").Child("Picture").Size({200, 0});
    picture.Add<engine::RawImage>(engine::Texture::CreateRenderTarget({400, 100}));
    auto& element = picture.Add<HorizontalFitLayoutElement>();
    EXPECT_EQ(element.Sizes(engine::Y).preferred, 50);
    element.SetPreferred(engine::Y, 80);
    EXPECT_EQ(element.Sizes(engine::Y).preferred, 80);
}

} // namespace
} // namespace qeld
