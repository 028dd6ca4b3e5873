#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// On an upright phone zoomed in, the player has left main open past the screen's bottom right corner, the
// handbook's page open above it and two pages folded above that. Turned sideways and back, the pages fold;
// the player looks around the farm, moves the first page and opens the handbook's page again, across the
// middle. Turned sideways once more, main comes back into view where the open page still stands across the
// screen's whole height, leaving no row for its run buttons: the page folds after it as the turn folds it
// anyway, and main comes back open there rather than stay folded.
TEST_P(WindowsKeepClear, MainComesBackOpenWhereAPageThatTheTurnFoldsStoodInItsWay) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops"});
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, false},
                             {"docs1", {-478, 804}, true, {956, 508}},
                             {"docs2", {-539, 1111}, false, {721, 0}}};
    LeaveWindows(1.82351f, {367.463f, -65.3931f}, LEFT);
    TurnAndBack();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    PanFrom(*backdrop, {-81, -78});
    constexpr Left MOVED[] = {{"docs0", {-491, 152}, false}, {"docs1", {-628, 480}, true, {813, 508}}};
    LeaveWindows(1.92012f, {221.448f, -197.423f}, MOVED);
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_open_where_a_page_folds_{}", GetParam().name));
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main, left open, is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open across the screen and wider than it, two
// pages open above and below it and two folded beside it. Turned sideways, the pages fold; the player looks
// around the farm and turns back, where main comes into the view from past the edge: it comes back open,
// clear of the drone, and the pages make way for the whole of it, every title bar in reach.
TEST_P(WindowsKeepClear, MainComesBackOpenAfterATurnAndAPan) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Tap("Info");
    LeaveFullscreen();
    Buy("expand");
    constexpr Left LEFT[] = {{"main", {-362, 227}, true, {1017, 458}},
                             {"docs2", {-351, -806}, false, {533, 0}},
                             {"docs3", {-351, -98}, false, {533, 0}},
                             {"docs1", {-339, -806}, true, {956, 508}},
                             {"docs0", {-338, -239}, true, {819, 733}}};
    LeaveWindows(1.78306f, {84.6538f, 423.441f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    DragAndHold(*backdrop, {-202, 1}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_back_open_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// On an upright phone zoomed in, the player has docked main under the first page, both open, the chain
// taller than the sideways screen. Turned sideways, the page folds to make room and main stays open below it,
// its title bar in reach: the window that the player types into never folds for room.
TEST_P(WindowsKeepClear, MainDockedUnderAPageStaysOpenThroughATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"docs0", {-693, 975}, true, {1011, 733}},
                             {"main", {-693, 227}, true, {1016, 458}}};
    LeaveWindows(1.23943f, {275.031f, -335.636f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs0"));
    ExpectMainOpenTurned("main_docked_turned");
}

// On an upright phone zoomed far in, the player has left main open across the bottom, wider than the screen,
// the first page open above the top and the handbook folded between. Turned sideways, main is wider and
// taller than that screen, and no place there leaves the drone clear of it: it stays open under the counters,
// the pages folded over its body, every title bar in reach.
TEST_P(WindowsKeepClear, MainWiderThanTheTurnedScreenStaysOpen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-501, 1319}, true, {1011, 733}},
                             {"docs1", {-448, 417}, false, {492, 0}}};
    LeaveWindows(1.92012f, {202.282f, 12.0968f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_wider_turned_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On a foldable zoomed in, the player has docked main under the first page, both open, the chain reaching
// past the screen's bottom, and left the page of the research bought beside it. Turned, the player looks
// around the farm and turns back, where the chain, cut by the edge of the view that the player moved, comes
// into it taller than the room: the page folds, and main stays open below it, every title bar in reach.
TEST_P(WindowsKeepClear, MainDockedUnderAPageComesBackOpenAfterATurnAndAPan) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where a foldable's screen turns them.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"docs0", {-171, 33}, true, {449, 487}},
                             {"main", {-171, -461}, true, {449, 250}},
                             {"docs1", {205, -30}, true, {428, 678}}};
    LeaveWindows(2.16287f, {-231.107f, -265.286f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs0"));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({153, -23}));
    ExpectMainOpenTurned("main_docked_back_open");
}

// On an upright phone zoomed in, the player has docked main, as small as it goes and wider than the screen,
// under the first page, folded, and left the handbook folded above them. Turned sideways, the chain is taller
// than the room above the running programs' bar: main stays open and reaches down over the bar's place,
// which the bar takes only while a program runs, rather than fold.
TEST_P(WindowsKeepClear, MainDockedUnderAFoldedPageReachesOverTheRunningBarsPlaceTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"docs0", {-437, -664}, false, {679, 0}},
                             {"main", {-437, -807}, true},
                             {"docs1", {-437, -117}, false, {679, 0}}};
    LeaveWindows(1.42682f, {97.7308f, 591.01f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs0"));
    ExpectMainOpenTurned("main_docked_over_the_bars_place");
}

// On a sideways phone zoomed far in, the player has panned main, open, off the screen past its right edge,
// the first page open and cut by the screen's edge in front of where it was. Turned upright and back, main
// comes back wider and taller than the screen: it stays open, its title bar and run buttons on the screen
// below the page's title bar, its body past the bottom edge, rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheScreenHangsPastItsEdgeOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(3, {667.343f, -333.712f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_hangs_past_the_edge_{}", GetParam().name));
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open near the bottom left, taller than the room
// that the screen leaves, with the first page docked under it below the screen. Turned upright, the player
// looks around the farm and turns back, where the chain comes up into the view that the player moved, and the
// drone's flight leaves it no room beside the drone: it hangs past the screen's bottom edge beside the
// drone's picture, main open and the page's title bar on the screen, rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomHangsBesideTheDronesPictureOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-951, -138}, true, {1017, 457}},
                             {"docs0", {-951, -611}, true, {814, 733}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-18, 26}));
    ExpectMainOpenTurned("main_hangs_beside_the_drone");
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// On a sideways phone zoomed in, the player has left main open mostly below the screen, its title bar cut by
// the bottom edge, behind the first page, open across the left half of the screen and taller than it. Turned
// upright and back, main comes into reach taller than the room, and the page leaves it no place on the
// screen for its title bar: it hangs past the screen's right edge too, open, its run buttons on the screen,
// rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomHangsPastTheRightEdgeBesideAPageOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-477, 572}, true, {813, 733}}};
    LeaveWindows(2.39911f, {-104.794f, -356.949f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_hangs_past_the_right_edge_{}", GetParam().name));
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open at the back, its title bar above the screen's
// top and its right end past the right edge, the first page open above the screen and a handbook page folded
// above it, and two headers standing on the screen, the lower one across the middle, the other on the right.
// Turned upright and back, main and the two pages come into reach: taking the first place that it finds, main
// would leave one of the pages no row of its own, and it would fold. Main hangs past the right edge instead,
// its run buttons on the screen beside the one page, and the other takes the row beside the header on the
// right, over no title bar.
TEST_P(WindowsKeepClear, MainHangsPastTheRightEdgeWhereThePagesThatCameInWithItFindRowsOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    OpenTheHandbookTwice();
    for (const char* name : {"main", "docs0", "docs1", "f0", "docs2"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)) << name << " did not open.";
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-951, 397}, true, {814, 733}},
                             {"docs1", {-279, 262}, false, {957, 0}},
                             {"f0", {485, -263}, false, {1016, 0}},
                             {"docs2", {-396, -398}, false, {957, 0}}};
    LeaveWindows(2.55903f, {-82.3264f, 284.244f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_hangs_beside_the_pages_{}", GetParam().name));
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    const Window& main = *workspace->GetOpenWindow("main");
    for (const Window* window : workspace->OpenWindows()) {
        for (const Window* other : workspace->OpenWindows()) {
            if (other != window && other->Owner().SiblingIndex() > window->Owner().SiblingIndex())
                EXPECT_FALSE(other->GetRect().WorldRect().Expanded(-0.5f).Overlaps(window->HeaderWorldRect()))
                    << other->windowName << " lies over " << window->windowName << "'s title bar.";
        }
    }
    EXPECT_GT(main.HeaderWorldRect().max.x, ScreenSafeArea().max.x) << "main is not past the right edge.";
}

// On an upright phone, the player has left main open wholly below the screen, wider than it, and the first
// page open across the bottom, its title bar in reach. Turned and turned back, main comes back open above the
// page, where the screen is free, keeping its width past the edge, and leaves the page's title bar in reach.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenComesBackAboveATitleBarThatStands) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 733}}};
    ExpectMainWiderThanTheScreenBackClear(1.05145f, {655.095f, -1740.31f}, LEFT, "above");
}

// On an upright phone, the player has left main open wholly below the screen, wider than it, behind the
// first page, whose title bar alone shows at the bottom, another page below them all and a third folded
// higher up. Turned and turned back, main comes back open where it leaves every title bar a grab, rather
// than in front of the first page over its title bar.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenComesBackClearOfATitleBarInFrontOfIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs1", {-478, -376}, true, {956, 508}},
                             {"docs0", {-174, 110}, true, {1011, 733}},
                             {"docs2", {-174, 629}, false, {624, 0}}};
    ExpectMainWiderThanTheScreenBackClear(1.54205f, {-161.941f, -576.597f}, LEFT, "clear_in_front");
}

