#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// On the foldable zoomed in, the first page and the handbook, which the game folded as they opened, lie
// folded below the screen's bottom edge, out of reach, beside main and a page with f0 docked under it.
// Turned and turned back, the two come into reach: the first page, which settles over the drone at first,
// takes the room that the page's chain leaves as it moves on, clear of the drone.
TEST_P(WindowsKeepClear, AHeaderBroughtIntoReachTakesTheRoomThatAnotherLeavesRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    OpenTheHandbookThePageOfLoopsAndACodeWindow();
    for (const char* name : {"docs0", "docs1"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)->IsMinimized()) << name << " found room as it opened.";
    Window& below = *workspace->GetOpenWindow("f0");
    below.SetMinimized(false);
    below.DockOnto(workspace->GetOpenWindow("docs2"));
    constexpr Left LEFT[] = {{"docs0", {-224, -392}, false},
                             {"docs1", {-318, -70}, false},
                             {"main", {-224, -134}, true},
                             {"docs2", {161, 615}, true, {497, 678}}};
    LeaveWindows(2.39486f, {38.3262f, 37.7254f}, LEFT);
    ASSERT_LT(workspace->GetOpenWindow("docs0")->HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    ExpectInSightAfterATurnAndBack("header_takes_the_room_left");
}

// On a sideways phone zoomed in, the player has left the first page open past the top left corner, its title
// bar above the screen, beside main and the handbook folded along the top. Turned and turned back, the page
// comes into reach folded over the drone, where no place whole on the screen leaves the drone and the title
// bars clear: it hangs past a side of the screen, a grab of its title bar on it, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedHeaderBroughtIntoReachHangsPastASideRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-928, 368}, true, {814, 733}},
                             {"docs1", {-30, -250}, false, {958, 0}}};
    LeaveWindows(2.23654f, {119.491f, -9.09821f}, LEFT);
    ASSERT_GT(workspace->GetOpenWindow("docs0")->HeaderWorldRect().max.y, ScreenSafeArea().max.y);
    ExpectInSightAfterATurnAndBack("folded_header_hangs_past_a_side");
}

// On a sideways phone zoomed in, the player has left the first page open past the left edge, main open above
// the screen and the handbook folded across the middle. Turned and turned back, the page folds to come into
// reach over the drone, where a place as wide as its header would lie over the drone: narrowed, it stands
// whole on the screen between the left edge and the drone's body, rather than hang past the left edge.
TEST_P(WindowsKeepClear, AFoldedHeaderBroughtIntoReachNarrowsBesideTheDroneRatherThanHangPastASide) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-416, -31}, false, {957, 0}},
                             {"main", {-476, -164}, true, {1017, 457}}};
    LeaveWindows(2.37219f, {90.8188f, 39.6857f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_header_narrows_beside_the_drone_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(page.IsMinimized());
    const Rect header = page.GetRect().WorldRect();
    const Rect screen = ScreenSafeArea();
    EXPECT_GE(header.min.x, screen.min.x) << "docs0 hangs past the left edge.";
    EXPECT_LE(header.max.x, screen.max.x) << "docs0 hangs past the right edge.";
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(header.Contains(point))
            << "docs0 hides the drone at " << point.x << ", " << point.y << ".";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed all the way in, the player has left the first page open past the top left
// corner, its title bar above the screen, main folded across the middle behind the page of loops, which
// leaves of main's title bar only its run button at the left edge. Turned and turned back, the first page
// comes into reach folded over the drone, where the only place past the left edge would lie over that run
// button: it hangs past the right edge, over the page of loops' body and the end of main's title bar that
// the page of loops already hides there, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedHeaderBroughtIntoReachHangsOverWhatAWindowInFrontHidesOfATitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-129, 104}, false, {1017, 0}},
                             {"docs1", {-5, 232}, true, {957, 744}}};
    LeaveWindows(3, {-384.744f, -113.197f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs0");
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_GT(page.HeaderWorldRect().max.y, ScreenSafeArea().max.y);
    const Rect mainStood = main.GetRect().WorldRect();
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_folded_header_hangs_over_what_a_window_hides_{}", GetParam().name));
    ASSERT_TRUE(page.IsMinimized());
    ExpectTheDroneInSight(page);
    const std::pair<std::string, Rect> stood[] = {{"main", mainStood}};
    ExpectStandingAsThey(stood);
    // What the page of loops leaves of main's title bar, at the left edge.
    const Rect shown{
        main.HeaderWorldRect().min,
        {workspace->GetOpenWindow("docs1")->GetRect().WorldRect().min.x, main.HeaderWorldRect().max.y}};
    EXPECT_FALSE(page.GetRect().WorldRect().Expanded(-0.5f).Overlaps(shown))
        << "docs0 lies over main's run button.";
    ExpectEveryTitleBarGrabbed({"main"});
}

// On a sideways phone, a turn and back has left main and the first page where a new farm opens them, and the
// player has zoomed in, which takes main's title bar just past the bottom edge and leaves of the page's only
// its buttons at the left edge, and has opened the handbook, which folds along the top. Turned and turned
// back, the page comes into reach folded along the bottom, and main comes up into reach with its run buttons
// under the handbook, and then to the front past the right edge with them in sight: the page, which came
// before main came over it, takes a place clear of main rather than leave the end of its title bar under it.
TEST_P(WindowsKeepClear, AFoldedHeaderBroughtIntoReachMakesWayForMainComeToTheFrontForItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith({});
    TurnAndBack();
    workspace->view.SetZoom(2.25692f);
    workspace->view.JumpToFarmOffset({-417.101f, -408.87f});
    WaitForWindowsAtRest();
    OpenTheHandbook(1);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_LT(main.HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_header_makes_way_for_main_{}", GetParam().name));
    ASSERT_TRUE(workspace->GetOpenWindow("docs0")->IsMinimized());
    ExpectNoTitleBarUnder(*workspace, main, "turned back");
    ExpectMainsRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On the foldable zoomed in, the player has left main folded below the screen's bottom edge, under the first
// page, left open over the drone. Turned and turned back, main comes into reach as its header alone at the
// left, over the drone, where no place whole on the screen leaves the drone and the page's title bar clear:
// it hangs past the right edge, its run buttons on the screen, as any code window's header does, rather than
// hide the drone.
TEST_P(WindowsKeepClear, MainFoldedBroughtIntoReachHangsPastTheRightEdgeRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    AFreshFarmWith({});
    constexpr Left LEFT[] = {{"main", {-224, -134}, false, {448, 0}},
                             {"docs0", {-185, 536}, true, {360, 488}}};
    LeaveWindows(2.73392f, {16.2654f, -270.347f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarBelowTheScreen(main));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_folded_hangs_past_the_right_edge_{}", GetParam().name));
    ASSERT_TRUE(main.IsMinimized());
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(main.GetRect().WorldRect().Contains(point))
            << "main's header hides the drone at " << point.x << ", " << point.y << ".";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main folded across the middle, the first page open far
// below the screen, and the page of loops and two code windows, all wider than the screen, folded down its
// left side, f0 below the bottom edge and f1 across it. Turned and turned back, f1 comes into reach over the
// drone, where the room kept for the drone's flight leaves it no place, on the screen or past its right edge:
// it hangs past the right edge beside the drone's picture, its run buttons on the screen, rather than hide
// the drone.
TEST_P(WindowsKeepClear, AFoldedCodeWindowBroughtIntoReachHangsBesideTheDronesPictureRatherThanHideIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "loops", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-508, -199}, false, {1016, 0}},
                             {"docs0", {-680, -1084}, true, {1011, 704}},
                             {"f0", {-656, -722}, false, {702, 0}},
                             {"docs1", {-656, -334}, false, {702, 0}},
                             {"f1", {-656, -587}, false, {702, 0}}};
    LeaveWindows(1.86275f, {379.583f, 26.4763f}, LEFT);
    ASSERT_LT(workspace->GetOpenWindow("f1")->HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    ExpectInSightAfterATurnAndBack("folded_code_window_hangs_beside_the_drone");
}

// On a sideways phone zoomed in, the player has left the first page open down the left side, main open past
// the bottom edge, the handbook folded across the middle and f0 folded below the screen at the right. Turned
// and turned back, f0 comes into reach folded over the drone's propellers, where the counters' strip leaves
// it no row past the right edge between the drone and the top: it hangs past the right edge up under the
// strip, beside its items, with its run buttons on the screen, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedCodeWindowBroughtIntoReachHangsUpUnderTheStripRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-704, 34}, true, {1017, 457}},
                             {"docs1", {-1124, 239}, false, {957, 0}},
                             {"f0", {-89, -250}, false, {1017, 0}}};
    LeaveWindows(2.64858f, {252.738f, -168.248f}, LEFT);
    ASSERT_LT(workspace->GetOpenWindow("f0")->HeaderWorldRect().max.y, ScreenSafeArea().min.y);
    ExpectInSightAfterATurnAndBack("folded_code_window_hangs_up_under_the_strip");
}

// On an upright phone zoomed in, the player has left main open along the bottom, f1 open above it and f0
// open above that, its title bar past the top edge, with the handbook's page folded over main's title bar and
// the first page folded below the screen. Turned and turned back, f0 comes into reach folded over the drone,
// behind f1, where no place behind f1 leaves the drone and every title bar clear: it comes to the front over
// the foot of f1's body, clear of them all, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedCodeWindowBroughtIntoReachComesToTheFrontRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-479, -757}, false, {1011, 0}},
                             {"f0", {-532, 950}, true, {1016, 457}},
                             {"f1", {-508, 753}, true, {1016, 457}},
                             {"docs1", {-380, -70}, false, {660, 0}}};
    LeaveWindows(1.4651f, {49.9906f, -204.258f}, LEFT);
    ASSERT_GT(workspace->GetOpenWindow("f0")->HeaderWorldRect().max.y, ScreenSafeArea().max.y);
    ExpectInSightAfterATurnAndBack("folded_code_window_comes_to_the_front");
}

// On a sideways phone zoomed in, the player has left main open at the right, the first page open at the
// left, the page of loops folded along the top and two code windows folded one over the other along the
// bottom, f0 mostly below the edge, behind f1, the first page left over the drone. Turned and turned back,
// f0 comes into reach folded over the drone, where no place behind the others shows its name and every one
// of its buttons: it hangs past the right edge at the top, its run buttons on the screen, clear of the
// drone and of every title bar, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedCodeWindowBroughtIntoReachHangsPastTheRightEdgeRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-89, -250}, false, {1017, 0}},
                             {"f1", {-89, -122}, false, {1017, 0}},
                             {"docs1", {-459, 232}, false, {727, 0}}};
    LeaveWindows(2.39386f, {-123.378f, -13.7976f}, LEFT);
    const Window& f0 = *workspace->GetOpenWindow("f0");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, f0));
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_folded_code_window_hangs_past_the_right_edge_{}", GetParam().name));
    ASSERT_TRUE(f0.IsMinimized());
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(f0.GetRect().WorldRect().Contains(point))
            << "f0's header hides the drone at " << point.x << ", " << point.y << ".";
    for (const Window* other : workspace->OpenWindows()) {
        if (other != &f0)
            EXPECT_FALSE(f0.GetRect().WorldRect().Overlaps(other->HeaderWorldRect().Expanded(-0.5f)))
                << "f0's header lies over " << other->windowName << "'s title bar.";
    }
    for (const engine::RectTransform* button : f0.Content<IRunnableWindowContent>()->RunButtons()) {
        const Rect place = button->WorldRect();
        EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
            << "A run button of f0 is off the screen.";
    }
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left f1 open along the bottom, main folded under its body
// with no more than a sliver of its title bar beside it, f0 folded behind it past the bottom edge, and the
// first page open above them with the handbook and the page of loops folded over it. Turned and turned back,
// f0 comes into reach folded over the drone, and behind f1 it finds no place: it comes to the front over f1's
// body, where it hides only what f1 hides already of main's title bar and none of main's run buttons, rather
// than stay over the drone.
TEST_P(WindowsKeepClear, AFoldedCodeWindowComesToTheFrontOverATitleBarHiddenAlreadyRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "Info", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {
        {"docs0", {-508, 975}, true, {1011, 705}}, {"f0", {-508, -426}, false, {1017, 0}},
        {"main", {-296, -190}, false, {1017, 0}},  {"docs1", {-251, 551}, false, {522, 0}},
        {"f1", {-251, -64}, true, {1017, 458}},    {"docs2", {-251, 423}, false, {522, 0}}};
    LeaveWindows(1.81791f, {-10.5042f, -97.1593f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& code = *workspace->GetOpenWindow("f0");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, code, WindowsInFrontOf(*workspace, code)));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_code_window_over_a_hidden_title_bar_{}", GetParam().name));
    const Rect header = code.GetRect().WorldRect();
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(header.Contains(point)) << "f0 hides the drone at " << point.x << ", " << point.y << ".";
    EXPECT_FALSE(RunButtonsCovered(main, std::span(&header, 1))) << "f0 lies over main's run buttons.";
    EXPECT_FALSE(RunButtonsCovered(code, WindowsInFrontOf(*workspace, code)));
    ExpectEveryTitleBarGrabbed({"main"});
}

