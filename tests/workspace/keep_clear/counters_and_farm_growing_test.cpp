#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// Three title bars across the screen, one under the other, leave a bought page no room for its header but a
// slot between the first two a little taller than it: the header lies there, over none of them.
TEST_P(WindowsKeepClear, ABoughtPageFindsTheSlotBetweenTitleBars) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& code = *workspace->GetOpenWindow("f0");
    for (Window* folded : {&page, &code}) {
        if (!folded->IsMinimized())
            Tap(*folded->minimizeButton);
    }
    // The player zooms in to read, which makes the headers as wide as most of a phone turned sideways.
    const Rect safe = ScreenSafeArea();
    workspace->view.SetZoom(workspace->ZoomFactor() * 1.45f, safe.Center());
    WaitForWindowsAtRest();
    const float height = code.HeaderWorldRect().Height();
    float top = safe.max.y;
    if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
        top = std::min(top, items->min.y);
    top -= 2;
    // Each across the middle of the screen, its title bar's top at `at`.
    const auto lay = [&](Window& window, float at) {
        const Rect header = window.HeaderWorldRect();
        const Vec2 by(safe.Center().x - header.Center().x, at - header.max.y);
        window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() +
                                             by / window.GetRect().WorldScale().x);
        WaitForWindowsAtRest();
    };
    lay(code, top);
    lay(page, top - 2 * height - 4);
    lay(main, top - 3 * height - 14);
    if (main.HeaderWorldRect().min.y - safe.min.y > height)
        GTEST_SKIP() << "The screen has room for a header below the title bars.";
    std::vector<std::string> before;
    for (const Window* window : workspace->OpenWindows())
        before.push_back(window->windowName);
    Buy("loops");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_slot_between_title_bars_{}", GetParam().name));
    for (const Window* window : workspace->OpenWindows()) {
        if (std::ranges::find(before, window->windowName) != before.end())
            continue;
        const Rect placed = window->GetRect().WorldRect().Expanded(-0.5f);
        for (const Window* other : {&main, &page, &code})
            EXPECT_FALSE(placed.Overlaps(other->HeaderWorldRect()))
                << window->windowName << " opened over " << other->windowName << "'s title bar.";
    }
}

// A window just beside the farm, which the bought expansion grows under, makes way for it clear of the bars
// where there is room, also where the research's page opened fullscreen over them.
TEST_P(WindowsKeepClear, AWindowMakesWayForTheGrownFarmClearOfTheBars) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    // The expansion waits for loops.
    Buy("loops");
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    code.SetMinimized(true);
    WaitForWindowsAtRest();
    const engine::Vec2i size = MainSim::Inst()->GetWorldSize();
    // The game leaves it folded just above the farm, in the units of the windows' layer.
    const Rect farm = workspace->view.FarmFootprintInContainer(size);
    const Rect header = code.GetRect().RectIn(workspace->container);
    code.GetRect().SetAnchoredPosition(
        code.GetRect().AnchoredPosition() +
        Vec2(farm.Center().x - header.Center().x, farm.max.y + 2 - header.min.y));
    WaitForWindowsAtRest();
    Buy("expand");
    WaitForWindowsAtRest();
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), size);
    SaveScreenshot(fmt::format("keep_clear_grown_farm_{}", GetParam().name));
    ExpectWholeAndClearOfTheBars(code);
}

// A window that the player dropped beside the farm stays where it was dropped when the farm grows under it.
TEST_P(WindowsKeepClear, AWindowThePlayerDroppedStaysWhereTheFarmGrows) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    main.SetMinimized(true);
    WaitForWindowsAtRest();
    const engine::RectTransform& space = workspace->container;
    const engine::Vec2i size = MainSim::Inst()->GetWorldSize();
    const Rect farm = workspace->view.FarmFootprintInContainer(size);
    const Rect header = main.GetRect().RectIn(space);
    const Vec2 grip = main.titleBar->WorldRect().Center();
    const Vec2 to =
        header.Center() + Vec2(farm.Center().x - header.Center().x, farm.max.y + 2 - header.min.y);
    Drag(grip, space.ToWorld(to) - space.ToWorld(header.Center()));
    WaitForWindowsAtRest();
    const Rect dropped = main.HeaderWorldRect();
    const Rect droppedInSpace = main.GetRect().RectIn(space);
    Buy("expand");
    WaitForWindowsAtRest();
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), size);
    // A sideways phone has no room above the farm outside the bars: the drop lands where the farm never
    // grows.
    if (!droppedInSpace.Overlaps(workspace->view.FarmFootprintInContainer(MainSim::Inst()->GetWorldSize())))
        GTEST_SKIP();
    SaveScreenshot(fmt::format("keep_clear_dropped_over_grown_farm_{}", GetParam().name));
    EXPECT_NEAR(main.HeaderWorldRect().min.x, dropped.min.x, 2);
    EXPECT_NEAR(main.HeaderWorldRect().min.y, dropped.min.y, 2);
}