// On an upright phone zoomed out, the player has left main open wholly below the screen with a page docked
// under it, two more pages and two code windows above it, the lower of them open across the middle. Turned,
// panned and turned back, main's chain comes back into the screen with its page folded, clear of the code
// window's title bar, which stays where the player left it.
TEST_P(WindowsKeepClear, MainsChainComesBackWithItsLinksFoldedClearOfATitleBarThatStands) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Plus");
    constexpr Left LEFT[] = {
        {"main", {149, -613}, true, {1016, 458}},  {"docs0", {149, -1086}, true, {1011, 733}},
        {"docs1", {106, 1913}, true, {957, 1020}}, {"f0", {150, 485}, false, {1017, 0}},
        {"docs2", {186, 1513}, true, {957, 1020}}, {"f1", {26, 951}, true, {1017, 458}}};
    LeaveWindows(0.890236f, {-584.584f, -1403.11f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    const Window& code = *workspace->GetOpenWindow("f1");
    const auto fromFarm = [&] {
        return code.GetRect().WorldRect().max - Vec2(workspace->farmPosition.TransformPoint(engine::Vec3(0)));
    };
    const Vec2 codeBefore = fromFarm();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({29.3f, 130.8f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_mains_chain_back_folded_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_EQ(page.DockedParent(), &main);
    EXPECT_LT(glm::distance(fromFarm(), codeBefore), 0.01f) << "f1 moved on the farm.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main docked under the first page, most of which is below the
// screen, with a folded code window behind the page and another page open above. Turned and turned back,
// the chain comes back into the screen with main open, as the player left it.
TEST_P(WindowsKeepClear, MainDockedUnderAPageStaysOpenWhereItsChainComesBackOverATitleBar) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs1", {-267, 840}, true, {957, 508}},
                             {"f0", {-327, -239}, false, {1017, 0}},
                             {"docs0", {-297, -273}, true, {1011, 733}},
                             {"main", {-297, -1021}, true, {1017, 458}}};
    LeaveWindows(0.974008f, {-181.653f, -553.41f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    main.DockOnto(&page);
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_docked_back_open_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_EQ(main.DockedParent(), &page);
}

// Turned and turned back, main's chain comes down into reach. In front of the page on loops it would lie over
// that page's title bar, and behind it main's title bar would go under the page: the first page folds
// instead, clear of the counters, and main stays open behind the page on loops, as the player had it, every
// title bar clear.
TEST_P(WindowsKeepClear, MainDockedUnderAPageAboveTheScreenComesBackBehindWithThePageFolded) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    LeaveMainUnderAPageAboveTheScreen();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_under_a_page_above_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    const Window& page = *workspace->GetOpenWindow("docs0");
    EXPECT_TRUE(page.IsMinimized()) << "the first page is open.";
    const std::optional<Rect> counters = workspace->hudCover.ResourceItems();
    ASSERT_TRUE(counters);
    EXPECT_FALSE(counters->Overlaps(page.HeaderWorldRect()))
        << "the counters lie over the folded page's title bar.";
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "docs0"), std::ranges::find(stacking, "docs1"))
        << "main's chain came to the front of the page on loops.";
    ExpectEveryTitleBarGrabbed();
}

// Turned and turned back, main's chain comes down into reach where it stood across the screen, not slid
// sideways by the height of its title bars together: main's run buttons, at the start of its title bar, stay
// on the screen where the player left them.
TEST_P(WindowsKeepClear, MainDockedUnderAPageAboveTheScreenComesDownWithoutSlidingSideways) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    LeaveMainUnderAPageAboveTheScreen();
    const Window& main = *workspace->GetOpenWindow("main");
    const float left = main.GetRect().WorldRect().min.x;
    TurnAndBack();
    EXPECT_NEAR(main.GetRect().WorldRect().min.x, left, 1.0f) << "main slid sideways.";
    for (const engine::RectTransform* button : main.Content<IRunnableWindowContent>()->RunButtons()) {
        const Rect place = button->WorldRect();
        EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
            << "A run button of main is off the screen.";
    }
}