// On a sideways phone zoomed in, the player has left the first page open with its title bar just past the
// top edge, main open below the screen's bottom edge and two pages folded, one at the right, one above the
// screen. Turned and turned back, the three pages come into reach folded over the drone: the page that hangs
// past the right edge leaves its row, where the first page, tried before it, finds room then, a hair from the
// title bars beside it, rather than hide the drone.
TEST_P(WindowsKeepClear, FoldedPagesTakeTheRowThatAnotherLeavesOffTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "expand"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 368}, true, {814, 733}},
                             {"docs1", {-105, -79}, false, {956, 0}},
                             {"main", {-951, -214}, true, {1017, 457}},
                             {"docs2", {-6, 398}, false, {957, 0}}};
    LeaveWindows(2.95333f, {-118.663f, -131.524f}, LEFT);
    ASSERT_GT(workspace->GetOpenWindow("docs0")->HeaderWorldRect().max.y, ScreenSafeArea().max.y);
    ExpectInSightAfterATurnAndBack("folded_pages_take_the_row_left");
}

// On a sideways phone zoomed in, the player has left the first page open at the back, past the left edge,
// with main, a code window and the page of loops folded in front of it. Turned and turned back, the page
// comes into reach folded in front of them, over the drone, where no place in front of them nor past a side
// is clear: it goes back behind them as the player had it, partly under the page of loops with a grab of its
// title bar beside it, rather than hide the drone.
TEST_P(WindowsKeepClear, AFoldedPageGoesBackUnderTheWindowsInFrontRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-89, -250}, false, {1017, 0}},
                             {"docs1", {238, 250}, false, {956, 0}},
                             {"main", {-129, 104}, false, {1017, 0}}};
    LeaveWindows(2.88704f, {-369.239f, -134.254f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs0")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_page_back_under_the_front_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs0");
    EXPECT_TRUE(page.IsMinimized());
    ExpectTheDroneInSight(page);
    ExpectEveryTitleBarGrabbed();
    EXPECT_EQ(Stacking().front(), "docs0") << "docs0 stays in front of the others.";
}

// On a sideways phone zoomed in, the player has left the first page open past the left edge, main open at the
// top, and f0, the page of loops and f1 folded above the screen, with the page of expand folded at the
// bottom. Turned and turned back, f0 and the page of loops come into reach folded one over the other, over
// the drone, where neither finds a place clear of it then; f0, drawn back where the player had it, moves down
// behind the others to a grab of its title bar, and the page of loops takes the room that f0 leaves, clear
// of the drone, rather than stay over it.
TEST_P(WindowsKeepClear, AFoldedPageTakesTheRoomThatAHeaderDrawnBackLeavesRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "loops", "Plus", "expand"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {
        {"docs0", {-951, 375}, true, {814, 733}}, {"f0", {-89, -250}, false, {1017, 0}},
        {"docs1", {-29, -79}, false, {957, 0}},   {"f1", {173, -235}, false, {1017, 0}},
        {"docs2", {161, 299}, false, {727, 0}},   {"main", {-148, -14}, true, {1016, 458}}};
    LeaveWindows(2.59542f, {-389.32f, -125.174f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, page));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_page_takes_the_room_drawn_back_{}", GetParam().name));
    ASSERT_TRUE(page.IsMinimized());
    ExpectTheDroneInSight(page);
    ExpectEveryTitleBarGrabbed();
}

// On the foldable zoomed in, the player has left main open below the drone, its title bar just on the
// screen, with pages folded and open around and below it, most of them below the screen's bottom edge, and
// the last research's page folded across the top. Turned and turned back, they come into reach around main,
// where the widest of them finds no row of its own clear of the drone: it lies over main's body in front of
// it, clear of main's title bar, rather than over the drone.
TEST_P(WindowsKeepClear, AHeaderBroughtIntoReachLiesOverMainsBodyRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "loops", "Info", "expand"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-224, -134}, true},
                             {"docs1", {-431, -250}, true, {429, 225}},
                             {"docs2", {-318, -70}, false, {636, 0}},
                             {"docs0", {6, -298}, true, {449, 488}},
                             {"docs3", {-205, -418}, false, {636, 0}},
                             {"docs4", {-291, 475}, false, {608, 0}}};
    LeaveWindows(2.65173f, {-12.7903f, -205.187f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs3")));
    ExpectInSightAfterATurnAndBack("header_over_mains_body");
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main, left open, is folded.";
}

// On the foldable zoomed in, the player has left main, the first three pages of the handbook and the page
// of loops where the turn finds them below the screen's bottom edge, and another page open above the drone
// with the page of loops folded across it. Turned and turned back, they come into reach, and a header that
// finds no row but the one just above the drone's picture lies a hair above it, off the hubs of its
// propellers, rather than up against them.
TEST_P(WindowsKeepClear, AHeaderBroughtIntoReachJustAboveTheDroneLiesAHairOffItsPropellers) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "Info", "Info", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {
        {"docs0", {-224, -392}, false, {448, 0}},  {"main", {-358, -94}, true, {449, 250}},
        {"docs1", {-205, -160}, true, {636, 224}}, {"docs2", {-431, -328}, false, {636, 0}},
        {"docs3", {-366, 485}, true, {607, 550}},  {"docs4", {-366, 421}, false, {607, 0}}};
    LeaveWindows(2.65573f, {62.367f, -216.125f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs1")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_a_hair_off_the_propellers_{}", GetParam().name));
    for (const char* name : {"docs0", "docs1", "docs2"}) {
        // A hair off them, as the sums of the next frames may move the drone's picture by a fraction of a
        // pixel.
        const Rect header = workspace->GetOpenWindow(name)->GetRect().WorldRect().Expanded(0.5f);
        for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
            EXPECT_FALSE(header.Contains(point))
                << name << " lies up against the drone at " << point.x << ", " << point.y << ".";
    }
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main, the first page, two pages of the handbook and a code
// window folded, four of them one under the other down the screen's left side. Turned sideways, the column
// of headers is a hair too short for them all with the usual gap: they pack up, a hair apart, from the top
// left corner, where every title bar can be grabbed.
TEST_P(WindowsKeepClear, HeadersTooManyForTheTurnedScreensColumnPackUp) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"main", {-832, -291}, false, {771, 0}},
                             {"f0", {-856, 519}, false, {771, 0}},
                             {"docs1", {-832, -622}, false, {771, 0}},
                             {"docs0", {-832, -757}, false, {771, 0}},
                             {"docs2", {-832, -79}, false, {771, 0}}};
    LeaveWindows(1.26611f, {446.403f, 176.039f}, LEFT);
    ExpectEveryTitleBarGrabbedTurned("headers_pack_up");
}

// On a sideways phone zoomed in to the most, the player has left windows mostly past the screen's edges,
// their title bars out of reach. Turned and turned back, they come into reach as headers, more of them than
// the screen's height holds clear of one another and of the windows that stay: they lie in a stair, each
// drawn in front of the one that it lies over and leaving a grab of it, and every title bar can be grabbed
// but one that the player left under a window drawn in front.
TEST_P(WindowsKeepClear, HeadersTooManyForTheScreensHeightAfterATurnAndBackLieInAStair) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    const Crowd crowds[] = {
        // The first page stays open down the left side; main, a code window and the handbook come in beside
        // it, where the column holds two headers clear of one another.
        {"beside_a_page",
         {"Plus", "Info"},
         3,
         {-167.504f, -319.004f},
         {{"main", {-1206, -368}, false, {1017, 0}},
          {"docs0", {-927, 367}, true, {814, 733}},
          {"f0", {-181, -368}, false, {1016, 0}},
          {"docs1", {-1238, 232}, false, {956, 0}}},
         nullptr},
        // Two headers that stay across the middle, the handbook's pages, leave room below them for one
        // header, where main and the first page come into reach.
        {"under_two_that_stay",
         {"Info", "Info", "Info"},
         3,
         {717.431f, 220.547f},
         {{"docs0", {-927, 367}, true, {814, 733}},
          {"docs1", {-105, 398}, false, {956, 0}},
          {"main", {-927, -329}, true, {1017, 457}},
          {"docs2", {-945, -78}, false, {917, 0}},
          {"docs3", {-1182, -73}, false, {917, 0}}},
         nullptr},
        // Main, with the first page folded under it, and a bought page come in under two that stay.
        {"a_chain_under_two_that_stay",
         {"loops", "expand", "Info"},
         2.9742f,
         {-911.604f, -179.728f},
         {{"main", {-129, 357}, true, {1017, 457}},
          {"docs0", {-129, -115}, false, {814, 0}},
          {"docs1", {-927, -250}, false, {957, 0}},
          {"docs2", {188, 222}, false, {956, 0}},
          {"docs3", {318, 405}, false, {917, 0}}},
         "docs0"},
        // Main stays, folded across the screen's bottom, where a code window and the first page, folded one
        // over the other just below the edge, come into reach: the code window, too wide for the room that a
        // grab at the left end of main's title bar leaves it, leaves one at the right end.
        {"over_the_right_end_of_one_that_stays",
         {"Plus"},
         3,
         {-231.466f, -717.56f},
         {{"main", {-103, 665}, false, {916, 0}},
          {"docs0", {-103, 529}, false, {813, 0}},
          {"f0", {-103, 529}, false, {916, 0}}},
         nullptr},
        // Main stays open across the screen, with a folded page beside the drone under its title bar; the
        // drone stands as tall as the screen, so that each of the four headers that come into reach below
        // main's title bar hides some of it, rather than one another's title bars.
        {"over_the_drone",
         {"Plus", "Info", "Info", "Info"},
         3,
         {-99.6344f, -134.122f},
         {{"docs0", {-927, 367}, true, {814, 733}},
          {"f0", {-89, -250}, false, {1017, 0}},
          {"main", {-469, 232}, true, {1017, 457}},
          {"docs1", {-29, -115}, false, {957, 0}},
          {"docs2", {-105, 439}, false, {956, 0}},
          {"docs3", {165, 97}, false, {727, 0}}},
         nullptr},
        // A folded code window stays across the middle, above main's title bar at the screen's bottom; of the
        // four headers that come into reach around them, the last finds room only where the others keep a
        // grab at the ends toward the nearer side of the screen: one at its left end, the code window at its
        // right.
        {"at_the_outer_ends",
         {"Plus", "Info", "loops", "Plus"},
         2.51446f,
         {-384.91f, -146.246f},
         {{"main", {-129, 104}, true, {1017, 457}},
          {"docs0", {-927, 367}, true, {814, 733}},
          {"f0", {-89, -250}, false, {1017, 0}},
          {"docs1", {-29, -79}, false, {957, 0}},
          {"docs2", {-105, 456}, true, {956, 508}},
          {"f1", {189, 232}, false, {768, 0}}},
         nullptr},
        // Main, open with the first page bought folded under it, lies mostly past the top right corner,
        // behind
        // a code window open over the drone; the other two pages lie past the top and the bottom left. Turned
        // back, main's chain comes into reach folded, too tall for the room below the code window's title bar
        // and too wide beside it, and the pages that came in first must make way for it: all of them come to
        // the front, main first, over part of the drone.
        {"main_first_over_the_drone",
         {"Plus", "loops", "expand"},
         2.84982f,
         {321.756f, 54.8314f},
         {{"main", {-105, 357}, true, {1016, 457}},
          {"docs1", {-105, -115}, false, {956, 0}},
          {"f0", {-89, 80}, true, {1017, 457}},
          {"docs2", {-927, -250}, false, {957, 0}},
          {"docs0", {-927, 367}, false, {814, 0}}},
         "docs1"},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        if (crowd.dockedUnderMain) {
            workspace->GetOpenWindow(crowd.dockedUnderMain)->DockOnto(workspace->GetOpenWindow("main"));
            WaitForWindowsAtRest();
        }
        std::vector<const Window*> leftUnder;
        for (const Window* window : workspace->OpenWindows()) {
            if (!TitleBarCanBeGrabbed(*workspace, *window, WindowsInFrontOf(*workspace, *window)) &&
                TitleBarCanBeGrabbed(*workspace, *window))
                leftUnder.push_back(window);
        }
        TurnAndBack();
        SaveScreenshot(fmt::format("keep_clear_headers_in_a_stair_{}_{}", crowd.shot, GetParam().name));
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::find(leftUnder, window) == leftUnder.end())
                EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window, WindowsInFrontOf(*workspace, *window)))
                    << window->windowName << "'s title bar at (" << window->HeaderWorldRect().min.x << ", "
                    << window->HeaderWorldRect().min.y << ") cannot be grabbed.";
        }
    }
}

