#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// On a sideways phone zoomed in, the player has left the page of loops open across the right of the screen
// with its title bar high, main open in front of it with only the lower edge of its own title bar on the
// screen, the page of moving folded in front across the middle, and the first page and the handbook out of
// reach below. Turned upright and back, main comes into reach behind the page of loops, its title bar under
// that page's body: the page, drawn in front of main only as main went behind it to come into reach, stays
// open where the player left it and in front of the page of moving, rather than fold into the headers'
// stair as one that the player had stacked anew.
TEST_P(WindowsKeepClear, APageThatMainWentBehindToComeIntoReachStaysAsThePlayerLeftIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "Info", "expand"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {161, 794}, true, {956, 508}},
                             {"main", {-330, 502}, true, {1016, 457}},
                             {"docs3", {-330, 659}, false, {956, 0}},
                             {"docs2", {-105, 367}, false, {956, 0}}};
    LeaveWindows(2.89728f, {-350.229f, -691.102f}, LEFT);
    const Window& loops = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, loops, WindowsInFrontOf(*workspace, loops)));
    ExpectMainBackOpenWhereThePageStays("docs1", "main_behind_the_page_that_stays", "docs1");
    EXPECT_FALSE(loops.IsMinimized()) << "The page of loops is folded.";
    const std::vector<std::string> stacking = Stacking();
    const auto drawnAt = [&](std::string_view name) {
        return std::ranges::find(stacking, name) - stacking.begin();
    };
    EXPECT_LT(drawnAt("docs1"), drawnAt("docs3"))
        << "The page of loops came to the front of the page of moving.";
}

// On the foldable zoomed in, the player has left main open below the drone, its title bar cut by the screen's
// bottom edge, the first page open beside it further down, the handbook folded at the right and f0 open in
// front across the top of the screen. Turned and turned back, main comes into reach where every place clear
// of the drone in front of f0 would cover f0's title bar: it stays behind f0 as the player had it, its title
// bar clear above f0 and its body under it, rather than lie over the drone.
TEST_P(WindowsKeepClear, MainComingIntoReachStaysBehindAWindowInFrontRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-431, -250}, true, {449, 225}},
                             {"main", {-224, -134}, true},
                             {"docs1", {95, 315}, false, {360, 0}},
                             {"f0", {-178, 525}, true}};
    LeaveWindows(2.42538f, {-33.8024f, -257.059f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    ExpectInSightAfterATurnAndBack("main_behind_a_window_in_front");
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(main.GetRect().WorldRect().Contains(point))
            << "main hides the drone at " << point.x << ", " << point.y << ".";
    ExpectMainDrawnBehind("f0");
}

// On a tablet zoomed in, the player has left main open past the screen's bottom right corner, behind the
// first page, open across the middle, and two code windows on the left, the upper one folded. Turned and
// turned back, main comes into reach over the drone, and the page folds to make way for it: main moves on
// to the free place just below, out past the margin to the screen's edge, rather than across the screen
// over the folded code window's title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachTakesAFreePlaceByTheScreensEdge) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The windows stand where a tablet's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {242, -159}, true, {449, 202}},
                             {"docs0", {-636, 380}, true, {498, 488}},
                             {"f0", {-807, -46}, false, {449, 0}},
                             {"f1", {-807, 164}, true, {449, 202}}};
    LeaveWindows(2.80709f, {336.069f, -37.3423f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_by_the_edge_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    const Rect place = main.GetRect().WorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
        << "main is cut by the screen's edge.";
    ExpectNoTitleBarUnder(*workspace, main, "turned back");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open with its title bar past the top of the screen,
// the first page open at the left, and three headers across the middle in front of main. Turned upright and
// back, main comes back into reach where the top header lies over its title bar: it stays behind the headers,
// which stand as the player left them, and slides along its row until its title bar shows a grab beside them,
// rather than come to the front over the header's title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindHeadersThatStandSlidesToAGrabOfItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Info");
    LeaveFullscreen();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-226, -459}, false, {1016, 0}},
                             {"docs1", {-375, -594}, false, {957, 0}},
                             {"docs2", {-375, -729}, false, {957, 0}}};
    LeaveWindows(2.10793f, {-103.662f, 612.616f}, LEFT);
    ExpectMainBackOpenBehind("f0", "main_slides_to_a_grab_behind");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open with its title bar cut by the screen's top
// right corner, the first page open in front of it at the left, the handbook folded over main's body and f0
// folded below it. Turned upright and back, main and the first page come into reach together, the page just
// over main's title bar, and the page folds to make way for it: main stays behind the headers, whole on the
// screen at the left, rather than come to the front only to hang past the screen's bottom edge.
TEST_P(WindowsKeepClear, MainComingIntoReachWithAPageInFrontStaysWholeBehindWhereThePageMakesWay) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"f0", {-996, -576}, false, {1016, 0}}};
    LeaveWindows(1.34115f, {677.251f, 542.257f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_whole_behind_a_page_making_way_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    const Rect place = main.GetRect().WorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
        << "main is cut by the screen's edge at " << place.min.y << " px.";
    ExpectMainDrawnBehind("f0");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open past the screen's bottom right corner, behind
// the first page and four headers, two of them folded code windows, across the middle. Turned upright and
// back, main comes into reach under the headers, and moves up or down behind them to a grab of its title bar:
// it stops clear of the first page, folded to come into reach just above it, the gap below it, rather than
// with the page's bottom edge a pixel over its title bar.
TEST_P(WindowsKeepClear, MainMovingBehindTheHeadersToAGrabStopsClearOfTheEdgeOfOneAboveIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"main", {-297, 232}, true, {1017, 457}},
        {"docs1", {-1074, 593}, false, {957, 0}}, {"f0", {-1197, 232}, false, {892, 0}},
        {"f1", {-941, 495}, false, {1016, 0}},    {"docs2", {-1220, 367}, false, {956, 0}}};
    LeaveWindows(1.89123f, {817.393f, -625.166f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_behind_the_headers_clear_of_an_edge_{}", GetParam().name));
    const Rect titleBar = workspace->GetOpenWindow("main")->HeaderWorldRect();
    const Rect page = workspace->GetOpenWindow("docs0")->GetRect().WorldRect();
    EXPECT_FALSE(page.Overlaps(titleBar.Expanded(-0.5f)))
        << "The first page lies " << titleBar.max.y - page.min.y << " px over main's title bar.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open wholly below the screen, the first page open
// at the left and two headers across the bottom, in front of main. Turned upright and back, main comes back
// into reach with its title bar along the bottom, where the lower header lies over its right part: it keeps
// behind the header, which stands as the player left it, with its run buttons whole beside it, rather than
// come to the front over the header's title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachUnderAHeaderThatStandsKeepsItsRunButtonsBesideIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmWithTheFirstPageAndLoopsOpen();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-330, -233}, true, {1017, 458}},
                             {"docs1", {-293, -79}, false, {956, 0}},
                             {"docs2", {-270, 72}, false, {956, 0}}};
    LeaveWindows(2.24656f, {209.99f, -196.119f}, LEFT);
    const Window& main = ExpectMainBackOpenBehind("docs2", "main_keeps_its_run_buttons_beside_a_header");
    const Rect header = workspace->GetOpenWindow("docs2")->GetRect().WorldRect();
    for (const engine::RectTransform* button : main.Content<IRunnableWindowContent>()->RunButtons()) {
        const Rect place = button->WorldRect();
        EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
            << "A run button of main is off the screen.";
        EXPECT_FALSE(header.Overlaps(place)) << "A run button of main lies under the header.";
    }
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left the first page open and main open at the back, cut by
// the screen's right edge with its title bar past the top, a bought page folded across the middle behind main
// and a code window folded above it in front of main. Turned upright and back, main comes into reach where
// the screen has no room for it whole beside the headers: it stays behind the code window's header, as the
// player had it, and hangs past the screen's bottom edge with its title bar clear of that header, leaving
// the page's header a grab at its end, rather than come to the front over the code window's title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindAHeaderLeavesTheHeadersBehindItAGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-328, -274}, true, {813, 734}},
                             {"docs1", {-927, -79}, false, {957, 0}},
                             {"main", {-65, 385}, true, {1017, 458}},
                             {"f0", {-1185, 56}, false, {1017, 0}}};
    LeaveWindows(2.30817f, {654.455f, 51.9307f}, LEFT);
    const Window& main = ExpectMainBackOpenBehind("f0", "main_leaves_the_headers_behind_it_a_grab");
    ExpectEveryTitleBarGrabbed();
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)))
        << "main's title bar cannot be grabbed.";
}