// On an upright phone, the first page stands open at the top where the farm grows, main dropped by the player
// over its body below its title bar, and the page of the loops open at the bottom. The research that grows
// the farm opens its page in front at the bottom, and the first page, making way for the farm, finds no
// place where that page leaves its title bar a grab: it stays where it stood, at its own size, its title bar
// clear above main, rather than come down under the new page.
TEST_P(WindowsKeepClear, AWindowFindingNoRoomBesideAGrownFarmStaysAtItsOwnSize) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"loops"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-484, 840}, true},
                             {"docs1", {-478, -79}, true, {956, 764}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    workspace->GetOpenWindow("main")->placedByPlayer = true;
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_no_room_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed out, a code window stands open where the farm grows, just below the page of the
// loops, drawn in front of it. The code window, making way for the farm, finds no place but under the bottom
// of that page, over its own run buttons: it stays where it stood, its run buttons in sight.
TEST_P(WindowsKeepClear, AWindowMakingWayForAGrownFarmKeepsItsRunButtonsClearOfThePageInFront) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"Plus", "loops"});
    constexpr Left LEFT[] = {{"main", {-532, -771}, true, {1016, 457}},
                             {"docs0", {-479, -29}, true, {1011, 734}},
                             {"f0", {-508, 753}, true, {1016, 457}},
                             {"docs1", {-413, 1270}, true, {956, 509}}};
    LeaveWindows(0.740831f, {-64.897f, -205.916f}, LEFT);
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_buttons_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed far in, main open at the bottom, the page of moving folded above it and that of
// the loops folded at the top right, just past the screen's top edge, and the first page behind them all with
// no grab of its title bar left. The page of the research bought there finds no row of its own: it lies
// folded in front over the first page's title bar, which has none to lose, and the end of moving's, leaving
// that one a grab and main's run buttons in sight.
TEST_P(WindowsKeepClear, ABoughtPageCrowdedOutLiesOverATitleBarThatHadNoGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"loops", "expand"});
    constexpr Left LEFT[] = {{"docs0", {-341, 227}, true, {813, 733}},
                             {"docs1", {-105, 475}, false, {956, 0}},
                             {"main", {-492, 135}, true},
                             {"docs2", {-492, 270}, false, {916, 0}}};
    LeaveWindows(3, {67.3726f, -236.58f}, LEFT);
    Buy("if");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_crowded_out_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"docs0", "docs1"});
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed far in, main open at the right and the first page at the left, a code window
// folded above them and the page of the loops folded below, cut too short for a finger by the screen's bottom
// edge. The page of the research that grows the farm finds no row of its own: it lies folded over the loops'
// title bar, up against the bottom edge and main's run buttons, rather than over the code window's.
TEST_P(WindowsKeepClear, ABoughtPageThatGrowsTheFarmLeavesTheRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Plus", "loops"});
    constexpr Left LEFT[] = {{"main", {161, 361}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-283, 496}, false, {916, 0}},
                             {"docs1", {-329, 220}, false, {916, 0}}};
    LeaveWindows(2.8452f, {-72.1899f, -360.385f}, LEFT);
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_growing_the_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed({"docs1"});
}

// On an upright phone zoomed out, main open at the bottom with a folded code window over it, the first page
// and f1 open across the middle where the farm grows, and the page of the loops open in front of them, its
// right edge leaving f1's title bar a grab at the screen's edge. f1, making way for the farm, finds no place
// clear of it that keeps that grab behind the page: it stays where it stood, its title bar in reach.
TEST_P(WindowsKeepClear, AWindowMakingWayForAGrownFarmKeepsItsTitleBarsGrab) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"Plus", "Plus", "loops", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}},  {"docs0", {-508, 975}, true, {1011, 704}},
        {"f0", {-508, -426}, false, {1016, 0}},     {"f1", {-508, 753}, true, {1016, 457}},
        {"docs1", {-548, 1107}, true, {826, 1020}}, {"f2", {-548, 1242}, false, {826, 0}}};
    LeaveWindows(0.954301f, {134.946f, -597.114f}, LEFT);
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("f1"),
                                     WindowsInFrontOf(*workspace, *workspace->GetOpenWindow("f1"))))
        << "f1's title bar had no grab to keep.";
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_title_bar_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone, main dropped past the bottom left, the first page folded at the middle, the page of
// the loops folded at the right and a code window folded where the farm grows, past the right edge. The code
// window, making way for the farm, finds only the place at the bottom that the page of the research opened
// over: the page moves aside for it, leaving its run buttons and its title bar in sight.
TEST_P(WindowsKeepClear, APageThatTheGrowingResearchOpenedMakesWayForAWindowClearingTheFarm) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where the farm grows on a sideways phone.";
    AFreshFarmWith(std::array{"Plus", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-865, 423}, false, {813, 0}},
                             {"f0", {-44, 423}, false, {1017, 0}},
                             {"docs1", {-293, 642}, false, {957, 0}},
                             {"main", {-889, -136}, true, {1017, 457}}};
    LeaveWindows(1.18993f, {1232.17f, -650.524f}, LEFT);
    workspace->GetOpenWindow("main")->placedByPlayer = true;
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_making_way_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    const Window& code = *workspace->GetOpenWindow("f0");
    const Rect header = code.HeaderWorldRect().Expanded(-0.5f);
    ASSERT_TRUE(ScreenSafeArea().Contains(header.min) && ScreenSafeArea().Contains(header.max))
        << "f0 did not come onto the screen.";
    ExpectRunButtonsClear();
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, code, WindowsInFrontOf(*workspace, code)));
}

} // namespace
} // namespace qeld