// On a sideways phone zoomed in, the player has left main open at the right, the first page open in the
// middle and a page and headers past the screen's bottom and right edges. Turned and turned back, the page
// folds to come into reach along the bottom, a margin above the edge, where the header that comes in after it
// finds no row of its own between it and another header that stays: that one comes to the front over the
// page's title bar, leaving it a grab, and the page, which the turn may move, takes the room out to the
// screen's edge below it, so that no title bar lies under another window.
TEST_P(WindowsKeepClear, AHeaderLeftUnderTheEdgeOfOneComingInFrontTakesTheRoomBelowItOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    const Crowd crowds[] = {
        // The page bought comes in folded below a code window that stays, and the handbook after it.
        {"below_a_code_window",
         {"loops", "Info", "Plus"},
         2.20887f,
         {670.759f, -135.156f},
         {{"main", {-129, 104}, true, {1017, 457}},
          {"docs0", {-927, 367}, true, {814, 733}},
          {"docs2", {-29, -79}, false, {957, 0}},
          {"docs1", {-29, -250}, true, {957, 745}},
          {"f0", {-1278, 206}, false, {1016, 0}}}},
        // The first page comes in folded under a code window that comes in over its title bar.
        {"under_a_code_window",
         {"Plus", "Plus"},
         2.32383f,
         {267.121f, -19.0159f},
         {{"main", {-129, 104}, true, {1017, 457}},
          {"docs0", {-927, 367}, true, {814, 733}},
          {"f0", {-89, -250}, false, {1017, 0}},
          {"f1", {-458, -115}, false, {1016, 0}}}},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        // Main's title bar, at the right, ends under the first page, as the player left it.
        std::vector<const Window*> leftUnder;
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::any_of(WindowsInFrontOf(*workspace, *window), [&](const Rect& front) {
                    return front.Expanded(-0.5f).Overlaps(window->HeaderWorldRect());
                }))
                leftUnder.push_back(window);
        }
        TurnAndBack();
        SaveScreenshot(
            fmt::format("keep_clear_header_below_one_in_front_{}_{}", crowd.shot, GetParam().name));
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::find(leftUnder, window) == leftUnder.end())
                ExpectTitleBarUnderNoWindow(*window);
        }
    }
}

// On an upright phone zoomed in, the player has left main open low down, the first page, the page of the
// research bought and two code windows open around it. Turned sideways, the four fold for want of room, and
// the screen above and inside main leaves their rows too short for each of them as wide as it stood: they
// pack up narrower, two to a row where one alone would take it, in front of main, rather than one of them
// come to lie under main, or main under one of them.
TEST_P(WindowsKeepClear, HeadersTooWideForTheTurnedScreensRowsPackUpNarrower) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmWithLoopsAndTwoCodeWindows();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-484, -757}, true},
                             {"docs1", {-478, -79}, true, {956, 636}},
                             {"f0", {-508, -291}, true, {1016, 458}},
                             {"f1", {-508, 753}, true, {1016, 457}}};
    LeaveWindows(1.44192f, {-214.745f, 603.308f}, LEFT);
    ExpectEveryTitleBarGrabbedTurned("headers_pack_up_narrower");
    // Each drawn in front of main, over which it packed: none shows only part of its buttons beside it.
    for (const Window* window : workspace->OpenWindows())
        ExpectNoTitleBarUnder(*workspace, *window, "turned");
}

// On an upright phone zoomed in, the player has left two pages open, one far above the screen, a code window
// folded low at the left, main open docked under another folded code window, the chain running past the
// screen's top, a third code window folded above the screen and the page of loops folded across its bottom
// edge. Turned sideways, main's chain takes most of the
// room, and the four headers that come into reach find no row of their own: packed from the top left corner,
// the page of loops would lie over a code window's run buttons, a few pixels off its title bar, which is no
// better for the player than a header left without a grab. The headers lie in a stair instead that leaves
// every code window's run buttons in sight.
TEST_P(WindowsKeepClear, HeadersThatPackOverACodeWindowsRunButtonsLieInAStairInstead) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus", "Plus", "Plus", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-825, -664}, true, {885, 1020}},
                             {"f0", {-825, -1630}, false, {904, 0}},
                             {"f1", {-825, -529}, false, {904, 0}},
                             {"main", {-825, -672}, true, {1016, 457}}};
    LeaveWindows(1.92012f, {490.142f, 1230.32f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("f1"));
    constexpr Left IN_FRONT[] = {{"f2", {-825, -394}, false, {904, 0}},
                                 {"docs2", {-659, -1765}, false, {627, 0}}};
    LeaveWindows(1.92012f, {490.142f, 1230.32f}, IN_FRONT);
    // The player left docs1 under main.
    ExpectRunButtonsAndGrabsTurned("headers_packing_over_run_buttons_lie_in_a_stair", {"docs1"});
}

// On an upright phone, the player has left main open across the middle, wider than the screen, the first page
// open over its title bar and run buttons and two pages of the handbook folded, and turned sideways and back.
// Since, the player has opened a code window, folded above main, zoomed in, moved a page and opened the page
// of loops below. Turned sideways again, all but main fold, and the first page, folded, leaves main's run
// buttons: packed up from the left of main's body, the code window would come to lie over them, which the
// player left under the first page alone. The headers lie in a stair instead that leaves main's run buttons
// in sight.
TEST_P(WindowsKeepClear, HeadersPackOverNoRunButtonsThatAPageLeftUnderFoldsAwayFrom) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Info"});
    constexpr Left BEFORE[] = {{"main", {-502, 524}, true, {1017, 457}},
                               {"docs0", {-508, 975}, true, {1011, 704}},
                               {"docs1", {-478, -94}, false, {667, 0}},
                               {"docs2", {-478, 840}, false, {667, 0}}};
    LeaveWindows(1.45108f, {144.23f, -407.001f}, BEFORE);
    TurnAndBack();
    Tap("Plus");
    Buy("loops");
    constexpr Left SINCE[] = {{"f0", {-478, 659}, false, {667, 0}},
                              {"docs1", {-559, 698}, false, {666, 0}},
                              {"docs3", {-558, 381}, true, {813, 901}}};
    LeaveWindows(1.92012f, {289.306f, -282.783f}, SINCE);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ExpectRunButtonsAndGrabsTurned("headers_pack_over_no_run_buttons_a_folded_page_left");
}

// On an upright phone zoomed in, the player has left main, a code window and two pages open, turned sideways
// and back, and then folded main and moved the pages. Turned sideways again, the code window, which nobody
// has moved since, goes back where the first turn put it, and the others find no row of their own beside
// it: the headers pack up around it, rather than one come to lie over another's title bar.
TEST_P(WindowsKeepClear, HeadersPackUpAroundAWindowATurnPutsBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Buy("loops");
    constexpr Left BEFORE[] = {{"main", {-508, -199}, true},
                               {"docs0", {-508, 975}, true, {1011, 733}},
                               {"f0", {-508, -426}, true, {1016, 458}},
                               {"docs1", {-448, 804}, true, {956, 508}}};
    LeaveWindows(1.525f, {-221.522f, 285.843f}, BEFORE);
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left SINCE[] = {{"docs1", {-152, 123}, false, {632, 0}},
                              {"main", {-508, -199}, false},
                              {"docs0", {-71, -64}, true, {813, 733}}};
    LeaveWindows(1.62916f, {-166.145f, 415.221f}, SINCE);
    ExpectEveryTitleBarGrabbedTurned("headers_pack_up_around_one_put_back");
}

// On an upright phone zoomed in, the player has docked the first page, open, under main. Turned sideways, the
// chain is taller than the screen even with the page folded: the page's header leaves the chain and stands
// apart, and main stays open, every title bar in reach. Turned back, the page hangs under main again, open,
// where the player left it.
TEST_P(WindowsKeepClear, AHeaderDockedUnderMainStandsApartThroughATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    const Window& page = LeaveAPageDockedUnderMain(false);
    const Rect pageBefore = page.GetRect().WorldRect();
    ExpectMainOpenTurned("header_stands_apart_turned");
    EXPECT_TRUE(page.IsMinimized()) << "the page, too tall for the turned screen, is open.";
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_stands_apart_back_{}", GetParam().name));
    EXPECT_EQ(page.DockedParent(), workspace->GetOpenWindow("main"))
        << "the page no longer hangs under main.";
    EXPECT_FALSE(page.IsMinimized()) << "the page is folded.";
    const Rect pageAfter = page.GetRect().WorldRect();
    EXPECT_LT(glm::distance(pageAfter.min, pageBefore.min) + glm::distance(pageAfter.max, pageBefore.max), 1)
        << "the page moved from (" << pageBefore.min.x << ", " << pageBefore.min.y << ") to ("
        << pageAfter.min.x << ", " << pageAfter.min.y << ").";
}

// The same, with the handbook open in front, over main's title bar and the page. Turned sideways, the
// handbook folds and finds no room beside main: it lies over main's body, in front of it as the player had
// it, clear of its name and buttons.
TEST_P(WindowsKeepClear, AHeaderInFrontOfMainLiesOverItsBodyThroughATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    LeaveAPageDockedUnderMain(true);
    ExpectMainOpenTurned("header_over_mains_body_turned");
    const Rect titleBar = workspace->GetOpenWindow("main")->HeaderWorldRect().Expanded(-0.5f);
    for (const char* header : {"docs0", "docs1"})
        EXPECT_FALSE(workspace->GetOpenWindow(header)->GetRect().WorldRect().Overlaps(titleBar))
            << header << " lies over main's title bar.";
}

// On an upright phone zoomed in, the player has left three pages open around main, folded, and turned
// sideways and back, which folds two of the pages; then opens one more page and leaves it folded over most of
// the first one's title bar. Turned sideways again, the windows that nobody has moved since go back where the
// first turn put them, two pages in one row, the one in front leaving a grab of the other's title bar, and
// the new page comes over both in that row, leaving each a grab: the page at the back stays where it is,
// rather than make way to the only place left, over main's title bar.
TEST_P(WindowsKeepClear, AHeaderPutBackWithAGrabStaysWhereANewOneComesOverIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-478, -376}, true, {956, 508}},
                             {"docs2", {-448, 804}, true, {956, 508}},
                             {"main", {-508, -199}, false}};
    LeaveWindows(1.92012f, {-174.865f, 197.709f}, LEFT);
    TurnAndBack();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left SINCE[] = {{"docs3", {-48, -22}, false}};
    LeaveWindows(1.92012f, {-174.865f, 197.709f}, SINCE);
    ExpectEveryTitleBarGrabbedTurned("header_put_back_with_a_grab_stays");
}

// On an upright phone zoomed in, the player has left main, a code window and two pages open, and two code
// windows and a page folded. Turned sideways, everything but main folds, and main, which stays open, takes
// most of the screen: the headers that pack up in front of it and find no row of their own lie in a stair
// over its body and the far end of its title bar, leaving it a grab, rather than over the whole of it.
TEST_P(WindowsKeepClear, HeadersLeaveAGrabOfMainsTitleBarWhereItStaysOpenOnACrowdedTurnedScreen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    LeaveMainBelowACrowdedScreen(1.84f);
    ExpectEveryTitleBarGrabbedTurned("headers_leave_a_grab_of_main");
}