// On a sideways phone zoomed in as far as it goes, the player has left main open, about as large as the
// screen, wholly below it, two pages folded under it, the first page open past the screen's left edge, and
// a page folded along the screen's bottom edge in front of them all. Turned and turned back, main comes back
// open under the counters, behind the page that the player left in reach, which stays where it was; the
// other pages, finding no row of their own, lie over main's body in a stair that leaves each a grab and
// main's title bar whole, rather than main fold among them.
TEST_P(WindowsKeepClear, MainLeftOutOfReachByAZoomComesBackOpenAboveHeadersInAStair) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenTheHandbook(3);
    constexpr Left LEFT[] = {{"docs1", {-29, -250}, false, {957, 0}},
                             {"docs0", {-950, 393}, true, {813, 734}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"main", {-129, 104}, true},
                             {"docs3", {493, 328}, false, {916, 0}}};
    LeaveWindows(3, {-909.892f, -431.182f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("docs3", "main_out_of_reach_by_a_zoom_back_open");
}

// On a sideways phone zoomed in as far as it goes, the player has left main open past the screen's bottom
// right corner, behind a page of the handbook, open across the right of the screen, and another page folded
// past the top edge. Turned and turned back, the page stays where it was, and main, which finds no row that
// the page leaves clear, comes back open behind it under the counters, as the player had it, its run buttons
// clear of the page, rather than fold.
TEST_P(WindowsKeepClear, MainLeftOutOfReachByAZoomComesBackOpenBehindAPageWithItsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs1", {-355, 521}, false, {957, 0}},
                             {"docs0", {-416, 386}, true, {813, 733}}};
    LeaveWindows(3, {298.36f, -254.993f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("docs0", "main_out_of_reach_by_a_zoom_back_behind_a_page", "docs0");
}

// On a sideways phone zoomed in as far as it goes, the player has left main, the first page and the page of
// loops folded: the first page across the middle, main along the screen's bottom edge past its right edge,
// and the page of loops below the screen. Turned upright and back, main and the page come into reach in the
// same row: main takes the row along the screen's bottom edge, where the page finds room between it and the
// first page, rather than a row a margin above it, which leaves the page room only over main's title bar.
TEST_P(WindowsKeepClear, MainFoldedComingIntoReachWithAHeaderTakesTheRowAtTheScreensEdge) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, false, {814, 0}},
                             {"main", {-129, 104}, false, {1017, 0}},
                             {"docs1", {-511, -79}, false, {956, 0}}};
    LeaveWindows(3, {774.229f, -207.27f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_folded_takes_the_edge_row_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_TRUE(main.IsMinimized());
    EXPECT_LT(main.HeaderWorldRect().min.y, ScreenSafeArea().min.y + 2) << "main left the screen's edge.";
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open out of reach below the screen, and a code
// window folded in front of where main's title bar comes into reach, among headers: turned and turned back,
// main comes into reach behind the code window, as the player had it, where its own title bar keeps a grab
// and its run buttons beside that window, rather than come to the front over the code window's run buttons.
TEST_P(WindowsKeepClear, MainComingIntoReachStaysBehindACodeWindowsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    const Crowd crowds[] = {
        // The headers down the middle of the screen, the code window's at the height of main's title bar.
        {"headers_down_the_middle",
         {"Plus", "loops", "Info"},
         1.46045f,
         {-100.289f, -409.097f},
         {{"docs0", {345, 284}, false, {814, 0}},
          {"main", {-1000, -247}, true, {1016, 457}},
          {"f0", {-219, 419}, false, {1017, 0}},
          {"docs1", {-378, 737}, false, {957, 0}},
          {"docs2", {-378, 602}, false, {957, 0}}}},
        // The first page open at the left, the headers at the right, the code window's below main's title bar
        // where it comes into reach.
        {"first_page_open",
         {"Plus", "loops", "Info"},
         2.21343f,
         {-720.086f, 2.63603f},
         {{"docs0", {-927, 367}, true, {814, 733}},
          {"main", {-927, -274}, true, {1017, 458}},
          {"docs1", {-105, -79}, false, {956, 0}},
          {"docs2", {-105, 398}, false, {956, 0}},
          {"f0", {356, 56}, false, {1017, 0}}}},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
        ExpectMainBackOpenBehind("f0", fmt::format("main_behind_a_code_windows_run_buttons_{}", crowd.shot));
        ExpectRunButtonsClear();
        ExpectEveryTitleBarGrabbed();
    }
}

// On a sideways phone zoomed in, the player has left main open with its title bar out of reach past an edge
// of the screen, f0 folded across the middle and pages about it. Turned and turned back, main comes into
// reach where it would lie over f0's run buttons in front: it stays behind the windows that stand, which keep
// their places and their order, its title bar a grab and its run buttons beside them, rather than lie over
// f0's run buttons or send f0 aside.
TEST_P(WindowsKeepClear, MainComingIntoReachOverACodeWindowsRunButtonsStaysBehindThoseThatStand) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    struct Case {
        Crowd crowd;
        std::vector<const char*> standing;
        std::vector<const char*> inFrontOfMain;
        // The code windows whose run buttons the player left under a page.
        std::vector<const char*> buttonsLeftUnder;
    };
    const Case cases[] = {
        // Main at the back, its title bar cut by the bottom edge, below f0 and the handbook folded across the
        // top: it slides along its row behind the handbook to where its run buttons show beside it, over no
        // more than an edge of the drone.
        {{"main_slides_behind_the_handbook",
          {"loops", "Info", "Plus"},
          1.76816f,
          {-125.226f, -400.641f},
          {{"main", {-129, 104}, true, {1017, 457}},
           {"docs0", {-927, 367}, true, {814, 733}},
           {"docs1", {-29, -250}, false, {957, 0}},
           {"docs2", {-353, 667}, false, {956, 0}},
           {"f0", {-105, 423}, false, {1016, 0}}}},
         {"docs0", "docs2", "f0"},
         {"docs2", "f0"}},
        // Main in front of f0, with its title bar past the top edge and a page folded in front of its lower
        // edge: it comes down over the drone, which it hid as the player left it and which no place behind
        // them leaves clear, and is drawn behind f0 and the page there.
        {{"main_drawn_behind_f0",
          {"loops", "Plus", "Info", "Info"},
          1.89392f,
          {-121.171f, 149.478f},
          {{"docs0", {-927, 367}, true, {814, 733}},
           {"docs1", {-29, -250}, false, {957, 0}},
           {"f0", {-89, -122}, false, {1017, 0}},
           {"docs2", {99, -385}, true, {813, 627}},
           {"main", {-105, 375}, true, {1016, 457}},
           {"docs3", {-46, 13}, false, {957, 0}}}},
         {"docs1", "f0", "docs2", "docs3"},
         {"f0", "docs3"}},
        // Main in front of f0, its title bar past the top edge, and f0 folded low across the screen with the
        // handbook's page open in front of its left end: main comes down over f0's run buttons and is drawn
        // behind f0, which keeps its place though the page still lies over its title bar's end.
        {{"main_drawn_behind_f0_under_a_page",
          {"Plus", "Info"},
          2.05938f,
          {399.313f, 240.989f},
          {{"docs0", {-927, 367}, true, {814, 733}},
           {"f0", {-689, -383}, false, {1017, 0}},
           {"main", {-65, 375}, true, {1017, 457}},
           {"docs1", {-1053, -44}, true, {849, 509}}}},
         {"f0", "docs1"},
         {"f0"},
         {"f0"}},
    };
    for (const auto& [crowd, standing, inFrontOfMain, buttonsLeftUnder] : cases) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
        std::vector<std::pair<std::string, Rect>> stood;
        for (const char* name : standing)
            stood.emplace_back(name, workspace->GetOpenWindow(name)->GetRect().WorldRect());
        const auto standingOrder = [&] {
            std::vector<std::string> order = Stacking();
            std::erase_if(order, [&](const std::string& name) {
                return std::ranges::find(standing, name) == standing.end();
            });
            return order;
        };
        const std::vector<std::string> orderBefore = standingOrder();
        ExpectMainBackOpen(fmt::format("main_behind_what_stands_{}", crowd.shot));
        for (const char* window : inFrontOfMain)
            ExpectMainDrawnBehind(window);
        ExpectStandingAsThey(stood);
        EXPECT_EQ(standingOrder(), orderBefore) << "The windows that stand are stacked anew.";
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::find(buttonsLeftUnder, window->windowName) == buttonsLeftUnder.end())
                EXPECT_FALSE(RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
                    << "A window lies over " << window->windowName << "'s run buttons.";
        }
        ExpectEveryTitleBarGrabbed();
    }
}

// On the foldable zoomed in, the player has left main open out of reach below the screen, three code windows
// folded above where it comes into reach, f2 the lowest of them, and the page of loops folded below. Turned
// and turned back, main comes into reach behind f2, as the player had it, and there takes the nearest place
// that leaves the drone in sight, which it had left to give f2's title bar a grab in front of it.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindACodeWindowLeavesTheDroneInSight) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus", "loops"});
    constexpr Left LEFT[] = {
        {"docs0", {-224, -392}, false, {448, 0}}, {"main", {-177, -456}, true, {449, 250}},
        {"f0", {-491, 352}, false, {449, 0}},     {"f1", {-491, 416}, false, {449, 0}},
        {"f2", {-547, 90}, false, {449, 0}},      {"docs1", {-568, 0}, false, {532, 0}}};
    LeaveWindows(3, {279.071f, -206.57f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpenBehind("f2", "main_behind_a_code_window_beside_the_drone");
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(main.GetRect().WorldRect().Contains(point))
            << "main hides the drone at " << point.x << ", " << point.y << ".";
}

// On the foldable zoomed in, the player has left main open below the screen, only the top of its title bar in
// sight, and the first page folded under it. Turned and turned back, main comes into reach above the drone:
// where the room kept for the drone's flight leaves it no place, it lies beside the drone's picture, out to
// the screen's edge below the counters, rather than over the drone's propellers.
TEST_P(WindowsKeepClear, MainComingIntoReachAboveTheDroneLiesBesideItsPicture) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The room above the drone is that of the foldable's screen zoomed in.";
    AFreshFarmWith({});
    constexpr Left LEFT[] = {{"docs0", {-224, -448}, false, {448, 0}},
                             {"main", {-224, -384}, true, {448, 250}}};
    LeaveWindows(2.7f, {73.0513f, -211.501f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpen("main_above_the_drone");
    ExpectEveryTitleBarGrabbed();
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(main.GetRect().WorldRect().Contains(point))
            << "main hides the drone at " << point.x << ", " << point.y << ".";
}

// On a sideways phone zoomed far in, the player has left main open past the screen's bottom right corner,
// behind two folded pages, the first one low on the screen and the handbook across its top, and the drone at
// work below them. Turned and turned back, the pages stay, and main, whose row beside the top page would
// leave only a grab of its title bar, with its run buttons under that page, comes back open between the two
// behind them, its run buttons in sight, though its body lies over the drone there.
TEST_P(WindowsKeepClear, MainLeftOutOfReachByAZoomComesBackBetweenHeadersWithItsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-927, 367}, false, {814, 733}},
                             {"docs1", {-947, 713}, false, {957, 0}}};
    LeaveWindows(2.29287f, {468.539f, -512.296f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("docs1", "main_out_of_reach_back_between_headers", "docs0");
}

// On a sideways phone zoomed far in, the player has left main open past the screen's bottom right corner,
// behind the first page, open on the left, the handbook folded across the top and f0 folded at the bottom,
// the drone at work on the right. Turned and turned back, main, whose row under the open page leaves
// only the end of its title bar, comes back past the right edge again beside the page, below the folded
// one, its run buttons in sight.
TEST_P(WindowsKeepClear, MainLeftOutOfReachPastTheRightEdgeComesBackThereWithItsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenTheHandbook(1);
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-65, -274}, true},
                             {"docs0", {-886, 290}, true, {813, 734}},
                             {"docs1", {-891, 510}, false, {957, 0}},
                             {"f0", {-1000, 154}, false, {892, 0}}};
    LeaveWindows(2.37432f, {413.061f, -317.115f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("docs0", "main_out_of_reach_back_past_the_right_edge", "docs0");
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, with no more
// than the end of its title bar on the screen, in front of a new farm's first page, open below it, and the
// page of loops folded across the top. Turned and turned back, main comes in only as far as its run buttons
// show, over the end of the page's title bar, rather than whole over all of it.
TEST_P(WindowsKeepClear, MainLeftPastTheRightEdgeComesInAsFarAsItsRunButtonsOverTheEndOfAPagesTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-65, 393}, true, {1017, 458}},
                             {"docs1", {-1188, 650}, false, {956, 0}}};
    LeaveWindows(2.18079f, {710.09f, -437.949f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& page = *workspace->GetOpenWindow("docs0");
    const Rect safe = ScreenSafeArea();
    ASSERT_LT(main.HeaderWorldRect().Intersection(safe).Width(), main.HeaderWorldRect().Height());
    const std::pair<std::string, Rect> pageStood[] = {{"docs0", page.GetRect().WorldRect()}};
    // Whole on the screen, main would lie over all of the page's title bar.
    ASSERT_GT(main.HeaderWorldRect().Width(), safe.max.x - page.HeaderWorldRect().min.x);
    ExpectRunButtonsAndGrabsTurnedBack("main_past_the_right_edge_in_as_far_as_its_run_buttons");
    EXPECT_GT(main.HeaderWorldRect().max.x, safe.max.x) << "main came in whole.";
    ExpectStandingAsThey(pageStood);
}

// On a sideways phone zoomed in, the player has left main open with the first page docked under it past the
// screen's right and bottom edges, at the back, two pages of the handbook in front, the second open at the
// left and the first folded along the top, its title bar running past the right edge, and f0 open in front
// of the second. Turned and turned back, main comes in hanging past the right edge again, its run buttons on
// the screen, rather than come in over f0's step button to leave the folded page a grab.
TEST_P(WindowsKeepClear, MainLeftPastTheRightEdgeHangsThereAgainBesideACodeWindowsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 198}, true, {1017, 457}},
                             {"docs0", {-129, -274}, true, {814, 734}},
                             {"docs1", {-365, 462}, false, {956, 0}},
                             {"docs2", {-1330, 497}, true, {957, 637}},
                             {"f0", {-1178, 317}, true, {1017, 458}}};
    LeaveWindows(1.75891f, {676.175f, -228.303f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), &main);
    const Rect safe = ScreenSafeArea();
    ASSERT_GT(main.GetRect().WorldRect().max.x, safe.max.x);
    const auto stood = WhereTheyStand({"f0", "docs1", "docs2"});
    ExpectRunButtonsAndGrabsTurnedBack("main_hangs_past_the_right_edge_again_beside_run_buttons");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_GT(main.HeaderWorldRect().max.x, safe.max.x) << "main came in whole.";
    ExpectStandingAsThey(stood);
}

