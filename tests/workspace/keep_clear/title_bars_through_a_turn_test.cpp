#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// The player closes all but main, pans its title bar off the top of the screen, turns and turns back: main
// comes back moved as little as puts its title bar within reach, clear of the counters.
TEST_P(WindowsKeepClear, ATitleBarPannedOutOfReachComesBackJustInReachAfterATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    WaitForWindowsAtRest();
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName != "main")
            window->Close();
    }
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(PanMainPastTheTop());
    const Rect titleBar = main.HeaderWorldRect();
    const Vec2 before = MainOnTheFarm();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_panned_out_of_reach_turned_back_{}", GetParam().name));
    ExpectMainBackJustInReach(titleBar, before);
}

// Main, wider than the screen and across it from edge to edge, lies with its title bar under the buttons,
// zoomed in so far that a finger finds no room beside them: turned and back, it comes up out from under them,
// and no way sideways, where it spanned the screen already. So it does too where the screen's bottom edge
// cuts it by a pixel, which leaves it on the screen for a finger, and under the buttons all the same.
TEST_P(WindowsKeepClear, ATitleBarWiderThanTheScreenComesOutFromUnderTheButtonsAfterATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    if (!ButtonsRowAtTheBottom())
        GTEST_SKIP() << "The screen shows no buttons' row along its bottom.";
    const Rect safe = ScreenSafeArea();
    const Rect row = *ButtonsRowAtTheBottom();
    Window& main = *workspace->GetOpenWindow("main");
    const float grab = std::max(row.min.x - safe.min.x, safe.max.x - row.max.x) + 1;
    workspace->view.SetZoom(workspace->ZoomFactor() * grab / main.HeaderWorldRect().Height());
    WaitForWindowsAtRest();
    const float scale = main.GetRect().WorldScale().x;
    main.playerSetSize.x = safe.Width() * 1.2f / scale;
    main.UpdateSize();
    WaitForWindowsAtRest();
    // Across the row's middle, and with its bottom a pixel below the screen's.
    for (const bool pastTheBottom : {false, true}) {
        SCOPED_TRACE(pastTheBottom ? "a pixel past the bottom" : "across the row");
        const Rect header = main.HeaderWorldRect();
        const float y = pastTheBottom ? safe.min.y - 1 + header.Height() / 2 : row.Center().y;
        main.GetRect().SetAnchoredPosition(main.GetRect().AnchoredPosition() +
                                           (Vec2(safe.Center().x, y) - header.Center()) / scale);
        WaitForWindowsAtRest();
        // A finger's square of it on the screen beside the buttons.
        const auto grabbed = [&] {
            const Rect titleBar = main.HeaderWorldRect().Intersection(safe.Expanded(0.5f));
            const Rect bar = *ButtonsRowAtTheBottom();
            return titleBar.Height() >= header.Height() - 1 &&
                   (!titleBar.Overlaps(bar) || bar.min.x - titleBar.min.x >= titleBar.Height() ||
                    titleBar.max.x - bar.max.x >= titleBar.Height());
        };
        const Rect titleBar = main.HeaderWorldRect();
        ASSERT_LT(titleBar.min.x, safe.min.x);
        ASSERT_GT(titleBar.max.x, safe.max.x);
        ASSERT_TRUE(titleBar.Overlaps(row));
        if (grabbed())
            GTEST_SKIP() << "The buttons leave room for a finger beside them.";
        const Vec2 before = MainOnTheFarm();
        Rotate();
        WaitForWindowsAtRest();
        Rotate();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_wide_title_bar_under_the_buttons_turned_back_{}{}",
                                   GetParam().name, pastTheBottom ? "_past_the_bottom" : ""));
        const Rect after = main.HeaderWorldRect();
        EXPECT_TRUE(grabbed()) << "main's title bar cannot be grabbed at (" << after.min.x << ", "
                               << after.min.y << ") to (" << after.max.x << ", " << after.max.y << ").";
        const Vec2 moved = (MainOnTheFarm() - before) * scale;
        EXPECT_LE(std::abs(moved.x), 2.0f);
        EXPECT_LE(std::abs(moved.y), ButtonsRowAtTheBottom()->max.y - titleBar.min.y + 2 * titleBar.Height());
    }
}

// The player pans main's title bar past the screen's left edge, what is left of it under the counters' items
// with no finger's room beside them: turned and back, it comes out where a finger takes it.
TEST_P(WindowsKeepClear, ATitleBarCutByTheEdgeUnderTheCountersComesIntoReachAfterATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    const std::optional<Rect> items = CountersWithHay();
    if (!items)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Window& main = *workspace->GetOpenWindow("main");
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    const Rect header = main.HeaderWorldRect();
    const float grab = header.Height();
    const Rect safe = ScreenSafeArea();
    PanFrom(*backdrop, {items->max.x + grab / 2 - header.max.x,
                        std::min(items->Center().y - header.Center().y, safe.max.y - header.max.y - 1)});
    // A finger's square of it on the screen beside the items.
    const auto grabbed = [&] {
        const Rect titleBar = main.HeaderWorldRect().Intersection(safe.Expanded(0.5f));
        const Rect strip = *workspace->hudCover.ResourceItems();
        return titleBar.Height() >= grab - 1 &&
               (!titleBar.Overlaps(strip) || strip.min.x - titleBar.min.x >= grab ||
                titleBar.max.x - strip.max.x >= grab);
    };
    ASSERT_LT(main.HeaderWorldRect().min.x, safe.min.x);
    ASSERT_FALSE(grabbed());
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_cut_title_bar_under_the_counters_turned_back_{}", GetParam().name));
    const Rect after = main.HeaderWorldRect();
    EXPECT_TRUE(grabbed()) << "main's title bar cannot be grabbed at (" << after.min.x << ", " << after.min.y
                           << ") to (" << after.max.x << ", " << after.max.y << ").";
}

