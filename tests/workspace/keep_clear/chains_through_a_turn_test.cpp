#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// Main, taller than the screen, holds f0 docked under it, and the player pans main's title bar past the top:
// f0's lies past the bottom, and no place shows both. Turned and back, main's title bar comes down as far as
// brings it within reach, and no further; the chain stays docked and open.
TEST_P(WindowsKeepClear, AChainTallerThanTheScreenOutOfReachBringsItsTopIntoReachAfterATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Window& below = DockANewWindowUnderMainAlone();
    Window& main = *workspace->GetOpenWindow("main");
    const float scale = main.GetRect().WorldScale().y;
    const float header = main.HeaderWorldRect().Height();
    main.playerSetSize.y = (ScreenSafeArea().Height() + 3 * header) / scale;
    main.UpdateSize();
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(PanMainPastTheTop());
    const Rect safe = ScreenSafeArea();
    const Rect titleBar = main.HeaderWorldRect();
    ASSERT_LT(below.HeaderWorldRect().max.y, safe.min.y);
    const Vec2 before = MainOnTheFarm();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_chain_taller_than_the_screen_turned_back_{}", GetParam().name));
    EXPECT_EQ(below.DockedParent(), &main);
    EXPECT_FALSE(below.IsMinimized());
    ExpectMainBackJustInReach(titleBar, before);
}

// On a sideways phone, the player has left the first page folded, with main docked under it, just below the
// screen's bottom edge, behind two pages of the handbook that fill most of the screen. Turned and turned
// back, the chain comes into reach; behind the pages no place leaves both its title bars in sight, so it
// comes to the front, where it hides no title bar of theirs. Turned once more, it goes back behind them, as
// the first turn left it.
TEST_P(WindowsKeepClear, AChainWithNoRoomBehindThoseInFrontComesIntoReachInFrontOfThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"docs0", {-516, -274}, false, {814, 0}},
                             {"main", {-516, -417}, true},
                             {"docs1", {-950, 242}, true, {814, 508}},
                             {"docs2", {138, 398}, true, {813, 626}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(DropOnto(main, page));
    ASSERT_TRUE(TitleBarBelowTheScreen(main));
    Rotate();
    WaitForWindowsAtRest();
    const std::vector<std::string> turned = Stacking();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_chain_with_no_room_behind_turned_back_{}", GetParam().name));
    EXPECT_EQ(main.DockedParent(), &page);
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
    for (const Window* window : {&page, &main})
        ExpectNoTitleBarUnder(*workspace, *window, "come to the front");
    Rotate();
    WaitForWindowsAtRest();
    EXPECT_EQ(Stacking(), turned);
}

// On a sideways phone zoomed out, the player has left main open with the first page docked open under it,
// the chain hanging past the screen's bottom edge below main's title bar, and f0 open in front of it just
// above that title bar. Turned and turned back, the chain comes into reach behind f0 at the place that it
// finds clear of f0, hanging past the bottom edge again with both its title bars in reach, rather than with
// main's title bar under f0's body and the page folded.
TEST_P(WindowsKeepClear, AChainComingIntoReachBehindACodeWindowTakesThePlaceClearOfIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {
        {"main", {-129, 530}, true}, {"docs0", {-129, 58}, true}, {"f0", {280, 996}, true}};
    LeaveWindows(1.08195f, {-599.012f, -945.442f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), &main);
    const auto stood = WhereTheyStand({"f0"});
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_chain_behind_a_code_window_turned_back_{}", GetParam().name));
    EXPECT_EQ(page.DockedParent(), &main);
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectStandingAsThey(stood);
    ExpectEveryTitleBarGrabbed();
    for (const Window* window : {&main, &page})
        ExpectTitleBarUnderNoWindow(*window);
}

// On a sideways phone, the player has left two pages of the handbook open, past the screen's left edge and
// over main, and two more pages and a code window folded among them. Turned and turned back, three of the
// pages come into reach in front of the others. Turned and turned back once more, they are drawn again just
// so, all three in front: each goes back to its place without pushing the others aside.
TEST_P(WindowsKeepClear, ChainsThatCameToTheFrontKeepTheirOrderThroughAnotherTurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenTheHandbook(3);
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-112, 372}, true, {957, 548}},
                             {"docs3", {-626, 232}, false, {916, 0}},
                             {"f0", {-650, 6}, false, {916, 0}}};
    LeaveWindows(3, {209.367f, -85.8178f}, LEFT);
    for (int turn = 0; turn < 2; ++turn) {
        Rotate();
        WaitForWindowsAtRest();
    }
    const std::vector<std::string> turnedBack = Stacking();
    ASSERT_THAT(std::vector(turnedBack.end() - 3, turnedBack.end()),
                testing::UnorderedElementsAre("docs0", "docs1", "docs2"))
        << "The pages did not come to the front.";
    for (int turn = 0; turn < 2; ++turn) {
        Rotate();
        WaitForWindowsAtRest();
    }
    SaveScreenshot(fmt::format("keep_clear_came_to_the_front_turned_twice_{}", GetParam().name));
    EXPECT_EQ(Stacking(), turnedBack);
}

// On a tablet zoomed in, the page of loops hangs with the first page docked under it, folded, in a chain
// nearly as tall as the screen; the player turns, pans the farm up and aside and turns back. The chain comes
// in under the counters, where pushing it below them would carry the folded page's title bar past the
// screen's bottom: it makes way for them sideways, and both title bars stay in reach.
TEST_P(WindowsKeepClear, AChainBroughtInUnderTheCountersKeepsItsLowerTitleBarInReach) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The chain stands where a tablet's counters lie over it.";
    if (!CountersWithHay())
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    Buy("loops");
    WaitForWindowsAtRest();
    Window& page = *workspace->GetOpenWindow("docs1");
    Window& first = *workspace->GetOpenWindow("docs0");
    first.SetMinimized(true);
    first.DockOnto(&page);
    constexpr Left LEFT[] = {{"docs1", {-658, 328}, true, {497, 678}}, {"main", {291, -829}, true}};
    LeaveWindows(2.24097f, {-119.168f, 497.671f}, LEFT);
    ASSERT_EQ(first.DockedParent(), &page);
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    PanFrom(*backdrop, {69, 109});
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_chain_brought_in_under_the_counters_{}", GetParam().name));
    EXPECT_EQ(first.DockedParent(), &page);
    for (const Window* window : {&page, &first})
        EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window))
            << window->windowName << "'s title bar cannot be grabbed at (" << window->HeaderWorldRect().min.x
            << ", " << window->HeaderWorldRect().min.y << ") to (" << window->HeaderWorldRect().max.x << ", "
            << window->HeaderWorldRect().max.y << ").";
}