// On a sideways phone zoomed in, the player has left main open low on the screen, its title bar cut by the
// bottom edge, behind f0, open across the right of the screen, and f1 folded in front of f0's body. Turned
// and turned back, main comes up into reach still behind them, to the row above f0 where its run buttons
// show, rather than to the front over f0's and f1's run buttons.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindCodeWindowsGoesUpToWhereItsRunButtonsShow) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {20, 423}, true, {1016, 457}},
                             {"f1", {207, 232}, false, {829, 0}}};
    LeaveWindows(2.20461f, {-380.986f, -307.132f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_behind_up_to_its_run_buttons");
    ExpectMainDrawnBehind("f0");
}

// On a sideways phone zoomed in, the player has left the first page open at the left, cut by the screen's
// bottom edge, main open below the screen, and the page of loops folded past the bottom right corner, the
// drone at work on the right. Turned and turned back, the page stays, and main, which finds no row of its own
// beside the page, comes back open in front of the page's body, just below its title bar, rather than fold.
TEST_P(WindowsKeepClear, MainLeftBelowTheScreenComesBackOpenJustBelowAPagesTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-927, -274}, true, {1017, 458}},
                             {"docs1", {-105, -79}, false, {957, 0}}};
    LeaveWindows(2.38968f, {284.194f, -196.714f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("docs0", "main_below_the_screen_back_below_a_page");
}

// On a sideways phone zoomed in, the player has left main open past the screen's top edge, drawn behind the
// first page and f0, both open, f0 over the page's title bar but for its end. Turned and turned back, the
// page and f0 stay, and main, which finds no row behind them that leaves its title bar clear, comes to the
// front below the page's title bar, open, its run buttons in sight, rather than fold.
TEST_P(WindowsKeepClear, MainLeftBehindWindowsThatFillTheScreenComesBackOpenInFront) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-1235, 641}, true, {1016, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-853, 502}, true, {1016, 457}}};
    LeaveWindows(2.50933f, {434.221f, -275.768f}, LEFT);
    const Rect page = workspace->GetOpenWindow("docs0")->GetRect().WorldRect();
    const Rect f0 = workspace->GetOpenWindow("f0")->GetRect().WorldRect();
    ExpectMainBackOpen("main_behind_windows_filling_the_screen_back_in_front");
    ExpectEveryTitleBarGrabbed({"docs0"});
    ExpectMainsRunButtonsClear();
    EXPECT_LE(glm::distance(workspace->GetOpenWindow("docs0")->GetRect().WorldRect().min, page.min), 1.0f);
    EXPECT_LE(glm::distance(workspace->GetOpenWindow("f0")->GetRect().WorldRect().min, f0.min), 1.0f);
}

// On a sideways phone zoomed in, the player has left main open below the screen, f0 and a page of the
// handbook folded one above the other across the middle, and the first page open past the left edge. Turned
// and turned back, f0 and the page stand where the player left them, drawn as they were: main, which finds
// no place whole on the screen beside them, hangs past the bottom edge with its title bar in reach, rather
// than come over f0's title bar and send f0 to the bottom.
TEST_P(WindowsKeepClear, MainLeftBelowTheScreenHangsPastItRatherThanMoveTheHeadersThatStand) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-65, 393}, false, {1017, 0}},
                             {"main", {-65, -274}, true, {1017, 458}},
                             {"docs1", {161, 258}, false, {956, 0}}};
    LeaveWindows(2.20811f, {-476.211f, -251.737f}, LEFT);
    const auto stood = WhereTheyStand({"f0", "docs1"});
    ExpectMainBackOpen("main_below_the_screen_hangs_beside_headers_that_stand");
    ExpectStandingAsThey(stood);
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "f0"), std::ranges::find(stacking, "main"))
        << "f0 came to the front of main.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open below the screen's bottom edge and past its
// right edge, at the back, the first page folded below the screen beside it, and f0, f1 and the handbook
// folded in front across the middle and the top, f0 just under f1. Turned and turned back, main comes into
// reach where the first page, coming in too, lies over its title bar: it moves behind the headers to the row
// between f1 and the handbook, whole on the screen, its title bar clear of them, rather than hang past the
// bottom edge below them.
TEST_P(WindowsKeepClear, MainLeftBelowTheScreenComesBackWholeBetweenHeadersInFront) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-1168, -441}, true, {1016, 458}},
                             {"docs0", {-927, 118}, false, {814, 0}},
                             {"docs1", {-2137, 1098}, false, {957, 0}},
                             {"f1", {-1977, 788}, false, {1016, 0}},
                             {"f0", {-1977, 653}, false, {1016, 0}}};
    ExpectMainBackWhole(1.26844f, {1658.5f, -716.601f}, LEFT, "main_below_the_screen_whole_between_headers");
    ExpectMainDrawnBehind("f0");
}

// On a sideways phone zoomed in, the player has left main open at the bottom right, its title bar cut by the
// screen's bottom and right edges, at the back, the page of loops folded in front across the top and the
// first page open in front at the bottom left. Turned and turned back, main comes into reach where its
// nearest place clear of the title bars would lay its own under the page of loops: it stays behind both,
// whole on the screen beside the drone's picture with its title bar clear of them, rather than slide under
// the page of loops.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindPagesKeepsItsTitleBarClearOfThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs1", {-785, 775}, false, {956, 0}},
                             {"docs0", {-1150, 197}, true, {813, 733}}};
    ExpectMainBackWhole(1.65459f, {307.083f, -488.037f}, LEFT, "main_behind_pages_title_bar_clear");
    ExpectNoTitleBarUnder(*workspace, *workspace->GetOpenWindow("docs1"), "the page of loops");
}

// On the foldable zoomed in, the player has left main open with its title bar past the top edge, drawn in
// front of the first page, folded low on the screen, and behind f0, the handbook and two pages of research,
// which stand in a column below it, all but one folded. Turned and turned back, main comes into reach behind
// them, as the player had it, its title bar just above theirs beside the drone's picture, rather than at the
// bottom over the first page's title bar and the bar.
TEST_P(WindowsKeepClear, MainLeftPastTheTopComesBackBehindTheWindowsInFrontBesideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Info", "loops", "expand"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"docs0", {-224, -392}, false, {448, 0}},  {"main", {-69, 135}, true, {449, 250}},
        {"docs2", {-260, -143}, true, {616, 225}}, {"docs1", {-260, -79}, false, {616, 0}},
        {"f0", {-164, -328}, false, {449, 0}},     {"docs3", {-260, -207}, false, {616, 0}}};
    LeaveWindows(3.0f, {-238.184f, 219.669f}, LEFT);
    const auto stood = WhereTheyStand({"docs0", "docs1", "docs2", "docs3", "f0"});
    const std::vector<std::string> stacking = Stacking();
    ExpectMainBackOpen("main_past_the_top_back_behind_beside_the_drone");
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
    ExpectEveryTitleBarGrabbed();
    const Rect main = workspace->GetOpenWindow("main")->GetRect().WorldRect();
    EXPECT_TRUE(ScreenSafeArea().Intersection(main) == main) << "main runs past the screen's edge.";
    EXPECT_FALSE(main.Expanded(-0.5f).Overlaps(workspace->GetOpenWindow("docs0")->HeaderWorldRect()))
        << "main lies over the first page's title bar.";
}