// Main left with its title bar at the screen's bottom, less than a pixel of its height past the edge, which a
// finger takes all the same: turned and back, it stands where it stood.
TEST_P(WindowsKeepClear, ATitleBarAHairPastTheEdgeStaysThroughATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Window& main = *workspace->GetOpenWindow("main");
    const float scale = main.GetRect().WorldScale().y;
    // Up to a pixel and a half, as a pan may leave it: a finger takes it all the same.
    for (const float hair : {0.7f, 1.4f}) {
        SCOPED_TRACE(fmt::format("{} px past the edge", hair));
        main.GetRect().SetAnchoredPosition(
            main.GetRect().AnchoredPosition() +
            Vec2(0, ScreenSafeArea().min.y - hair - main.HeaderWorldRect().min.y) / scale);
        WaitForWindowsAtRest();
        ASSERT_LT(main.HeaderWorldRect().min.y, ScreenSafeArea().min.y - hair / 2);
        const Vec2 before = MainOnTheFarm();
        Rotate();
        WaitForWindowsAtRest();
        Rotate();
        WaitForWindowsAtRest();
        EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
    }
}

// Main left folded across the buttons' row at the bottom and past the screen's left edge, zoomed until the
// room that the row leaves of its title bar beside that edge falls short of its height by less than a pixel,
// which a finger takes all the same: turned and back, it stands where it stood.
TEST_P(WindowsKeepClear, ATitleBarBesideTheButtonsAHairShortOfAGrabStaysThroughATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux || !ButtonsRowAtTheBottom())
        GTEST_SKIP() << "The screen shows no buttons' row along its bottom.";
    const Rect safe = ScreenSafeArea();
    const Rect row = *ButtonsRowAtTheBottom();
    Window& main = *workspace->GetOpenWindow("main");
    main.SetMinimized(true);
    WaitForWindowsAtRest();
    const float room = row.min.x - safe.min.x;
    constexpr float HAIR = 0.8f;
    workspace->view.SetZoom(workspace->ZoomFactor() * (room + HAIR) / main.HeaderWorldRect().Height());
    WaitForWindowsAtRest();
    // Its right end under the row, its left past the screen's edge.
    const Rect header = main.HeaderWorldRect();
    if (header.Width() < row.max.x - safe.min.x + 2 * header.Height())
        GTEST_SKIP() << "Main's header is too short to reach under the row from past the edge.";
    main.GetRect().SetAnchoredPosition(
        main.GetRect().AnchoredPosition() +
        (Vec2(row.max.x - header.Height(), row.Center().y) - Vec2(header.max.x, header.Center().y)) /
            main.GetRect().WorldScale().x);
    WaitForWindowsAtRest();
    ASSERT_LT(main.HeaderWorldRect().min.x, safe.min.x);
    ASSERT_NEAR(main.HeaderWorldRect().Height() - room, HAIR, 0.1f);
    const Vec2 before = MainOnTheFarm();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_a_hair_short_beside_the_buttons_{}", GetParam().name));
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

// On a sideways phone, a turn and back has brought f0, folded and left past the screen's bottom edge, into
// reach. The player then zooms in and moves the view until f0's title bar runs past the screen's right edge,
// with a hair less than its height of it left on the screen, which a finger takes all the same. Turned and
// turned back, f0 stands where it stood and the windows are drawn as they were, rather than f0 taken for one
// out of reach and moved across the screen.
TEST_P(WindowsKeepClear, ATitleBarAHairShortOfAGrabAtTheScreensSideStaysThroughATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen cuts them.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {139, -138}, true, {813, 734}},
                             {"main", {-611, 23}, true, {1016, 458}},
                             {"f0", {-927, -122}, false}};
    LeaveWindows(1.15089f, {402.317f, -459.964f}, LEFT);
    TurnAndBack();
    workspace->view.SetZoom(1.48592f);
    workspace->view.JumpToFarmOffset({1035.53f, -628.178f});
    WaitForWindowsAtRest();
    const Window& f0 = *workspace->GetOpenWindow("f0");
    const Rect header = f0.HeaderWorldRect();
    const float shown = ScreenSafeArea().max.x - header.min.x;
    ASSERT_GT(header.max.x, ScreenSafeArea().max.x);
    ASSERT_LT(shown, header.Height() - 0.5f);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, f0, WindowsInFrontOf(*workspace, f0)));
    const Rect before = f0.GetRect().WorldRect();
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_a_hair_short_at_the_side_{}", GetParam().name));
    const Rect after = f0.GetRect().WorldRect();
    EXPECT_LE(glm::distance(after.min, before.min), 2.0f)
        << "f0 moved from (" << before.min.x << ", " << before.max.y << ") to (" << after.min.x << ", "
        << after.max.y << ").";
    EXPECT_EQ(Stacking(), stacking);
}