// On an upright phone zoomed in, the player has left the page of the second research bought with the first's
// docked below it, and the third's open over that one's title bar. Turned sideways, all fold, and the page on
// top of the chain comes to lie under others: a chain whose lower title bar the player left under a window
// still makes way for its own, which the player could grab before the turn.
TEST_P(WindowsKeepClear, AChainWithALowerTitleBarLeftUnderAWindowMakesWayForItsTop) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    for (const char* research : {"loops", "expand", "if"})
        Buy(research);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true},
                             {"docs0", {-183, -728}, true, {862, 733}},
                             {"docs2", {-378, -863}, true, {849, 1020}},
                             {"docs1", {-378, -1899}, true, {849, 1020}},
                             {"docs3", {-435, -1603}, true, {849, 509}}};
    LeaveWindows(1.92012f, {40.9355f, 1273.63f}, LEFT);
    Window& top = *workspace->GetOpenWindow("docs2");
    Window& lower = *workspace->GetOpenWindow("docs1");
    lower.DockOnto(&top);
    workspace->GetOpenWindow("docs3")->Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    ASSERT_EQ(lower.DockedParent(), &top);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, lower, WindowsInFrontOf(*workspace, lower)));
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, top, WindowsInFrontOf(*workspace, top)));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_chain_top_makes_way_{}", GetParam().name));
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &lower)
            EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window, WindowsInFrontOf(*workspace, *window)))
                << window->windowName << "'s title bar at (" << window->HeaderWorldRect().min.x << ", "
                << window->HeaderWorldRect().min.y << ") cannot be grabbed.";
    }
}

// On a sideways phone, the player has left main open beside the first page, with a code window and the page
// of the research bought folded below it. Turned upright, the player pans the farm up and turns back, where
// the turn folds main; then docks the page under the first. Turned upright again, main and the first page
// come back where the player last saw them this way up, and the page that now hangs under the first would
// lie over main's title bar: the chain that took it on makes way, and main stays where it was.
TEST_P(WindowsKeepClear, AChainThatTookOnAWindowSinceTheLastTurnMakesWayTurnedAgain) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone turns them.";
    AFarmAtWork();
    constexpr float ZOOM = 1.52073f;
    constexpr Vec2 FARM_OFFSET{33.0858f, -53.1337f};
    constexpr Left AT_THE_START[] = {{"main", {-129, 104}, true}, {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(ZOOM, FARM_OFFSET, AT_THE_START);
    TurnAndBack();
    Tap("Plus");
    Buy("loops");
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-698, 123}, true, {814, 734}},
                             {"f0", {-927, -250}, false},
                             {"docs1", {-927, -79}, false}};
    LeaveWindows(ZOOM, FARM_OFFSET, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({0, -140}));
    Window& main = *workspace->GetOpenWindow("main");
    const Rect upright = main.GetRect().WorldRect();
    Rotate();
    WaitForWindowsAtRest();
    Window& first = *workspace->GetOpenWindow("docs0");
    workspace->GetOpenWindow("docs1")->DockOnto(&first);
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("chain_that_took_on_a_window_turned_again");
    EXPECT_FALSE(main.IsMinimized()) << "Main comes back folded.";
    const Rect now = main.GetRect().WorldRect();
    EXPECT_LE(glm::distance(now.min, upright.min) + glm::distance(now.max, upright.max), 2.0f)
        << "Main moved from (" << upright.min.x << ", " << upright.max.y << ") to (" << now.min.x << ", "
        << now.max.y << ").";
}

// On an upright phone, the player opens f0 below main, turns, looks around the farm and turns back, where the
// page folded on the turn comes back open above main; then docks f0 under the page, where it hangs down to
// the top edge of main's title bar. Turned again, the page comes back folded where the last turn left it,
// and f0 would hang with it over main's run buttons, which the player never saw under it: the chain makes
// way for them.
TEST_P(WindowsKeepClear, AChainThatTookOnACodeWindowSinceTheLastTurnMakesWayForMainsRunButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turns them.";
    Tap("Plus");
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-4.4f, -78.8f}));
    Rotate();
    WaitForWindowsAtRest();
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& code = *workspace->GetOpenWindow("f0");
    code.DockOnto(&page);
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ASSERT_GE(code.GetRect().WorldRect().min.y, main.HeaderWorldRect().max.y - 2)
        << "f0 hangs down over main's title bar.";
    ExpectRunButtonsAndGrabsTurned("chain_that_took_on_a_code_window_off_mains_run_buttons");
    EXPECT_EQ(code.DockedParent(), &page) << "f0 no longer hangs under the page.";
}

// On an upright phone zoomed in, the player has left main open at the bottom, its title bar under the row of
// buttons, with the first page docked open under it past the screen's bottom edge, and the handbook open in
// front across the lower part of the screen, over where the page's title bar lies below the screen. Turned
// and turned back, main comes up into reach above the handbook, which would leave the page's title bar
// under it: the chain goes on up, behind the handbook as the player had it, until the page's title bar lies
// clear above it, the page still open and docked under main.
TEST_P(WindowsKeepClear, AChainComingIntoReachBehindAPageBringsItsDockedTitleBarOutFromUnderIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    const Window& page = LeaveAPageDockedUnderMain(true, 589);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_docked_title_bar_out_from_under_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    EXPECT_EQ(page.DockedParent(), &main) << "the page no longer hangs under main.";
    EXPECT_FALSE(page.IsMinimized()) << "the page is folded.";
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "main"), std::ranges::find(stacking, "docs1"))
        << "main came to the front of the handbook.";
}

// On an upright phone zoomed out, the player has left main open at the bottom left with the handbook docked
// open under it, the handbook's title bar across the screen's bottom edge under f0, open in front, f1 folded
// across the middle of the screen and the first page open below them all. Turned and turned back, main's
// chain comes up into reach over the drone and goes behind f1: main's title bar lies clear above f1, and so
// does the handbook's, rather than with its lower edge under f1's header; the handbook stays open and docked
// under main.
TEST_P(WindowsKeepClear, AChainComingIntoReachBehindAFoldedCodeWindowLeavesItsDockedTitleBarClearOfIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-484, -22}, true, {1016, 458}},
                             {"docs1", {-484, -495}, true, {956, 636}},
                             {"f0", {-508, -426}, true, {1016, 458}},
                             {"f1", {-508, 753}, false, {1016, 0}},
                             {"docs0", {-479, -630}, true, {1011, 705}}};
    LeaveWindows(0.890536f, {-310.814f, -666.237f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& handbook = *workspace->GetOpenWindow("docs1");
    ASSERT_NO_FATAL_FAILURE(DropOnto(handbook, main));
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, handbook));
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_docked_title_bar_clear_of_a_folded_code_window_{}", GetParam().name));
    EXPECT_EQ(handbook.DockedParent(), &main) << "the handbook no longer hangs under main.";
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_FALSE(handbook.IsMinimized()) << "the handbook is folded.";
    for (const Window* window : {&main, &handbook}) {
        ExpectTitleBarUnderNoWindow(*window);
        ExpectTheDroneInSight(*window);
    }
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left f0 folded with main hanging open under it, below the
// screen, the first page open beside them, f1 open above, and f2 and the page on loops folded across the
// bottom edge. Turned, the player looks around the farm and turns back: the chain of f0 and main comes into
// reach behind f2, with both title bars clear above it, rather than in front over f2's run buttons.
TEST_P(WindowsKeepClear, AChainComingIntoReachBehindAFoldedCodeWindowLeavesItsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenCodeWindows(3);
    constexpr Left LEFT[] = {
        {"f0", {-89, -132}, false, {1017, 0}},     {"main", {-89, -274}, true, {1017, 458}},
        {"docs0", {-951, -274}, true, {814, 734}}, {"f1", {-927, 333}, true, {1017, 457}},
        {"f2", {-66, 3}, false, {1017, 0}},        {"docs1", {-900, -132}, false, {803, 0}}};
    LeaveWindows(2.15077f, {-190.866f, -295.118f}, LEFT);
    workspace->GetOpenWindow("main")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    TurnAndPan({61.2f, 84.9f});
    ExpectRunButtonsAndGrabsTurned("chain_behind_a_folded_code_window");
}