// On an upright phone zoomed in, the player has docked main, open, under a folded page of the handbook, with
// another folded under main past the screen's bottom, and left the first page open above the screen. Turned,
// main is taller than the screen: it hangs open past the bottom edge, its title bar in reach, and the header
// that hung under it stands apart where a finger takes it, rather than main fold with the chain.
TEST_P(WindowsKeepClear, MainTallerThanTheTurnedScreenHangsOpenWhereItsChainWouldFold) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    for (int page = 0; page < 2; ++page) {
        Tap("Info");
        LeaveFullscreen();
    }
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-634, -328}, false, {654, 0}},
                             {"main", {-634, -470}, true, {1017, 458}},
                             {"docs2", {-634, -799}, false, {654, 0}}};
    LeaveWindows(1.92012f, {391.616f, 125.818f}, LEFT);
    DockMainUnder("docs1");
    Window& main = *workspace->GetOpenWindow("main");
    workspace->GetOpenWindow("docs2")->DockOnto(&main);
    WaitForWindowsAtRest();
    ExpectMainOpenTurned("main_taller_than_the_turned_screen");
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On an upright phone crowded, with main wider than the screen at the back below it. Turned, panned and
// turned back, main comes back behind the headers, as the player had it,
// where they leave its title bar clear, rather than in front of them over their title bars.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenComesBackBehindHeadersThatStand) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    LeaveMainBelowACrowdedScreen(1.85245f);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({1.4f, -120.7f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_wide_back_behind_headers_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main open below a code window, with the first page docked under
// that, turned sideways, panned and turned back, and then, main untouched since, folded the code window over
// main's body just below its title bar and zoomed in. Turned sideways again, main comes back where the first
// turn had put it, taller than the room, its title bar beside the counters above the code window's chain,
// which is drawn in front of it: no place within the room leaves that title bar clear of the chain, and main
// stays open where it came, its body under the chain, rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomStaysOpenWhereItComesBackBesideTheCounters) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"f0", {-508, 753}, true, {1016, 457}},
                             {"docs0", {-508, 281}, true, {1011, 734}}};
    LeaveWindows(0.981508f, {-20.2262f, 812.113f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), workspace->GetOpenWindow("f0"));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({74, -127}));
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left SINCE[] = {{"f0", {-690, -967}, false, {1009, 0}},
                              {"docs0", {-690, -1109}, true, {1011, 734}}};
    LeaveWindows(1.92012f, {-54.6469f, 1058.83f}, SINCE);
    ExpectMainOpenTurned("main_taller_than_the_room_stays_beside_the_counters");
}

// On an upright phone zoomed in, the player has left main open in front of the first page, the handbook
// folded in front of both, turned sideways, panned and turned back, then moved the view and opened the
// handbook again, main untouched since. Turned sideways again, main comes back where the first turn had put
// it, taller than the room and wider than the room beside the drone: every place of it hides the drone, and
// it stays open where it came, over the drone, its title bar clear of the headers drawn in front of it,
// rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomStaysOpenWhereItComesBackOverTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-532, 376}, true, {1016, 457}},
                             {"docs1", {69, -89}, false, {492, 0}}};
    LeaveWindows(1.92012f, {-314.667f, -162.88f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({100, 32}));
    Rotate();
    WaitForWindowsAtRest();
    LeaveWindows(1.92012f, {-293.344f, -189.401f}, {});
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    ExpectMainOpenTurned("main_taller_than_the_room_stays_over_the_drone");
}

// On a sideways phone zoomed in, the player has left main open across the middle, a code window open at the
// left and a header above each. Turned upright and back, main comes back with its title bar beside the
// headers, which the player's zoom and pan then leave under the page's header, with no grab of it on the
// screen. Turned upright and back again, main finds no place behind the headers that brings its title bar
// back into reach: it stays where the player last saw it, behind them, rather than come to the front over
// their title bars.
TEST_P(WindowsKeepClear, MainThatAPanLeftUnderHeadersStaysBehindThemThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    LeaveHeadersOverMainTurnedBackAndZoomedIn();
    const auto withoutF0 = [](std::vector<std::string> names) {
        std::erase(names, "f0");
        return names;
    };
    const std::vector<std::string> before = withoutF0(Stacking());
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_that_a_pan_left_under_headers_{}", GetParam().name));
    EXPECT_EQ(withoutF0(Stacking()), before) << "The windows are stacked anew.";
    ExpectEveryTitleBarGrabbed({"main"});
}

// On an upright phone zoomed in, the player has left main open below the first page, turned the phone and
// back, and then left a new code window open over main's title bar. Turned sideways, the code window folds
// over main's title bar, which the player left under it; the player looks around the farm and turns back,
// where every window comes into reach clear of the others. Turned sideways once more, the windows come back
// as the player last saw them that way up, main's title bar under the header: main, taller than the screen,
// hangs behind the headers with its title bar clear of them, and the first page, which the turn may move,
// makes way for it, rather than main come to the front over the headers' title bars.
TEST_P(WindowsKeepClear, MainTallerThanTheTurnedScreenHangsBehindHeadersThatStand) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen turns them.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left FIRST[] = {{"main", {-508, -199}, true, {1016, 457}},
                              {"docs0", {-508, 975}, true, {1011, 733}},
                              {"f0", {-596, -774}, false, {683, 0}}};
    LeaveWindows(1.5283f, {256.997f, 302.672f}, FIRST);
    TurnAndBack();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left THEN[] = {{"f1", {-572, -478}, false, {630, 0}}, {"f0", {-487, -230}, true, {1016, 458}}};
    LeaveWindows(1.92012f, {-63.3332f, 1059.63f}, THEN);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-128.6f, -54.9f}));
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTitleBarGrabbed());
    ExpectMainOpenTurned("main_hangs_behind_headers");
    ExpectMainDrawnBehind("f0");
}

// On a tablet zoomed in, the player has left main with the first page docked open under it, the chain
// reaching past the screen's bottom edge over the drone, and a page and a header beside it. Turned upright,
// moved around and turned back, the chain is taller than the room and every place where it may hang hides the
// drone: the page docked under main folds, and main stays open, rather than the whole chain fold.
TEST_P(WindowsKeepClear, MainWithAPageDockedUnderItFoldsThePageWhereTheChainCannotHangClearOfTheDrone) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where a tablet's screen turns them.";
    AFarmAtWork();
    Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr Left PAGE[] = {{"docs0", {-345, 129}, true, {498, 487}}};
    LeaveWindows(2.28653f, {-116.217f, -122.812f}, PAGE);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    constexpr Left LEFT[] = {{"main", {-345, 338}, true},
                             {"docs1", {161, 401}, true, {497, 327}},
                             {"f0", {161, 6}, false, {449, 0}}};
    LeaveWindows(2.28653f, {-116.217f, -122.812f}, LEFT);
    ASSERT_EQ(workspace->GetOpenWindow("docs0")->DockedParent(), workspace->GetOpenWindow("main"));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({92.2f, -142.7f}));
    ExpectMainOpenTurned("main_folds_its_docked_page");
    EXPECT_TRUE(workspace->GetOpenWindow("docs0")->IsMinimized()) << "The page docked under main stays open.";
}