// On a tablet zoomed in, the player has left main open out of reach past the screen's bottom right, behind a
// folded code window at the bottom and an open one past the right edge. Turned and turned back, main comes
// into reach behind both, its title bar just above them, beside the drone's picture, rather than over the
// drone.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindAHeaderLiesBesideTheDronesPicture) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The room beside the drone is that of the tablet's screen zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-636, 380}, true, {498, 488}},
                             {"main", {258, -357}, true, {449, 202}},
                             {"f0", {161, -14}, true, {449, 202}},
                             {"f1", {-296, -87}, false, {449, 0}}};
    LeaveWindows(3, {84.8049f, -122.703f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpen("main_behind_a_header_beside_the_drone");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
    ExpectTheDroneInSight(main);
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge and below it,
// behind a folded page and the first page, open, at the left. Turned and turned back, main comes into reach
// behind them, its title bar just above both, out to the screen's edges beside the drone's picture, rather
// than to the front over the drone.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindPagesLiesBesideTheDronesPictureAtTheEdge) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The room beside the drone is that of a sideways phone's screen zoomed in.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs1", {-1107, 300}, false, {956, 0}},
                             {"docs0", {-950, 165}, true, {813, 734}}};
    LeaveWindows(2.05831f, {429.152f, -344.064f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpenBehind("docs1", "main_behind_pages_beside_the_drone");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
    ExpectTheDroneInSight(main);
}

// On a sideways phone zoomed in further, the player has left main open just below the screen's bottom right
// edge, behind the first page, open at the left with its title bar low, and the page of loops folded below
// the screen. Turned and turned back, main comes into reach behind the first page, where no place leaves the
// room for the drone's flight clear: it stands out at the screen's left edge, just beside the drone's body
// and propellers, rather than over one of them in the margin.
TEST_P(WindowsKeepClear, MainComingIntoReachWhereNoPlaceLeavesTheDronesFlightClearLiesBesideItsBody) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The room beside the drone is that of a sideways phone's screen zoomed in.";
    AFarmAtWork();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}}};
    LeaveWindows(2.23472f, {440.671f, -419.285f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpenBehind("docs0", "main_behind_a_page_beside_the_drones_body");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
    ExpectTheDroneInSight(main);
}

// On a tablet zoomed in, the player has left main open out of reach past the screen's bottom left, the end of
// its title bar under the first page, which is drawn in front of it and of the handbook. Turned and turned
// back, main keeps its place behind them, and comes into reach where its title bar lies clear of both, just
// above the handbook, rather than under it.
TEST_P(WindowsKeepClear, MainLeftUnderAPageComesIntoReachClearOfTheWindowsInFront) {
    if (GetParam().name != std::string_view("Tablet") &&
        GetParam().name != std::string_view("TabletWithoutKeyboard"))
        GTEST_SKIP() << "The windows stand where the tablet's screen zoomed in is crowded.";
    AFreshFarmWith(std::array{"Info"});
    constexpr Left LEFT[] = {{"main", {-727, -242}, true, {449, 202}},
                             {"docs1", {161, 658}, true, {636, 669}},
                             {"docs0", {-316, 232}, true, {498, 487}}};
    LeaveWindows(2.50454f, {-457.231f, -548.63f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpenBehind("docs1", "main_left_under_a_page_clear_of_the_front");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open at the back, past the screen's right edge,
// four headers folded down the left of the screen in front of it, their ends past the right edge too. Turned
// and turned back, the headers stay, and main, coming into reach behind them where its run buttons would lie
// under the lowest, goes down behind them to the row where its run buttons show beside the others.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindHeadersGoesDownToWhereItsRunButtonsShow) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {139, -274}, true, {813, 734}},
        {"f0", {-927, -250}, false, {1017, 0}},   {"docs1", {-1127, 156}, false, {956, 0}},
        {"f1", {-1153, -115}, false, {1016, 0}},  {"f2", {-1232, 20}, false, {1017, 0}}};
    LeaveWindows(2.33334f, {833.277f, 95.9203f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_behind_headers_down_to_its_run_buttons");
    ExpectMainDrawnBehind("f2");
}

// On a sideways phone zoomed in a little, the player has left main open past the screen's bottom right
// corner, behind the first page, whose edge lies over the start of main's run button, and the drone at work
// between them. Turned and turned back, main comes into reach without going over the drone for its run
// buttons.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindAPageOverItsRunButtonLeavesTheDroneInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(1.79112f, {134.911f, -394.481f}, LEFT);
    ExpectInSightAfterATurnAndBack("main_behind_a_page_leaves_the_drone");
}

// On a sideways phone zoomed in, the player has left main open past the screen's top right corner, behind f0,
// open on the left, and the first page folded below the screen. Turned and turned back, f0 stays, and main,
// which finds no place on the screen beside f0's run buttons, comes to the front hanging past the right edge
// again, its own run buttons on the screen, rather than over f0's step button.
TEST_P(WindowsKeepClear, MainLeftPastTheRightEdgeComesToTheFrontThereBesideACodeWindowsRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-65, 384}, true, {1017, 457}},
                             {"docs0", {139, -274}, false, {813, 0}},
                             {"f0", {-525, 219}, true, {1017, 458}}};
    LeaveWindows(2.34064f, {-47.2539f, -32.394f}, LEFT);
    const Rect f0 = workspace->GetOpenWindow("f0")->GetRect().WorldRect();
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_past_the_right_edge_beside_run_buttons");
    EXPECT_LE(glm::distance(workspace->GetOpenWindow("f0")->GetRect().WorldRect().min, f0.min), 1.0f);
}

// On a sideways phone zoomed in, the player has left main open with its title bar past the screen's top edge,
// drawn behind f0, open below it, and the first page, open past the left edge over the end of main's title
// bar there, with the handbook folded in front of f0. Turned and turned back, main, whose title bar the
// player never saw under the page, comes into reach as any other that lay out of sight: in front, clear of
// f0's title bar and the handbook's, open, rather than stay behind f0 with its title bar under it.
TEST_P(WindowsKeepClear, MainLeftPastTheTopUnderAPageUnseenComesIntoReachClearOfTheWindowsInFront) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-78, -203}, true, {1017, 457}},
                             {"docs1", {-255, -374}, false, {956, 0}}};
    LeaveWindows(2.32912f, {-319.674f, 387.661f}, LEFT);
    ExpectRunButtonsAndGrabsTurnedBack("main_past_the_top_under_a_page_unseen");
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized());
}

// On an upright phone zoomed in, the player has left main open, wider than the screen, just below the
// counters, f0 folded docked under it and the handbook folded just below f0. Turned, the player looks around
// the farm, and turned back, the counters push main down off their items: main's chain stays there, clear of
// them, and the handbook makes way for f0's title bar and its run buttons, rather than main go back up under
// the counters, which push it down again over the handbook after the turn.
TEST_P(WindowsKeepClear, MainPushedOffTheCountersOnATurnBackStaysClearOfThem) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-147, 63}, true, {1016, 457}},
                             {"f0", {-147, -410}, false, {648, 0}},
                             {"docs1", {-123, -545}, false, {648, 0}}};
    LeaveWindows(1.48955f, {-200.714f, 504.687f}, LEFT);
    workspace->GetOpenWindow("f0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-149, 34.4f}));
    ExpectMainOpenTurned("main_pushed_off_the_counters_on_a_turn_back");
    ExpectRunButtonsClear();
    const Rect items = *workspace->hudCover.ResourceItems();
    EXPECT_FALSE(workspace->GetOpenWindow("main")->HeaderWorldRect().Overlaps(items))
        << "main's title bar lies under the counters.";
}

// On an upright phone zoomed in, main stands at the back where a turn back left it, wider than the screen and
// with its title bar past the top, the pages of loops and of expanding open over its lower half and the first
// page and f0 folded below them. Turned, main goes back where it stood sideways and comes into the view moved
// since, behind the pages, where sliding along its row to a grab would take its title bar under the counters,
// which push it down after the turn: it stays clear of them, so that turning back finds it where the turn
// left it and gives back the view at the player's zoom, rather than zoom out to fit main as one placed anew.
TEST_P(WindowsKeepClear, MainSlidingToAGrabOnATurnStaysClearOfTheCounters) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr float ZOOM = 1.278f;
    AFreshFarmWith(std::vector<const char*>{"Plus", "loops", "expand"});
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left SIDEWAYS[] = {{"f0", {3000, 3000}, false},
                                 {"docs1", {3000, 2000}, false},
                                 {"docs2", {3000, 1000}, false},
                                 {"main", {-813, -768}, true},
                                 {"docs0", {-789, -1575}, false}};
    LeaveWindows(1.05427f, {-743.44f, 1735.23f}, SIDEWAYS);
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left UPRIGHT[] = {{"f0", {134.778f, -1688.88f}, false, {988.864f, 0}},
                                {"docs1", {150.963f, -916.62f}, true, {956.494f, 764.263f}},
                                {"docs0", {136.753f, -2314.19f}, false, {1010.89f, 0}},
                                {"docs2", {134.778f, -1051.69f}, true, {956.494f, 636.265f}}};
    LeaveWindows(ZOOM, {-686.462f, 2263.95f}, UPRIGHT);
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_slides_clear_of_the_counters_turned_{}", GetParam().name));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_slides_clear_of_the_counters_{}", GetParam().name));
    EXPECT_NEAR(workspace->ZoomFactor(), ZOOM, 1e-3f) << "the zoom changed.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed all the way in, the player has left main open below the screen's bottom edge, at
// the back, the first page open past the left edge, f0 folded below main and f1 folded across the top left.
// Main, taller than the room within the margins, fits between the screen's bottom edge and the counters:
// turned and turned back, it comes into reach whole there, rather than hang past the bottom edge.
TEST_P(WindowsKeepClear, MainThatTheScreenHoldsOnlyBesideTheBarsComesIntoReachWhole) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main is as tall as a sideways phone's screen below the counters.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-89, -250}, false, {1017, 0}},
                             {"f1", {-586, 502}, false, {1016, 0}}};
    ExpectMainBackWhole(2.60475f, {-472.403f, -555.566f}, LEFT, "main_held_whole_beside_the_bars");
}