// The player pans main's title bar past the top of the screen with its right end where the buttons stand in
// the corner. Turned and back, it comes down into reach, and down past the buttons with its own: its name and
// its fold, fullscreen and close buttons are not left under them.
TEST_P(WindowsKeepClear, ATitleBarBroughtBackBesideTheCornersButtonsKeepsItsOwnClearOfThem) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    const std::vector<Rect> bars = BarsOverTheWindows(*workspace);
    const Rect safe = ScreenSafeArea();
    const auto corner = std::ranges::find_if(
        bars, [&](const Rect& bar) { return bar.max.x > safe.Center().x && bar.min.y > safe.Center().y; });
    if (corner == bars.end())
        GTEST_SKIP() << "No buttons stand in the screen's upper right corner.";
    Window& main = *workspace->GetOpenWindow("main");
    const Rect header = main.HeaderWorldRect();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    // Its buttons under the corner's, with a grab of it beside them.
    PanFrom(*backdrop, {corner->min.x + 2 * header.Height() - header.max.x,
                        safe.max.y + header.Height() / 2 - header.max.y});
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    SaveScreenshot(fmt::format("keep_clear_title_bar_past_the_top_by_the_corner_{}", GetParam().name));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_back_by_the_corner_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main));
    for (const char* control : {"Minimize", "Fullscreen", "Close"}) {
        const Rect button = engine::RectOf(*main.Owner().FindDescendant(control))->WorldRect();
        for (const Rect& bar : BarsOverTheWindows(*workspace))
            EXPECT_FALSE(button.Overlaps(bar)) << "main's " << control << " button lies under a bar.";
    }
    const Rect name = engine::RectOf(*main.Owner().FindDescendant("FileName"))->WorldRect();
    for (const Rect& bar : BarsOverTheWindows(*workspace))
        EXPECT_FALSE(Rect::FromSize(name.min, {header.Height(), name.Height()}).Overlaps(bar))
            << "main's name lies under a bar.";
}

// On a sideways phone, the player has left main open, the page of the research bought past the screen's left
// edge and the first page in front of them over main's lower half. Turned upright, the research page comes
// into view where the first page, making way for main, comes to lie over its title bar: it makes way for that
// one in turn.
TEST_P(WindowsKeepClear, ATitleBarThatATurnBringsUnderAWindowInFrontMakesWay) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs1", {-950, 226}, true, {814, 626}},
                             {"docs0", {139, -31}, true, {813, 733}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    ExpectEveryTitleBarGrabbedTurned("title_bar_makes_way_for_one_in_front");
}

// On an upright phone zoomed in, the player has left the first page open above main, and the handbook open
// over main's lower half. Turned sideways, the pages fold for want of room, and the first, making way for
// main, comes to lie under the handbook, which is drawn in front of it: it makes way for that one in turn. A
// page folded by the turn is drawn where it was among the others, not in front where folding took it for a
// moment.
TEST_P(WindowsKeepClear, ATitleBarFoldedByATurnMakesWayForTheWindowsDrawnInFrontOfIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-532, -98}, true},
                             {"docs1", {-448, -248}, true, {956, 636}}};
    LeaveWindows(1.46637f, {124.861f, 506.655f}, LEFT);
    ExpectEveryTitleBarGrabbedTurned("folded_title_bar_makes_way");
}

// On a foldable zoomed in, the player has left the first page over the title bar of the page of the research
// bought, but for its left end, which a finger can still take. Turned, the two make way for the drone and
// main, and the first page comes to lie over the rest of it: a title bar that the player left with a grab of
// it is not left under a window by the turn.
TEST_P(WindowsKeepClear, ATitleBarLeftHalfCoveredKeepsAGrabThroughATurn) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where a foldable's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {-301, 278}, true},
                             {"docs1", {-615, 211}, true, {429, 449}},
                             {"docs0", {-455, 336}, true, {449, 487}}};
    LeaveWindows(2.20814f, {245.164f, -105.82f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    ExpectEveryTitleBarGrabbedTurned("half_covered_title_bar_turned");
}

// On a phone held sideways, the player turns and back, then leaves the first page, untouched since, over
// main's title bar but for its right end, with the handbook folded and docked under the page, wider than it
// and well below main's title bar. A finger takes main beside the page, where the chain's outline, widened
// by the handbook, would leave it none. Upright, the page's chain comes off the counters, and main's title
// bar stays clear of the handbook: main counts as one that the player left with a grab.
TEST_P(WindowsKeepClear, ATitleBarBesideANarrowerPageOverAWiderHeaderKeepsAGrabThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left FIRST[] = {{"main", {-129, 104}, true, {1017, 457}},
                              {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(1.23712f, {-853.15f, 24.0495f}, FIRST);
    Rotate();
    WaitForWindowsAtRest();
    Drag(Vec2(144.0f, 880.0f), {-64.9f, 133.7f}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-40, -400}, true, {1017, 457}},
                             {"docs1", {-16, -865}, false, {956, 0}}};
    LeaveWindows(1.33333f, {-1005.46f, 508.208f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    workspace->GetOpenWindow("docs1")->DockOnto(&page);
    page.Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)));
    ExpectEveryTitleBarGrabbedTurned("beside_a_narrower_page");
}