// On an upright phone zoomed in, the player has left three headers spread down the screen and main, wider
// than the screen, in front of them with its title bar past the top. Turned sideways and back, main comes
// back into reach where every place in the room would lie over a header's title bar: it goes on down to the
// row of buttons, below the lowest header, rather than stay over them.
TEST_P(WindowsKeepClear, MainInFrontOfHeadersSpreadDownTheScreenGoesDownToTheButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs1", {-33, -900}, false, {551, 0}},
                             {"docs0", {-33, -569}, false, {551, 0}},
                             {"f0", {-17, -765}, false, {551, 0}},
                             {"main", {-57, -104}, true, {1017, 457}}};
    LeaveWindows(1.92012f, {-84.6208f, 1002.81f}, LEFT);
    ASSERT_GT(workspace->GetOpenWindow("main")->HeaderWorldRect().min.y, ScreenSafeArea().max.y);
    ExpectMainBackOpen("main_down_to_the_buttons");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in close, the player has left main open across the screen's bottom edge, wider
// than the screen, with the first page open at the left and a header across the middle in front of it, and
// another below the screen. Turned upright and back, main comes back into reach where every place that it
// may hang in hides the drone: it hangs past the bottom edge, open, its title bar clear of the page and the
// header, hiding as little of the drone as it can, rather than fold.
TEST_P(WindowsKeepClear, MainThatHidesTheDroneWhereverItHangsStaysOpen) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmWithTheFirstPageAndLoopsOpen();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs0", {-800, 423}, true, {813, 733}},
                             {"docs2", {-345, 288}, false, {956, 0}}};
    LeaveWindows(3, {70.9778f, -252.352f}, LEFT);
    ExpectMainBackOpen("main_hangs_over_the_drone");
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone, the player has left main open, docked under a folded code window, with the first page
// open beside them, another code window open above and one folded over its lower edge, and the page of the
// research bought folded. Turned upright, looked around and turned back, the headers that crowd the screen
// come to the front in a stair: the chain of main comes in with main still open, which the player types into,
// rather than folded with the code window above it.
TEST_P(WindowsKeepClear, MainDockedUnderAFoldedCodeWindowStaysOpenInAStairOfHeaders) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Tap("Plus");
    Tap("Plus");
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"f0", {-89, -132}, false, {1017, 0}},     {"main", {-89, -274}, true, {1017, 458}},
        {"docs0", {-951, -274}, true, {814, 734}}, {"f1", {-927, 333}, true, {1017, 457}},
        {"f2", {-66, 3}, false, {1017, 0}},        {"docs1", {-900, -132}, false, {803, 0}}};
    LeaveWindows(2.15077f, {-190.866f, -295.118f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    main.DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({61.2f, 84.9f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_docked_under_a_folded_code_window_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
}

// On an upright phone zoomed in, the player has left main open, the handbook's first page and another
// page folded above it, and a third page open below it with a code window folded under that. Turned, the
// player looks around and turns back, and the turn lays main and four headers out down the screen; the
// player zooms in and looks again. Turned once more, main keeps its size and takes most of the screen's
// height: no row is left for the headers beside it, and they lie over its body in a stair that leaves each
// a grab and main's run buttons clear, rather than main fold among them.
TEST_P(WindowsKeepClear, MainTurnedWithNoRowLeftForTheHeadersStaysOpenUnderAStairOfThem) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbookTwice();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-532, -199}, true},
                             {"docs0", {-508, 385}, false, {852, 0}},
                             {"docs1", {-508, -396}, true, {849, 636}},
                             {"f0", {-508, -1047}, false, {852, 0}},
                             {"docs2", {-532, 250}, false, {852, 0}}};
    LeaveWindows(1.72828f, {11.835f, 463.763f}, LEFT);
    workspace->GetOpenWindow("f0")->DockOnto(workspace->GetOpenWindow("docs1"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-115.8f, -105.5f}));
    Rotate();
    WaitForWindowsAtRest();
    workspace->view.SetZoom(1.92012f);
    workspace->view.JumpToFarmOffset({-141.799f, -279.04f});
    WaitForWindowsAtRest();
    ExpectMainOpenTurned("main_turned_under_a_stair_of_headers");
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open across the right of the screen and past its
// right edge, with the first page folded and docked under it below the screen, and the page of loops open in
// front at the left, over the start of main's title bar. Main's title bar and the page's, docked, reach
// further apart than the screen below the buttons is tall. Turned upright and back, main comes back open
// beside the page of loops, its run buttons on the screen, and the first page's header leaves the chain to
// stand apart, rather than main folding with it in front of the page of loops and the drone.
TEST_P(WindowsKeepClear, MainWithAHeaderDockedUnderItComesBackOpenWithTheHeaderApart) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-321, 195}, true, {1017, 458}},
                             {"docs0", {-321, -278}, false, {813, 0}},
                             {"docs1", {-1117, 346}, true, {956, 508}}};
    LeaveWindows(2.2885f, {91.4542f, -58.8853f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ExpectMainBackOpenWhereThePageStays("docs1", "main_back_open_with_the_header_apart");
}

// On a sideways phone zoomed in, the player has left main open below the screen with only the top of its
// title bar on it, the first page folded below it, and two code windows folded across the screen, one above
// the other, a row between them scarcely taller than main's title bar. Turned upright and back, main comes up
// behind the lower code window into that row, a hair from each, and stays open, rather than fold for want of
// the usual gap beside them; the code window above it stays where it was.
TEST_P(WindowsKeepClear, MainComesBackOpenInARowJustTallEnoughForItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"docs0", {-482, -223}, false, {813, 0}},
                             {"main", {-506, -95}, true, {1016, 458}},
                             {"f0", {-728, 40}, false, {1016, 0}},
                             {"f1", {-728, 296}, false, {1016, 0}}};
    LeaveWindows(2.63877f, {278.106f, -97.7522f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("f1", "main_back_open_in_a_tight_row");
}

// On an upright phone zoomed in, the player has left main open across the top of the screen, behind the
// first page, open below it, and the page on loops folded under main's title bar. Turned and turned back, the
// first page comes back folded; the player then docks the page on loops under main, which lifts main. Turned
// again, main's chain, taller than the room, finds no place behind the first page, which the first turn had
// laid over main's run buttons: main comes to the front, reaching down to the screen's edge, rather than
// stay under the page.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomComesToTheFrontOffItsRunButtonsOnASecondTurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-496, -64}, false, {676, 0}}};
    LeaveWindows(1.4317f, {158.003f, -50.8137f}, LEFT);
    TurnAndBack();
    Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(page.IsMinimized());
    LeaveWindow(*workspace, *workspace->GetOpenWindow("main"), {-508, 10}, true, {1016, 457});
    workspace->GetOpenWindow("docs1")->DockOnto(workspace->GetOpenWindow("main"));
    page.Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_taller_than_the_room_off_its_run_buttons_turned_again");
}