// On a sideways phone zoomed in, the player has left main open below the screen's bottom edge, at the back,
// the first page open past the left edge, and f0, the handbook and the page of loops folded in front, the
// page of loops along the bottom. Turned and turned back, main, taller than the room within the margins,
// comes into reach whole on the screen beside the bars, behind the headers and clear of the drone's picture,
// rather than hang past the bottom edge where no place clear of the drone's flight holds it.
TEST_P(WindowsKeepClear, MainComingIntoReachBesideTheDronesPictureStandsWholeRatherThanHang) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main is as tall as a sideways phone's screen below the counters.";
    AFarmAtWork();
    OpenCodeWindows(1);
    Buy("loops");
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true},
                             {"docs0", {-927, 367}, true},
                             {"f0", {-89, -250}, false, {1017, 0}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"docs1", {224, 299}, false, {957, 0}}};
    ExpectMainBackWhole(2.5584f, {-488.977f, -489.252f}, LEFT, "main_whole_beside_the_drones_picture");
}

// On a sideways phone zoomed all the way in, the player has left main open past the screen's right edge, at
// the back, the pages of the research bought one over the other at the left, the newer folded along the
// bottom, and the handbook and f0 folded below the screen. Turned and turned back, main folds at first for
// the others, and then hangs open where they all find room beside it: whole on the screen, where a place
// holds it so, before the nearer row where it would hang past the bottom edge.
TEST_P(WindowsKeepClear, MainHungWhereTheOthersFindRoomStandsWholeWhereThatFits) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main is as tall as a sideways phone's screen below the counters.";
    AFarmAtWork();
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}},  {"docs0", {-951, -274}, true, {814, 734}},
        {"docs1", {-927, -79}, false, {957, 0}},   {"f0", {-89, -250}, false, {1017, 0}},
        {"docs2", {-1255, 547}, true, {957, 508}}, {"docs3", {-1255, 120}, false, {957, 0}}};
    ExpectMainBackWhole(2.606f, {916.154f, -258.142f}, LEFT, "main_hung_whole_where_the_others_find_room");
}

// On a sideways phone zoomed far in, the player has left the page of loops open across the right of the
// screen, with the first page docked open under it below the screen, main open below the screen's bottom edge
// in front of them, and the page of expand folded in front below the screen. Turned and turned back, main,
// taller than the room within the margins, comes into reach whole on the screen beside the bars, where the
// pages that come in with it make way for it, rather than hang past the bottom edge.
TEST_P(WindowsKeepClear, MainComingIntoReachInFrontOfPagesThatMakeWayStandsWholeRatherThanHang) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main is as tall as a sideways phone's screen below the counters.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    WaitForWindowsAtRest();
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("docs1"));
    constexpr Left LEFT[] = {{"docs1", {161, 626}, true, {956, 508}},
                             {"main", {-129, 104}, true},
                             {"docs2", {162, 239}, false, {957, 0}}};
    ExpectMainBackWhole(2.65276f, {-179.856f, -560.332f}, LEFT,
                        "main_in_front_of_pages_whole_beside_the_bars");
}

// On a sideways phone zoomed in, the player has left main open below the screen's bottom edge, drawn in front
// of a page open past the left edge, whose title bar shows beside the drone, and behind two pages open across
// the rest of the screen and a code window folded at the bottom. Turned and turned back, main comes up behind
// them, as the player had it, to the row a hair above the lower page, where the start of its title bar with
// its run buttons shows beside them, rather than over the title bar of the page at the left edge.
TEST_P(WindowsKeepClear, MainComingIntoReachInAnotherRowLeavesTheTitleBarsBehindItAGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Info", "Plus"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs1", {-1325, 221}, true, {957, 636}},
                             {"main", {-1385, -312}, true, {1017, 458}},
                             {"docs0", {-67, 488}, true, {813, 733}},
                             {"f0", {-635, 15}, false, {1016, 0}},
                             {"docs2", {-360, 353}, true, {956, 508}}};
    LeaveWindows(2.03061f, {-50.9876f, -227.264f}, LEFT);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs1"),
                                     WindowsInFrontOf(*workspace, *workspace->GetOpenWindow("docs1"))));
    ExpectMainBackOpenBesideThoseThatStand({"docs0", "docs1", "docs2", "f0"},
                                           "main_in_another_row_leaves_grabs_behind_it");
}

// On a sideways phone zoomed in, the player has left f0 open in front of the first page, folded along the
// bottom of the screen, whose title bar f0 hides, and main open below the screen's bottom edge, drawn between
// the two. Turned and turned back, main finds no place behind f0 that leaves its run buttons clear: it comes
// into reach open in front, below f0's title bar, over the page's title bar that f0 hid already, rather than
// fold.
TEST_P(WindowsKeepClear, MainComesIntoReachOpenOverATitleBarLeftUnderACodeWindow) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"docs0", {-159, 57}, false, {813, 0}},
                             {"main", {-556, -274}, true, {1017, 458}},
                             {"f0", {-364, 391}, true, {1017, 457}}};
    LeaveWindows(2.39622f, {-28.9647f, -185.68f}, LEFT);
    ExpectMainBackOpenWhereThePageStays("f0", "main_over_a_title_bar_left_under_a_code_window", nullptr,
                                        {"docs0"});
}

// On an upright phone zoomed in, the player has left the first page and main open above the screen's top
// edge, main in front of the page and past the left edge, and f0, the page of loops and the page of expand
// folded in front of both across the right edge: f0 low on the screen, loops high and expand just above the
// top. Turned and turned back, main, wider than the screen, comes down into reach behind the headers, as the
// player had it, keeping the edges that it reaches past, to a row where its title bar lies clear of them,
// rather than come to the front over the title bar of the page of loops, which would then move away.
TEST_P(WindowsKeepClear, MainWiderThanTheScreenComesIntoReachInItsColumnBehindTheHeaders) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "Main is wider than an upright phone's screen zoomed in.";
    AFarmAtWork();
    OpenCodeWindows(1);
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-532, 840}, true, {1016, 457}},
                             {"f0", {24, -79}, false, {654, 0}},
                             {"docs1", {24, 490}, false, {654, 0}},
                             {"docs2", {24, 705}, false, {654, 0}}};
    LeaveWindows(1.92012f, {-215.047f, -33.606f}, LEFT);
    const auto stood = WhereTheyStand({"f0", "docs1"});
    ExpectMainBackOpenBehind("docs1", "main_in_its_column_behind_the_headers");
    ExpectMainDrawnBehind("f0");
    ExpectStandingAsThey(stood);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left the page of loops and the handbook folded, loops low
// and the handbook high across the right, the first page open past the screen's right edge and main open in
// front of them all, its title bar cut by the screen's bottom edge. Turned and turned back, main comes into
// reach over both headers, which stand as the player left them, and goes behind them: it moves down behind
// the handbook to the nearest row where its whole title bar lies clear of it, rather than stay with its
// delete button under the handbook's header.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindHeadersThatStandKeepsItsWholeTitleBarClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"docs1", {-927, -79}, false, {957, 0}},
                             {"docs2", {-511, 398}, false, {956, 0}},
                             {"docs0", {139, 56}, true, {813, 733}},
                             {"main", {-951, -214}, true, {1017, 457}}};
    LeaveWindows(1.85058f, {714.515f, -68.7314f}, LEFT);
    const Window& main = ExpectMainBackOpenBehind("docs2", "main_keeps_its_whole_title_bar_behind_headers");
    const Rect titleBar = main.HeaderWorldRect().Expanded(-0.5f);
    for (const Rect& front : WindowsInFrontOf(*workspace, main))
        EXPECT_FALSE(front.Overlaps(titleBar)) << "A window in front lies over main's title bar.";
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open at the back, wholly below the screen, the
// first page open at the left, the page of the handbook open in front of it past the bottom edge, and f0 and
// the page of loops folded one above the other on the right. Turned upright and back, main comes into reach
// where the headers that stand leave no row as tall as its title bar beside the pages: it stays open behind
// them all, with the row of its run buttons and a grab of its title bar clear of them, rather than fold.
TEST_P(WindowsKeepClear, MainComingIntoReachWithNoRowForItsTitleBarStaysOpenBehindThoseThatStand) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "Plus", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {48, 614}, false, {1017, 0}},
                             {"docs1", {-166, 375}, true, {957, 622}},
                             {"docs2", {107, 485}, false, {957, 0}}};
    LeaveWindows(2.39952f, {-440.7f, -455.207f}, LEFT);
    ExpectMainBackOpen("main_open_behind_with_no_row_for_its_title_bar");
    ExpectMainsRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On the foldable zoomed far in, the player has left main open at the back, past the screen's bottom edge
// with only the top of its title bar on it, under the first page, open in front of it, and f0 and the page of
// loops folded on the left. Turned and turned back, main comes into reach under the page, where it stays
// drawn behind it, as the player had it: above the page, beside the drone's picture where the room kept for
// its flight leaves none, its whole title bar clear of the windows in front, rather than under the page.
TEST_P(WindowsKeepClear, MainComingIntoReachUnderAPageItWasLeftUnderTakesARowAboveItBesideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The room above the page is that of the foldable's screen zoomed far in.";
    constexpr const char* OPENED[] = {"Plus", "loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-224, -134}, true, {448, 250}},
                             {"f0", {-547, -70}, false, {449, 0}},
                             {"docs1", {-568, 268}, false, {408, 0}},
                             {"docs0", {-417, 336}, true, {449, 487}}};
    LeaveWindows(3, {289.508f, -163.838f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main =
        ExpectMainBackOpenBehind("docs0", "main_left_under_a_page_above_it_beside_the_drone");
    const Rect titleBar = main.HeaderWorldRect().Expanded(-0.5f);
    for (const Rect& front : WindowsInFrontOf(*workspace, main))
        EXPECT_FALSE(front.Overlaps(titleBar)) << "A window in front lies over main's title bar.";
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(main.GetRect().WorldRect().Contains(point))
            << "main hides the drone at " << point.x << ", " << point.y << ".";
    ExpectEveryTitleBarGrabbed();
}

// On the foldable, the player has left main open below the screen's bottom edge, behind the two pages of the
// handbook, one open low on the screen and the other tall beside it, its bottom just above the buttons' bar.
// Turned and turned back, main comes into reach behind them, in the row between the tall page's bottom and
// the bar that only a hair's gap leaves room for, whole on the screen, rather than run on over the bar.
TEST_P(WindowsKeepClear, MainComingIntoReachAboveTheButtonsBarStandsAHairFromItRatherThanOverIt) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The row above the bar is that of the foldable's screen.";
    constexpr const char* OPENED[] = {"Info", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-224, -392}, false, {448, 0}},
                             {"main", {-93, -356}, true, {449, 250}},
                             {"docs2", {-67, -87}, true, {636, 225}},
                             {"docs1", {232, 37}, true, {360, 678}}};
    ExpectMainBackWhole(1.84927f, {-498.828f, 938.85f}, LEFT, "main_a_hair_above_the_buttons_bar");
}