// On an upright phone zoomed in, the player has left main open docked under f0, open, whose title bar lies
// past the screen's top edge, the handbook folded above it out of sight, and the first page folded below
// main, in front of its body. Turned and turned back, f0's chain comes into reach behind the page, as the
// player had it, and the handbook makes way for f0's title bar: the page stays where the player left it,
// rather than f0's chain coming to the front over its title bar and sending it elsewhere.
TEST_P(WindowsKeepClear, AChainComingIntoReachUnderAHeaderThatCameWithItStaysBehindThePageThatStands) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"f0", {-82, 1226}, true, {1017, 457}},
                             {"main", {-82, 753}, true, {1017, 457}},
                             {"docs0", {-82, -102}, false, {1011, 0}},
                             {"docs1", {-52, 1361}, false, {957, 0}}};
    LeaveWindows(1.24702f, {-292.837f, 58.1457f}, LEFT);
    workspace->GetOpenWindow("main")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("f0")));
    const auto stood = WhereTheyStand({"docs0"});
    const std::vector<std::string> stacking = Stacking();
    ExpectMainBackOpen("chain_under_a_header_behind_the_page_that_stands");
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left f0 open with main docked under it, f0's title bar just
// past the screen's top edge, the handbook twice and the page on loops folded down the screen below main,
// the first of them a hair from it, and the first page folded past the top. Turned and turned back, f0's
// chain comes down into reach, which lays main over the pages' title bars: it is drawn behind them, its
// title bars clear above them, and the pages stay where the player left them, stacked as they were.
TEST_P(WindowsKeepClear, AChainComingIntoReachIsDrawnBehindTheHeadersThatStandBelowIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    Buy("loops");
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {
        {"docs0", {-187, 631}, false, {1011, 0}}, {"docs2", {-187, -536}, false, {956, 0}},
        {"docs3", {-187, -664}, false, {956, 0}}, {"docs1", {-187, -964}, false, {956, 0}},
        {"f0", {-187, 402}, true, {1016, 457}},   {"main", {-187, -71}, true, {1016, 457}}};
    LeaveWindows(1.2865f, {-401.096f, 423.331f}, LEFT);
    workspace->GetOpenWindow("main")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    std::vector<std::pair<std::string, Rect>> headers;
    for (const char* name : {"docs1", "docs2", "docs3"})
        headers.emplace_back(name, workspace->GetOpenWindow(name)->GetRect().WorldRect());
    ExpectRunButtonsAndGrabsTurnedBack("chain_behind_headers_that_stand");
    for (const auto& [name, stood] : headers)
        EXPECT_LE(glm::distance(workspace->GetOpenWindow(name)->GetRect().WorldRect().min, stood.min), 1.0f)
            << name << " moved.";
}

// On an upright phone, the player has left main open with the first page and f0 open docked under it, the
// chain hanging past the screen's bottom edge, and a page folded just above main's title bar. Turned and
// turned back, the chain comes into reach folded below main, and main, which the turn brought to the front
// over the page's title bar, is drawn behind the page again, as the player had it, where it stood, rather
// than lie over that title bar.
TEST_P(WindowsKeepClear, AChainComingIntoReachOverAFoldedPageIsDrawnBehindItAgain) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(3);
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, -672}, true, {1011, 733}},
        {"f0", {-508, -1420}, true, {1016, 458}},  {"docs2", {-448, 797}, true, {956, 508}},
        {"docs1", {-478, 932}, false, {956, 0}},   {"docs3", {-478, -64}, false, {956, 0}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    workspace->GetOpenWindow("f0")->DockOnto(workspace->GetOpenWindow("docs0"));
    WaitForWindowsAtRest();
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"main", "docs3"});
    ExpectRunButtonsAndGrabsTurnedBack("chain_into_reach_behind_a_folded_page");
    ExpectStandingAsThey(stood);
    ExpectMainDrawnBehind("docs3");
}

// On an upright phone zoomed in, the player has left f0 open with main docked under it, the whole chain below
// the screen's bottom edge, the first page folded below it, and a page of the handbook open across the lower
// half of the screen, past its left edge. Turned and turned back, the chain comes up into reach in front of
// the page, over its title bar, and no place in front or behind leaves every title bar clear with both of the
// chain's open: f0 folds instead, as a page over main does, and the page stays where the player left it with
// its title bar in reach.
TEST_P(WindowsKeepClear, AChainComingIntoReachInFrontOverAPageFoldsTheWindowOverMain) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"f0", {-508, 181}, true, {1016, 457}},
                             {"main", {-508, -291}, true, {1016, 458}},
                             {"docs0", {-508, -757}, false, {1011, 0}},
                             {"docs1", {-560, 932}, true, {849, 636}}};
    LeaveWindows(1.69965f, {-80.5663f, -915.693f}, LEFT);
    workspace->GetOpenWindow("main")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_LT(workspace->GetOpenWindow("f0")->HeaderWorldRect().max.y, ScreenSafeArea().min.y);
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"docs1"});
    ExpectMainBackOpen("chain_into_reach_over_a_page_folds_the_window_over_main");
    ExpectEveryTitleBarGrabbed();
    ExpectStandingAsThey(stood);
}