// On a sideways phone zoomed in, the player has left main open out of reach with headers crowding the screen
// where it comes back. Turned and turned back, main comes back open, rather than fold, where the others find
// room beside it only in one more way.
TEST_P(WindowsKeepClear, MainComesBackOpenWhereTheOthersFindRoomBesideItOnlySo) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    const Crowd crowds[] = {
        // Main past the left edge, the pages of loops and of expand folded in a chain with the first page
        // open under them, the code windows and the handbook folded around them: main's title bar goes up
        // into the counters' strip, beside the counters and below the buttons there, the headers below it.
        {"title_bar_up_in_the_counters_strip",
         {"loops", "Plus", "expand", "Plus", "Info"},
         2.26331f,
         {-560.081f, 18.7186f},
         {{"main", {-951, 232}, true, {1017, 457}},
          {"docs1", {-105, -132}, false, {956, 0}},
          {"docs2", {-105, -274}, false, {956, 0}},
          {"docs0", {-105, -417}, true, {813, 733}},
          {"f0", {-352, 391}, false, {1017, 0}},
          {"f1", {-881, -233}, false, {768, 0}},
          {"docs3", {-917, -62}, false, {804, 0}}},
         nullptr,
         {{"docs2", "docs1"}, {"docs0", "docs2"}}},
        // Zoomed in as far as it goes, main below the screen and f0 folded with the first page under it past
        // the left edge, the chain wider than the screen: main comes back at the top, and the chain, too
        // tall for the room below main's title bar with the usual gap, lies a hair from it, its headers
        // narrowed to the screen.
        {"above_a_chain_wider_than_the_screen",
         {"Plus"},
         3,
         {-284.991f, -226.51f},
         {{"main", {-129, 104}, true, {1017, 457}},
          {"f0", {-951, -274}, false, {1017, 0}},
          {"docs0", {-951, -417}, true, {814, 733}}},
         nullptr,
         {{"docs0", "f0"}}},
        // Main past the right edge with the first page open under it, f0 and f1 folded at the left in front
        // of them: no place holds main with the page docked under it, and the page folds and stands apart
        // beside main, which comes back behind the code windows.
        {"with_a_page_docked_under_it_folded_apart",
         {"Plus", "Plus"},
         2.41873f,
         {655.132f, -94.6268f},
         {{"main", {-129, 198}, true, {1017, 457}},
          {"docs0", {-129, -274}, true, {814, 733}},
          {"f0", {-1178, -40}, false, {1017, 0}},
          {"f1", {-1178, 95}, false, {1017, 0}}},
         nullptr,
         {{"docs0", "main"}}},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        for (const auto& [below, onto] : crowd.docked)
            workspace->GetOpenWindow(below)->DockOnto(workspace->GetOpenWindow(onto));
        WaitForWindowsAtRest();
        ExpectMainBackOpen(fmt::format("main_back_open_{}", crowd.shot));
        ExpectEveryTitleBarGrabbed();
        ExpectMainsRunButtonsClear();
    }
}

// On an upright phone zoomed in, the player has left main open, wider than the screen, low on it, and two
// pages folded above it. Turned, the player looks around the farm and turns back: the view that the player
// moved cuts main at the screen's bottom edge, just below the first page, and no place in main's column holds
// it whole clear of the page's title bar. Main hangs past the bottom edge there, its title bar on the screen,
// rather than come up over the page's title bar and send the page elsewhere.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenHangsPastTheBottomEdgeBelowAPageOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"docs0", {249, -64}, false, {654, 0}},
                             {"docs1", {249, 485}, false, {654, 0}},
                             {"main", {225, -199}, true, {1016, 457}}};
    LeaveWindows(1.47558f, {-575.903f, 94.263f}, LEFT);
    const Rect page = Stands().at("docs0").fromFarm;
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({0.4f, -113.7f}));
    ExpectMainOpenTurned("main_wider_than_the_screen_hangs_below_a_page");
    ExpectMainsRunButtonsClear();
    const Rect now = Stands().at("docs0").fromFarm;
    EXPECT_LE(glm::distance(now.min, page.min), 2 / workspace->farmPosition.WorldScale().x) << "docs0 moved.";
    EXPECT_EQ(Stacking(), (std::vector<std::string>{"docs0", "docs1", "main"}));
}

// On a sideways phone zoomed in, the player has left main open past the top right corner, drawn behind
// three pages folded one above the other down the screen and the first page open between them, which leave
// no row clear for main's title bar. Turned and turned back, the pages stand where the player left them,
// drawn as they were, and main, still behind them, comes up to the row beside the lowest folded page above
// the open one, where the start of its title bar with its run buttons shows at their left.
TEST_P(WindowsKeepClear, MainBehindPagesFillingTheRowsComesBackWithItsRunButtonsBesideThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Info"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {596, 651}, true, {1017, 457}},
                             {"docs1", {-7, 516}, false, {957, 0}},
                             {"docs2", {161, 381}, false, {956, 0}},
                             {"docs0", {161, 186}, true, {813, 647}},
                             {"docs3", {-215, 14}, false, {956, 0}}};
    LeaveWindows(2.16344f, {-428.751f, -205.786f}, LEFT);
    ExpectMainBackOpenBesideThoseThatStand({"docs0", "docs1", "docs2", "docs3"},
                                           "main_behind_pages_filling_the_rows");
}