// On a sideways phone zoomed in, the player has left main open beside the first page, open, and the handbook
// folded above that. Turned upright and back, main comes back taller than the room that the screen leaves,
// and the pages, folded, find no room beside it: they lie over main's body, in front of it, clear of every
// title bar, and main stays open.
TEST_P(WindowsKeepClear, AHeaderWithNoRoomBesideMainLiesOverItsBodyOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"docs1", {-950, 226}, false, {814, 0}},
                             {"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-951, 91}, true, {814, 733}}};
    LeaveWindows(2.58962f, {-712.132f, 268.01f}, LEFT);
    ExpectMainBackOpen("header_with_no_room_beside_main");
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main and a code window open across the screen, past its
// right edge, three pages folded across it too, and a second code window folded at the bottom, its title bar
// half under the buttons' row, just below a page's. Turned and turned back, the folded code window, wider
// than the screen even as narrow as its buttons let it, comes into reach: it moves up or down to a free
// place, keeping the edge that it reaches past, rather than over that page's title bar.
TEST_P(WindowsKeepClear, AHeaderWiderThanTheScreenComesIntoReachClearOfATitleBar) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmWithTheHandbookTwiceAndTwoCodeWindows();
    constexpr Left LEFT[] = {
        {"main", {-752, 1256}, true, {1017, 458}}, {"docs0", {-770, -79}, false, {1011, 0}},
        {"f0", {-752, 790}, true, {1017, 457}},    {"docs1", {-716, -234}, false, {957, 0}},
        {"f1", {-776, -439}, false, {1017, 0}},    {"docs2", {-776, 423}, false, {957, 0}}};
    LeaveWindows(1.43247f, {557.594f, -243.892f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_wider_than_the_screen_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left three pages open across the screen and main and a page
// folded below them, and turned sideways, where everything folds, the first page's header at the top across
// the middle, just under the buttons in the top right corner. A pan, and the phone turned upright: the pages
// go back where they stood sideways each time the phone turns, unless the player moves them. Upright, main is
// unfolded and dropped across the middle with the last page docked under it. Turned sideways again, main,
// which must make way for the drone, comes over all of the first page's title bar but its right end, where
// the corner's buttons take the rest of its grab: the page makes way, as one with no grab does, rather than
// stay where it stood.
TEST_P(WindowsKeepClear, AHeaderPutBackWithItsGrabUnderACornersButtonsMakesWay) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr float ZOOM = 1.37121f;
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs2", {-448, 840}, true, {956, 508}},
                             {"main", {-508, -199}, false, {1016, 0}},
                             {"docs1", {-636, 201}, true, {956, 508}},
                             {"docs3", {-612, -334}, false, {708, 0}}};
    LeaveWindows(ZOOM, {258.396f, -106.707f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    constexpr Vec2 PANNED{140.006f, -81.2362f};
    workspace->view.JumpToFarmOffset(PANNED);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left SINCE[] = {{"main", {-518, 544}, true, {1016, 458}}};
    LeaveWindows(ZOOM, PANNED, SINCE);
    workspace->GetOpenWindow("docs3")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("header_put_back_under_a_corners_buttons");
}

// On a sideways phone zoomed in, the player has left main open across the middle, a code window open at the
// left and a header above each. Turned upright and back, then zoomed in further: turned upright again, the
// headers, each as wide as the upright screen or wider, find no room in the one column beside main, and they
// pack up rather than leave the page's title bar under a code window's across all that the screen shows of
// it, where its end past the edge leaves no grab.
TEST_P(WindowsKeepClear, HeadersWiderThanTheTurnedScreenPackUpWhereOneCoversAllThatShowsOfAnother) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    LeaveHeadersOverMainTurnedBackAndZoomedIn();
    ExpectEveryTitleBarGrabbedTurned("headers_wider_than_the_turned_screen");
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
}

// On an upright phone zoomed in, the player has left main open below the first page, turned sideways and
// back, and moved main, which the turn back had moved; then bought a page, zoomed in further, opened the
// handbook and left the headers of both across the top. Turned sideways, the first page stands folded again
// where the first turn left it, and main, open and nearly as tall as the screen, comes over its title bar
// with the other headers over main's body: with no room left for the page's header clear of every title bar,
// it comes to the front in a stair that leaves each of them a grab, rather than stay under main.
TEST_P(WindowsKeepClear, AHeaderPutBackUnderMainComesToTheFrontInAStair) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left FIRST[] = {{"main", {-508, -199}, true, {1016, 457}},
                              {"docs0", {-439, 1023}, true, {1011, 733}}};
    LeaveWindows(1.52637f, {99.059f, -664.098f}, FIRST);
    TurnAndBack();
    Buy("loops");
    Tap("Info");
    LeaveFullscreen();
    constexpr Left THEN[] = {{"main", {-439, 192}, true, {1017, 458}},
                             {"docs1", {-415, 1174}, false, {632, 0}},
                             {"docs2", {-250, 888}, false, {492, 0}}};
    LeaveWindows(1.92012f, {-19.5704f, -521.427f}, THEN);
    ExpectMainOpenTurned("header_put_back_under_main_stairs_up");
}

// On a sideways phone zoomed in close, the player has left main open low across the screen, the first page
// open at the left, and three headers as wide as the screen or wider: two in rows across the middle, in front
// of main's title bar, and one past the screen's bottom edge. Turned upright and back, that header comes into
// reach where the screen has no free row left for it: it lies in front of the lower row, over main's title
// bar, which the row in front already left without a grab, and leaves that row's title bar its run buttons at
// the left, rather than lie over the whole of it.
TEST_P(WindowsKeepClear, AHeaderWiderThanTheScreenWithNoRowLeftLiesInAStairOverATitleBarLeftUnder) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Buy("loops");
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-204, -119}, false, {1016, 0}},
                             {"docs1", {-427, 239}, false, {921, 0}},
                             {"f1", {-450, 19}, false, {921, 0}}};
    LeaveWindows(2.98795f, {6.59582f, -99.4192f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main"),
                                      WindowsInFrontOf(*workspace, *workspace->GetOpenWindow("main"))));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_in_a_stair_{}", GetParam().name));
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "f1"), std::ranges::find(stacking, "f0"));
    ExpectEveryTitleBarGrabbed({"main"});
}

// On a sideways phone zoomed in, the player has left main folded across the middle of the screen, the first
// page open at the left over the start of main's title bar, the handbook open below the screen's bottom edge
// and two code windows above, one folded under the other, open one, past the top edge: the first page's
// title bar and f1's lie under f0. Turned and turned back, all four come into reach folded, more of them than
// the rows above main hold: the first page, which the player left under f0, lies in front of main's title bar
// where it settles, and makes way in the stair with the others all the same, leaving main a grab, rather than
// stay over it.
TEST_P(WindowsKeepClear, AHeaderLeftUnderAWindowMakesWayInTheStairForMainsTitleBarOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, false, {1017, 0}},
                             {"docs1", {-105, -79}, true, {956, 745}},
                             {"f1", {-105, 423}, false, {892, 0}},
                             {"docs0", {-684, 160}, true, {814, 733}},
                             {"f0", {-185, 614}, true, {1017, 458}}};
    LeaveWindows(2.89442f, {-574.208f, -153.055f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_left_under_makes_way_in_the_stair_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"docs0", "f1"});
}

// On an upright phone zoomed in, the player has left main open across the middle of the screen, a page folded
// in front of it that lies over the top edge of its title bar, two code windows folded at the left, one of
// them under main, and the first page open below them. Turned sideways, main, which keeps its size, takes the
// whole height of the room and comes up under the folded page: the headers that must lie over its body leave
// its run buttons, and every title bar, clear of them, rather than cover its run and step buttons with the
// page.
TEST_P(WindowsKeepClear, HeadersOverMainsBodyOnATurnedScreenLeaveItsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmWithLoopsAndTwoCodeWindows();
    LeaveMainUnderTheEdgeOfAFoldedPage();
    // The player left f1 under main.
    ExpectEveryTitleBarGrabbedTurned("headers_leave_mains_run_buttons_clear", {"f1"});
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
    ExpectMainsRunButtonsClear();
}

// On an upright phone, the player has left windows that a turn sideways brings in as headers crowding the
// room around main, which stays open: those that come in over a folded code window's title bar leave its run
// and step buttons in sight, where a grab sought at the other end of its title bar, or beside another header,
// would leave them covered.
TEST_P(WindowsKeepClear, HeadersThatATurnBringsInLeaveTheCodeWindowsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    const Crowd crowds[] = {
        // Main and the first page open one above the other, the page of the loops folded below main, and a
        // code window folded over the page's body: the page of the loops, packed up over main's run buttons,
        // makes way for them to the code window's.
        {"beside_mains",
         {"loops", "Plus"},
         1.92012f,
         {-189.149f, -1043.64f},
         {{"main", {-508, -199}, true, {1016, 457}},
          {"docs0", {-508, 975}, true, {1011, 733}},
          {"docs1", {-478, -376}, false, {956, 0}},
          {"f0", {-81, 699}, false, {668, 0}}}},
        // Main open far below the screen, the first page folded at its top and three code windows folded
        // across the middle: the headers that come in beside the code windows' find a grab of every title
        // bar in a stair that covers none of their run buttons.
        {"three_code_windows",
         {"Plus", "Plus", "Plus"},
         1.83083f,
         {-446.636f, -193.333f},
         {{"docs0", {-508, 975}, false, {1011, 0}},
          {"main", {-182, -1243}, true, {1016, 458}},
          {"f0", {-194, 377}, false, {971, 0}},
          {"f1", {187, 18}, false, {519, 0}},
          {"f2", {187, 153}, false, {519, 0}}}},
        // Pages, main folded and a code window open, one above the other down the screen: turned, all come
        // in folded, two to a row where only one fits whole, and those in front leave the folded code
        // windows' run buttons in sight.
        {"two_to_a_row",
         {"Plus", "Info", "Info", "Info"},
         1.81081f,
         {67.4761f, 1181.31f},
         {{"docs0", {-508, 975}, true, {1011, 733}},
          {"main", {-508, -199}, false, {1016, 0}},
          {"f0", {-508, -334}, true, {1016, 457}},
          {"docs1", {-606, -469}, true, {813, 508}},
          {"docs2", {-583, 445}, true, {823, 636}},
          {"docs3", {-583, -799}, false, {823, 0}}}},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        WaitForWindowsAtRest();
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        ExpectEveryTitleBarGrabbedTurned(fmt::format("run_buttons_clear_{}", crowd.shot));
        ExpectRunButtonsClear();
    }
}

// On an upright phone zoomed in, the player has docked main under the handbook, both open, and left the page
// of the research bought folded across the handbook's lower edge, a code window folded below main. Turned
// sideways, the handbook folds and main stays open below it, where the page comes to lie over its run
// buttons: the page makes way for them, rather than leave main a grab only at the end of its title bar.
TEST_P(WindowsKeepClear, HeadersMakeWayForTheRunButtonsOfMainDockedUnderAPageTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    Tap("Plus");
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-559, -185}, true, {957, 508}},
                             {"main", {-559, -708}, true, {1017, 458}},
                             {"f0", {-578, -892}, false, {972, 0}},
                             {"docs2", {-535, -71}, false, {647, 0}}};
    LeaveWindows(1.49293f, {211.352f, 221.754f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs1"));
    ExpectMainOpenTurned("headers_make_way_for_docked_mains_run_buttons");
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open past the screen's top right corner, a code
// window open across the lower left, two pages folded over its body and the first page folded past the top
// left corner. Turned and turned back, main comes back open, and the first page, which finds no row of its
// own, lies in a stair of headers that leaves each a grab and the code window's run buttons clear, rather
// than over them.
TEST_P(WindowsKeepClear, HeadersThatPileUpBesideMainTurnedBackLeaveACodeWindowsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-951, 397}, false, {814, 0}},
                             {"f0", {-981, -113}, true, {1016, 457}},
                             {"docs1", {-549, -443}, false, {956, 0}},
                             {"docs2", {-737, -308}, false, {956, 0}}};
    LeaveWindows(2.4058f, {379.036f, 200.749f}, LEFT);
    const Window& code = *workspace->GetOpenWindow("f0");
    ASSERT_FALSE(RunButtonsCovered(code, WindowsInFrontOf(*workspace, code)));
    ExpectMainBackOpen("piled_headers_leave_a_code_windows_run_buttons_clear");
    ExpectEveryTitleBarGrabbed();
    EXPECT_FALSE(RunButtonsCovered(code, WindowsInFrontOf(*workspace, code)))
        << "A window lies over f0's run buttons.";
}