// On an upright phone zoomed in, the player has left main open with f0 and the page of loops open docked
// under it, the chain hanging past the screen's bottom edge, the first page open above main and the
// handbook's page folded in front of that page's body. Turned and turned back, the chain comes up into reach
// folded below main, whose title bar comes to lie under the handbook's page: main is drawn behind that page
// and rises just clear of it, rather than the page, which stood as the player left it, moving out of its way.
TEST_P(WindowsKeepClear, AChainComingIntoReachUnderAFoldedPageThatStandsGoesBehindIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenCodeWindows(1);
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"main", {-508, 174}, true, {1016, 457}},
                             {"f0", {-508, -299}, true, {1016, 457}},
                             {"docs1", {-508, -771}, true, {956, 509}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs2", {-424, 423}, false, {712, 0}}};
    LeaveWindows(1.36429f, {67.6299f, -247.928f}, LEFT);
    workspace->GetOpenWindow("f0")->DockOnto(workspace->GetOpenWindow("main"));
    workspace->GetOpenWindow("docs1")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"docs0", "docs2"});
    ExpectRunButtonsAndGrabsTurnedBack("chain_into_reach_under_a_folded_page_that_stands");
    ExpectStandingAsThey(stood);
    ExpectMainDrawnBehind("docs2");
}

// On a tablet, the player has left the first page open with main folded and docked under it, the page's title
// bar past the screen's top edge, just above f0, whose run buttons its least move into reach would cover, and
// beside the folded f1. Turned and turned back, no place keeps the page open clear of their title bars: it
// comes into reach folded, as a window with no room does, rather than lie over f1's.
TEST_P(WindowsKeepClear, APageWithNoRoomToComeIntoReachOpenFolds) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The windows stand where a tablet's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    OpenTheHandbook(2);
    Buy("loops");
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"f0", {-212, -116}, true},
                             {"docs1", {-1210, 55}, true, {566, 678}},
                             {"docs3", {-1210, -165}, true, {566, 565}},
                             {"docs0", {-636, 380}, true, {498, 488}},
                             {"main", {-636, -114}, false, {449, 0}},
                             {"docs4", {-1230, -279}, true, {566, 451}},
                             {"f1", {-636, -400}, false, {449, 0}},
                             {"docs2", {-976, -698}, true, {566, 678}}};
    LeaveWindows(1.84757f, {501.294f, 283.533f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    workspace->GetOpenWindow("main")->DockOnto(&page);
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurnedBack("page_with_no_room_into_reach_folds");
    EXPECT_TRUE(page.IsMinimized());
    ExpectThePageHidesNoTitleBar("docs0");
}

// On a sideways phone, the player has left main open with the first page folded docked under it, the chain
// below the screen's bottom left corner, and f0 open with f1 folded just above it across the middle. Turned
// and turned back, main's chain comes into reach at the left, over the start of f0's and f1's title bars: it
// is drawn behind them, its own title bars clear at their left, and f0 and f1 stay where the player left
// them, rather than f1 going to the bottom for a chain laid over f0's run buttons.
TEST_P(WindowsKeepClear, AChainComingIntoReachOverCodeWindowsThatStandIsDrawnBehindThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-129, -369}, false, {814, 0}},
                             {"f0", {793, 596}, true, {1017, 457}},
                             {"f1", {793, 731}, false, {1017, 0}}};
    LeaveWindows(1.58813f, {-1112.08f, -550.092f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"f0", "f1"});
    const std::vector<std::string> stacking = Stacking();
    ExpectRunButtonsAndGrabsTurnedBack("chain_behind_code_windows_that_stand");
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
}

// On a sideways phone zoomed in, the player has left main open with the first page open docked under it, and
// f0 open beside the page. Turned and turned back, the page comes back folded, apart from main; the player
// opens a page, leaves it folded just above the first and zooms in. Turned again, the first page hangs under
// main as the earlier turn left it, and turned back it stands apart again: it comes back where it stood and
// is drawn where it was among the others, behind the page that the player opened after it, rather than in
// front of them all.
TEST_P(WindowsKeepClear, APageThatStandsApartAgainOnATurnBackKeepsItsPlaceAmongTheOthers) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-1183, 173}, true, {1017, 457}},
                             {"docs0", {-1183, -300}, true, {813, 733}},
                             {"f0", {-362, -173}, true, {1017, 458}}};
    LeaveWindows(2.00243f, {123.72f, 425.441f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), workspace->GetOpenWindow("main"));
    TurnAndBack();
    ASSERT_FALSE(page.DockedParent()) << "The first turn and back left the page in main's chain.";
    OpenTheHandbook(1);
    constexpr Left OPENED[] = {{"docs1", {-1243, -376}, false, {957, 0}}};
    LeaveWindows(3, {297.639f, 600.221f}, OPENED);
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"main", "docs0", "docs1"});
    const auto stackedApart = [&] {
        std::vector<std::string> stacking = Stacking();
        std::erase(stacking, "f0");
        return stacking;
    };
    const std::vector<std::string> stacking = stackedApart();
    ASSERT_EQ(stacking, (std::vector<std::string>{"main", "docs0", "docs1"}));
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), workspace->GetOpenWindow("main"))
        << "The turn did not put the chain back.";
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_apart_again_turned_back_{}", GetParam().name));
    EXPECT_FALSE(page.DockedParent());
    ExpectStandingAsThey(stood);
    EXPECT_EQ(stackedApart(), stacking) << "The windows are stacked anew.";
}

// On an upright phone zoomed in, the player has left main open docked under the page on loops, open, with
// the first page open above them and f0 folded below; turned, the chain folds to headers and the player looks
// around before turning back. Then f1 opens and the page on moving, both folded across main's body. Turned
// again, the headers stand where the first turn left them, and no place behind them leaves the chain's title
// bars clear: the chain comes to the front as one and hangs past the screen's bottom edge, out past the right
// edge as far as leaves main's run buttons on the screen, every header keeping a grab, rather than main
// folding.
TEST_P(WindowsKeepClear, AChainOfAPageAndMainWithNoRoomBehindTheHeadersHangsInFrontOfThemThroughATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Plus", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"f0", {-508, -426}, false, {1016, 0}},
                             {"docs1", {-448, 804}, true, {956, 508}},
                             {"main", {-448, 281}, true}};
    LeaveWindows(1.56975f, {94.4755f, -852.583f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs1");
    Window& main = *workspace->GetOpenWindow("main");
    main.DockOnto(&page);
    WaitForWindowsAtRest();
    ASSERT_EQ(main.DockedParent(), &page);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-100.7f, 42.3f}));
    Rotate();
    WaitForWindowsAtRest();
    Tap("Plus");
    Buy("expand");
    constexpr Left OPENED[] = {{"f1", {-185, 558}, false, {612, 0}}, {"docs2", {-185, 774}, false, {612, 0}}};
    LeaveWindows(1.56975f, {-120.913f, -762.22f}, OPENED);
    ASSERT_FALSE(main.IsMinimized());
    ExpectRunButtonsAndGrabsTurned("chain_of_a_page_and_main_in_front_of_the_headers");
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    EXPECT_EQ(main.DockedParent(), &page) << "main no longer hangs under the page.";
}