// On a phone held sideways, the player has left the pages of loops and of expand folded low across the
// screen, main open above them and the first page open at the left. Turned upright, the player looks around
// the farm and turns back, where the turn lays the windows anew, the page of expand folded in the bottom
// right corner; then docks the first page under main, narrower than main, over all of that page's title bar
// but its right end, where a finger takes it beside the first page. Turned and turned back, nothing moves:
// the page of expand keeps its corner, rather than cross the screen to make way, as only the chain's
// outline, widened by main above, would leave it no grab.
TEST_P(WindowsKeepClear, ATitleBarBesideANarrowerPageDockedUnderMainStaysThroughATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "expand"});
    constexpr Left LEFT[] = {{"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"main", {-128, 385}, true, {1016, 458}},
                             {"docs0", {-845, 250}, true, {814, 734}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    Drag(Vec2(144.0f, 880.0f), {108.6f, -111.4f}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    const Window& page = *workspace->GetOpenWindow("docs2");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    const auto stood = WhereTheyStand({"main", "docs0", "docs1", "docs2"});
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_beside_a_narrower_page_docked_under_main_{}", GetParam().name));
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
}

// The player has panned the farm until the first page's title bar lies along the underside of the buttons'
// row in the top right corner, against it but for a hair that the pan's sums leave, and cut by the screen's
// right edge a little past the row's end: a finger takes it there. Turned and turned back, with nothing else
// changed, the page stands open where it was, rather than coming out from under a row that it never lay
// under.
TEST_P(WindowsKeepClear, ATitleBarAgainstTheButtonsRowStaysThroughATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    const ButtonRow* row = Scene().GetInChildren<ButtonRow>();
    const std::optional<Rect> buttons = row ? row->ButtonsWorldRect() : std::nullopt;
    Window* page = workspace->GetOpenWindow("docs0");
    if (!buttons || !page)
        GTEST_SKIP() << "No page beside the buttons' row.";
    if (page->IsMinimized())
        page->SetMinimized(false);
    const Rect safe = ScreenSafeArea();
    if (safe.Width() < safe.Height())
        GTEST_SKIP() << "The buttons stand in the bar below on an upright screen.";
    const Rect header = page->HeaderWorldRect();
    constexpr float HAIR = 0.3f;
    const Vec2 corner(buttons->min.x + header.Height() / 2, buttons->min.y + HAIR);
    if (corner.x + header.Width() <= safe.max.x)
        GTEST_SKIP() << "The page's title bar ends short of the screen's edge.";
    page->GetRect().SetAnchoredPosition(page->GetRect().AnchoredPosition() +
                                        (corner - Vec2(header.min.x, header.max.y)) /
                                            page->GetRect().WorldScale().x);
    WaitForWindowsAtRest();
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, *page, WindowsInFrontOf(*workspace, *page)))
        << "The page's title bar lies under the buttons.";
    const Rect before = page->GetRect().WorldRect();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_against_the_buttons_turned_back_{}", GetParam().name));
    EXPECT_FALSE(page->IsMinimized()) << "The turn folded the page.";
    const Rect after = page->GetRect().WorldRect();
    EXPECT_LE(glm::distance(after.min, before.min) + glm::distance(after.max, before.max), 2.0f)
        << "The page moved from (" << before.min.x << ", " << before.max.y << ") to (" << after.min.x << ", "
        << after.max.y << ").";
}

// On a tablet zoomed in, the player has left the first page unfolded over the title bar of the page of the
// research bought. Turned upright, the page stays under the first, as the player left it; the player looks
// around the farm and turns back, where the page comes into the view clear of the first. Turned upright once
// more, it does not go back under the first page: what the player could grab before the turn stays in reach.
TEST_P(WindowsKeepClear, ATitleBarThatATurnBackUncoveredStaysInReachTurnedAgain) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where a tablet's screen turns them.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {242, -159}, true},
                             {"docs1", {-658, 316}, true, {497, 678}},
                             {"docs0", {-636, 380}, true, {498, 488}}};
    LeaveWindows(2.02474f, {249.706f, -361.365f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-60, -128}));
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    ExpectEveryTitleBarGrabbedTurned("uncovered_title_bar_turned_again");
}

// On an upright phone zoomed in, the player has left main open across the middle, the first page open below
// it, two code windows folded between them, one under main's lower edge, and the handbook folded above.
// Turned sideways, the page folds too, and it and a code window make way for main in front of it, each with
// a grab of its title bar left beside main; the player pans, which takes those grabs past the screen's left
// edge, and turns back. Turned sideways again, the windows come back where that turn had put them, and the
// two title bars that the pan left with no grab on the screen come back into reach, rather than stay under
// main.
TEST_P(WindowsKeepClear, TitleBarsThatAPanTookPastTheEdgeComeBackIntoReachOnTheNextTurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    LeaveMainUnderTheEdgeOfAFoldedPage();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-40, -35}));
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_pan_took_title_bars_past_the_edge_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"f1"});
}