// On a sideways phone zoomed in, the player has left main open, docked under the first page folded, below
// the screen, and the handbook folded at the left edge. Turned and turned back, the chain, taller than the
// room, finds no place clear of the drone: it hangs past the screen's bottom edge where it hides the least of
// the drone, main open and both title bars in reach, rather than fold main.
TEST_P(WindowsKeepClear, MainDockedUnderAFoldedPageHangsPastTheBottomEdgeOpenOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"docs0", {-675, -152}, false, {813, 0}},
                             {"main", {-675, -295}, true, {1016, 457}},
                             {"docs1", {-1238, -17}, false, {956, 0}}};
    LeaveWindows(2.01863f, {113.941f, -88.5449f}, LEFT);
    DockMainUnder("docs0");
    ExpectMainBackOpen("main_docked_under_a_folded_page_hangs_past_the_bottom");
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On a sideways phone at the deepest zoom, the player has left main open past the left edge, behind the
// handbook, open over the screen's left half up to the counters, and two pages folded down the right half in
// front of it. Turned and turned back, main, taller than the room and wider than the screen, finds no place
// on it clear of them: it hangs past the screen's right and bottom edges, its title bar beside the handbook's
// below the counters with its run buttons on the screen, rather than fold.
TEST_P(WindowsKeepClear, MainBehindTheHandbookComesBackOpenPastTheRightEdgeBesideIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Info"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-951, 35}, true, {1017, 458}},
                             {"docs2", {298, -236}, false, {917, 0}},
                             {"docs1", {-29, -100}, true, {957, 745}},
                             {"docs3", {321, -371}, false, {917, 0}}};
    LeaveWindows(3, {-739.534f, 273.481f}, LEFT);
    const auto stood = WhereTheyStand({"docs1", "docs2", "docs3"});
    ExpectMainBackOpenBehind("docs1", "main_behind_the_handbook_past_the_right_edge");
    ExpectStandingAsThey(stood);
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On an upright phone zoomed far in, the player has left main open below the screen, past its left edge and
// wider than it, behind the first page, open across the bottom of the screen, and f0 and the handbook twice
// folded above the page. Turned and turned back, main comes up into reach under the page, where no slide
// along its row leaves its title bar a grab: it goes on up behind the windows in front to the row between f0
// and the handbook, its title bar clear there, rather than stay under the page.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenComingIntoReachUnderAPageGoesUpBehindItToAGrab) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-944, -199}, true, {1016, 457}},
                             {"docs1", {-432, 840}, false, {492, 0}},
                             {"docs0", {-456, 318}, true, {1011, 733}},
                             {"f0", {-432, 488}, false, {492, 0}},
                             {"docs2", {-432, 1092}, false, {492, 0}}};
    LeaveWindows(1.92012f, {186.234f, -663.005f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_wider_up_behind_a_page_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectMainDrawnBehind("docs0");
}

// On a sideways phone zoomed all the way in, the player has left main open below the screen's bottom edge,
// drawn in front of the first page, folded wider than the screen along the bottom. Main, at its least size
// taller than the room and wider than the screen, finds no row in front of the page clear of its title bar:
// turned and turned back, it comes into reach behind the page, open, its title bar clear, rather than fold.
TEST_P(WindowsKeepClear, MainTallerThanTheRoomInFrontOfAHeaderAcrossItsRowsComesIntoReachBehindIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"docs0", {177, 71}, false, {813, 0}}, {"main", {220, -178}, true, {1017, 457}}};
    LeaveWindows(3, {-260.598f, -142.091f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("main_taller_than_the_room_in_front_of_a_header");
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized());
    ExpectTitleBarUnderNoWindow(main);
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("docs0"));
}

// On a sideways phone, the player has left f0 open past the screen's right edge, with main docked under it
// below the screen's bottom edge, the chain taller than the screen, and the first page open past its top
// edge. Turned and turned back, no place in reach holds the chain with main open: main leaves it and comes
// into reach apart, open, f0 making way for it, rather than fold with it. Turned again, it hangs under f0
// again.
TEST_P(WindowsKeepClear, MainDockedUnderACodeWindowTallerThanTheScreenComesIntoReachApartOpen) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-521, -246}, false, {956, 0}},
                             {"f0", {-581, -111}, true, {1016, 458}},
                             {"main", {-581, -584}, true, {1016, 457}}};
    LeaveWindows(1.95993f, {763.132f, 180.039f}, LEFT);
    DockMainUnder("f0");
    ExpectRunButtonsAndGrabsTurnedBack("main_docked_under_a_code_window_taller_than_the_screen");
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized());
    EXPECT_FALSE(main.DockedParent());
    Rotate();
    WaitForWindowsAtRest();
    EXPECT_EQ(main.DockedParent(), workspace->GetOpenWindow("f0"));
}

// On a sideways phone zoomed in, the player has docked main, open, under f0, folded, with the pages on
// expand and the first page docked under main in turn, the chain reaching from past the screen's right edge
// far below its bottom, and left the page on loops open in front of it. Turned and turned back, the chain
// comes into reach with the pages folded, taller than the room under the counters' strip but no taller than
// the screen: it stands whole on the screen beside the drone, f0's title bar up in the strip between the
// counters and the buttons, main open, rather than fold.
TEST_P(WindowsKeepClear, MainDockedUnderAFoldedCodeWindowStandsUpInTheCountersStripOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {{"f0", {-654, 525}, false, {1016, 0}},
                             {"main", {-654, 383}, true, {1016, 458}},
                             {"docs2", {-654, -90}, true, {956, 508}},
                             {"docs0", {-654, -613}, true, {813, 734}}};
    LeaveWindows(1.52205f, {681.607f, -237.172f}, LEFT);
    DockMainUnder("f0");
    workspace->GetOpenWindow("docs2")->DockOnto(workspace->GetOpenWindow("main"));
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("docs2"));
    constexpr Left IN_FRONT[] = {{"docs1", {-1160, 551}, true, {957, 636}}};
    LeaveWindows(1.52205f, {681.607f, -237.172f}, IN_FRONT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_up_in_the_counters_strip_{}", GetParam().name));
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    ExpectWholeAndClearOfTheBars(*workspace->GetOpenWindow("f0"));
    for (const char* link : {"f0", "main", "docs2", "docs0"})
        ExpectTheDroneInSight(*workspace->GetOpenWindow(link));
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, the first page
// folded and docked under it below the screen's bottom edge, and f0 open in front of both, across the rest of
// the screen. Turned and turned back, no place holds main's chain in reach, and none behind f0 leaves main's
// run buttons clear: the page leaves the chain, and main, open, comes into reach in front past the right edge
// again, its run buttons on the screen, rather than fold.
TEST_P(WindowsKeepClear, MainWithAHeaderDockedUnderItComesIntoReachOpenInFrontApartFromIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-129, 198}, true, {1017, 457}},
                             {"docs0", {-129, -274}, false, {814, 0}},
                             {"f0", {-1177, 280}, true, {1016, 457}}};
    LeaveWindows(2.32748f, {601.686f, -95.564f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ExpectMainBackOpenWhereThePageStays("f0", "main_apart_from_its_header_in_front");
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, the first page
// open and docked under it with only the top of its title bar on the screen, f0 open across the rest of the
// screen and the handbook folded above f0. Turned and turned back, the page leaves the chain folded and comes
// into reach whole on the screen beside main, as a header that the game folds goes, rather than hang past
// the right edge where the chain stood, with free room on the screen for it.
TEST_P(WindowsKeepClear, APageFoldedApartFromMainComesIntoReachWholeOnTheScreen) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"docs1", {-927, -139}, false, {957, 0}},
                             {"main", {-99, -274}, true, {1016, 458}},
                             {"docs0", {-99, -747}, true, {813, 733}},
                             {"f0", {-1124, -287}, true, {1017, 458}}};
    LeaveWindows(1.98091f, {444.36f, 419.587f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ExpectMainBackOpen("page_folded_apart_from_main_whole");
    const Window& page = *workspace->GetOpenWindow("docs0");
    EXPECT_TRUE(page.IsMinimized()) << "the page is open.";
    ExpectWholeAndClearOfTheBars(page);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main open past the screen's left edge with the first page open
// and docked under it below the screen's bottom edge. Turned and turned back, main comes back up into reach
// with the page folded under it, which keeps main's left end: the page's header reaches as far onto the
// screen as gives a grab of it, rather than lie wholly past the edge.
TEST_P(WindowsKeepClear, APageFoldedUnderMainPastTheLeftEdgeReachesOntoTheScreen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is narrow.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    Buy("expand");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, -672}, true, {1011, 733}},
                             {"docs1", {-132, 1060}, true, {957, 764}},
                             {"docs2", {205, 288}, false, {596, 0}}};
    LeaveWindows(1.61016f, {-503.354f, -188.575f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurnedBack("page_folded_under_main_past_the_left_edge");
}

// On an upright phone zoomed in, the player has left the first page open past the screen's left edge and
// below its bottom edge, with main open and docked under it. Turned and turned back, the chain comes up into
// reach with the page folded over main, which keeps main's left end: the page's header reaches onto the
// screen as far as its buttons and a grab of it, rather than leave only its close button in sight.
TEST_P(WindowsKeepClear, APageFoldedOverMainPastTheLeftEdgeReachesOntoTheScreen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is narrow.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"docs0", {-479, -37}, true, {1011, 705}},
                             {"main", {-479, -757}, true, {1017, 457}}};
    LeaveWindows(1.92012f, {-172.779f, -701.163f}, LEFT);
    DockMainUnder("docs0");
    ExpectRunButtonsAndGrabsTurnedBack("page_folded_over_main_past_the_left_edge");
    EXPECT_TRUE(workspace->GetOpenWindow("docs0")->IsMinimized()) << "the page is open.";
}