// On a sideways phone zoomed in, the player has left main open past the screen's left edge with the first
// page folded and docked under it, f0 and the handbook folded across the right of the screen. Turned and
// turned back, no place behind the headers leaves main's title bar clear of them, and in front, the strip
// below f0's title bar is a few pixels shorter than main's: the chain comes to the front as one and hangs
// past the screen's bottom and right edges, main's title bar and run buttons on the screen and the page's
// below it, rather than main folding.
TEST_P(WindowsKeepClear, MainWithAHeaderDockedUnderItHangsInFrontOfTheHeadersPastTheCornerThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    constexpr Left LEFT[] = {{"f0", {-89, -250}, false, {1017, 0}},
                             {"main", {-951, 215}, true},
                             {"docs0", {-951, -258}, false, {814, 0}},
                             {"docs1", {-29, -123}, false, {957, 0}}};
    LeaveWindows(2.32429f, {-260.727f, 203.257f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), &main);
    Rotate();
    WaitForWindowsAtRest();
    // The screen is too short for the chain's title bars together: the page's lies below it.
    ExpectRunButtonsAndGrabsTurned("main_with_a_header_in_front_past_the_corner", {"docs0"});
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    EXPECT_EQ(page.DockedParent(), &main) << "the page no longer hangs under main.";
}

// On a sideways phone zoomed in, the player has left main open docked under f1, folded, with the first page
// folded under main, the chain below the screen, and the loops page, the handbook and f0 folded above it.
// Turned and turned back, the chain's title bars are taller together than the screen: it comes to the front
// as one, f1's title bar and main's with its run buttons on the screen, the page's past the bottom edge,
// rather than main folding.
TEST_P(WindowsKeepClear, AChainOfThreeTallerThanTheScreenHangsInFrontOfTheHeadersThroughATurn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {{"docs1", {-860, 130}, false, {650, 0}},
                             {"docs2", {-812, 288}, false, {651, 0}},
                             {"f0", {-627, 428}, false, {1017, 0}},
                             {"f1", {-846, -120}, false, {1017, 0}},
                             {"main", {-846, -263}, true},
                             {"docs0", {-846, -735}, false, {814, 0}}};
    LeaveWindows(2.25314f, {123.838f, -232.919f}, LEFT);
    Window& code = *workspace->GetOpenWindow("f1");
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    main.DockOnto(&code);
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(main.DockedParent(), &code);
    ASSERT_EQ(page.DockedParent(), &main);
    Rotate();
    WaitForWindowsAtRest();
    // The screen is too short for the chain's title bars together: the page's lies below it.
    ExpectRunButtonsAndGrabsTurned("chain_of_three_in_front_of_the_headers", {"docs0"});
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    EXPECT_EQ(main.DockedParent(), &code) << "main no longer hangs under f1.";
}

// On the foldable zoomed in, the player has left the page of loops open with the page of expand docked under
// it, the chain cut by the screen's left and top edges, beside the home page and above the first page,
// folded, and main. Turned, the chain folds to come into reach, and turned back it finds no place as wide as
// it was: its headers narrow together to the place clear of the first page's title bar, rather than lie over
// it.
TEST_P(WindowsKeepClear, AFoldedChainComingIntoReachNarrowsRatherThanLieOverATitleBar) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "expand", "Info"};
    AFreshFarmWith(OPENED);
    Window& top = *workspace->GetOpenWindow("docs1");
    Window& below = *workspace->GetOpenWindow("docs2");
    below.SetMinimized(false);
    below.playerSetSize = {567, 565};
    below.DockOnto(&top);
    constexpr Left LEFT[] = {{"main", {-224, -134}, true},
                             {"docs0", {-681, -272}, false, {449, 0}},
                             {"docs1", {-799, 408}, true, {567, 678}},
                             {"docs3", {-814, 344}, true, {567, 565}}};
    LeaveWindows(2.30018f, {325.033f, 37.909f}, LEFT);
    ASSERT_EQ(below.DockedParent(), &top);
    ExpectInSightAfterATurnAndBack("folded_chain_narrows");
    const Rect firstPage = workspace->GetOpenWindow("docs0")->HeaderWorldRect().Expanded(-0.5f);
    for (const Window* link : {&top, &below})
        EXPECT_FALSE(link->GetRect().WorldRect().Overlaps(firstPage))
            << link->windowName << " lies over the first page's title bar.";
}

// On a sideways phone zoomed in, the player has left a chain of three behind the headers of main, f0 and two
// pages: the second page folded, f1 folded under it, and the first page open under f1, past the screen's
// bottom edge. The turn folds the first page, and turned back the chain comes up into reach, where no place
// in front of the headers leaves their title bars clear. It stays behind them, at the place beside them that
// leaves a grab of each of its title bars and f1's run buttons, rather than come to the front over f0's and
// main's.
TEST_P(WindowsKeepClear, AChainComingIntoReachUnderTheHeadersStaysBehindThemBesideTheirTitleBars) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus", "Plus", "Info", "Info"});
    for (const char* name : {"docs1", "docs2", "docs3", "f0", "f1"})
        ASSERT_NE(workspace->GetOpenWindow(name), nullptr) << name << " did not open.";
    constexpr Left LEFT[] = {
        {"docs1", {-622, -113}, false, {956, 0}},  {"f1", {-622, -256}, false, {829, 0}},
        {"docs0", {-622, -398}, true, {813, 733}}, {"main", {-826, 20}, false, {1017, 0}},
        {"f0", {-850, -115}, false, {1017, 0}},    {"docs2", {-615, -128}, false, {651, 0}},
        {"docs3", {-461, -72}, false, {651, 0}}};
    LeaveWindows(2.30422f, {459.2f, 82.8642f}, LEFT);
    Window& top = *workspace->GetOpenWindow("docs1");
    Window& code = *workspace->GetOpenWindow("f1");
    Window& page = *workspace->GetOpenWindow("docs0");
    code.DockOnto(&top);
    ASSERT_NO_FATAL_FAILURE(DropOnto(page, code));
    ASSERT_TRUE(TitleBarBelowTheScreen(page));
    ExpectRunButtonsAndGrabsTurnedBack("chain_under_the_headers_stays_behind");
    const std::vector<std::string> stacked = Stacking();
    EXPECT_LT(std::ranges::find(stacked, "docs1"), std::ranges::find(stacked, "main"))
        << "the chain came to the front over main's title bar.";
    for (const char* name : {"main", "f0"})
        EXPECT_TRUE(workspace->GetOpenWindow(name)->IsMinimized()) << name << " was unfolded.";
    EXPECT_EQ(code.DockedParent(), &top) << "f1 no longer hangs under the second page.";
}