// On a sideways phone zoomed in as far as it goes, the player has left code windows folded past the screen's
// bottom and right edges, their title bars out of reach, with the first page and the page of loops left
// about them. Turned upright and back, they come in as headers, more than the screen's height holds in rows
// of their own, over a title bar that had a grab as the player left it: the stair gives that one a grab
// again, and the headers that come in leave in sight the run buttons of each code window that the player
// left clear, rather than lie over one of them for want of a row.
TEST_P(WindowsKeepClear, HeadersComingIntoReachInAStairLeaveTheRunButtonsWhereTheyLieOverATitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    const Crowd crowds[] = {
        // Main and a code window folded below the screen, the other code window across the middle, under
        // the page of loops at the top left, and the first page open past the bottom left corner.
        {"main_below_the_screen",
         {"Plus", "Plus", "loops"},
         3,
         {68.5587f, -270.37f},
         {{"docs0", {-657, 45}, true, {814, 733}},
          {"f0", {-395, 332}, false, {1016, 0}},
          {"main", {-129, 104}, false, {1017, 0}},
          {"f1", {-418, -41}, false, {1016, 0}},
          {"docs1", {-762, 413}, false, {784, 0}}}},
        // Main open and the first page past the bottom right corner, the page of loops and a code window
        // folded below them, and the other code window folded across the middle.
        {"main_past_the_corner",
         {"Plus", "loops", "Plus"},
         3,
         {730.345f, -496.452f},
         {{"main", {-129, 104}, true, {1017, 457}},
          {"docs0", {-927, 367}, true, {814, 733}},
          {"f0", {-89, -250}, false, {1017, 0}},
          {"docs1", {-29, -79}, false, {957, 0}},
          {"f1", {-639, 502}, false, {1017, 0}}}},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        std::vector<std::string> leftUnder;
        for (const Window* window : workspace->OpenWindows()) {
            if (RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
                leftUnder.push_back(window->windowName);
        }
        TurnAndBack();
        SaveScreenshot(fmt::format("keep_clear_stair_leaves_run_buttons_{}_{}", crowd.shot, GetParam().name));
        ExpectEveryTitleBarGrabbed();
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::find(leftUnder, window->windowName) == leftUnder.end())
                EXPECT_FALSE(RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
                    << "A window lies over " << window->windowName << "'s run buttons.";
        }
    }
}

// On a sideways phone zoomed in as far as it goes, the player has left main open past the bottom right
// corner, the first page folded at the bottom left, three code windows folded below the screen and both pages
// of the handbook folded at the top left, the upper one a hair past the top edge. Turned upright and back,
// the four headers come into reach at once: the upper page finds a row clear of the others only beside the
// counters' items, up under their strip, whose empty rows it takes rather than lie over a code window's run
// buttons in the bottom row, where the code windows' headers stair beside the first page's title bar.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachTakesTheRowUnderTheCountersStripThatAloneHoldsItClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, false, {814, 0}}, {"main", {143, 502}, true, {1017, 458}},
                             {"f0", {98, -66}, false, {1017, 0}},     {"f1", {123, 69}, false, {1017, 0}},
                             {"f2", {123, 204}, false, {1017, 0}},    {"docs1", {-675, 689}, false, {957, 0}},
                             {"docs2", {-675, 554}, false, {804, 0}}};
    LeaveWindows(3, {165.629f, -451.985f}, LEFT);
    std::vector<std::string> leftUnder;
    for (const Window* window : workspace->OpenWindows()) {
        if (RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
            leftUnder.push_back(window->windowName);
    }
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_under_the_strip_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    for (const Window* window : workspace->OpenWindows()) {
        if (std::ranges::find(leftUnder, window->windowName) == leftUnder.end())
            EXPECT_FALSE(RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
                << "A window lies over " << window->windowName << "'s run buttons.";
    }
}

// On a sideways phone zoomed in as far as it goes, the player has left main open across the screen, about as
// large as it, the first page and the handbook open behind it, and a code window and the page of loops folded
// at the right. Turned upright and back, main comes back along the bottom of the room, and the three headers
// must share the rows above it and the end of its title bar past its run buttons, where only the pages'
// headers fit: the code window's header, which found no row left beside the pages', comes in first and takes
// a row of its own, rather than lie over main's run buttons.
TEST_P(WindowsKeepClear, HeadersCrowdingMainAtTheDeepestZoomComeInAroundItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-951, 232}, true, {1017, 457}},
                             {"f0", {-105, -233}, false, {1016, 0}},
                             {"docs1", {-29, -79}, false, {957, 0}},
                             {"docs2", {-1236, -12}, true, {956, 636}}};
    ExpectMainsRunButtonsClearBack(3, {416.278f, 69.3455f}, LEFT, "headers_come_in_around_mains_run_buttons");
}

// On a sideways phone zoomed in, the player has left main open at the bottom left, below the first page,
// open, a code window folded just over main's title bar, the page of loops folded across the first page and
// the handbook folded at the right. Turned upright and back, the code window's header, which the first page
// then lies over, comes to the front where a place leaves every title bar a grab: it takes one clear of
// main's run buttons too, rather than the one over main's step button.
TEST_P(WindowsKeepClear, AHeaderComingToTheFrontForAGrabLeavesMainsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-927, -274}, true, {1017, 458}},
                             {"docs1", {-951, 13}, false, {957, 0}},
                             {"f0", {-927, -139}, false, {1017, 0}},
                             {"docs2", {53, -4}, false, {957, 0}}};
    ExpectMainsRunButtonsClearBack(2.3766f, {-380.774f, -143.406f}, LEFT,
                                   "a_header_for_a_grab_leaves_mains_run_buttons");
}

// On an upright phone zoomed in, the player has left the first page open across the middle of the screen,
// a page of the handbook folded over its body, half under the row of buttons, with f1 folded just above the
// page's title bar, and main, the other page and f0 below the screen. Turned and turned back, the folded page
// comes up out from under the buttons, where the only row left below the first page's title bar is too short
// for it, and it is wider than the screen even at its narrowest: it narrows and slides along its row, past
// the screen's right edge, just far enough to leave the first page's title bar a grab at its left end, its
// own name and unfold button on the screen.
TEST_P(WindowsKeepClear, AHeaderWiderThanTheScreenComingUpUnderATitleBarThatStandsSlidesAsideOfIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmWithTheHandbookTwiceAndTwoCodeWindows();
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-532, 950}, true, {1011, 733}},
        {"docs1", {-448, -376}, true, {956, 508}}, {"f0", {-508, -64}, false, {1016, 0}},
        {"docs2", {-448, 804}, false, {956, 0}},   {"f1", {-567, 1085}, false, {796, 0}}};
    LeaveWindows(1.92012f, {227.527f, -1199.81f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs0");
    const Window& header = *workspace->GetOpenWindow("docs2");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, header));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_slides_aside_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    EXPECT_LT(header.HeaderWorldRect().min.x, ScreenSafeArea().max.x / 2)
        << "the page's header left the screen.";
}

// On a sideways phone zoomed far in, the player has left the first page open across the middle of the
// screen, over two code windows, the handbook folded behind it at the left and f0 folded below the screen,
// out of reach. Turned and turned back, f0 comes into reach across the middle, where the pages and main leave
// it no row clear of a title bar: it narrows and slides along its row, leaving the title bars of the two
// pages a grab, rather than lie over the whole of both.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachOnACrowdedScreenSlidesAsideOfTheTitleBarsThatStand) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-1542, 30}, true, {1016, 458}}, {"f0", {-379, -301}, false, {1016, 0}},
        {"f1", {-105, 423}, true, {1016, 457}},   {"f2", {-117, 558}, false, {1016, 0}},
        {"docs1", {-667, 679}, false, {880, 0}},  {"docs0", {-539, 611}, true, {813, 734}}};
    LeaveWindows(2.74536f, {159.589f, -488.783f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("f0")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_slides_aside_of_two_pages_{}", GetParam().name));
    // The player left the title bars and run buttons of f1 and f2 under the first page.
    ExpectEveryTitleBarGrabbed({"f1", "f2"});
    for (const char* name : {"main", "f0"}) {
        const Window& window = *workspace->GetOpenWindow(name);
        EXPECT_FALSE(RunButtonsCovered(window, WindowsInFrontOf(*workspace, window)))
            << "A window lies over " << name << "'s run buttons.";
    }
}

// On an upright phone zoomed in, the player has left f0, f1, the page on loops and the handbook folded down
// the screen, the page on loops at the bottom edge and f1 below the screen, and main open below it. Turned
// and turned back, f1 comes up under the page on loops, which, wider than the screen, slides along its row
// past f0's run buttons, rather than leave only a grab of f0's title bar beside them, over its step button.
TEST_P(WindowsKeepClear, AHeaderWiderThanTheScreenSlidesAsidePastACodeWindowsRunButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    Buy("loops");
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {
        {"docs0", {-508, 975}, true, {1011, 733}}, {"f0", {-153, -64}, false, {643, 0}},
        {"f1", {-153, -334}, false, {643, 0}},     {"main", {-177, -394}, true, {1017, 457}},
        {"docs1", {-153, -199}, false, {643, 0}},  {"docs2", {-153, 542}, false, {643, 0}}};
    LeaveWindows(1.92012f, {-108.448f, -259.046f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("header_aside_past_run_buttons");
}

// On a sideways phone zoomed far in, the player has left main open at the back, across the screen's top right
// corner, and the pages and f0 folded in front of it, f0 across the middle of the screen, the handbook and
// the page of the research bought below it, cut by the bottom edge, and the first page above the top. Turned
// and turned back, the three pages come into reach in a stair right of f0's run buttons, where the last one
// finds room only hanging past the screen's right edge, a grab of it on the screen, rather than lie over f0's
// step button.
TEST_P(WindowsKeepClear, AHeaderWithNoRoomBesideTheRunButtonsHangsPastTheRightEdgeOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, false, {814, 0}},
                             {"docs1", {-585, -283}, false, {957, 0}},
                             {"docs2", {-351, -306}, false, {956, 0}},
                             {"f0", {-420, -148}, false, {1016, 0}}};
    LeaveWindows(2.97787f, {-48.0766f, 120.73f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("header_hangs_past_the_right_edge_beside_run_buttons");
}

// On a sideways phone zoomed far in, the player has left main folded below the screen, the first page open
// below it, and the pages of loops and expand and f0 folded across the screen, f0 along its bottom edge, its
// run buttons at the left. Turned and turned back, main comes into reach as the other headers do: where no
// row within the screen leaves it room beside the run buttons, it hangs past the screen's right edge beside
// f0's, with its own on the screen, rather than lie over f0's step button.
TEST_P(WindowsKeepClear, MainFoldedWithNoRoomBesideTheRunButtonsHangsPastTheRightEdgeOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "expand"});
    constexpr Left LEFT[] = {{"docs0", {139, -31}, true, {813, 733}},
                             {"main", {-363, 158}, false, {1017, 0}},
                             {"docs1", {-234, 531}, false, {957, 0}},
                             {"f0", {201, 326}, false, {916, 0}},
                             {"docs2", {357, 454}, false, {783, 0}}};
    LeaveWindows(3, {-641.757f, -405.533f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_LT(main.HeaderWorldRect().max.y, ScreenSafeArea().min.y) << "main's title bar is on the screen.";
    ExpectRunButtonsAndGrabsTurnedBack("main_folded_hangs_past_the_right_edge_beside_run_buttons");
    EXPECT_TRUE(main.IsMinimized()) << "main, left folded, came back open.";
}

// On the sideways phone, the player has left main open at the top right, the first page open at the bottom,
// and folded headers on the left, among them the page of loops, the handbook and f2, which the game folded
// for room. Unfolded, f1 sends those three to make way: the page of loops, placed first, takes a row that f2
// then comes to lie over; it takes a place again beside f2, narrower, rather than stay with its title bar
// under it.
TEST_P(WindowsKeepClear, HeadersMakingWayForAnUnfoldedWindowLeaveOneAnothersTitleBarsClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "loops", "Info", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"main", {-65, 334}, true, {1017, 457}},  {"f0", {-951, -274}, false, {1017, 0}},
                             {"docs1", {-105, -131}, false, {956, 0}}, {"docs2", {-950, 4}, false, {957, 0}},
                             {"f1", {-927, 206}, false, {768, 0}},     {"f2", {-927, -131}, false, {768, 0}},
                             {"docs0", {-591, -266}, true, {813, 734}}};
    LeaveWindows(1.74428f, {115.219f, 23.0807f}, LEFT);
    for (const char* folded : {"docs1", "docs2", "f2"}) {
        workspace->GetOpenWindow(folded)->foldedForRoom = true;
        workspace->GetOpenWindow(folded)->placedByPlayer = false;
    }
    Tap(*workspace->GetOpenWindow("f1")->minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_headers_making_way_clear_of_one_another_{}", GetParam().name));
    for (const char* madeWay : {"docs1", "docs2", "f2"})
        ExpectNoTitleBarUnder(*workspace, *workspace->GetOpenWindow(madeWay), "made way");
}

// On a sideways phone, the player has left f0 folded along the bottom, main open at the left edge just above
// it, and the first page open in front of main. Turned, the player looks around the farm and turns back:
// main, whose title bar the view now leaves under the bars, comes down and lies over the top edge of f0's
// title bar. Main is drawn behind f0 and settles clear of the drone behind it, and f0 keeps its place, rather
// than move away for the window that came.
TEST_P(WindowsKeepClear, AHeaderThatStandsKeepsItsPlaceWhereMainComingIntoReachTouchesItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main comes down to f0 where a sideways phone's screen is short.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"f0", {-89, -197}, false, {1017, 0}},
                             {"main", {-960, 269}, true, {1017, 458}},
                             {"docs0", {-812, 588}, true, {814, 733}}};
    LeaveWindows(1.29868f, {-114.813f, -184.317f}, LEFT);
    const Rect was = Stands().at("f0").fromFarm;
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({29.3f, 97.2f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_kept_under_main_{}", GetParam().name));
    ExpectTheDroneInSight(*workspace->GetOpenWindow("main"));
    EXPECT_LE(glm::distance(Stands().at("f0").fromFarm.min, was.min),
              2 / workspace->farmPosition.WorldScale().x)
        << "f0 moved.";
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open and two headers below the screen's bottom
// edge, the first page open past the left edge, and three headers folded across the screen, two of them
// where main comes up. Turned and turned back, main and the two headers come into reach with room for no
// more than a grab beside those that stand: the headers that stand keep their places and their stacking, and
// those coming in take what room is left, rather than the headers under main making way for it.
TEST_P(WindowsKeepClear, HeadersThatStandKeepTheirPlacesUnderMainComingIntoReachOnACrowdedScreen) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    Buy("loops");
    OpenCodeWindows(1);
    Buy("expand");
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}},
        {"docs1", {-29, -250}, false, {957, 0}},  {"f0", {-89, -122}, false, {1017, 0}},
        {"docs2", {4, 458}, false, {957, 0}},     {"f1", {-322, 232}, false, {1016, 0}},
        {"docs3", {-457, 572}, false, {957, 0}}};
    LeaveWindows(2.50818f, {-98.3053f, -362.947f}, LEFT);
    const std::map<std::string, Stand> before = Stands();
    const std::vector<std::string> stackedBefore = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_headers_stand_under_main_coming_into_reach_{}", GetParam().name));
    ExpectStandingAsBefore(before, std::nullopt, {"main", "docs1", "f0"});
    const auto standingOnly = [](std::vector<std::string> names) {
        std::erase_if(
            names, [](const std::string& name) { return name == "main" || name == "docs1" || name == "f0"; });
        return names;
    };
    EXPECT_EQ(standingOnly(Stacking()), standingOnly(stackedBefore));
}