// On an upright phone zoomed in, the player has left main open docked under the page on loops, the chain
// reaching past the screen's left edge with the page's title bar above the screen. Turned and turned back,
// the chain comes down into reach and the page folds over main; narrowed, its header would show no more of
// itself on the screen than the counters' items at the top left lie over, and it reaches out to the right
// side of the room instead, a grab of it beside them.
TEST_P(WindowsKeepClear, APageFoldedOverMainPastTheLeftEdgeReachesOutFromUnderTheCounters) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"docs1", {-252, -376}, true, {957, 508}},
                             {"main", {-252, -899}, true, {1017, 458}},
                             {"docs2", {122, -1365}, false, {492, 0}}};
    LeaveWindows(1.92012f, {-368.085f, 1280.04f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs1"));
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_GT(page.HeaderWorldRect().min.y, ScreenSafeArea().max.y);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_folded_over_main_past_the_left_edge_{}", GetParam().name));
    EXPECT_TRUE(page.IsMinimized()) << "The page on loops is open.";
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open up against the top of the screen, the first
// page folded and docked under it, another page folded just below them and the handbook's page folded past
// the top. Turned, the player looks around the farm, and turned back main comes down into the view that the
// pan left, over the page below: that page stays where the player left it, in front of main's body, and only
// the windows that the view's edge cut take new places.
TEST_P(WindowsKeepClear, APageLeftBelowMainStaysWhereMainComesDownIntoAPannedView) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    Buy("loops");
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"main", {-157, 332}, true, {1016, 458}},
                             {"docs0", {-157, -141}, false, {571, 0}},
                             {"docs1", {-157, -276}, false, {571, 0}},
                             {"docs2", {-133, 500}, false, {571, 0}}};
    LeaveWindows(1.73986f, {-313.191f, 200.237f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    const std::map<std::string, Stand> before = Stands();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({95.0f, 133.2f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_left_below_main_after_a_pan_{}", GetParam().name));
    ExpectStandingAsBefore(before, std::nullopt, {"main", "docs0", "docs2"});
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, the top of its
// title bar under the buttons in the corner and its run buttons on the screen, the first page open below it
// past the edge too, and four headers standing one above the other on the left. Turned and turned back, main
// comes down only as far as takes its title bar out from under the buttons, rather than whole into the screen
// over the headers: they stay where the player left them, and only the page that the edge cut comes into
// reach.
TEST_P(WindowsKeepClear, MainUnderTheCornersButtonsPastTheRightEdgeComesDownOnlyOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    OpenTheHandbook(3);
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {139, -31}, true, {813, 733}},
        {"docs1", {-927, -250}, false, {957, 0}}, {"docs2", {-1063, -66}, false, {957, 0}},
        {"f0", {-1085, 69}, false, {954, 0}},     {"docs3", {-1086, -316}, false, {957, 0}}};
    LeaveWindows(2.28931f, {477.144f, 142.557f}, LEFT);
    const std::map<std::string, Stand> before = Stands();
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_main_under_the_corners_buttons_past_the_edge_{}", GetParam().name));
    ExpectStandingAsBefore(before, std::nullopt, {"main", "docs0"});
    EXPECT_LE(std::abs(Stands().at("main").fromFarm.min.x - before.at("main").fromFarm.min.x),
              2 / workspace->farmPosition.WorldScale().x)
        << "main moved along its row.";
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, the top of its
// title bar under the buttons in the corner, and a page open in front of it just below its title bar, with
// another page past the top edge behind it. Coming down out from under the buttons would lay the page in
// front over main's title bar, and main would then have to make way for it far from where the player left
// it, over the drone: turned and turned back, main comes into reach whole instead, clear of the drone.
TEST_P(WindowsKeepClear, MainUnderTheCornersButtonsComesInWholeWhereAPageInFrontWouldCoverItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    OpenTheHandbook(3);
    constexpr Left LEFT[] = {{"docs0", {-1281, -351}, true, {813, 734}},
                             {"docs1", {161, 673}, true, {956, 508}},
                             {"docs2", {-568, 538}, false, {957, 0}},
                             {"main", {827, 538}, true, {1016, 458}},
                             {"docs3", {161, 372}, true, {956, 637}}};
    ExpectMainBackWhole(1.58518f, {-213.398f, -147.528f}, LEFT,
                        "main_under_the_corners_buttons_below_a_page");
    ExpectTheDroneInSight(*workspace->GetOpenWindow("main"));
}

// The same, where the page in front lies over the start of main's title bar, on its run buttons, with a
// header folded at the left: come down out from under the buttons, main would still leave its run buttons
// under the page, and make way for it later in the turn far to the left, under the header. It comes into
// reach whole, its title bar under no window.
TEST_P(WindowsKeepClear, MainUnderTheCornersButtonsComesInWholeWhereAPageInFrontLiesOverItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    OpenTheHandbook(2);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-1891, -29}, false, {956, 0}},
                             {"docs2", {-1891, -164}, true, {956, 892}}};
    ExpectMainBackWhole(1.11698f, {917.975f, 465.415f}, LEFT, "main_under_the_corners_buttons_beside_a_page");
    ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow("main"));
}