// On an upright phone, the player has left main open, docked under the page of loops, with the first page
// open beside them and f0 and the page of expanding folded at the left edge. Turned, the player pans main's
// title bar mostly past the left edge, under the page of expanding, and turns back. Turned again, main's
// chain comes into reach: it is not a folded chain that stays behind the headers, so it takes its place clear
// of them with main's title bar in reach, rather than stay past the left edge with that page over it.
TEST_P(WindowsKeepClear, MainsChainComingIntoReachOnATurnKeepsMainsTitleBarClear) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "expand"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-853, 336}, true, {956, 508}},
                             {"main", {-853, -187}, true, {1016, 458}},
                             {"f0", {-1066, 1154}, false, {665, 0}},
                             {"docs2", {-1066, 1840}, false, {665, 0}}};
    LeaveWindows(1.45426f, {733.338f, -1329.55f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs1");
    Window& main = *workspace->GetOpenWindow("main");
    main.DockOnto(&page);
    WaitForWindowsAtRest();
    ASSERT_EQ(main.DockedParent(), &page);
    Rotate();
    WaitForWindowsAtRest();
    PanFrom({152, 408}, {-193, -160.5f});
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_mains_chain_turned_{}", GetParam().name));
    EXPECT_EQ(main.DockedParent(), &page);
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)))
        << "main's title bar is left under a window in front.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left the page of loops open with the handbook's page and main docked
// open under it, the chain hanging past the screen's bottom edge, in front of two research pages above it,
// the lower open and the upper folded. Turned and turned back, the chain comes up into reach, where main's
// title bar lies over the open page's whole and the loops page over the folded one. No place clear of both
// title bars holds the chain: it takes a place in front that leaves each a grab, which the chain leaving
// them frees, rather than keeping them whole where it came, and the pages stay where the player left them,
// stacked as they were.
TEST_P(WindowsKeepClear, AChainComingIntoReachOverWholeTitleBarsLeavesThemTheGrabsThatItFrees) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "expand", "if", "Plus"});
    for (const char* name : {"docs1", "docs2", "docs3", "docs4", "f0"})
        ASSERT_NE(workspace->GetOpenWindow(name), nullptr) << name << " did not open.";
    constexpr Left LEFT[] = {
        {"docs0", {-508, 975}, false, {1011, 0}},   {"docs3", {-508, -376}, true, {956, 508}},
        {"docs4", {-508, -108}, false, {956, 0}},   {"docs2", {-532, -511}, true, {956, 508}},
        {"docs1", {-532, -1034}, true, {956, 508}}, {"main", {-532, -1558}, true, {1016, 457}},
        {"f0", {-508, 820}, true, {1016, 457}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    Window& top = *workspace->GetOpenWindow("docs2");
    Window& handbook = *workspace->GetOpenWindow("docs1");
    Window& main = *workspace->GetOpenWindow("main");
    handbook.DockOnto(&top);
    ASSERT_NO_FATAL_FAILURE(DropOnto(main, handbook));
    ASSERT_TRUE(TitleBarBelowTheScreen(main));
    const auto stood = WhereTheyStand({"docs0", "docs3", "docs4", "f0"});
    const std::vector<std::string> stacking = Stacking();
    ExpectRunButtonsAndGrabsTurnedBack("chain_over_whole_title_bars_leaves_them_grabs");
    ExpectStandingAsThey(stood);
    const auto withoutTheChain = [](std::vector<std::string> names) {
        std::erase_if(names, [](const std::string& name) {
            return name == "docs2" || name == "docs1" || name == "main";
        });
        return names;
    };
    EXPECT_EQ(withoutTheChain(Stacking()), withoutTheChain(stacking)) << "the pages are stacked anew.";
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    EXPECT_EQ(main.DockedParent(), &handbook) << "main no longer hangs under the handbook's page.";
}

// On an upright phone zoomed in, the player has left the page of loops open with main docked under it, the
// chain hanging past the screen's bottom edge, behind the handbook's second page, open above it, and the
// first page, folded at the bottom left. Turned and turned back, the chain comes up into reach over both
// pages' title bars, where no place clear of them holds it: it takes a place in front that leaves each of
// them a grab, main's run buttons on the screen, rather than lie over their whole title bars.
TEST_P(WindowsKeepClear, AChainLeftBehindPagesComingIntoReachOverTheirTitleBarsLeavesThemAGrab) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Info"});
    for (const char* name : {"docs1", "docs2", "docs3"})
        ASSERT_NE(workspace->GetOpenWindow(name), nullptr) << name << " did not open.";
    constexpr Left LEFT[] = {{"docs1", {5, -896}, true, {814, 764}},
                             {"docs2", {-5, -882}, true, {814, 636}},
                             {"main", {-5, -1533}, true, {1017, 458}},
                             {"docs3", {-5, -241}, true, {814, 508}},
                             {"docs0", {-532, -757}, false, {1011, 0}}};
    LeaveWindows(1.54062f, {-376.484f, 394.407f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    main.DockOnto(workspace->GetOpenWindow("docs2"));
    WaitForWindowsAtRest();
    ASSERT_EQ(main.DockedParent(), workspace->GetOpenWindow("docs2"));
    ASSERT_LT(main.HeaderWorldRect().max.y, ScreenSafeArea().min.y);
    const auto stood = WhereTheyStand({"docs0", "docs3"});
    ExpectRunButtonsAndGrabsTurnedBack("chain_left_behind_pages_leaves_them_a_grab");
    ExpectStandingAsThey(stood);
    EXPECT_FALSE(main.IsMinimized()) << "main, left open, is folded.";
    EXPECT_EQ(main.DockedParent(), workspace->GetOpenWindow("docs2"))
        << "main no longer hangs under the page.";
}

// On an upright phone, the player has left main open docked under the handbook, open, with a page folded
// under main, the first page open above and the page on loops open below; turned, panned and turned back,
// the pages above fold, and the player zooms in, leaving the chain past the top edge. Turned again, the
// chain comes into reach; in front of the pages no place holds it with main open, and none behind them
// leaves main's whole title bar clear: the chain goes behind them all as one, main open with its run buttons
// clear and every title bar keeping a grab, rather than fold main.
TEST_P(WindowsKeepClear, MainOpenInAChainWithNoRoomInFrontStaysOpenBehindThePagesThroughATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"loops", "Info", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"docs0", {-508, 975}, true, {1011, 733}}, {"docs2", {-448, 804}, true, {956, 508}},
        {"main", {-448, 281}, true, {1016, 458}},  {"docs3", {-448, -192}, false, {956, 0}},
        {"docs4", {-448, -664}, false, {956, 0}},  {"docs1", {-478, -376}, true, {956, 508}}};
    LeaveWindows(0.925308f, {-9.026f, -69.2337f}, LEFT);
    DockMainUnder("docs2");
    workspace->GetOpenWindow("docs3")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    TurnAndPan({91.2f, -50.8f});
    Rotate();
    WaitForWindowsAtRest();
    workspace->view.SetZoom(1.2153f);
    workspace->view.JumpToFarmOffset({281.268f, -207.319f});
    WaitForWindowsAtRest();
    ExpectMainOpenTurned("main_in_a_chain_behind_the_pages_turned");
    ExpectMainsRunButtonsClear();
    EXPECT_EQ(workspace->GetOpenWindow("main")->DockedParent(), workspace->GetOpenWindow("docs2"));
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "docs2"), std::ranges::find(stacking, "docs0"))
        << "main's chain came to the front of the first page.";
}