// On an upright phone zoomed in, the player has left main docked under the first page, both open, with code
// windows and the folded pages of loops and expand above and beside them. Turned sideways, the first page
// folds, and the chain comes in behind the two folded pages, which stood there already, with a grab of each
// title bar left beside them; the player pans, which takes those grabs past the screen's left edge, and turns
// back. Turned sideways again, the windows come back where that turn had put them, and the title bars of main
// and the first page, which the pan left with no grab on the screen, come back into reach rather than stay
// under the pages.
TEST_P(WindowsKeepClear, TitleBarsThatAPanTookPastTheEdgeBesidePagesThatStoodComeBackIntoReachTurnedAgain) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "loops", "expand", "Plus"};
    AFreshFarmWith(OPENED);
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true},
                             {"main", {-508, 256}, true},
                             {"f1", {-441, 490}, false, {748, 0}},
                             {"f0", {-441, 1111}, true},
                             {"docs1", {-441, 645}, false, {748, 0}},
                             {"docs2", {-441, 840}, false, {748, 0}},
                             {"f2", {-418, 1245}, false, {748, 0}}};
    LeaveWindows(1.30293f, {67.2597f, -576.42f}, LEFT);
    DockMainUnder("docs0");
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-140, -7}));
    Rotate();
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("title_bars_panned_past_the_edge_beside_pages_that_stood");
}

// On an upright phone zoomed in, the player has left main below the screen, f0 and the page of loops open
// across the middle with f1 docked under the page, the first page open low down and the pages of expand and
// of the handbook folded at the top and the bottom. Turned sideways, the windows fold, and the page of expand
// comes in front of the first page and of the handbook's, leaving a grab of each beside it; the player pans,
// which takes the first page's grab past the screen's right edge, and turns back. Turned sideways again, the
// three pages come back where that turn had put them, with f0 and the chain of loops, coming into reach, over
// their title bars for a moment: the first page, left with no grab on the screen by the page of expand alone,
// comes back into reach as if they were not there, and every title bar can be grabbed.
TEST_P(WindowsKeepClear, ATitleBarThatAPanTookPastTheEdgeComesBackIntoReachUnderWindowsComingIntoReach) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "loops", "Plus", "expand", "Info"};
    AFreshFarmWith(OPENED);
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-532, -757}, true},           {"f0", {-508, -106}, true},
                             {"docs1", {-359, 387}, true},           {"f1", {-359, -137}, true},
                             {"docs0", {-479, 950}, true},           {"docs2", {-448, -572}, false, {956, 0}},
                             {"docs3", {-335, 423}, false, {533, 0}}};
    LeaveWindows(1.78471f, {68.5136f, -245.25f}, LEFT);
    workspace->GetOpenWindow("f1")->DockOnto(workspace->GetOpenWindow("docs1"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({131.2f, 141.9f}));
    Rotate();
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("title_bar_panned_past_the_edge_under_windows_coming_into_reach");
}

// On an upright phone zoomed in, the player has left main open with the page on loops docked under it, f0
// and the first page open below them, and three folded pages about. Turned sideways, main's chain comes in
// with f0 folded over the right of main's title bar, a grab of it left beside f0; the player pans, which
// takes that grab past the screen's left edge, and the pages into the bottom margin, and turns back. Turned
// sideways again, the windows come back where that turn had put them, and the pages come into reach from
// below, over the title bars of main and f0 too before they find their places: main's title bar, left
// under f0 as only the turn laid it, still comes out from under f0 rather than stay there with no grab.
TEST_P(WindowsKeepClear, TitleBarsThatAPanTookPastTheEdgeComeBackIntoReachUnderPagesComingIntoReach) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "Plus", "expand", "Info", "Info"};
    AFreshFarmWith(OPENED);
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 704}},
        {"f0", {-508, 820}, true, {1016, 457}},    {"docs2", {-478, -64}, false, {956, 0}},
        {"docs3", {-478, -537}, false, {956, 0}},  {"docs4", {-835, 68}, false, {632, 0}}};
    LeaveWindows(1.52567f, {518.994f, 442.241f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs1");
    page.DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), workspace->GetOpenWindow("main"));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-148.7f, -110.7f}));
    Rotate();
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("title_bars_panned_past_the_edge_under_pages_coming_into_reach");
}

// On an upright phone zoomed in, the player has left main open with f0 folded just above it, the page on
// expand open above them and the first page folded at the top, and below main the two handbook pages and
// f1 and f2 folded, with the page on loops open past the bottom edge. Turned sideways, the turn lays main
// behind the folded page on expand and a folded handbook page, which cover its title bar from its run
// buttons on; the player pans, which takes main's left end past the screen's left edge, and turns back.
// Turned sideways again, the windows come back where that turn had put them, with main too wide for a place
// beside the headers over it: they slide along their row as far as leaves main's title bar a grab at the
// screen's edge, rather than leave it there with none.
TEST_P(WindowsKeepClear, HeadersThatATurnLaidOverMainSlideAsideWhereAPanTookItsGrabPastTheEdge) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "expand", "Plus", "Info", "Plus", "Info", "Plus"};
    AFreshFarmWith(OPENED);
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, false, {1011, 0}},
        {"docs2", {-478, 840}, true, {956, 508}},  {"f0", {-508, -64}, false, {1016, 0}},
        {"docs3", {-508, -672}, false, {747, 0}},  {"f1", {-505, -1099}, false, {746, 0}},
        {"docs4", {-505, -892}, false, {746, 0}},  {"docs1", {-529, -1502}, true, {956, 508}},
        {"f2", {-505, -1234}, false, {746, 0}}};
    LeaveWindows(1.30459f, {131.897f, 923.415f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-140.3f, -56.6f}));
    Rotate();
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("headers_laid_over_main_slide_aside_after_a_pan");
}