// On an upright phone zoomed far out, the player has left main open with its title bar under the buttons' bar
// and its body past the screen's bottom edge, below the drone, which flies just above the bar, and the first
// page open above them. Turned and turned back, main comes out from under the bar beside the page, clear of
// the drone, rather than straight up over the drone and the bar, though it lay over the lowest of the
// drone's flight already.
TEST_P(WindowsKeepClear, MainComingUpFromUnderTheButtonsBarLeavesTheDroneInSight) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The drone flies just above the bar where an upright phone shows it.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 704}}};
    LeaveWindows(0.308315f, {-443.397f, -3129.67f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const Window& main = ExpectMainBackOpen("main_up_from_under_the_buttons_bar_beside_the_drone");
    ExpectTheDroneInSight(main);
    ExpectWholeAndClearOfTheBars(main);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open at the back with all but the start of its
// title bar past the screen's right edge, a code window folded in front of it along the screen's bottom, the
// first page folded in front of it across the right edge above, and the second page folded below the screen.
// Turned upright and back, main comes into reach under the code window's header and moves up behind it, to
// a row where the margin at the left would leave the end of its title bar a hair under the first page's
// header: it goes on out past the margin towards the screen's edge, its title bar clear of the page, rather
// than stop short with the end of it under the page.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindAHeaderGoesPastTheMarginToClearItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Info", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-128.553f, 104.028f}, true},
                             {"docs0", {-303.311f, 392.697f}, false, {813.227f, 0}},
                             {"docs1", {-926.594f, -250.345f}, false, {956.494f, 0}},
                             {"f0", {-1153.09f, 55.1874f}, false, {1016.53f, 0}}};
    LeaveWindows(2.32388f, {741.789f, -216.439f}, LEFT);
    const Window& main = ExpectMainBackOpenBehind("docs0", "main_past_the_margin_clear_of_a_header");
    ExpectTitleBarUnderNoWindow(main);
    ExpectWholeAndClearOfTheBars(main);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open at the back, past the screen's bottom and
// right edges with only a sliver of its title bar on the screen, and the first page, f0, f1 and the page of
// loops folded in front, one above the other, filling the screen's height. Turned and turned back, main comes
// into reach where no place whole on the screen, nor behind the headers, leaves its run buttons and a grab of
// its title bar clear of them: it hangs past the bottom edge in front of them, its run buttons on the screen
// and clear, each header's grab and run buttons in sight and the headers where they stood, rather than stand
// whole with the page of loops over its run buttons.
TEST_P(WindowsKeepClear, MainComingIntoReachUnderAScreenOfHeadersHangsPastTheBottomWithItsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "loops", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, false, {814, 0}},
                             {"f0", {-1178, 186}, false, {1017, 0}},
                             {"docs1", {-1118, 562}, false, {957, 0}},
                             {"f1", {-1290, 434}, false, {1017, 0}}};
    LeaveWindows(2.14374f, {639.679f, -351.041f}, LEFT);
    const auto stood = WhereTheyStand({"docs0", "f0", "docs1", "f1"});
    ExpectMainBackOpen("main_hangs_under_a_screen_of_headers");
    ExpectStandingAsThey(stood);
    ExpectRunButtonsClear();
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open with its title bar past the top of the screen,
// in front of f0 and the page of loops, folded one above the other below it, and the first page open at the
// left with its title bar past the top too; f1, the page of moving and the page of decisions lie folded in
// front. Turned and turned back, main comes into reach where every place in front of f0 and the page of loops
// would lie over their title bars: it goes behind the windows that stand, its run buttons and a grab of its
// title bar clear, and they stay where the player left them, drawn as they were, rather than make way for it.
TEST_P(WindowsKeepClear, MainComingIntoReachOverHeadersThatStandGoesBehindThemRatherThanMoveThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "Plus", "Plus", "expand", "if"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-28.731f, -250.345f}, false, {956.494f, 0}},
                             {"f0", {-88.771f, -122.223f}, false, {1016.53f, 0}},
                             {"main", {-105, 343}, true, {1016, 457}},
                             {"f1", {2, -383}, false, {1016, 0}},
                             {"docs2", {168, 119}, false, {956, 0}},
                             {"docs3", {-429, -255}, false, {957, 0}}};
    LeaveWindows(1.86077f, {-320.34f, 162.828f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("main")));
    const auto stood = WhereTheyStand({"docs1", "f0", "f1", "docs2", "docs3"});
    std::vector<std::string> drawn = Stacking();
    std::erase_if(drawn, [](const std::string& name) { return name == "main" || name == "docs0"; });
    ExpectMainBackOpen("main_behind_headers_that_stand");
    ExpectStandingAsThey(stood);
    std::vector<std::string> drawnBack = Stacking();
    std::erase_if(drawnBack, [](const std::string& name) { return name == "main" || name == "docs0"; });
    EXPECT_EQ(drawnBack, drawn) << "The windows that stand are stacked anew.";
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    ExpectRunButtonsClear();
    ExpectTheDroneInSight(*workspace->GetOpenWindow("main"));
}

// On a sideways phone zoomed in, the player has left main open past the screen's bottom left corner with only
// the end of its title bar on the screen, under f1, open in front of it across the middle, the first page
// open at the left, f0 folded below f1's title bar and the handbook folded at the top. Turned and turned
// back, main comes into reach where f1 would lie over its run buttons, and no place behind the windows leaves
// them clear: it comes to the front and hangs past the bottom edge beside f1's grab and run buttons, its own
// run buttons on the screen and clear, rather than stay behind f1 with them under it.
TEST_P(WindowsKeepClear, MainComingIntoReachFromUnderAWindowLeavesItsRunButtonsClearOfIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-951, -77}, true, {1017, 457}},
                             {"f0", {-89, -212}, false, {1017, 0}},
                             {"f1", {-265, 52}, true, {1016, 457}},
                             {"docs1", {-105, 393}, false, {803, 0}}};
    LeaveWindows(2.30817f, {-103.403f, -177.007f}, LEFT);
    ExpectMainBackOpen("main_clear_of_a_window_it_came_from_under");
    ExpectMainsRunButtonsClear();
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open a little past the right edge with its title
// bar past the top, in front of the page of loops, open below it with its title bar on the screen, and the
// first page open at the left. Turned and turned back, main comes into reach over the title bar of the page
// of loops; behind the windows that stand, the only place that leaves that page its grab with the drone whole
// lies far past the right edge: main stays no further past the edge than the player left it, its run
// buttons on the screen, rather than hang there with most of it off the screen.
TEST_P(WindowsKeepClear, MainComingIntoReachOverATitleBarThatStandsHangsNoFurtherPastTheEdgeThanItWasLeft) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops"});
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, true, {957, 745}},
                             {"main", {-65, 393}, true, {1017, 458}}};
    LeaveWindows(2.33144f, {-254.319f, 108.946f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    const float pastTheEdge = std::max(main.GetRect().WorldRect().max.x - ScreenSafeArea().max.x, 0.0f);
    ExpectMainBackOpen("main_no_further_past_the_edge");
    EXPECT_LE(main.GetRect().WorldRect().max.x - ScreenSafeArea().max.x, pastTheEdge + 1)
        << "main hangs further past the right edge than the player left it.";
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open in front of the first page, just below its
// title bar, with no more of main's own title bar on the screen than its top edge, the page of loops open and
// two pages folded out of reach, and a page folded across the middle. Turned upright and back, main comes
// into reach over the first page's title bar; behind the page its own title bar would lie under it, and the
// screen holds no place for it open and whole that leaves both a grab: it folds in the row between the first
// page's title bar and the folded page, rather than take the first page's title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachWhereEveryPlaceOpenTakesATitleBarFolds) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "expand", "Info", "if"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"docs1", {-105, -233}, true, {956, 745}},
        {"main", {-951, 232}, true, {1017, 457}}, {"docs2", {-29, -98}, false, {957, 0}},
        {"docs3", {-105, 37}, false, {956, 0}},   {"docs4", {-947, 675}, false, {957, 0}}};
    LeaveWindows(2.29959f, {468.278f, -475.329f}, LEFT);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, *workspace->GetOpenWindow("docs0"),
                                     WindowsInFrontOf(*workspace, *workspace->GetOpenWindow("docs0"))));
    Window& main = *workspace->GetOpenWindow("main");
    const Vec2 openSize = main.GetRect().Size();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_folds_where_no_place_open_is_free_{}", GetParam().name));
    EXPECT_TRUE(main.IsMinimized()) << "main lies open over a title bar.";
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
    // The headers in the stair may lie over its unfold button, which the player uncovers by a drag.
    main.ToggleMinimize();
    WaitForWindowsAtRest();
    EXPECT_FALSE(main.IsMinimized()) << "Unfolded, main stays folded.";
    EXPECT_LE(glm::distance(main.GetRect().Size(), openSize), 1.0f)
        << "Unfolded, main opens at another size.";
}