// On a sideways phone zoomed in, the player has left main open at the bottom left, most of it below the
// screen's bottom edge, with the first page open and docked under it, f0 open below them and f1 folded past
// the left edge. Turned and turned back, main's chain comes up into reach, where the page, folding, leaves
// main and stands apart: main, open, hangs beside the drone where the room's left edge would lay it over
// the drone.
TEST_P(WindowsKeepClear, MainPartedFromThePageUnderItOnATurnBackHangsBesideTheDrone) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFarmAtWork();
    OpenCodeWindows(2);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 198}, true, {1017, 457}},
                             {"docs0", {-129, -274}, true, {814, 734}},
                             {"f0", {-89, -250}, true, {1017, 458}},
                             {"f1", {-927, -122}, false, {1017, 0}},
                             {"docs1", {44, 607}, false, {957, 0}}};
    LeaveWindows(1.90061f, {-522.445f, -360.819f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_parted_beside_the_drone_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectTheDroneInSight(main);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open over the drone, most of it below the screen's
// bottom edge, with f0 folded and docked under it below the screen, the first page open past the left edge
// and the handbook folded below main. Turned and turned back, main's chain comes up into reach too tall for
// the room under the counters, and f0 stands apart: main, open, takes no place whole on the screen clear of
// the drone's flight, and comes as near the drone as leaves it whole, over the band of the flight and clear
// of the drone's picture, rather than hang past the screen's right edge beside the drone.
TEST_P(WindowsKeepClear, MainPartedFromAHeaderUnderItOnATurnBackStaysWholeOnTheScreen) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-105, 333}, true, {1016, 457}},
                             {"f0", {-105, -139}, false, {1016, 0}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-5, -274}, false, {957, 0}}};
    LeaveWindows(2.22377f, {-481.381f, -316.866f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& code = *workspace->GetOpenWindow("f0");
    ASSERT_NO_FATAL_FAILURE(DropOnto(code, main));
    ASSERT_TRUE(TitleBarBelowTheScreen(code));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_parted_whole_on_the_screen_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectWholeAndClearOfTheBars(main);
    ExpectTheDroneInSight(main);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main open low on the screen, in front of the first page and of
// f0 folded over it, with the handbook docked open under main past the screen's bottom edge. Turned and
// turned back, the chain comes up until the handbook's title bar is in reach, where main would lie over f0's
// run buttons: it goes behind the page and f0 instead, up under the counters, main open with its title bar
// clear and the handbook folded beside the page with a grab of it.
TEST_P(WindowsKeepClear, MainsChainComingUpOverACodeWindowsRunButtonsGoesBehindThem) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"f0", {-505, 840}, false, {657, 0}},
                             {"main", {-508, 430}, true, {1016, 457}},
                             {"docs1", {-508, -43}, true, {813, 1020}}};
    LeaveWindows(1.92012f, {387.901f, -658.12f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& handbook = *workspace->GetOpenWindow("docs1");
    ASSERT_NO_FATAL_FAILURE(DropOnto(handbook, main));
    ASSERT_TRUE(TitleBarBelowTheScreen(handbook));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_mains_chain_behind_a_code_window_{}", GetParam().name));
    EXPECT_EQ(handbook.DockedParent(), &main);
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open above the middle, wider than the screen, in
// front of the first page, with the handbook folded over main's body and the page on loops docked open under
// it. Turned sideways, the player pans the farm until the page's title bar lies past the bottom edge, and
// turns back. Turned sideways again, the chain of the two, folded, comes back into reach, where no place
// within the screen leaves both main's run buttons in sight and the first page's title bar a grab: it hangs
// past the screen's right edge beside main's run buttons, narrower, rather than lie over its step button.
TEST_P(WindowsKeepClear, AChainOfHeadersComingIntoReachHangsPastTheEdgeRatherThanLieOverMainsRunButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turns them.";
    AFreshFarmWith(std::array{"Info", "loops"});
    constexpr Left LEFT[] = {{"docs0", {-42, 975}, true, {1011, 704}},
                             {"main", {217, 126}, true},
                             {"docs1", {227, 398}, false, {774, 0}},
                             {"docs2", {227, 256}, true, {813, 904}}};
    LeaveWindows(1.91455f, {-496.744f, -471.857f}, LEFT);
    Window& handbook = *workspace->GetOpenWindow("docs1");
    Window& loops = *workspace->GetOpenWindow("docs2");
    loops.DockOnto(&handbook);
    WaitForWindowsAtRest();
    ASSERT_EQ(loops.DockedParent(), &handbook);
    Rotate();
    WaitForWindowsAtRest();
    Drag(Vec2(152.0f, 408.0f), Vec2(123.7f, -68.3f), 20);
    WaitForWindowsAtRest();
    ASSERT_LT(loops.HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("chain_of_headers_past_the_edge_off_mains_run_buttons");
    EXPECT_EQ(loops.DockedParent(), &handbook) << "The page on loops no longer hangs under the handbook.";
}

// On an upright phone zoomed in, the player has left the handbook open with main docked under it and the
// first page docked open under main, the whole chain, taller than the screen, below its bottom edge and
// reaching past its left edge. Turned and turned back, the pages fold to bring the chain into reach, and the
// chain, short enough now for the screen, comes up as far as brings each of its title bars into reach, rather
// than stay where only the handbook's came in, with main's and the first page's left past the bottom edge
// under the buttons; and in from the left edge, main wider than the screen hanging past the right one, with
// every title bar's start, its name and main's run buttons, on the screen rather than a grab of their ends.
TEST_P(WindowsKeepClear, AChainFoldedToComeIntoReachBringsEveryTitleBarIn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turns them.";
    AFreshFarmWith(std::array{"Info"});
    constexpr Left LEFT[] = {{"docs1", {-875, 4}, true, {957, 1020}},
                             {"main", {-875, -1031}, true},
                             {"docs0", {-875, -1504}, true, {1011, 704}}};
    LeaveWindows(1.5831f, {292.489f, -1392.48f}, LEFT);
    Window& handbook = *workspace->GetOpenWindow("docs1");
    Window& main = *workspace->GetOpenWindow("main");
    Window& first = *workspace->GetOpenWindow("docs0");
    main.DockOnto(&handbook);
    ASSERT_NO_FATAL_FAILURE(DropOnto(first, main));
    ASSERT_TRUE(TitleBarBelowTheScreen(handbook));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_chain_folded_to_come_into_reach_{}", GetParam().name));
    EXPECT_EQ(main.DockedParent(), &handbook);
    EXPECT_EQ(first.DockedParent(), &main);
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    for (const Window* link : {&handbook, &main, &first})
        EXPECT_GE(link->HeaderWorldRect().min.x, ScreenSafeArea().min.x - 0.5f)
            << "The start of " << link->windowName << "'s title bar is past the screen's left edge.";
}

// On a sideways phone zoomed in, the player has left the first page open with main docked under it, the page
// reaching up past the bottom edge with only its title bar on the screen and main below the screen. Turned
// and turned back, the page folds to bring the chain into reach, and the chain, its title bars short enough
// now for the screen together, comes up as far as brings main's into reach too, rather than stay where only
// the page's title bar had come in, with main's left a sliver at the bottom edge.
TEST_P(WindowsKeepClear, AChainWhosePageFoldsToComeIntoReachBringsMainsTitleBarIn) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone turns them.";
    AFreshFarmWith({});
    constexpr Left LEFT[] = {{"docs0", {-406, 187}, true, {814, 733}}, {"main", {-406, -561}, true}};
    LeaveWindows(2.20187f, {273.32f, -374.006f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(DropOnto(main, page));
    ASSERT_TRUE(TitleBarBelowTheScreen(main));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_folded_brings_main_in_{}", GetParam().name));
    EXPECT_EQ(main.DockedParent(), &page);
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open with the first page open docked under it, the
// chain below the screen beside a page of the handbook, two more pages folded one above the other across the
// middle and past the right edge, and the page "Loops" folded near the top. Turned and turned back, the chain
// comes up into reach folded below main, drawn in front of the two folded pages over their title bars, as the
// player had it drawn; drawn behind them, the first page's title bar would lie under the lower one's edge,
// and the chain goes down behind them as far as leaves every title bar whole, rather than stay in front over
// theirs.
TEST_P(WindowsKeepClear, AChainComingIntoReachOverTitleBarsGoesBehindThemToTheirGrabs) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "Info", "Info", "loops"});
    constexpr Left LEFT[] = {{"docs1", {-478.247f, -375.627f}, true, {956.494f, 508.266f}},
                             {"docs2", {-674.952f, 718.732f}, false, {740.018f, 0}},
                             {"docs3", {-674.952f, 583.665f}, false, {740.018f, 0}},
                             {"main", {-698.952f, -302.089f}, true, {1016.534f, 457.44f}},
                             {"docs0", {-698.952f, -774.777f}, true, {1010.889f, 704.538f}},
                             {"docs4", {-1007.928f, 1279.533f}, false, {515.248f, 0}}};
    LeaveWindows(1.84087f, {750.304f, -831.22f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("docs0"), *workspace->GetOpenWindow("main"));
    ASSERT_TRUE(TitleBarBelowTheScreen(*workspace->GetOpenWindow("main")));
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"docs2", "docs3", "docs4"});
    ExpectMainBackOpen("chain_behind_title_bars_to_their_grabs");
    ExpectStandingAsThey(stood);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open with the first page folded docked under it and
// f0 and f1 folded above; turned, the player pans the farm down and aside, and turns back. Then the player
// unfolds the page, which runs on past the screen's bottom edge. Turned again, f0 and f1 stand where the
// last turn left them, across the lower part of the screen, and main's chain, open, is too tall for the room
// under the counters: the page folds, and main goes behind f0 and f1 up in the counters' strip, its title
// bar whole and the page's with a grab beside them, rather than fold as well.
TEST_P(WindowsKeepClear, MainOverAPageUnfoldedUnderItStaysOpenBehindTheHeadersThatStandTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-104, 192}, true, {1016, 457}},
                             {"docs0", {-104, -280}, false, {652, 0}},
                             {"f0", {-80, 790}, false, {652, 0}},
                             {"f1", {-80, 423}, false, {652, 0}}};
    LeaveWindows(1.47952f, {-245.937f, -212.014f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_NO_FATAL_FAILURE(DropOnto(page, main));
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-70.1f, -50.7f}));
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"f0", "f1"});
    Rotate();
    WaitForWindowsAtRest();
    page.ToggleMinimize();
    WaitForWindowsAtRest();
    ASSERT_FALSE(page.IsMinimized());
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_over_an_unfolded_page_turned_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_EQ(page.DockedParent(), &main);
    ExpectStandingAsThey(stood);
    ExpectEveryTitleBarGrabbed();
    ExpectTitleBarUnderNoWindow(main);
}