// On a sideways phone, the player has left two code windows folded, f1 above and left of f0, and main open
// below f1 in front of f0, its right edge over the left end of f0's title bar, where its run buttons are,
// with the handbook's page docked open under main below the screen's bottom edge. Turned, the player looks
// around the farm, and turned back main comes up to bring the page's title bar into reach, its corner over
// f0's run buttons: main is drawn behind f0, which stays where the player left it with its run buttons in
// sight, and main's own title bar keeps a grab and its run buttons beside it.
TEST_P(WindowsKeepClear, MainComingUpOverRunButtonsThatStandGoesBehindThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    Tap("Plus");
    Tap("Plus");
    constexpr Left LEFT[] = {{"f0", {-89, -250}, false, {1017, 0}},
                             {"f1", {-927, -122}, false, {1017, 0}},
                             {"main", {-951, -274}, true, {1017, 458}},
                             {"docs0", {-951, -747}, true, {814, 733}}};
    LeaveWindows(1.33333f, {38.4024f, 73.4587f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    const std::map<std::string, Stand> before = Stands();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-12.4f, 100.8f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_coming_up_over_run_buttons_{}", GetParam().name));
    ExpectStandingAsBefore(before, std::nullopt, {"main", "docs0"});
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone, the player has left main open with the first page docked under it, the chain past the
// screen's bottom edge with the page's title bar cut by it, two code windows folded one above the other at
// the right, just above main's title bar and drawn behind it, and a third open at the left. Turned and turned
// back, main comes into reach in front of the folded code windows, where no place on the screen leaves their
// title bars and run buttons clear: it hangs past the screen's right edge with its run buttons on the
// screen, and they stand again as the player left them, drawn as before, rather than make way for it across
// the screen.
TEST_P(WindowsKeepClear, MainComingIntoReachOverHeadersThatStandHangsPastTheRightEdge) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(3);
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {
        {"f0", {-89, -250}, false, {1017, 0}},    {"f1", {-89, -122}, false, {1017, 0}},
        {"f2", {-1113, -206}, true, {1016, 457}}, {"main", {45, -385}, true, {1017, 458}},
        {"docs0", {45, -858}, true, {813, 733}},  {"docs1", {-1119, 217}, false, {957, 0}}};
    LeaveWindows(1.29868f, {74.1228f, 154.924f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), &main);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, page));
    const auto stood = WhereTheyStand({"f0", "f1", "f2"});
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_past_the_right_edge_turned_back_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectStandingAsThey(stood);
    std::vector<std::string> stackedNow = Stacking();
    std::erase(stackedNow, "main");
    std::vector<std::string> stackedBefore = stacking;
    std::erase(stackedBefore, "main");
    EXPECT_EQ(stackedNow, stackedBefore) << "The windows are stacked anew.";
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    ExpectRunButtonsClear();
}

// On a sideways phone, the player has left main past the screen's right edge, the first page open beside it,
// the page of loops folded below main and two home pages folded at the left, one across the page's title bar.
// Turned and turned back, main comes into reach at the left, behind the home page whose edge lies over its
// run buttons, and the first page folds below it; main moves down off its run buttons, and the folded first
// page, which that brings over main's title bar, makes way for it rather than stay over it.
TEST_P(WindowsKeepClear, AHeaderThatMainSlidesUnderOffItsRunButtonsMakesWayForItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "Info", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-1212, 39}, false, {957, 0}},
                             {"docs3", {-993, -374}, false, {957, 0}}};
    LeaveWindows(1.97594f, {505.59f, 206.964f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_header_makes_way_for_mains_slide_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(page.IsMinimized()) << "The first page found room open.";
    EXPECT_FALSE(page.GetRect().WorldRect().Overlaps(
        workspace->GetOpenWindow("main")->HeaderWorldRect().Expanded(-0.5f)))
        << "The first page lies over main's title bar.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main and f0, folded, below the screen and three pages
// folded at the left. Turned upright and back, main comes up into reach. The player then looks around the
// farm until main hangs past the right edge, lays f0 just below it, past the screen's bottom, and a page open
// in front of main, over its title bar and run buttons as far as the screen shows them, where the end of
// main's title bar beyond the page lies out of sight. Turned and turned back again, f0 comes into reach
// behind main's body: main stays where the player last saw it, behind the page, rather than come out from
// under it to the front, far aside.
TEST_P(WindowsKeepClear, MainThatThePlayerCoveredWhereATurnLeftItStaysUnderThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "Info", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-578, 823}, false, {651, 0}},
                             {"docs1", {-578, 680}, false, {651, 0}},
                             {"docs2", {-578, 540}, false, {651, 0}},
                             {"f0", {161, -263}, false, {1017, 0}},
                             {"main", {161, 200}, true, {1017, 457}}};
    LeaveWindows(2.001f, {-95.4618f, -589.982f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    const Rect safe = ScreenSafeArea();
    ASSERT_LT(main.HeaderWorldRect().max.y, safe.min.y) << "main's title bar lies on the screen.";
    TurnAndBack();
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, main)) << "main stayed out of reach.";
    // The player looks around the farm until main hangs past the right edge below the top.
    const Vec2 came = main.GetRect().WorldRect().min;
    const Vec2 offset = workspace->view.FarmOffset();
    workspace->view.JumpToFarmOffset(offset + Vec2(100));
    WaitForWindowsAtRest();
    const Vec2 perUnit = (main.GetRect().WorldRect().min - came) / 100.0f;
    workspace->view.JumpToFarmOffset(offset + (Vec2(safe.max.x * 0.54f, safe.max.y / 30) - came) / perUnit);
    WaitForWindowsAtRest();
    const Rect titleBar = main.HeaderWorldRect();
    const Rect body = main.GetRect().WorldRect();
    const float height = titleBar.Height();
    Window& page = *workspace->GetOpenWindow("docs1");
    LeaveWindow(*workspace, page, {0, 0}, true, {957, 880});
    LayAt(page, {titleBar.min.x - height * 2 / 3, titleBar.max.y + height});
    for (const char* name : {"docs0", "docs2", "f0"}) {
        Window& folded = *workspace->GetOpenWindow(name);
        if (!folded.IsMinimized())
            folded.SetMinimized(true);
    }
    LayAt(*workspace->GetOpenWindow("f0"), {body.min.x, body.min.y - height / 12});
    LayAt(*workspace->GetOpenWindow("docs0"), {safe.min.x + height / 5, titleBar.max.y + height * 0.8f});
    LayAt(*workspace->GetOpenWindow("docs2"), {safe.min.x + height / 5, titleBar.min.y - height / 5});
    DrawInFront({"docs0", "f0", "main", "docs1", "docs2"});
    WaitForWindowsAtRest();
    const Rect cover = page.GetRect().WorldRect();
    ASSERT_GT(cover.max.x, safe.max.x) << "the page ends on the screen.";
    ASSERT_GT(titleBar.max.x, cover.max.x + height) << "the page leaves main's title bar no grab past it.";
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)))
        << "main's title bar can be grabbed beside the page.";
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_covered_where_a_turn_left_it_{}", GetParam().name));
    EXPECT_LE(glm::distance(main.GetRect().WorldRect().min, body.min), 1.0f) << "main moved.";
    EXPECT_EQ(Stacking(), stacking) << "The windows are stacked anew.";
    ExpectEveryTitleBarGrabbed({"main"});
}

} // namespace
} // namespace qeld