// On an upright phone zoomed in, the player has left main open, wider than the screen, with its title bar
// past the screen's top, the page of the handbook open in the middle, and f0, the first page and the pages of
// loops and of expanding folded about it. Turned and turned back, main comes into reach over the handbook's
// title bar where it settles first, yet the screen holds a place for it open in front of the handbook's body
// that leaves that title bar a grab at its left end: main stays open, rather than fold.
TEST_P(WindowsKeepClear, MainComingIntoReachOverATitleBarStaysOpenWhereThereIsAPlaceOpen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "loops", "Info", "expand"});
    constexpr Left LEFT[] = {
        {"main", {-1011, 1331}, true, {1017, 457}}, {"f0", {-1011, -209}, false, {1017, 0}},
        {"docs1", {-951, -74}, false, {957, 0}},    {"docs0", {-1035, -363}, false, {1011, 0}},
        {"docs2", {-821, 696}, true, {956, 508}},   {"docs3", {-797, 180}, false, {643, 0}}};
    LeaveWindows(1.50046f, {475.791f, -132.831f}, LEFT);
    ExpectMainBackOpen("main_stays_open_where_a_place_open_is_free");
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open past the screen's right edge, only the start
// of its title bar on the screen, behind two open pages at the left whose title bars lie low on the screen,
// and headers about them, most out of reach. Turned upright and back, main, taller than the room, finds no
// place open that leaves the lower page's title bar a grab: in front of it, main would hide all of that title
// bar but a strip too thin for a finger, and drawn behind that page its own title bar would lie under it. It
// folds among the headers, each keeping a grab, rather than lie over that title bar.
TEST_P(WindowsKeepClear, MainInFrontOverTheTitleBarsLeavesEachThatStandsAGrabOrFolds) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Plus", "Info", "Info", "expand", "Info"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}},   {"docs2", {-29, -250}, false, {957, 0}},
        {"main", {-128, 215}, true, {1016, 457}},   {"f0", {-89, -122}, false, {1017, 0}},
        {"docs3", {-105, 398}, false, {956, 0}},    {"docs4", {-1084, 30}, true, {921, 509}},
        {"docs1", {-1108, -106}, true, {814, 626}}, {"docs5", {-993, -352}, false, {956, 0}},
        {"docs6", {-1228, 179}, false, {956, 0}}};
    LeaveWindows(2.52405f, {699.27f, 1.19629f}, LEFT);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)));
    Window& main = *workspace->GetOpenWindow("main");
    const Vec2 openSize = main.GetRect().Size();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_folds_rather_than_in_front_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)))
        << "docs1's title bar has no grab.";
    ExpectEveryTitleBarGrabbed();
    // The headers in the stair may lie over its unfold button, which the player uncovers by a drag.
    main.ToggleMinimize();
    WaitForWindowsAtRest();
    EXPECT_FALSE(main.IsMinimized()) << "Unfolded, main stays folded.";
    EXPECT_LE(glm::distance(main.GetRect().Size(), openSize), 1.0f)
        << "Unfolded, main opens at another size.";
}

// On a sideways phone zoomed in, the player has left main open wholly below the screen, the first page open
// docked under it, a code window open across the middle in front of main and the handbook folded at the
// bottom left. Turned upright and back, main's chain comes into reach with the page folded, over the code
// window's title bar, and no place whole on the screen leaves that title bar its run buttons: main, which the
// player left in no place on the screen, hangs past the screen's right edge with its own run buttons on it,
// rather than lie over the code window's run buttons.
TEST_P(WindowsKeepClear, MainLeftWhollyBelowTheScreenHangsPastItsRightEdgeRatherThanCoverRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-174, -747}, true, {814, 733}},
                             {"main", {-174, -274}, true, {1017, 458}},
                             {"f0", {-89, 367}, true, {1017, 457}},
                             {"docs1", {-511, -98}, false, {956, 0}}};
    LeaveWindows(1.6138f, {-189.827f, -239.833f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_hangs_past_the_right_edge_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
}

// On a sideways phone zoomed in, the player has left main open wholly past the screen's bottom right corner,
// behind everything, the end of its title bar under the first page out there, that page open at the bottom
// right, its title bar on the screen, and five headers filling the rows across the rest of it. Turned upright
// and back, main comes into reach where every row of its title bar lies under the headers and the page, and
// none leaves its run buttons whole beside them: it stays behind them, moved up to the row above the lowest
// headers, where the start of its title bar shows a grab in the strip that the headers leave at the left,
// rather than stay under them all with no grab.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindHeadersFillingTheRowsTakesAGrabInAnotherRow) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Info", "expand", "Plus", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}},
        {"docs1", {-1404, 706}, false, {956, 0}}, {"docs2", {-1404, 571}, false, {956, 0}},
        {"docs3", {-1565, 443}, false, {956, 0}}, {"f0", {-1565, 315}, false, {1016, 0}},
        {"f1", {-1256, 734}, false, {1016, 0}}};
    LeaveWindows(2.17947f, {925.976f, -493.806f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_takes_a_grab_in_another_row_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectMainDrawnBehind("docs0");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open with its title bar past the top of the screen
// and its right end past the right edge, behind the first page, open and taller than the screen at the left.
// Turned upright and back, both come into reach, and the page folds and lies over main's body in front of it:
// main stays where it came, just below the drone's flight, rather than move again for the page's title bar,
// which it does not hide, down past the screen's bottom edge below the page.
TEST_P(WindowsKeepClear, MainComingIntoReachStaysWhereTheHeaderInFrontMadeWayOverItsBody) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(2.65432f, {43.3317f, 228.846f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    const Rect titleBar = main.HeaderWorldRect();
    const float past = titleBar.max.y - ScreenSafeArea().max.y;
    ASSERT_GT(past, 0) << "main's title bar lies on the screen.";
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_stays_where_the_header_made_way_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_GE(main.HeaderWorldRect().max.y, titleBar.max.y - past - 2 * titleBar.Height())
        << "main came down further than into reach.";
    ExpectMainDrawnBehind("docs0");
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has panned main, open in front of the first page, down below the
// screen at the left, the page open above it, its body hanging past the bottom edge too, and the drone at
// work at the bottom right. Turned and turned back, main comes into reach behind the page, where no place
// leaves the room kept for the drone's flight clear: it rises at the left to the row between the counters and
// the drone's picture, its title bar clear above the page, rather than go along to the right edge to lie
// under less of the page, which hides nothing of it that a move there would show.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindAPageAboveTheDroneRisesWhereItCame) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-1373, 104}, true, {1016, 457}}};
    LeaveWindows(2.22556f, {366.759f, -447.894f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarBelowTheScreen(main)) << "main is in reach.";
    ExpectMainBackOpenBehind("docs0", "main_behind_a_page_above_the_drone");
    ExpectWholeAndClearOfTheBars(main);
    ExpectTitleBarUnderNoWindow(main);
    ExpectTheDroneInSight(main);
    ExpectEveryTitleBarGrabbed();
    EXPECT_LE(main.GetRect().WorldRect().min.x - ScreenSafeArea().min.x, main.HeaderWorldRect().Height())
        << "main went along the screen further than into it.";
}

// On an upright phone zoomed in, with the pages of loops and of moving bought, the player turned the screen,
// looked around the farm, and turned back. Then the player drags main down, its title bar just above the
// screen's bottom edge, and turns again: the three pages stand again as the player last saw them this way up,
// two of them across main's title bar, in front of it, and main comes into reach behind them over the drone.
// It goes down behind them, its run buttons beside them and clear, rather than stay with only a grab of its
// title bar at the left and the buttons under the pages.
TEST_P(WindowsKeepClear, MainComingIntoReachBehindPagesPutBackBringsItsRunButtonsOutFromUnderThem) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops"});
    TurnAndBack();
    LeaveWindows(1.47944f, {99.291f, -218.142f}, {});
    Buy("expand");
    WaitForWindowsAtRest();
    LeaveWindows(1.92012f, {-119.694f, -373.384f}, {});
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({116.9f, 95.2f}));
    Rotate();
    WaitForWindowsAtRest();
    LeaveWindow(*workspace, *workspace->GetOpenWindow("main"), {-355, -138}, true, {1017, 457});
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_brings_its_run_buttons_out_{}", GetParam().name));
    EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
    ExpectMainsRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open in the middle of the screen, drawn in front of
// f0, folded at the left, over the end of f0's title bar with its fold and close buttons, the first page open
// docked under main below the screen's bottom edge, and the handbook open at the right with its title bar
// past the top edge. Turned upright and back, main comes up just as far as brings the page's title bar into
// reach, still in front of f0 and over no more of f0's title bar than the player left it over, rather than go
// far aside to the left and back under f0, which would lie over its title bar.
TEST_P(WindowsKeepClear, MainComingUpIntoReachOverTheEndOfAFoldedTitleBarStaysInFrontWhereItCame) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info"});
    constexpr Left LEFT[] = {{"f0", {-927, -139}, false, {1017, 0}},
                             {"docs1", {164, 619}, true, {849, 765}},
                             {"main", {-110, -159}, true, {1016, 457}},
                             {"docs0", {-110, -631}, true, {813, 734}}};
    LeaveWindows(1.27192f, {139.355f, 118.168f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    ASSERT_EQ(page.DockedParent(), &main);
    const Rect safe = ScreenSafeArea();
    const Rect folded = workspace->GetOpenWindow("f0")->HeaderWorldRect();
    const Rect stood = main.GetRect().WorldRect();
    ASSERT_LT(page.HeaderWorldRect().min.y, safe.min.y) << "the page's title bar lies on the screen.";
    ASSERT_TRUE(stood.Overlaps(folded)) << "main lies clear of f0's title bar.";
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_up_over_the_end_of_a_folded_title_bar_{}", GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    const Rect now = main.GetRect().WorldRect();
    EXPECT_NEAR(now.min.x, stood.min.x, 2) << "main moved along the screen.";
    EXPECT_LE(now.max.y - stood.max.y, 2 * main.HeaderWorldRect().Height())
        << "main came up further than into reach.";
    EXPECT_LE(std::min(now.max.x, folded.max.x) - std::max(now.min.x, folded.min.x),
              std::min(stood.max.x, folded.max.x) - std::max(stood.min.x, folded.min.x) + 1)
        << "main lies over more of f0's title bar.";
    const std::vector<std::string> stacking = Stacking();
    EXPECT_GT(std::ranges::find(stacking, "main"), std::ranges::find(stacking, "f0"))
        << "main went behind f0.";
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the player has left main open at the back, past the screen's right edge,
// f1 folded in front of it above the screen, the first page open in front of both, its title bar above the
// screen too, and f0 folded in front of them all. Turned and turned back, they all come into reach, main far
// to the left, and f1, under the first page's header there, makes way onto the lower edge of main's title
// bar, where the room leaves it no other place: main goes up behind them as far as leaves its title bar whole
// clear of f1, rather than stay with it under f1's header where the screen holds it all in sight.
TEST_P(WindowsKeepClear, MainComingIntoReachGoesUpOffTheHeaderThatMadeWayOntoItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus"});
    constexpr Left LEFT[] = {{"main", {170, 179}, true, {1016, 457}},
                             {"f1", {170, 449}, false, {1016, 0}},
                             {"docs0", {-652, 455}, true, {814, 733}},
                             {"f0", {-406, 584}, false, {1017, 0}}};
    LeaveWindows(2.03545f, {866.994f, 87.8721f}, LEFT);
    const Window& main = ExpectMainBackOpenBehind("f1", "main_up_off_a_header_that_made_way");
    ExpectTitleBarUnderNoWindow(main);
    ExpectWholeAndClearOfTheBars(main);
    ExpectTheDroneInSight(main);
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open with the first page docked under it, both
// below the screen's bottom edge, at the back, the page on loops open in front low at the right, its title
// bar running past the right edge, and the page on expanding folded high at the left. Turned and turned back,
// main comes into reach with the first page folded under it, just above the title bar of the page on loops,
// which the folded page would lie under: main goes back behind that page, where its own title bar lies clear
// and the folded page keeps a grab beside it, rather than come to the front over its title bar.
TEST_P(WindowsKeepClear, MainComingIntoReachWithItsLinksFoldedStaysBehindOverATitleBarThatStands) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "expand"});
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, -672}, true, {1011, 704}},
                             {"docs1", {-424, 445}, true, {956, 636}},
                             {"docs2", {-815, 993}, false, {559, 0}}};
    LeaveWindows(1.70703f, {535.366f, -507.422f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_NO_FATAL_FAILURE(DropOnto(page, main));
    ASSERT_TRUE(TitleBarBelowTheScreen(main)) << "main is in reach.";
    const auto stood = WhereTheyStand({"docs1", "docs2"});
    ExpectMainBackOpenBehind("docs1", "main_with_its_links_folded_stays_behind");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
    ExpectStandingAsThey(stood);
}

// On a sideways phone zoomed in, the player has left the first page open at the left, f0 open below the
// screen, and main, f1 and f2 folded in front, main along the bottom with its title bar just past the edge
// over the drone's flight. Turned and turned back, main comes into reach with f0 and f1, and where the others
// leave it no row of its own but along the bottom, it lies there whole on the screen beside the drone's
// picture, across the room kept for its flight, rather than out past the right edge to leave that room.
TEST_P(WindowsKeepClear, FoldedMainComingIntoReachAlongTheBottomStaysWholeBesideTheDronesPicture) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-540, -31}, true, {1016, 457}},
                             {"main", {-129, 104}, false, {1017, 0}},
                             {"f1", {-89, -166}, false, {1017, 0}},
                             {"f2", {-105, 391}, false, {1016, 0}}};
    LeaveWindows(2.1281f, {-415.697f, -315.652f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_LT(main.GetRect().WorldRect().min.y, ScreenSafeArea().min.y) << "main lies on the screen.";
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_folded_main_whole_beside_the_drones_picture_{}", GetParam().name));
    EXPECT_TRUE(main.IsMinimized()) << "main unfolded.";
    ExpectWholeAndClearOfTheBars(main);
    ExpectTheDroneInSight(main);
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main folded below the screen past the left edge, the
// first page folded across the bottom left corner with its title bar half past the edge, and the page of
// loops open in the middle behind them. Turned and turned back, main and the first page come into reach at
// the bottom, where the drone's flight leaves main a row of its own only beside it: main narrows to stand
// whole on the screen there, its buttons all in sight, rather than hang past the right edge.
TEST_P(WindowsKeepClear, FoldedMainComingIntoReachBesideTheDronesFlightNarrowsRatherThanHang) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs1", {-105, 359}, true, {813, 626}},
                             {"docs0", {-951, 39}, false, {814, 0}},
                             {"main", {-587, -274}, false, {1016, 0}}};
    LeaveWindows(2.37007f, {-328.664f, -263.436f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarBelowTheScreen(main));
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_folded_main_narrows_beside_the_drones_flight_{}", GetParam().name));
    EXPECT_TRUE(main.IsMinimized()) << "main unfolded.";
    ExpectWholeAndClearOfTheBars(main);
    ExpectTheDroneInSight(main);
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open below the screen, the page "Loops" folded
// below it at the right, "Moving" folded across the middle of the screen in front of them and "Getting
// started" open in front of them all, with only the top of its title bar on the screen. Turned and turned
// back, main and "Loops" come up into reach behind "Moving", "Loops" moving up off the title bar of "Moving"
// onto main's, where the rows between that title bar and the counters' strip are a shade too few for both:
// main goes up under the strip beside its items, rather than stay with the lower edge of its title bar,
// buttons and all, under "Loops".
TEST_P(WindowsKeepClear, MainComingIntoReachGoesUpUnderTheStripOffAHeaderBetweenItAndATitleBarThatStands) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "expand"});
    constexpr Left LEFT[] = {{"main", {-831, 232}, true, {1016, 457}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-955, 540}, false, {957, 0}},
                             {"docs0", {-628, 367}, true, {813, 733}}};
    LeaveWindows(2.21911f, {568.115f, -580.518f}, LEFT);
    const Window& main = ExpectMainBackOpen("main_up_under_the_strip_off_a_header");
    ExpectTitleBarUnderNoWindow(main);
    ExpectEveryTitleBarGrabbed();
    ExpectTheDroneInSight(main);
}