// On an upright phone, the player has left main open with the first page docked under it, open, turned and
// turned back, which folded the page under main sideways; then zooms in and turns again. The chain comes back
// as the first turn left it, under a view that makes main and the page's header together taller than the
// room below the counters: the page's header stands apart from main, clear of it, rather than hang past the
// screen's bottom edge under it.
TEST_P(WindowsKeepClear, AChainPutBackUnderAZoomedInViewLeavesTheHeaderUnderMainAGrab) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turns them.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true}, {"docs0", {-508, -672}, true, {1011, 704}}};
    LeaveWindows(1.41484f, {-215.253f, 60.8633f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(DropOnto(*workspace->GetOpenWindow("docs0"), main));
    TurnAndBack();
    workspace->view.SetZoom(1.77549f);
    workspace->view.JumpToFarmOffset({-35.2689f, 83.8251f});
    WaitForWindowsAtRest();
    ExpectEveryTitleBarGrabbedTurned("chain_put_back_under_a_zoomed_in_view");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectWholeAndClearOfTheBars(main);
}

// On a tablet, the player has left the handbook's second page open at the right with the first docked under
// it and main under that, the chain running past the screen's bottom edge with the two lower title bars below
// it. Turned and turned back, the chain comes up, and its title bars together are a few pixels taller than
// the room below the buttons in the top right corner: it comes out from beside them, to their left, rather
// than leave the second page's title bar under them.
TEST_P(WindowsKeepClear, AChainComingIntoReachBesideTheCornersButtonsLeavesItsTopsTitleBarClearOfThem) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The chain stands where a tablet's corner buttons lie over it.";
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"docs1", {1182, 188}, true, {498, 678}},
                             {"docs0", {1182, -496}, true, {498, 488}},
                             {"main", {1182, -990}, true}};
    LeaveWindows(1.32096f, {-626.976f, -203.579f}, LEFT);
    Window& top = *workspace->GetOpenWindow("docs1");
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(DropOnto(page, top));
    ASSERT_NO_FATAL_FAILURE(DropOnto(main, page));
    ASSERT_TRUE(TitleBarBelowTheScreen(page));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_chain_beside_the_corners_buttons_{}", GetParam().name));
    EXPECT_EQ(page.DockedParent(), &top);
    EXPECT_EQ(main.DockedParent(), &page);
    ExpectEveryTitleBarGrabbed();
    ExpectTitleBarUnderNoWindow(top);
}

} // namespace
} // namespace qeld