// On an upright phone zoomed in, the player has left main open at the top, the handbook's pages and the page
// on loops folded below it and the first page open below the screen. Turned sideways, the turn lays the
// first page folded over main's title bar beside its run buttons; the player pans, which takes main's left
// end past the screen's left edge and up under the counters' items, turns back and opens the handbook again.
// Turned sideways again, the windows come back where that turn had put them: the first page slides along its
// row as far as leaves main's title bar a grab beside the counters' items, rather than leave it only the part
// that lies under them.
TEST_P(WindowsKeepClear, AHeaderThatATurnLaidOverMainSlidesAsidePastTheCountersWhereAPanTookMainUnderThem) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "Info", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"docs1", {-366, -664}, false, {668, 0}},
                             {"main", {-390, -1233}, true, {1017, 458}},
                             {"docs2", {-366, -389}, false, {668, 0}},
                             {"docs3", {-366, -524}, false, {668, 0}}};
    LeaveWindows(1.44854f, {31.8446f, 898.701f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-22.6f, 72.4f}));
    Rotate();
    WaitForWindowsAtRest();
    OpenTheHandbook(1);
    ExpectEveryTitleBarGrabbedTurned("header_laid_over_main_slides_past_the_counters");
}

// On a sideways phone zoomed in, the player has left main open at the top, f0 open below it with the first
// page docked under it past the screen's bottom edge, and the handbook open in front of them, over f0's title
// bar and over where the page's lies below the screen. Turned upright, the page's title bar comes onto the
// screen: the player saw nothing over it before, and it comes out from under the handbook, while f0's stays
// under it as the player left it.
TEST_P(WindowsKeepClear, ATitleBarLeftOutOfSightUnderAWindowComesOutFromUnderItOnATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-65, 393}, true, {1017, 458}},
                             {"f0", {-65, -80}, true, {1017, 457}},
                             {"docs0", {-65, -553}, true, {813, 733}},
                             {"docs1", {-65, -80}, true, {957, 745}}};
    LeaveWindows(2.08128f, {197.651f, -68.3654f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_FALSE(page.HeaderWorldRect().Overlaps(ScreenSafeArea()));
    ExpectEveryTitleBarGrabbedTurned("title_bar_out_of_sight_under_a_window", {"f0"});
}

// On a sideways phone zoomed in, the player has left the first page open at the right, its title bar under
// the folded "Decisions" but for its right end, which a finger takes, with main and the other pages folded
// around them. Turned upright, the player looks around the farm and turns back, where the view's new zoom and
// offset bring the page's title bar up under the buttons in the top right corner, which lie over the grab
// that "Decisions" left: the page makes way, rather than stand there with no grab of it left.
TEST_P(WindowsKeepClear, ATitleBarWhoseGrabATurnBackBringsUnderTheButtonsMakesWay) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "loops", "expand", "if", "plant"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {
        {"main", {-927, -274}, true, {1017, 458}}, {"docs0", {98, 168}, true, {813, 733}},
        {"docs1", {-498, -79}, false, {957, 0}},   {"docs2", {128, 297}, false, {804, 0}},
        {"docs3", {-299, -62}, false, {957, 0}},   {"docs4", {-299, 162}, false, {957, 0}},
        {"docs5", {-171, -146}, false, {957, 0}}};
    LeaveWindows(1.98912f, {-179.575f, -33.6015f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({27, 108.6f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_grab_under_the_buttons_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed out, the player has panned every window off the bottom of the screen, the
// handbook's page the furthest down, beneath the buttons' row. Turned and turned back, every title bar comes
// into reach, the page's moved no further than it lay past the edge and a grab besides, or else the page
// whole on the screen and clear of the bars, rather than up over the row with its body left under it and
// past the edge.
TEST_P(WindowsKeepClear, APagePannedBelowTheButtonsComesJustIntoReachAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's buttons' row lies along the bottom.";
    constexpr const char* OPENED[] = {"loops", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-1086, -664}, true, {1010, 734}},
                             {"docs1", {516, 84}, true, {957, 1020}},
                             {"docs2", {-68, -944}, true, {957, 1020}}};
    LeaveWindows(0.36813f, {-82.2854f, -3751.69f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs2");
    const Rect titleBar = page.HeaderWorldRect();
    const Rect safe = ScreenSafeArea();
    ASSERT_LT(titleBar.max.y, safe.min.y);
    ASSERT_TRUE(ButtonsRowAtTheBottom());
    const Rect row = *ButtonsRowAtTheBottom();
    ASSERT_GE(titleBar.min.x, row.min.x);
    ASSERT_LE(titleBar.max.x, row.max.x);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_panned_below_the_buttons_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    const Rect after = page.HeaderWorldRect();
    const float moved = glm::distance(after.min, titleBar.min);
    if (moved > safe.min.y - titleBar.min.y + 2 * titleBar.Height() + 2)
        ExpectWholeAndClearOfTheBars(page);
}

// On a sideways phone zoomed in, the player has left main along the bottom with half its title bar below the
// screen, four folded pages in rows above it, and the page of loops open beside them at the bottom right,
// past the right edge but for a grab of its title bar, which the bottom edge cuts by a few pixels. Turned and
// turned back, the page comes up just onto the screen where it hung, still open, rather than along its row
// into the margins, where it would lie over main and fold in a stair over the title bar of the page of
// decisions.
TEST_P(WindowsKeepClear, APageHangingPastTheRightEdgeComesJustUpOntoTheScreenAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "expand", "if", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-1168, -137}, true, {1017, 457}}, {"docs1", {-120, -86}, true, {849, 508}},
        {"docs2", {-1116, 232}, false, {956, 0}},   {"docs3", {-1117, 97}, false, {956, 0}},
        {"docs0", {-927, 367}, false, {813, 0}},    {"docs4", {-958, -9}, false, {804, 0}}};
    LeaveWindows(2.19322f, {530.75f, -107.689f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    const Rect titleBar = page.HeaderWorldRect();
    const Rect safe = ScreenSafeArea();
    ASSERT_LT(titleBar.min.y, safe.min.y);
    ASSERT_GT(titleBar.max.x, safe.max.x);
    ASSERT_GE(safe.max.x - titleBar.min.x, titleBar.Height());
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_page_hanging_past_the_right_edge_turned_back_{}", GetParam().name));
    EXPECT_FALSE(page.IsMinimized()) << "the page of loops is folded.";
    const Rect after = page.HeaderWorldRect();
    EXPECT_NEAR(after.min.x, titleBar.min.x, 2.0f) << "the page of loops moved along its row.";
    EXPECT_LE(after.min.y - titleBar.min.y, safe.min.y - titleBar.min.y + 2);
    EXPECT_FALSE(page.GetRect().WorldRect().Overlaps(workspace->GetOpenWindow("docs3")->HeaderWorldRect()))
        << "the page of loops lies over the title bar of the page of decisions.";
    ExpectEveryTitleBarGrabbed({"main"});
}

// On a sideways phone zoomed in, the player has left main open along the bottom, and the first and second
// pages open in front of it at the left, where a pan took the first page's title bar past the left edge but
// for its buttons, and left the page over the drone's left propellers. Turned and turned back, the page
// comes into reach over main's title bar and goes behind main, where it settles clear of the drone's body
// and of every propeller, as the room beside the drone lets it, rather than over the edge of the drone.
TEST_P(WindowsKeepClear, APageThatAPanLeftOverTheDroneComesIntoReachClearOfItAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen has room beside the drone.";
    AFreshFarmWith(std::array{"Info"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-1035, 232}, true, {849, 508}}};
    LeaveWindows(1.72849f, {-454.024f, -55.7376f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_LT(page.HeaderWorldRect().min.x, ScreenSafeArea().min.x);
    ASSERT_TRUE(std::ranges::any_of(DroneAndItsPropellersOnScreen(*this),
                                    [&](Vec2 point) { return page.GetRect().WorldRect().Contains(point); }));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_panned_over_the_drone_turned_back_{}", GetParam().name));
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main behind the first page, its title bar under it, with
// the second page docked under main past the bottom edge, and the handbook in front of them all below the
// screen. Turned and turned back, main comes into reach at the top past the right edge and the handbook
// comes up in a stair beside it, where main's body would lie over the end of its title bar: the handbook
// takes the room left below the first page's title bar instead, in front, whole and clear of every title
// bar, as it would have come up had main not stood in its way.
TEST_P(WindowsKeepClear, APageThatAStairLeavesUnderMainTakesTheRoomMainLeftAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Info"});
    constexpr Left LEFT[] = {{"main", {-195, 613}, true, {1017, 457}},
                             {"docs2", {-195, 141}, true, {957, 509}},
                             {"docs0", {-508, 975}, true, {1011, 704}},
                             {"docs1", {-478, -376}, true, {956, 508}}};
    LeaveWindows(1.19446f, {-28.6802f, -1057.99f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    DropOnto(*workspace->GetOpenWindow("docs2"), main);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_LT(page.HeaderWorldRect().max.y, ScreenSafeArea().min.y);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *main.DockedChild()));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_out_from_under_mains_stair_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    EXPECT_FALSE(page.IsMinimized()) << "the handbook is folded.";
    ExpectWholeAndClearOfTheBars(page);
    const Rect titleBar = page.HeaderWorldRect();
    for (const float along : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f}) {
        const Window* over =
            workspace->GetOpenWindow({titleBar.min.x + titleBar.Width() * along, titleBar.Center().y});
        EXPECT_EQ(over, &page) << (over ? over->windowName : std::string("nothing"))
                               << " lies over the handbook's title bar at " << along << " of it.";
    }
}

// On an upright phone zoomed in, the player has left the first page open with main and f0 docked under it in
// a chain wider than the screen and taller than it, f0's title bar past the bottom edge. Turned and turned
// back, f0's title bar comes into reach beside the buttons' row, which leaves too little of the screen's
// width for a finger beside it: the chain comes up against the row, out of the margin above it, where the
// margins leave its title bars too little room, rather than stop with f0's title bar under the row.
TEST_P(WindowsKeepClear, AChainTallerThanTheMarginsLeaveAboveTheButtonsComesUpAgainstThemAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's buttons' row lies along the bottom.";
    AFreshFarmWith(std::array{"Plus"});
    constexpr Left LEFT[] = {{"docs0", {-853, -334}, true, {1011, 733}},
                             {"main", {-853, -1083}, true, {1017, 457}},
                             {"f0", {-853, -1555}, true, {1017, 458}}};
    LeaveWindows(1.46123f, {454.368f, 827.546f}, LEFT);
    workspace->GetOpenWindow("main")->DockOnto(workspace->GetOpenWindow("docs0"));
    workspace->GetOpenWindow("f0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    const Window& code = *workspace->GetOpenWindow("f0");
    ASSERT_TRUE(ButtonsRowAtTheBottom());
    ASSERT_LT(code.HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    ASSERT_GT(code.HeaderWorldRect().Width(), ScreenSafeArea().Width());
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_tall_chain_against_the_buttons_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left the home page folded at the right just above the screen's bottom
// edge, below f0 folded and a second home page with main docked under it past that edge. Turned sideways, the
// player looks around the farm and turns back, where the folded page comes into reach in the bottom right
// corner, under the buttons' bar, which leaves it no grab beside it within the margins: it goes on out to the
// screen's edge, where the bar leaves a grab of it, and stays there, rather than come back into the margin.
TEST_P(WindowsKeepClear, AFoldedTitleBarThatGoesOnToTheEdgeFromUnderTheButtonsStaysThere) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the buttons' bar lies along an upright phone's bottom edge.";
    constexpr const char* OPENED[] = {"Plus", "Info", "Info"};
    AFreshFarmWith(OPENED);
    Window& main = *workspace->GetOpenWindow("main");
    main.DockOnto(workspace->GetOpenWindow("docs2"));
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"f0", {-269, -437}, false, {788, 0}},
                             {"docs1", {-33, -878}, false, {576, 0}},
                             {"docs2", {-269, 158}, true, {813, 1020}}};
    LeaveWindows(1.24079f, {-124.733f, 261.864f}, LEFT);
    ASSERT_EQ(main.DockedParent(), workspace->GetOpenWindow("docs2"));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({148.2f, -147.1f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_title_bar_on_to_the_edge_from_under_the_buttons_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has panned a page down until its title bar lies under the buttons' row, all
// but its right end, with main and f0 folded just above it. Turned and turned back, the page comes out from
// under the row, and not by sliding along it past the screen's left edge until only a corner of its title bar
// is left on the screen: it comes whole onto the screen, clear of the bars, where there is room for it.
TEST_P(WindowsKeepClear, APageUnderTheButtonsIsNotSlidPastTheScreensEdgeAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's buttons' row lies along the bottom.";
    constexpr const char* OPENED[] = {"Plus", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-508, -199}, false, {1016, 0}},
                             {"f0", {-508, -64}, false, {1016, 0}},
                             {"docs0", {-478, -376}, true, {956, 508}}};
    LeaveWindows(0.70187f, {132.963f, -1003.68f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs0");
    const Rect titleBar = page.HeaderWorldRect();
    const Rect safe = ScreenSafeArea();
    ASSERT_TRUE(ButtonsRowAtTheBottom());
    const Rect row = *ButtonsRowAtTheBottom();
    ASSERT_TRUE(titleBar.Overlaps(row));
    ASSERT_LT(titleBar.max.x - row.max.x, titleBar.Height());
    ASSERT_GE(titleBar.min.x, safe.min.x);
    ASSERT_LE(titleBar.max.x, safe.max.x);
    SaveScreenshot(fmt::format("keep_clear_page_under_the_buttons_{}", GetParam().name));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_under_the_buttons_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectWholeAndClearOfTheBars(page);
}

// On a foldable zoomed out, the player has panned two pages down past the bottom edge, the research page's
// title bar under the buttons' row, the first page's beside it to the left and main folded just above the
// row. Turned and turned back, the research page comes out from under the row, and not by sliding along it
// across the whole row, its body still past the edge far from where the player left it, because the nearer
// side and the way up lie over the others' title bars: it comes whole onto the screen, clear of the bars.
TEST_P(WindowsKeepClear, APageUnderTheButtonsIsNotSlidAcrossTheWholeRowAfterATurnAndBack) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where a foldable's buttons' row lies along the bottom.";
    AFreshFarmWith(std::array{"loops"});
    constexpr Left LEFT[] = {{"docs0", {-431, -250}, true, {449, 225}},
                             {"docs1", {71, -250}, true, {360, 225}},
                             {"main", {-224, -134}, false, {448, 0}}};
    LeaveWindows(0.900442f, {-374.16f, -747.336f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(ButtonsRowAtTheBottom());
    ASSERT_TRUE(page.HeaderWorldRect().Overlaps(*ButtonsRowAtTheBottom()));
    ASSERT_LT(page.GetRect().WorldRect().min.y, ScreenSafeArea().min.y);
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_page_under_the_buttons_beside_others_turned_back_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectWholeAndClearOfTheBars(page);
}

} // namespace
} // namespace qeld