// On an upright phone zoomed in, the player has left main open just past the screen's bottom edge, its title
// bar on the screen by less than a pixel, with f0 docked under the page "Loops" and drawn in front over it,
// and the handbook's page open in front of main above the edge. Turned and turned back, main comes into reach
// under the handbook's page: the player never saw its title bar under f0, so it makes way as any window
// brought into reach does, rather than stay under the page's lower edge as one that the player left under a
// window.
TEST_P(WindowsKeepClear, MainLeftAHairOnTheScreenUnderAWindowMakesWayComingIntoReach) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "loops", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-508.267f, 975.461f}, true, {1010.889f, 704.539f}},
                             {"main", {-484.267f, -756.827f}, true, {1016.534f, 457.44f}},
                             {"docs1", {-478.247f, -78.922f}, true, {956.494f, 636.265f}},
                             {"docs2", {-448.227f, -240.56f}, true, {956.494f, 508.267f}},
                             {"f0", {-448.227f, -764.075f}, true, {1016.534f, 457.44f}}};
    LeaveWindows(1.38952f, {-163.967f, -51.0998f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("f0"), *workspace->GetOpenWindow("docs2"));
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_GT(main.HeaderWorldRect().max.y, ScreenSafeArea().min.y)
        << "main's title bar lies below the screen.";
    ASSERT_LT(main.HeaderWorldRect().max.y, ScreenSafeArea().min.y + 1)
        << "main's title bar lies on the screen.";
    ExpectMainBackOpen("main_a_hair_on_the_screen_makes_way");
    ExpectEveryTitleBarGrabbed();
}

// On a sideways phone zoomed in, the player has left main open below the screen but for the top half of its
// title bar, drawn behind four folded pages that fill the rows above it, the handbook's just above main's
// title bar, and the page "Loops" open past the right edge. Turned and turned back, main's title bar comes
// into reach up under the handbook's, where no place leaves it clear of them all: it stays behind them as the
// player had it, its title bar and run button in reach beside them, rather than come to the front over three
// of their title bars.
TEST_P(WindowsKeepClear, MainComingIntoReachUnderPagesThatFillTheScreenStaysBehindThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "expand", "if"});
    constexpr Left LEFT[] = {
        {"main", {-1168, -137}, true, {1016, 457}}, {"docs1", {-120, -86}, true, {849, 508}},
        {"docs2", {-1116, 232}, false, {956, 0}},   {"docs3", {-1117, 97}, false, {956, 0}},
        {"docs0", {-927, 367}, false, {814, 0}},    {"docs4", {-958, -9}, false, {804, 0}}};
    LeaveWindows(2.19322f, {530.75f, -107.689f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_behind_pages_that_fill_the_screen_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectMainOpenWithItsRunButtonsOnTheScreen();
    const std::vector<std::string> drawn = Stacking();
    const auto main = std::ranges::find(drawn, "main");
    for (const char* page : {"docs0", "docs2", "docs3", "docs4"})
        EXPECT_LT(main, std::ranges::find(drawn, page)) << "main is drawn in front of " << page << ".";
}

// On a sideways phone, the player has left main open with f0 docked under it past the bottom edge, f1 open
// above it and the first page at the left. Turned, the player looks around the farm and turns back: main's
// chain comes whole into the moved view, where f1 in front of it would lie over f0's run buttons and no place
// behind f1 leaves them clear. The chain comes to the front where it leaves every title bar a grab and the
// run buttons in sight.
TEST_P(WindowsKeepClear, MainsChainComingIntoAMovedViewLeavesItsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-129, 225}, true, {1017, 457}},
                             {"f0", {-129, -247}, true, {1017, 458}},
                             {"f1", {-105, 751}, true, {1016, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(1.47146f, {-135.448f, -425.726f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("f0"), *workspace->GetOpenWindow("main"));
    Rotate();
    WaitForWindowsAtRest();
    Drag(Vec2(144, 880), {-52.2f, -50.6f}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_mains_chain_into_a_moved_view_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main open with its title bar just past the top edge,
// under the handbook open in front of it, the page of loops open over main's body, and the first page and
// the page of expand open above the screen. Turned and turned back, main comes down into reach under the
// page of loops, and no place behind that page leaves main's run buttons in sight: main comes to the front
// past the screen's right edge with its run buttons on the screen and a grab of the page's title bar beside
// it, rather than its run buttons under the page; the page stays where the player left it.
TEST_P(WindowsKeepClear, MainComingIntoReachUnderAPageComesToTheFrontWithItsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-508.267f, -198.922f}, true},
                             {"docs0", {-532.267f, 950.221f}, true},
                             {"docs1", {-478.247f, -375.627f}, true},
                             {"docs2", {-424.227f, 815.154f}, true},
                             {"docs3", {-478.247f, -63.855f}, true}};
    LeaveWindows(1.82054f, {-288.778f, 877.851f}, LEFT);
    const std::vector<std::pair<std::string, Rect>> stood = WhereTheyStand({"docs1"});
    ExpectMainBackOpen("main_into_reach_in_front_of_a_page");
    ExpectMainsRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
    ExpectStandingAsThey(stood);
}

} // namespace
} // namespace qeld