// On a sideways phone zoomed in all the way, main open across the screen, both pages open past its edges and
// three code windows folded past the bottom. Turned and turned back, the five headers must share the rows
// below main's title bar, where from the top down the first takes the row that the others needed: from the
// bottom up they find places that leave every title bar a grab and every code window's run buttons clear.
TEST_P(WindowsKeepClear, FiveHeadersBelowMainFindPlacesFromTheBottomUpAfterATurnAndBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Only a sideways phone's screen is that short.";
    AFarmAtWork();
    Buy("loops");
    OpenCodeWindows(3);
    // A harvest since has made up for what the loops cost.
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}},
        {"docs1", {882, -313}, true, {956, 508}}, {"f0", {276, -636}, false, {1017, 0}},
        {"f2", {845, -182}, false, {1016, 0}},    {"f1", {276, -501}, false, {1017, 0}}};
    LeaveWindows(3, {-369.438f, 299.364f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_five_headers_below_main_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, main open across the middle of the screen, the first page folded above it
// out of reach and four more pages about it, three of them folded in a row below main's title bar. Turned and
// turned back, the first page comes into reach, and where no place beside main leaves it clear of the title
// bars, it lies over main's body, in front of it, rather than over another page's title bar.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachOutOfMainsWayLiesOverItsBodyRatherThanOverATitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Only a sideways phone's screen leaves the page no other place.";
    AFreshFarmWith(std::array{"loops", "Info", "expand", "if"});
    constexpr Left LEFT[] = {
        {"docs1", {-29, -250}, false, {957, 0}}, {"docs0", {-927, 367}, false, {814, 0}},
        {"docs2", {-927, -79}, false, {957, 0}}, {"main", {-105, 385}, true, {1016, 458}},
        {"docs3", {-950, 65}, true, {957, 744}}, {"docs4", {38, -79}, false, {727, 0}}};
    LeaveWindows(2.11184f, {-132.523f, 85.4467f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs0")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_off_a_title_bar_over_mains_body_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs0")));
    ExpectNoTitleBarUnder(*workspace, *workspace->GetOpenWindow("docs0"), "docs0");
}

// On a sideways phone zoomed in, the player has left main open along the bottom, the first page open at the
// left over main's left edge, and the second folded below the screen. Turned and turned back, main goes up
// to the top, in front, where its run buttons show beside the first page; the second page, which came into
// reach ahead of main and took the left of that row, takes a place again clear of main, rather than stay
// with its title bar under main.
TEST_P(WindowsKeepClear, AHeaderThatMainComesToLieOverAsItsRunButtonsComeClearTakesAPlaceAgain) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main goes up over the page's row where a sideways phone's screen is short.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}}};
    LeaveWindows(1.80146f, {291.975f, -363.689f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_again_beside_main_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs1");
    ExpectTitleBarUnderNoWindow(page);
    ExpectNoTitleBarUnder(*workspace, page, "taken again");
    ExpectTheDroneInSight(page);
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge and four pages
// folded beside it, the first above the screen and the last in front of main at the left edge. Turned and
// turned back, the first page comes into reach, finds no room beside main and lies over main's body, clear of
// the last one's title bar and the drone, rather than take the nearest place clear of main and lie over the
// end of that title bar.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachOverMainsBodyStaysClearOfTheTitleBarsThere) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers find no room beside main where a sideways phone's screen is short.";
    AFarmAtWork();
    Buy("loops");
    OpenTheHandbook(1);
    Buy("expand");
    constexpr Left LEFT[] = {{"docs0", {-951, 337}, false, {814, 0}},
                             {"docs1", {-511, -97}, false, {956, 0}},
                             {"docs2", {-511, -232}, false, {956, 0}},
                             {"main", {-129, 367}, true, {1016, 457}},
                             {"docs3", {-950, 38}, false, {957, 0}}};
    LeaveWindows(2.36383f, {-121.064f, 3.38902f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_back_over_mains_body_{}", GetParam().name));
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("docs3"));
    ExpectTheDroneInSight(*workspace->GetOpenWindow("docs0"));
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone, the player has left main open at the bottom with the first page docked under it below
// the screen, the handbook's page folded below main, and the pages of two research folded above. Turned and
// turned back, main's chain comes up into reach, the handbook's page in front over main's body, and main
// slides along its row until its run buttons show beside the research pages, in front of them: the handbook's
// page stays drawn in front of main, rather than have main come over its title bar.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachOverMainsBodyStaysInFrontWhereMainSlidesForItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers find no room beside main where a sideways phone's screen is short.";
    AFarmAtWork();
    OpenTheHandbook(1);
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {{"docs1", {-105, -79}, false, {956, 0}},
                             {"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-129, -369}, true, {814, 733}},
                             {"docs2", {-410, 582}, false, {957, 0}},
                             {"docs3", {-60, 447}, false, {957, 0}}};
    LeaveWindows(1.75751f, {-68.4514f, -313.859f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_stays_in_front_of_mains_body_{}", GetParam().name));
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("docs1"));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main open low on the screen, the pages of the loops and the ifs
// folded above it, the page of the bigger farm open over them and the first page open in front of them all,
// over their title bars. Turned, main rises to clear the drone and the first page folds: the page of the
// bigger farm, folded, finds no row of its own and lies over main's title bar. It leaves main's run buttons
// in sight, over main's body, though the player had left its title bar under the first page.
TEST_P(WindowsKeepClear, APageLeftUnderAnotherMakesWayForMainsRunButtonsOnTheTurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows are left as on an upright phone.";
    AFarmAtWork();
    for (const char* research : {"loops", "expand", "if"})
        Buy(research);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs2", {-478, 840}, true, {956, 508}},
        {"docs1", {-424, -334}, false, {956, 0}},  {"docs3", {-160, 423}, false, {619, 0}},
        {"docs4", {-160, 705}, false, {619, 0}},   {"docs0", {-508, 975}, true, {1011, 733}}};
    LeaveWindows(1.55656f, {-149.486f, -324.77f}, LEFT);
    ExpectRunButtonsAndGrabsTurned("run_buttons_clear_of_a_page_left_under");
}

// On a sideways phone zoomed in, the player has left f0 folded at the back across the screen's right edge,
// the first page open in front of it over all of it that the screen shows, main open below the screen's
// bottom edge, and f1 and the page of loops folded above. Turned and turned back, main comes up into reach
// along the bottom, over the end of f0 that the page hides already, and f0 stays under the page, as the
// player left it, rather than cross the screen and come to the front.
TEST_P(WindowsKeepClear, AHeaderLeftUnderAPageWithItsGrabPastTheEdgeStaysThereOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The page covers f0 where a sideways phone's screen ends.";
    AFarmAtWork();
    OpenCodeWindows(2);
    Buy("loops");
    constexpr Left LEFT[] = {{"f0", {161, 232}, false, {1017, 0}},
                             {"main", {-392, -18}, true, {1017, 458}},
                             {"docs0", {161, 367}, true, {813, 733}},
                             {"docs1", {-519, 664}, false, {956, 0}},
                             {"f1", {-360, 502}, false, {1017, 0}}};
    LeaveWindows(1.89672f, {40.8548f, -416.993f}, LEFT);
    const auto stood = WhereTheyStand({"f0", "docs0", "docs1", "f1"});
    const std::vector<std::string> stacking = Stacking();
    ExpectMainBackOpen("header_left_under_a_page_past_the_edge");
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
    ExpectEveryTitleBarGrabbed({"f0"});
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open hanging past the screen's bottom and right
// edges, wider and taller than the room, with f0 and two pages of the handbook folded across the screen and
// the first page open past its left edge. Turned and turned back, main comes into reach where no place leaves
// the headers' title bars whole: it hangs past the bottom edge over them, each keeping a grab, its own title
// bar and run buttons on the screen, rather than fold.
TEST_P(WindowsKeepClear, MainWiderAndTallerThanTheRoomHangsOverTheHeadersRatherThanFoldThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Info", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {166, 232}, false, {1017, 0}},
                             {"docs1", {-69, -72}, false, {956, 0}},
                             {"main", {177, -123}, true, {1016, 457}},
                             {"docs2", {172, 97}, false, {916, 0}}};
    LeaveWindows(3, {-612.809f, -21.3015f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_hangs_over_the_headers");
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    ExpectTheDroneInSight(main);
}

// On a sideways phone zoomed in, the player has left main open behind the others, hanging past the screen's
// bottom and right edges, with f0 and two pages of the handbook folded across the screen and the first page
// open past its left edge. Turned and turned back, main comes into reach where the headers leave no row for
// its title bar clear of them behind them: it comes to the front and hangs past the bottom edge over their
// title bars, each keeping a grab, its own title bar and run buttons on the screen, rather than fold.
TEST_P(WindowsKeepClear, MainBehindHeadersInEveryRowHangsInFrontOfThemRatherThanFoldThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Info", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-444, 409}, false, {783, 0}},
                             {"f0", {-624, 232}, false, {916, 0}}};
    LeaveWindows(3, {159.232f, -234.273f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("main_hangs_in_front_of_the_headers");
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main, left open, is folded.";
}

// On an upright phone, the player has left the first page open at the top and the page of loops open below
// main, which is folded; turned and turned back, then main opened and the handbook's page folded under it.
// Turned, the player looks around, so that main comes to lie over most of the loops page's title bar, which
// the screen's edge cuts. Turned back and turned once more, the loops page stands again as a turn left it,
// not the player, and makes way rather than keep its title bar under main with its only grab past the edge.
TEST_P(WindowsKeepClear, AHeaderThatATurnLeftUnderMainWithItsGrabPastTheEdgeMakesWayOnTheNextTurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows are left as on an upright phone.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"docs0", {-479, 584}, true, {1011, 733}},
                             {"main", {-508, -199}, false, {1016, 0}},
                             {"docs1", {-478, -334}, true, {956, 508}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    TurnAndBack();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LATER[] = {{"main", {-508, -199}, true, {1016, 457}},
                              {"docs2", {-352, -776}, false, {719, 0}}};
    LeaveWindows(1.35192f, {-7.29116f, 222.935f}, LATER);
    TurnAndPan({90.3f, 9.1f});
    Rotate();
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("header_a_turn_left_under_main_past_the_edge");
}

// On a sideways phone zoomed in, the player has left main open low down at the left, a code window folded
// over its body, the page of loops folded behind them and the page of expand open at the right. Turned and
// turned back, the code window comes back into reach folded where the others leave it no row of its own:
// rather than lie over main's run buttons, it hangs past the screen's right edge over the end of main's title
// bar, leaving main's run buttons, a grab of main's title bar and its own run buttons in sight.
TEST_P(WindowsKeepClear, ACodeWindowsHeaderWithNoRowOfItsOwnHangsPastTheEdgeOverTheEndOfMainsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "expand"});
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-552, -53}, false, {956, 0}},
                             {"main", {-722, 122}, true, {1016, 457}},
                             {"f0", {-419, -30}, false, {1016, 0}},
                             {"docs2", {-107, 383}, true, {957, 512}}};
    LeaveWindows(3, {287.391f, -230.475f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("code_header_past_the_edge_over_mains_title_bar");
}

// On an upright phone zoomed in, the player has left main and two pages open, and two more pages and two code
// windows folded; turned sideways, the player looks around the farm, and turns back. Then the player moves
// the second code window and main, which now lies over it. Turned sideways again, the headers that nobody has
// moved go back where the first turn put them, and main, which the player moved, comes up under a page's
// header there: that page, which the turn laid there and not the player, makes way for main's run and step
// buttons rather than stand over them.
TEST_P(WindowsKeepClear, AHeaderPutBackWhereATurnLeftItMakesWayForTheRunButtonsOfMainMovedSince) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Info", "Plus", "Plus", "loops", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 733}},
        {"docs1", {-478, -376}, true, {956, 508}}, {"docs2", {-90, -64}, false, {640, 0}},
        {"f0", {-66, 456}, false, {640, 0}},       {"docs3", {-67, 72}, false, {640, 0}},
        {"f1", {-114, 223}, false, {640, 0}}};
    LeaveWindows(1.50728f, {-230.23f, 105.254f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    Drag(Vec2(152, 408), {-55.4f, -14.5f}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left SINCE[] = {{"f1", {1, 207}, false, {640, 0}}, {"main", {1, 507}, true, {1016, 457}}};
    LeaveWindows(1.50728f, {-344.737f, 75.3911f}, SINCE);
    // The player left f1 under main.
    ExpectEveryTitleBarGrabbedTurned("header_put_back_makes_way_for_mains_run_buttons", {"f1"});
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main folded at the right, two code windows folded below
// it, a third folded in front of them all past the top of the screen, two pages folded and the first page
// open at the left. Turned and turned back, the third comes back into reach across main's run buttons: where
// the player had it in front of main, it goes behind main rather than stay over them, leaving main's run
// buttons, and its own with a grab of its title bar, in sight.
TEST_P(WindowsKeepClear, ACodeWindowComingIntoReachOverMainsRunButtonsGoesBehindMainThoughDrawnInFrontOfIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"main", {-129, 104}, false, {1017, 0}},
        {"f0", {-105, -122}, false, {1016, 0}},   {"f1", {-105, -250}, false, {1016, 0}},
        {"f2", {-105, 391}, false, {1016, 0}},    {"docs1", {-927, -250}, false, {804, 0}},
        {"docs2", {-608, -57}, false, {784, 0}}};
    LeaveWindows(3, {196.155f, 81.5061f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_code_window_behind_mains_run_buttons_{}", GetParam().name));
    ExpectMainsRunButtonsClear();
    const Window& f2 = *workspace->GetOpenWindow("f2");
    EXPECT_FALSE(RunButtonsCovered(f2, WindowsInFrontOf(*workspace, f2)))
        << "A window lies over f2's run buttons.";
    ExpectEveryTitleBarGrabbed({"f1"});
}

// On a sideways phone zoomed in, the player has left main open at the right past the bottom edge, the page
// of loops folded in front of it below its title bar, f0 and f1 folded past the bottom and the top of the
// screen, and the first page open in front of them all at the left, its title bar past the top. Turned and
// turned back, the first page and the two code windows come into reach folded at the left, where the page,
// in front, would lie over f0's step button: f0 goes behind them all instead, its run buttons and a grab of
// its title bar in sight beside main, rather than any of them lie under the page.
TEST_P(WindowsKeepClear, CodeWindowsComingIntoReachWithAPageInFrontLeaveTheirRunButtonsClearOfIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmWithLoopsAndTwoCodeWindows();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"f0", {-89, -250}, false, {1017, 0}},
                             {"docs1", {-29, -79}, false, {956, 0}},
                             {"f1", {-105, 391}, false, {1017, 0}},
                             {"docs0", {-927, 367}, true, {749, 733}}};
    LeaveWindows(3, {128.111f, 3.92604f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_code_windows_clear_of_a_page_in_front_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main and the first page open past the screen's right
// edge, the handbook folded low at the left, and the page of loops and f0 folded above it, f0 in front over
// most of the page of loops. Turned and turned back, the first page comes back into reach folded between the
// handbook and f0, over f0's run buttons, where behind the others no place straight above or below gives it a
// grab: it goes behind them all, aside at the left, its title bar in reach beside the handbook, rather than
// stay over f0's run buttons.
TEST_P(WindowsKeepClear, APageComingIntoReachWithNoGrabAboveOrBelowGoesAsideBehindTheOthersOffRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {139, -31}, true, {813, 733}},
                             {"docs1", {-927, -250}, false, {957, 0}},
                             {"docs2", {-1156, -42}, false, {957, 0}},
                             {"f0", {-1155, -19}, false, {805, 0}}};
    LeaveWindows(3, {690.662f, 192.994f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_aside_behind_off_run_buttons_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed({"docs2"});
}

// On an upright phone zoomed in, the player has turned and turned back the four pages, which that turn laid
// out anew sideways, and since opened f0 and f1, folded in front of the page of loops, and dropped main in
// front of them over the top edge of f1's title bar. Turned, the pages go back where the last turn laid them
// and are drawn again where they were among the others there, in front of f1, which the player never saw
// under them: f1 makes way as a header that comes to lie under a window, rather than stay behind them and
// main, out of reach.
TEST_P(WindowsKeepClear, ACodeWindowOpenedSinceTheLastTurnMakesWayForPagesPutBackInFrontOfIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Info"});
    constexpr Left BEFORE_THE_TURN[] = {{"main", {-508, -199}, true, {1016, 457}},
                                        {"docs0", {-508, 975}, false, {1011, 0}},
                                        {"docs1", {-478, 804}, true, {956, 508}},
                                        {"docs2", {-478, -376}, true, {956, 508}},
                                        {"docs3", {-478, -64}, false, {956, 0}}};
    LeaveWindows(1.45877f, {-344.895f, -475.199f}, BEFORE_THE_TURN);
    TurnAndBack();
    OpenCodeWindows(2);
    constexpr Left SINCE[] = {{"f1", {14, 624}, false, {662, 0}},
                              {"f0", {14, 489}, false, {662, 0}},
                              {"main", {-10, 1078}, true, {1016, 457}}};
    for (const Left& left : SINCE)
        LeaveWindow(*workspace, *workspace->GetOpenWindow(left.name), left.fromFarm, left.open, left.size);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_code_window_opened_since_the_last_turn_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in to the most, the player has left main folded across the left edge, f0 folded
// above it out past that edge and the first page open past it too, with the handbook, folded as it opened,
// lower down at the right. Turned and turned back, the page folds to come into reach while f0, coming in with
// it, still lies where it leaves the page no row between f0 and the handbook's title bar; once f0 has made
// way for main's title bar, up against the counters, the page takes the row that f0 left rather than lie over
// the top of the handbook's title bar.
TEST_P(WindowsKeepClear, AHeaderFoldedToComeIntoReachTakesTheRowThatAnotherLeavesOffATitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-65, -31}, false, {1017, 0}},
                             {"main", {-129, 104}, false, {1017, 0}},
                             {"docs1", {773, 286}, false, {917, 0}}};
    LeaveWindows(3, {-1136.9f, -113.479f}, LEFT);
    ExpectInSightAfterATurnAndBack("header_folded_takes_the_row_left");
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("docs1"));
}

// On a sideways phone zoomed in to the most, the player has left two pages of the handbook folded one above
// the other across the screen, from its left side out past its right edge, with main, the first page and the
// page on loops, folded, out of sight below the screen, drawn behind them. Turned and turned back, the two
// folded pages come into reach in front over the handbook's title bars, where the column beside them holds no
// row for them: drawn back behind the handbook where the player had them, the first page moves aside to the
// screen's left edge, where its title bar keeps a grab beside the handbook's, rather than come in front over
// the lower one's.
TEST_P(WindowsKeepClear, AHeaderDrawnBackBehindTitleBarsThatFillItsColumnMovesAsideToAGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Info", "Info"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 0}},
                             {"docs0", {130, -31}, false, {813, 0}},
                             {"docs1", {-927, -250}, false, {957, 0}},
                             {"docs2", {-1254, 700}, false, {956, 0}},
                             {"docs3", {-1254, 565}, false, {956, 0}}};
    LeaveWindows(3, {919.386f, -569.562f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_aside_behind_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open past the right edge with the first page docked
// open under it and the handbook docked folded under that, the chain hanging past the bottom edge, f0 folded
// below the screen, a page open across the left edge and another folded across the top. Turned and turned
// back, the two pages fold and come into reach apart from main, laid at first over the drone and the open
// page's title bar, where no place holds them as wide as they are; they take the place in front of main's
// body that holds them narrowed together, clear of both.
TEST_P(WindowsKeepClear, AChainOfHeadersFoldedToComeIntoReachNarrowsOffATitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus", "Info", "Info"});
    constexpr Left LEFT[] = {{"main", {-129, 648}, true},
                             {"docs0", {-129, 175}, true, {814, 733}},
                             {"docs1", {-129, -574}, false, {957, 0}},
                             {"f0", {-89, -122}, false, {1017, 0}},
                             {"docs2", {-1021, 250}, true, {849, 508}},
                             {"docs3", {-472, 668}, false, {957, 0}}};
    LeaveWindows(1.87116f, {-6.61554f, -417.22f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(workspace->GetOpenWindow("main"));
    workspace->GetOpenWindow("docs1")->DockOnto(&page);
    DrawInFront({"f0", "docs2", "docs3"});
    WaitForWindowsAtRest();
    ASSERT_EQ(workspace->GetOpenWindow("docs1")->DockedParent(), &page);
    ExpectInSightAfterATurnAndBack("chain_of_headers_narrows_off_a_title_bar");
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("docs2"));
    ExpectTheDroneInSight(page);
}

// On a sideways phone, the player has left main open, the first page open below it past the bottom edge, the
// handbook open at the left and the page of loops and f0 folded beside it. Turned and turned back, the first
// page comes back folded, and the three headers stand at the right where the turn back laid them. The player
// drags main to the front with its title bar low across the bottom edge, zooms in, and turns and turns back
// again: the first page comes down into reach under the edge of f0, with a grab of its title bar beside it,
// and main coming into reach lies along the bottom of the title bar of loops. Drawn where the first page is,
// no place is clear of every title bar, and the one that covers least lies over the rest of that of loops:
// the first page stays behind f0 where it came, rather than take the last grab that loops had.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachUnderTheEdgeOfAnotherKeepsItsGrabThereRatherThanTakeOnesLast) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {139, -31}, true, {813, 733}},
                             {"docs1", {-927, -250}, false, {957, 0}},
                             {"docs2", {-950, 383}, true, {814, 626}},
                             {"f0", {-927, -122}, false, {1017, 0}}};
    LeaveWindows(2.13131f, {-298.097f, -253.453f}, LEFT);
    TurnAndBack();
    LeaveWindow(*workspace, *workspace->GetOpenWindow("main"), {-357, 56}, true);
    workspace->view.SetZoom(3);
    workspace->view.JumpToFarmOffset({-64.7938f, -190.596f});
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_keeps_its_grab_under_an_edge_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open at the top with a page folded docked under it,
// its title bar cut by the screen's top edge, and above the screen f0 folded with a page open docked
// under it and f1 folded, two pages folded below, one of them under main. Turned sideways, f0 and its page
// come down from past the top edge onto main's title bar, in front of it, where no place behind the others
// leaves every title bar in sight: they slide along their row off main's run and step buttons, past the right
// edge as far as leaves their own title bars a grab and f0's run buttons on the screen, rather than lie over
// them.
TEST_P(WindowsKeepClear, HeadersThatATurnBringsDownOntoMainsTitleBarSlideOffItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus", "Plus", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"f0", {-501, 975}, false, {682, 0}},     {"docs1", {-501, 833}, true, {957, 764}},
        {"f1", {-501, 1111}, false, {682, 0}},    {"docs2", {-501, 503}, false, {682, 0}},
        {"main", {-532, 840}, true, {1016, 457}}, {"docs0", {-532, 368}, false, {1011, 0}},
        {"docs3", {-501, 705}, false, {682, 0}}};
    LeaveWindows(1.92012f, {-15.8634f, -201.904f}, LEFT);
    workspace->GetOpenWindow("docs1")->DockOnto(workspace->GetOpenWindow("f0"));
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    DrawInFront({"f1", "docs2", "main", "docs0", "docs3"});
    WaitForWindowsAtRest();
    ASSERT_EQ(workspace->GetOpenWindow("docs1")->DockedParent(), workspace->GetOpenWindow("f0"));
    ASSERT_EQ(workspace->GetOpenWindow("docs0")->DockedParent(), workspace->GetOpenWindow("main"));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_headers_off_mains_run_buttons_{}", GetParam().name));
    ExpectMainsRunButtonsClear();
    // The player left docs2 under main.
    ExpectEveryTitleBarGrabbed({"docs2"});
}

// On a sideways phone zoomed in, the player has left main open along the top, the first page open at the left
// and the third open below, both past the screen's edges, and three headers folded in two rows under main:
// f1 and f2 at the left past the edge, the second page and f0 beside them. Turned and turned back, the
// headers make way off main's run buttons; f1 found no place whole on the screen until the others had moved
// and came to the front past the right edge, but once they have all made way a place has come free on the
// screen, and f1 takes it, whole and clear, rather than stay over the edge.
TEST_P(WindowsKeepClear, AHeaderThatCameToTheFrontPastTheEdgeComesBackWholeWhereRoomHasComeFree) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus", "Info", "Plus", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}},
        {"docs1", {-29, -250}, false, {957, 0}},  {"f0", {-89, -122}, false, {1017, 0}},
        {"f1", {-927, -250}, false, {892, 0}},    {"f2", {-927, -122}, false, {830, 0}},
        {"docs2", {-598, -257}, true, {957, 745}}};
    LeaveWindows(1.80618f, {-687.565f, -399.596f}, LEFT);
    DrawInFront({"docs2"});
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_back_whole_where_room_came_free_{}", GetParam().name));
    ExpectWholeAndClearOfTheBars(*workspace->GetOpenWindow("f1"));
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open and the first page open at the left, both
// below the screen, and f0, f2 and the page of loops folded below them too, with f1 folded across the bottom
// edge. Turned and turned back, they all come into reach, main up high at the right behind the headers, and
// f1, finding no place behind the others but over main's run buttons, comes to the front past the right
// edge: over main's body beside f0 rather than over the end of main's title bar, which would hide its fold,
// fullscreen and close buttons.
TEST_P(WindowsKeepClear, AHeaderComingToTheFrontOffMainsRunButtonsLeavesMainsTitleBarWhole) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "loops", "Plus", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}},
        {"f0", {152, -154}, false, {1017, 0}},    {"docs1", {-105, 435}, false, {956, 0}},
        {"f1", {-563, 570}, false, {1017, 0}},    {"f2", {-540, 232}, false, {1017, 0}}};
    LeaveWindows(1.91866f, {-302.473f, -827.345f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_in_front_off_mains_title_bar_{}", GetParam().name));
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("main"));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open low at the right, its title bar just above
// the bottom edge, f1 folded across the screen above it, f3 and f2 folded one above the other at the right,
// hanging past the edge, the handbook folded at the top left, and f0 and the page of loops folded below the
// screen. Turned and back, f0 comes up into reach at the margin over the lower edge of f3's title bar and no
// place in view leaves every title bar whole: it lies out along the bottom edge, past the right edge over the
// end of main's title bar with main's run buttons and a grab of it in sight, rather than over the run
// buttons of f1, f2 and f3.
TEST_P(WindowsKeepClear, AHeaderComingUpIntoReachLiesAlongTheBottomEdgeRatherThanOverRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "loops", "Plus", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"f0", {121, -228}, false, {1017, 0}},
                             {"docs1", {-454, -37}, false, {956, 0}},
                             {"f1", {-514, 232}, false, {1017, 0}},
                             {"docs0", {-927, 367}, false, {813, 0}},
                             {"f2", {130, 333}, false, {916, 0}},
                             {"f3", {130, 205}, false, {916, 0}}};
    LeaveWindows(3, {127.015f, -158.684f}, LEFT);
    ASSERT_TRUE(TitleBarBelowTheScreen(*workspace->GetOpenWindow("f0")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_along_the_bottom_edge_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main and f1 open past the bottom left corner, f0 folded
// above them, the first page folded across the top edge, and f2 folded below the screen. Turned and back, f2
// comes up into reach and lies along the bottom edge where that row holds it whole on the screen, rather than
// past the right edge with its close button off the screen.
TEST_P(WindowsKeepClear, AHeaderComingUpIntoReachLiesAlongTheBottomEdgeWholeOnTheScreenWhereTheRowHoldsIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-996, -28}, false, {814, 0}},
                             {"f0", {-927, -250}, false, {1017, 0}},
                             {"f1", {-1383, -450}, true, {1017, 458}},
                             {"main", {-1584, -585}, true},
                             {"f2", {-913, -830}, false, {1016, 0}}};
    LeaveWindows(2.25022f, {95.8125f, 417.191f}, LEFT);
    ASSERT_TRUE(TitleBarBelowTheScreen(*workspace->GetOpenWindow("f2")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_along_the_bottom_edge_whole_{}", GetParam().name));
    ExpectWholeAndClearOfTheBars(*workspace->GetOpenWindow("f2"));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left f0 open in front of main, its title bar clear, and
// f1 open with f2 folded docked under it, f1's title bar past the screen's top edge. Turned and back, f1
// and f2 come into reach folded, wider than the screen, where no row leaves every title bar in sight:
// they slide along their row, past the right edge as far as leaves their own title bars a grab, until f0
// keeps a grab of its title bar, rather than lie over the whole of it.
TEST_P(WindowsKeepClear, HeadersComingIntoReachOnATurnBackSlideAsideForATitleBarThatStands) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus", "Info", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"f0", {-508, -426}, true, {1016, 458}},
        {"f1", {-508, 753}, true, {1016, 457}},    {"f2", {-508, 281}, false, {1016, 0}},
        {"docs1", {-478, -64}, false, {956, 0}},   {"docs0", {-508, 975}, false, {1011, 0}},
        {"docs2", {-208, -664}, false, {653, 0}},  {"docs3", {-231, 71}, false, {653, 0}}};
    LeaveWindows(1.48069f, {-118.498f, 249.167f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("f2"), *workspace->GetOpenWindow("f1"));
    for (const char* name : {"docs1", "docs0", "docs2", "docs3"})
        workspace->GetOpenWindow(name)->Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_headers_aside_for_a_title_bar_that_stands_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left docs3 folded in front of docs1 over the middle of its
// title bar, which keeps a grab at its left end, and f0 and f1 folded with their title bars past the bottom
// and the top edge. Turned and back, f0 comes into reach over the grab that docs1 kept: f0 alone slides
// aside for it, and docs3 stays where the player left it.
TEST_P(WindowsKeepClear, HeadersSlidingAsideForATitleBarThatStandsLeaveTheOnesThatStandToo) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Info", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-951, 151}, false, {814, 0}},
        {"docs1", {-927, -79}, false, {957, 0}},  {"f1", {-729, 286}, false, {1017, 0}},
        {"docs2", {34, -79}, false, {727, 0}},    {"f0", {-728, -218}, false, {1017, 0}},
        {"docs3", {-799, -55}, false, {804, 0}}};
    LeaveWindows(2.62355f, {399.931f, 25.9335f}, LEFT);
    const auto stood = WhereTheyStand({"main", "docs0", "docs1", "docs2", "docs3"});
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_headers_aside_leaving_those_that_stand_{}", GetParam().name));
    ExpectStandingAsThey(stood);
    // docs2, left with little more than a grab of its title bar on the screen, keeps one past the right edge,
    // where a pan brings it.
    ExpectEveryTitleBarGrabbed({"docs2"});
    const Window& docs2 = *workspace->GetOpenWindow("docs2");
    EXPECT_TRUE(TitleBarLeftAGrab(docs2, WindowsInFrontOf(*workspace, docs2)));
}

// On a sideways phone zoomed in, the player has left main open low on the screen, its title bar under f0,
// which lies in front of it, and the second page folded below the screen. Turned and turned back, the page
// comes up into reach behind main, where no place behind the others leaves its title bar whole: it stays
// behind main with a grab of its title bar beside it, rather than come to the front over main's run buttons,
// which f0 alone covered.
TEST_P(WindowsKeepClear, AHeaderComingIntoReachStaysOffRunButtonsThatAnotherCovered) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"main", {373, -66}, true, {1017, 457}},
                             {"f0", {349, 232}, true, {1017, 457}},
                             {"f1", {161, 69}, false, {1017, 0}}};
    LeaveWindows(2.20871f, {-711.783f, -77.5496f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_into_reach_off_run_buttons_{}", GetParam().name));
    const Rect page = workspace->GetOpenWindow("docs1")->GetRect().WorldRect();
    const std::vector<Rect> front = WindowsInFrontOf(*workspace, main);
    EXPECT_FALSE(std::ranges::find(front, page) != front.end() &&
                 RunButtonsCovered(main, std::span(&page, 1)))
        << "The page lies over main's run buttons.";
    ExpectEveryTitleBarGrabbed({"main"});
}

// On a sideways phone zoomed in, the player has left main open across the bottom of the screen, the first
// page folded just above its title bar, the page of loops folded over main's body and the handbook folded in
// front of main past the top left corner. Turned and turned back, the handbook comes into reach over the
// first page's title bar, and no place in front of main leaves every title bar clear: it goes behind main, a
// grab of its title bar beside it, rather than lie over main's run and step buttons, which the player saw
// clear.
TEST_P(WindowsKeepClear, AFoldedPageComingIntoReachGoesBehindMainRatherThanOverItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-76, 221}, false, {813, 0}},
                             {"docs1", {-951, 397}, false, {957, 0}},
                             {"docs2", {-335, -79}, false, {956, 0}}};
    LeaveWindows(2.21252f, {-271.276f, 17.9433f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs1")));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_page_behind_main_off_its_run_buttons_{}", GetParam().name));
    ExpectMainsRunButtonsClear();
    ExpectTheDroneInSight(*workspace->GetOpenWindow("docs1"));
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left the first page folded at the top, the handbook open
// below it, main below that, f0 open at the left and the page of loops at the bottom. Turned, the player
// looks around the farm and turns back: the turn lays them out anew, the handbook folded. The player docks
// main under the first page, where the handbook lies in front over main's title bar, and leaves the page of
// loops lower down. Turned, the player looks around again, so that turned back the first page's title bar
// lies under the counters: the first page comes down from under them with main, whose title bar moves along
// under the handbook, which hid it already. The handbook stays where the player left it, and so does main's
// title bar under it, rather than the handbook leave for the middle of the screen.
TEST_P(WindowsKeepClear, AHeaderOverMainsTitleBarStaysWhereMainComesDownFromUnderTheCounters) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "Plus", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-671, 975}, false, {1011, 0}},
                             {"docs1", {-677, 804}, true},
                             {"main", {-653, -199}, true},
                             {"f0", {-1178, 267}, true},
                             {"docs2", {-1467, -65}, true}};
    LeaveWindows(1.3342f, {1023.42f, -472.08f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-110.0f, 0.7f}));
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_TRUE(workspace->GetOpenWindow("docs1")->IsMinimized());
    DockMainUnder("docs0");
    LeaveWindow(*workspace, *workspace->GetOpenWindow("docs2"), {-1087, -92}, false);
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)));
    const Rect handbook = Stands().at("docs1").fromFarm;
    const Rect mainWas = Stands().at("main").fromFarm;
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({6.8f, 79.0f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_over_mains_title_bar_stays_{}", GetParam().name));
    const Rect now = Stands().at("docs1").fromFarm;
    EXPECT_LE(glm::distance(now.min, handbook.min), 2 / workspace->farmPosition.WorldScale().x)
        << "The handbook moved from (" << handbook.min.x << ", " << handbook.max.y << ") to (" << now.min.x
        << ", " << now.max.y << ").";
    const float aside =
        (Stands().at("main").fromFarm.min.x - mainWas.min.x) * workspace->farmPosition.WorldScale().x;
    EXPECT_LE(std::abs(aside), main.HeaderWorldRect().Height()) << "Main moved " << aside << " px aside.";
    ExpectEveryTitleBarGrabbed({"main"});
}

} // namespace
} // namespace qeld
