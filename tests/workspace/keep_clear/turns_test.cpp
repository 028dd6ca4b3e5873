#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

TEST_P(WindowsKeepClear, ATurn) {
    // A desktop's window that changes its shape does not turn the view.
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Tap("Plus");
    WaitForWindowsAtRest();
    Rotate();
    ExpectClear("turned");
    Rotate();
    ExpectClear("turned_back");
}

// Turned, the player moves the view a little; turned back, the view shows what was in the middle, and every
// window stands where it was, open or folded, though the turn moved and folded some. Only one that the
// screen's edge would cut there takes another place, as close as leaves the others' title bars in sight.
TEST_P(WindowsKeepClear, ATurnBackAfterAPan) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    OpenWindowsOfEachKind();
    const std::map<std::string, Stand> before = Stands();
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    // Slowly, and held still before it is let go, so that the view does not coast on.
    constexpr int MOVES = 20;
    const Vec2 pan(0, -ScreenSafeArea().Height() * 0.1f);
    PointerDown(*backdrop);
    for (int move = 1; move <= MOVES; ++move)
        PointerMove(*backdrop + pan * static_cast<float>(move) / static_cast<float>(MOVES));
    Step(20);
    PointerUp();
    WaitForWindowsAtRest();
    Rotate();
    ExpectClear("turned_back_after_a_pan");
    ExpectStandingAsBefore(before, ScreenSafeArea().Expanded(0.5f));
}

// Main stands just above the buttons at the bottom; turned, the player pans it down a little past the
// screen's bottom edge. Turned back, the edge cuts it, and it comes up only as far as brings it whole on the
// screen and clear of the buttons, which are drawn over the windows: not to the margin under them.
TEST_P(WindowsKeepClear, MainPannedPastTheBottomWhileTurnedComesBackAboveTheButtons) {
    if (!ButtonsRowAtTheBottom())
        GTEST_SKIP() << "The buttons lie along the bottom only on a screen held upright.";
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName != "main")
            window->Close();
    }
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    const float header = main.HeaderWorldRect().Height();
    const float gap = main.GetRect().WorldRect().min.y - ScreenSafeArea().min.y;
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    // The turned view shows the farm larger or smaller, as it shows the title bar.
    const float scale = main.HeaderWorldRect().Height() / header;
    PanFrom(*backdrop, {0, -(gap + header / 2) * scale});
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_panned_past_the_bottom_turned_back_{}", GetParam().name));
    ExpectWholeAndClearOfTheBars(main);
}

// Turned and back, then zoomed and moved by the player: the next turn and back gives every window whose title
// bar stood whole on the screen back where it stood and as it was folded, rather than where the first turn
// had put it for a view that is gone.
TEST_P(WindowsKeepClear, ATurnAndBackAfterTheViewMovedSinceAnother) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    OpenWindowsOfEachKind();
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    Pinch(*backdrop, 120, 240);
    WaitForWindowsAtRest();
    Drag(*Backdrop(), Vec2(0, ScreenSafeArea().Height() * 0.4f), 20);
    WaitForWindowsAtRest();
    const std::map<std::string, Stand> before = Stands();
    const std::vector<std::string> whole = TitleBarsWhole();
    std::vector<std::string> outOfReach;
    for (const auto& [name, stand] : before) {
        if (std::ranges::find(whole, name) == whole.end())
            outOfReach.push_back(name);
    }
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_turned_back_after_a_zoom_{}", GetParam().name));
    ExpectStandingAsBefore(before, std::nullopt, outOfReach);
}

// The player leaves main low on the screen, on the side away from the drone, the title bar of the window
// docked under it below the screen: turned and back, the chain comes up as far as brings both title bars
// within reach, and no further.
TEST_P(WindowsKeepClear, ADockedTitleBarOutOfReachComesBackInReachAfterATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Window& below = DockANewWindowUnderMainAlone();
    Window& main = *workspace->GetOpenWindow("main");
    // Small, so that it leaves the drone in sight as it comes up.
    for (Window* window : {&main, &below}) {
        window->playerSetSize = window->minSize;
        window->UpdateSize();
    }
    WaitForWindowsAtRest();
    const Rect safe = ScreenSafeArea();
    const float scale = main.GetRect().WorldScale().x;
    const float header = below.HeaderWorldRect().Height();
    const Rect chain = main.GetRect().WorldRect().Union(below.GetRect().WorldRect());
    const float toX = DroneOnScreen(*this).x > safe.Center().x ? safe.min.x + header - chain.min.x
                                                               : safe.max.x - header - chain.max.x;
    main.GetRect().SetAnchoredPosition(main.GetRect().AnchoredPosition() +
                                       Vec2(toX, safe.min.y - header - below.HeaderWorldRect().max.y) /
                                           scale);
    WaitForWindowsAtRest();
    const Rect titleBar = below.HeaderWorldRect();
    ASSERT_LT(titleBar.max.y, safe.min.y);
    ASSERT_GT(main.HeaderWorldRect().min.y, safe.min.y);
    const Vec2 before = MainOnTheFarm();
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_docked_title_bar_out_of_reach_turned_back_{}", GetParam().name));
    EXPECT_EQ(below.DockedParent(), &main);
    for (const Window* window : {&main, &below}) {
        const Rect after = window->HeaderWorldRect();
        EXPECT_EQ(after.Intersection(safe.Expanded(0.5f)), after)
            << window->windowName << "'s title bar is out of reach at (" << after.min.x << ", " << after.min.y
            << ") to (" << after.max.x << ", " << after.max.y << ").";
    }
    // Up by no more than it lay past the edge, the buttons' row and the margin that windows keep; only a
    // screen too short to show it beside the drone has it go as a new window does, folded.
    if (main.IsMinimized())
        return;
    const PortraitBottomBar* buttons = workspace->hudCover.BottomBar();
    const float row = buttons ? engine::RectOf(buttons->Owner())->WorldRect().Height() : 0;
    // Out from under the row, run buttons and all: the grab beside the row alone would leave them there.
    if (buttons) {
        const Rect rowRect = engine::RectOf(buttons->Owner())->WorldRect();
        for (const Window* window : {&main, &below}) {
            for (const engine::RectTransform* button : window->Content<CodeWindow>()->RunButtons())
                EXPECT_FALSE(button->WorldRect().Overlaps(rowRect))
                    << window->windowName << "'s " << button->Owner().name
                    << " button lies under the buttons' row.";
        }
    }
    const Vec2 moved = (MainOnTheFarm() - before) * scale;
    const float pastASide = std::max({0.0f, safe.min.x - titleBar.min.x, titleBar.max.x - safe.max.x});
    EXPECT_LE(std::abs(moved.x), pastASide + header);
    EXPECT_LE(moved.y, safe.min.y - titleBar.min.y + row + header);
}

// A screen crowded with windows, two of them docked, turned: a chain that finds no room even as headers
// covers as little as it can, with every header of it on the screen.
TEST_P(WindowsKeepClear, ACrowdedChainTurnedKeepsItsHeadersOnTheScreen) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    constexpr size_t CROWD = 9;
    while (workspace->OpenWindows().size() < CROWD)
        Tap("Plus");
    WaitForWindowsAtRest();
    Window& top = *workspace->GetOpenWindow("f0");
    for (const char* name : {"f1", "f2"})
        workspace->GetOpenWindow(name)->DockOnto(&top);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_crowded_chain_turned_{}", GetParam().name));
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    for (const Window* window : workspace->OpenWindows()) {
        const Rect header = window->HeaderWorldRect();
        EXPECT_GE(header.Intersection(safe).Height(), header.Height() - 1)
            << window->windowName << "'s header lies past the screen's edge at (" << header.min.x << ", "
            << header.min.y << ") to (" << header.max.x << ", " << header.max.y << ").";
    }
}

// On an upright phone zoomed out, the first page stands open past the right edge where the farm grows, with
// the page of the loops above it. The research that grows the farm opens its page in front of them on the
// left, and the first page, making way for the farm, takes a place where that page leaves its title bar a
// grab, rather than slip in under it.
TEST_P(WindowsKeepClear, AWindowMakingWayForAGrownFarmKeepsItsTitleBarClearOfThePageInFront) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"loops"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-508, -199}, false, {1016, 0}},
                             {"docs1", {-920, 1492}, true, {957, 509}}};
    LeaveWindows(0.916137f, {544.362f, -790.848f}, LEFT);
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_making_way_for_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    const Window& page = *workspace->GetOpenWindow("docs0");
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)))
        << "The first page's title bar at (" << page.HeaderWorldRect().min.x << ", "
        << page.HeaderWorldRect().min.y << ") cannot be grabbed.";
}

// On a sideways phone, the player has left main over part of the handbook's folded title bar, f0 folded over
// main, and all of them with the first page past the screen's left edge, zoomed in. Turned and turned back,
// they all come into reach; one that would hide another's title bar there makes way for it where that one
// came, as the screen is too crowded for the first to come in clear of where the others stood before.
TEST_P(WindowsKeepClear, WindowsLeftOverOneAnotherOutOfReachComeBackClearOfOneAnother) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    Tap("Info");
    LeaveFullscreen();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true},
                             {"docs1", {-927, -250}, false},
                             {"main", {-927, -274}, true},
                             {"f0", {-602, -441}, false}};
    LeaveWindows(2, {-623, -63}, LEFT);
    for (const Window* window : workspace->OpenWindows())
        ASSERT_LT(window->HeaderWorldRect().min.x, ScreenSafeArea().min.x) << window->windowName;
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_left_over_one_another_turned_back_{}", GetParam().name));
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// On an upright phone, the player has left windows down the farm and the view far below the first page, with
// a window past the top of the screen drawn in front of those above it and behind those below. Turned and
// turned back, it comes into reach where it hides no title bar, and also where none drawn in front of it
// hides its own, which the turn leaves in front.
TEST_P(WindowsKeepClear, AWindowComingIntoReachKeepsItsTitleBarClearOfThoseInFront) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    for (int plus = 0; plus < 3; ++plus)
        Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-508, -199}, true},
                             {"docs0", {-508, 975}, true},
                             {"f1", {-448, 840}, true, {956, 508}},
                             {"f0", {-479, -1003}, true, {1016, 457}},
                             {"f2", {-395, -1709}, true, {956, 508}}};
    LeaveWindows(0.92f, {1, 828}, LEFT);
    ASSERT_GT(workspace->GetOpenWindow("f1")->HeaderWorldRect().min.y, ScreenSafeArea().max.y);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_title_bar_clear_of_those_in_front_{}", GetParam().name));
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// On an upright phone with two pages bought, the player has left the windows down the screen, the first
// page's title bar under main: the only room left for a code window that the game folded as it opened lies
// between the buttons' row and main's title bar, a few units short of the gap that a window keeps. Unfolded,
// it takes that room a hair from them rather than hide the drone.
TEST_P(WindowsKeepClear, AWindowUnfoldedWhereTheRoomIsAHairTooShortForTheGapTakesItClearOfTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (const char* research : {"loops", "expand"})
        Buy(research);
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-347, -357}, true, {1011, 733}},
                             {"docs1", {-347, 932}, true, {956, 636}},
                             {"main", {-347, -199}, true},
                             {"docs2", {-287, 797}, true, {956, 508}},
                             {"f0", {-347, -64}, false}};
    LeaveWindows(0.964f, {-161, -39.25f}, LEFT);
    Window& f0 = *workspace->GetOpenWindow("f0");
    Tap(*f0.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_a_hair_from_the_bars_{}", GetParam().name));
    ASSERT_FALSE(f0.IsMinimized());
    const Rect placed = f0.GetRect().WorldRect().Expanded(-0.5f);
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(placed.Contains(point)) << "f0 hides the drone at " << point.x << ", " << point.y << ".";
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &f0)
            EXPECT_FALSE(placed.Overlaps(window->HeaderWorldRect()))
                << "f0 hides " << window->windowName << "'s title bar.";
    }
    for (const Rect& bar : BarsOverTheWindows(*workspace))
        EXPECT_FALSE(placed.Overlaps(bar)) << "f0 lies under a bar.";
}

// A folded main longer than the screen is wide, panned past the top of the screen with its start cut by the
// left edge: a turn and back brings its title bar down, out from under the counters, but no further along
// than it lay, where the edge still cuts it and a finger takes the rest.
TEST_P(WindowsKeepClear, AWideTitleBarPannedPastTheTopComesBackCutAsItWas) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    if (!FoldMainWiderThanTheScreen())
        GTEST_SKIP() << "main's header fits the screen.";
    const Window& main = *workspace->GetOpenWindow("main");
    const Rect safe = ScreenSafeArea();
    ASSERT_NO_FATAL_FAILURE(PanMainPastTheTop());
    const Vec2 before = MainOnTheFarm();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_wide_title_bar_past_the_top_turned_back_{}", GetParam().name));
    const Rect titleBar = main.HeaderWorldRect();
    EXPECT_LE(std::abs(MainMovedSince(before).x), 2.0f);
    EXPECT_LE(titleBar.max.y, safe.max.y + 0.5f) << "main's title bar is still past the top.";
    if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
        EXPECT_FALSE(titleBar.Overlaps(*items)) << "main's title bar lies under the counters.";
}

// Main as wide as the screen's longer side: the turn that leaves it wider than the screen zooms out to hold
// it. Turned back and turned again, the view and every window are as that turn left them.
TEST_P(WindowsKeepClear, ATurnThatZoomedOutTurnsAgainAlike) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    const Vec2 screen = ScreenSafeArea().Size();
    main.playerSetSize.x = std::max(screen.x, screen.y) * 0.9f / main.GetRect().WorldScale().x;
    main.UpdateSize();
    WaitForWindowsAtRest();
    const auto shown = [&] {
        std::map<std::string, Rect> shown;
        for (const Window* window : workspace->OpenWindows())
            shown[window->windowName] = window->GetRect().WorldRect();
        return shown;
    };
    Rotate();
    WaitForWindowsAtRest();
    const float zoom = workspace->ZoomFactor();
    const std::map<std::string, Rect> turned = shown();
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    ExpectClear("zoomed_out_turned_again");
    EXPECT_NEAR(workspace->ZoomFactor(), zoom, 1e-3f);
    for (const auto& [name, is] : shown()) {
        ASSERT_TRUE(turned.contains(name)) << name;
        const Rect& was = turned.at(name);
        EXPECT_LE(glm::distance(is.min, was.min) + glm::distance(is.max, was.max), 2.0f) << name;
    }
}

// On a tablet zoomed in on the drone, the player has left three pages and main, with the first page docked
// under it, out of reach past the screen's top and left edges, and f0 and the last page in reach beside
// the farm. Turned and turned back, the three come into reach down the one free column, where they find too
// little room: main's chain, folded, comes up under the page that took its place first, which folds in turn
// rather than hide an edge of main's title bar.
TEST_P(WindowsKeepClear, WindowsBroughtIntoReachLeaveEveryTitleBarWholeWhereTheColumnIsShort) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where a tablet's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (const char* research : {"loops", "expand", "if"})
        Buy(research);
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Window& first = *workspace->GetOpenWindow("docs0");
    first.SetMinimized(false);
    first.playerSetSize = {498, 488};
    first.UpdateSize();
    first.DockOnto(&main);
    constexpr Left LEFT[] = {{"docs1", {-658, 380}, true, {497, 678}},
                             {"main", {-727, -357}, true},
                             {"docs2", {161, 380}, true, {497, 678}},
                             {"f0", {666, -220}, true, {449, 202}},
                             {"docs3", {230, 184}, true, {428, 655}}};
    LeaveWindows(2.2217f, {-573.994f, 103.392f}, LEFT);
    ASSERT_EQ(first.DockedParent(), &main);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_brought_down_a_short_column_{}", GetParam().name));
    // Of the windows drawn in front of each title bar, outside its chain, none covers any of it.
    std::vector<std::pair<const Window*, const engine::Object*>> stacked;
    for (const auto& child : workspace->container.Owner().Children()) {
        for (const Window* window = child->Get<Window>(); window; window = window->DockedChild())
            stacked.emplace_back(window, child.get());
    }
    for (auto behind = stacked.begin(); behind != stacked.end(); ++behind) {
        const Rect titleBar = behind->first->HeaderWorldRect();
        for (const auto& [front, chain] : std::ranges::subrange(behind + 1, stacked.end())) {
            if (chain != behind->second)
                EXPECT_FALSE(front->GetRect().WorldRect().Expanded(-0.5f).Overlaps(titleBar))
                    << front->windowName << " covers " << behind->first->windowName << "'s title bar.";
        }
    }
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// On the foldable zoomed out, the player has panned main, folded, until its title bar lies cut by the
// screen's bottom edge below the buttons' row, where only its fullscreen button shows. A run from there that
// cannot show the drone brings the title bar onto the screen beside the buttons, where a finger takes it,
// not under their row's edge.
TEST_P(WindowsKeepClear, ARunBringsTheRunningTitleBarInReachBesideTheButtons) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    OpenTheHandbookThePageOfLoopsAndACodeWindow();
    Window& main = *workspace->GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    constexpr Left LEFT[] = {{"docs0", {-1008, -273}, false},
                             {"docs1", {-738, 91}, true, {636, 224}},
                             {"f0", {-527, 359}, true},
                             {"main", {-551, -134}, false},
                             {"docs2", {-1171, 777}, true, {636, 678}}};
    LeaveWindows(0.917978f, {432.375f, -873.549f}, LEFT);
    ASSERT_LT(main.HeaderWorldRect().min.y, ScreenSafeArea().min.y);
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    // The running program's bar leaves as the run ends.
    WaitUntil([&] { return !workspace->sim.IsExecuting() && workspace->hudCover.ExecutionBarShown() == 0; });
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_beside_the_buttons_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main))
        << "main's title bar stands at " << main.HeaderWorldRect().min.x << ", "
        << main.HeaderWorldRect().min.y << " to " << main.HeaderWorldRect().max.x << ", "
        << main.HeaderWorldRect().max.y << ".";
}

// A chain as tall as an upright screen keeps every title bar in reach on the sideways one, and turning back
// gives it back docked and open as it was.
TEST_P(WindowsKeepClear, ATallChainTurned) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Window& below = *workspace->GetOpenWindow("f0");
    below.SetMinimized(false);
    below.DockOnto(&main);
    below.playerSetSize.y = ScreenSafeArea().Height() / main.GetRect().WorldScale().y / 2;
    below.UpdateSize();
    WaitForWindowsAtRest();
    // Both title bars whole on the screen, where the player takes them: one that the edge cut would come
    // back moved into reach.
    if (const float low = ScreenSafeArea().min.y - below.HeaderWorldRect().min.y; low > 0) {
        main.GetRect().SetAnchoredPosition(main.GetRect().AnchoredPosition() +
                                           Vec2(0, low + 1) / main.GetRect().WorldScale().y);
        WaitForWindowsAtRest();
    }
    ASSERT_LE(main.HeaderWorldRect().max.y, ScreenSafeArea().max.y);
    const Rect mainBefore = main.GetRect().WorldRect();
    const Rect belowBefore = below.GetRect().WorldRect();
    Rotate();
    ExpectClear("tall_chain_turned");
    Rotate();
    WaitForWindowsAtRest();
    EXPECT_EQ(below.DockedParent(), &main);
    EXPECT_FALSE(main.IsMinimized());
    EXPECT_FALSE(below.IsMinimized());
    for (const auto& [is, was] :
         {std::pair(main.GetRect().WorldRect(), mainBefore), {below.GetRect().WorldRect(), belowBefore}})
        EXPECT_LE(glm::distance(is.min, was.min) + glm::distance(is.max, was.max), 2.0f);
}

// On an upright phone zoomed in, the player turns and back with the first page drawn at the back, which the
// turn folds and brings to the front for a moment. Back upright, the player opens three windows more, folds
// them and main beside the first page, and turns again: the first page stands as the last turn left it this
// way up, and comes to the front with the others to leave their title bars in reach. Turned back, every
// window is drawn again where the player left it, the first page at the back.
TEST_P(WindowsKeepClear, ATurnBackDrawsEveryWindowWhereThePlayerLeftIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Plus");
    constexpr float ZOOM = 1.48497f;
    constexpr Vec2 FARM_OFFSET{-134.039f, 456.14f};
    constexpr Left OPEN[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-578, 840}, true, {1017, 457}},
                             {"f0", {-508, -106}, true, {1016, 458}},
                             {"f1", {-532, 359}, true, {1016, 457}}};
    LeaveWindows(ZOOM, FARM_OFFSET, OPEN);
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    // main, wider than the screen, comes back below f0's title bar rather than over it.
    ExpectEveryTitleBarGrabbed();
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Info");
    LeaveFullscreen();
    Buy("loops");
    constexpr Left FOLDED[] = {{"f0", {-508, -106}, false, {1016, 0}},
                               {"main", {-215, -376}, false, {650, 0}},
                               {"f2", {-191, -707}, false, {650, 0}},
                               {"docs1", {-191, -241}, false, {650, 0}},
                               {"docs2", {-214, 29}, false, {650, 0}}};
    LeaveWindows(ZOOM, FARM_OFFSET, FOLDED);
    const std::vector<std::string> left = Stacking();
    ASSERT_EQ(left.front(), "docs0");
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_NE(Stacking(), left);
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_turned_back_as_stacked_{}", GetParam().name));
    EXPECT_EQ(Stacking(), left);
}

// On an upright phone zoomed in, the player leaves main open below the first page, with a folded code window
// and a folded page over the edges of its title bar, and turns the phone, looks around the farm and turns
// back: the turn lays them out anew, main open wider than the screen with the page and the code window folded
// above it, and draws each again where it was. The player buys "Loops", whose page opens folded in front over
// the left of main's title bar, and turns again: main goes behind them all, and the others come to the front
// one by one into reach, so that the new page, which stayed where it was drawn, lies behind them now. Turned
// back, each is drawn again where the player left it among those that stayed, not among the places that the
// turn shifted.
TEST_P(WindowsKeepClear, ATurnBackDrawsThemAgainAmongThoseThatStayed) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"f0", {-529, -65}, false, {775, 0}},
                             {"main", {-553, 260}, true, {1016, 457}},
                             {"docs1", {-274, -200}, false, {555, 0}}};
    LeaveWindows(1.71784f, {-3.51346f, -151.407f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-120.1f, 143.6f}));
    Rotate();
    WaitForWindowsAtRest();
    Buy("loops");
    WaitForWindowsAtRest();
    const std::vector<std::string> left = Stacking();
    ASSERT_EQ(left.back(), "docs2");
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_EQ(Stacking().front(), "main");
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_drawn_again_among_those_that_stayed_{}", GetParam().name));
    EXPECT_EQ(Stacking(), left) << "The windows are stacked anew.";
}

// On a sideways phone, the player turns and back with main and the first page open, then moves the view,
// opens a second page and leaves the first page open past the left edge, the second past the right edge and
// main open in front between them. Turned upright, main comes back where the last turn left it this way up,
// behind the others to hang clear of their title bars; turned back, the first page comes into reach and main
// is drawn in front of the second page again, as the player left it.
TEST_P(WindowsKeepClear, MainThatWentBehindToHangUprightIsDrawnInFrontAgainOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "Main hangs behind the pages only where a sideways phone turns upright.";
    AFarmAtWork();
    constexpr Left FIRST[] = {{"docs0", {-927, 367}, true, {814, 733}},
                              {"main", {-129, 104}, true, {1017, 457}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, FIRST);
    TurnAndBack();
    Tap("Info");
    LeaveFullscreen();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {896, 301}, true, {956, 893}},
                             {"main", {-129, 104}, true, {1017, 457}}};
    LeaveWindows(1.33333f, {-880.494f, 93.0437f}, LEFT);
    const auto withoutDocs0 = [](std::vector<std::string> stacking) {
        std::erase(stacking, "docs0");
        return stacking;
    };
    const std::vector<std::string> left = withoutDocs0(Stacking());
    ASSERT_EQ(left, (std::vector<std::string>{"docs1", "main"}));
    Rotate();
    WaitForWindowsAtRest();
    ASSERT_EQ(Stacking().front(), "main");
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_in_front_again_{}", GetParam().name));
    EXPECT_EQ(withoutDocs0(Stacking()), left) << "The windows are stacked anew.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left main, two code windows and the first page open down the
// screen and a third code window folded. Turned sideways, the windows come to the front one by one to make
// way, and then the folded code windows pack up, each coming to the front once more: they are drawn in the
// order in which they last came there, so main, which came before them, lies behind those packed up over its
// edges and leaves their title bars to a finger.
TEST_P(WindowsKeepClear, WindowsThatComeToTheFrontTwiceAreDrawnAsTheyLastCame) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(3);
    constexpr Left LEFT[] = {{"f0", {-508, -426}, true},
                             {"f1", {-508, 840}, true},
                             {"main", {-484, -562}, true},
                             {"f2", {-508, -106}, false},
                             {"docs0", {-479, -757}, true, {1011, 733}}};
    LeaveWindows(1.46851f, {-154.991f, -321.676f}, LEFT);
    // A restart gives them back as they were drawn.
    Quit();
    LaunchAndPlay();
    WaitForWindowsAtRest();
    workspace = Scene().GetInChildren<Workspace>();
    AFarmAtWork();
    ExpectEveryTitleBarGrabbedTurned("came_to_the_front_twice");
}

// On a sideways phone zoomed in, main open across the middle and two folded pages a shade less than a
// header's height apart beside it, with the first page open at the left: the page of research bought there
// opens folded between the two, rather than over the title bar of one of them.
TEST_P(WindowsKeepClear, ABoughtPageOpensBetweenTitleBarsAShadeLessThanAHeaderApart) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows are left as on a sideways phone.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    Buy("expand");
    WaitForWindowsAtRest();
    const Left windows[] = {{"docs0", {-927, 367}, true, {814, 733}},
                            {"docs1", {-951, -79}, false, {957, 0}},
                            {"docs2", {-449, -332}, false, {956, 0}},
                            {"main", {-485, 137}, true, {1016, 458}}};
    LeaveWindows(1.93148f, {244.328f, 125.588f}, windows);
    Buy("if");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_between_title_bars_{}", GetParam().name));
    ExpectThePageHidesNoTitleBar("docs3");
}

// On a sideways phone zoomed in, the player has left main and the first page open and folded headers across
// the rest of the screen, so that a window that opens finds no room clear of their title bars: it opens
// folded where it leaves a grab of each and the code windows' run and step buttons in sight, rather than
// over the nearest title bar, which may be the start of a folded code window's or the whole of it.
TEST_P(WindowsKeepClear, AWindowOpeningWhereHeadersCrowdTheScreenLeavesTheRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    struct Opening {
        Crowd crowd;
        // "Plus" for a code window, "Info" for a page of the handbook.
        const char* opens;
    };
    const Opening openings[] = {
        // A page and a code window folded one above the other below main's title bar: the handbook.
        {{"a_page_beside_a_code_window",
          {"Info", "Plus"},
          1.98076f,
          {-123.094f, 66.929f},
          {{"main", {-129, 104}, true, {1017, 457}},
           {"docs0", {-927, 367}, true, {814, 733}},
           {"docs1", {-29, -250}, false, {957, 0}},
           {"f0", {-196, -115}, false, {1017, 0}}}},
         "Info"},
        // Three pages and a code window folded at the right, two of the pages one over the other: a code
        // window.
        {{"a_code_window_beside_pages",
          {"Info", "Plus", "Info", "loops"},
          2.32353f,
          {-683.859f, -91.4497f},
          {{"main", {-129, 104}, true, {1017, 457}},
           {"docs0", {-927, 367}, true, {814, 733}},
           {"docs1", {206, 289}, false, {956, 0}},
           {"f0", {288, -55}, false, {1016, 0}},
           {"docs2", {206, 289}, false, {956, 0}},
           {"docs3", {206, 154}, false, {956, 0}}}},
         "Plus"},
    };
    for (const auto& [crowd, opens] : openings) {
        SCOPED_TRACE(crowd.shot);
        AFreshFarmWith(crowd.opened);
        WaitForWindowsAtRest();
        LeaveWindows(crowd.zoom, crowd.farmOffset, crowd.windows);
        // What the player left under another: two pages one over the other, main's run buttons under the
        // edge of the first page.
        std::vector<const Window*> titleBarsUnder;
        std::vector<const Window*> runButtonsUnder;
        for (const Window* window : workspace->OpenWindows()) {
            const std::vector<Rect> front = WindowsInFrontOf(*workspace, *window);
            if (!TitleBarCanBeGrabbed(*workspace, *window, front))
                titleBarsUnder.push_back(window);
            if (RunButtonsCovered(*window, front))
                runButtonsUnder.push_back(window);
        }
        ASSERT_TRUE(workspace->GetOpenWindow("f0"));
        ASSERT_EQ(std::ranges::count(runButtonsUnder, workspace->GetOpenWindow("f0")), 0);
        Tap(opens);
        LeaveFullscreen();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_opens_beside_run_buttons_{}_{}", crowd.shot, GetParam().name));
        for (const Window* window : workspace->OpenWindows()) {
            const std::vector<Rect> front = WindowsInFrontOf(*workspace, *window);
            if (std::ranges::find(titleBarsUnder, window) == titleBarsUnder.end())
                EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window, front))
                    << window->windowName << "'s title bar cannot be grabbed.";
            if (std::ranges::find(runButtonsUnder, window) == runButtonsUnder.end())
                EXPECT_FALSE(RunButtonsCovered(*window, front))
                    << "A window lies over " << window->windowName << "'s run buttons.";
        }
    }
}

// On an upright phone zoomed in, the player has left main open at the bottom with f2 folded below it, a page
// of the handbook open at the top, f0 open across the middle, the other page folded over main's body and the
// first page open in front, with f1 folded and docked under it over the end of main's title bar. Turned, the
// headers crowd the two rows below main's title bar: a stair that clears main's run buttons takes a place
// over the end of main's title bar past them for the header that finds no other, rather than one over f1's
// run buttons, which lay clear before the turn.
TEST_P(WindowsKeepClear, AStairThatClearsMainsRunButtonsLeavesAFoldedCodeWindowsClearToo) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmWithTheHandbookTwiceAndCodeWindows(3);
    Window& docked = *workspace->GetOpenWindow("f1");
    docked.SetMinimized(true);
    docked.DockOnto(workspace->GetOpenWindow("docs0"));
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs1", {-448, 804}, true, {956, 508}},
        {"f2", {-508, -664}, false, {1016, 0}},    {"f0", {-484, 402}, true, {1016, 458}},
        {"docs2", {-478, -334}, false, {956, 0}},  {"docs0", {-351, 594}, true, {1011, 734}}};
    LeaveWindows(1.92012f, {80.8017f, -189.692f}, LEFT);
    ASSERT_EQ(docked.DockedParent(), workspace->GetOpenWindow("docs0"));
    ASSERT_FALSE(RunButtonsCovered(docked, WindowsInFrontOf(*workspace, docked)));
    ExpectRunButtonsAndGrabsTurned("stair_clears_every_run_button");
}

// On an upright phone zoomed in, the player has left main open with a page of the handbook folded and docked
// under it, the page of loops folded below them, and the first page open in front over main's title bar.
// Turned, the three headers find rows one above the other below main's title bar only a hair apart, the
// highest over the strip of main's title bar below its run buttons. Turned back and turned again, main's run
// buttons, which the player saw in between, stay clear, rather than the highest header lie over them.
TEST_P(WindowsKeepClear, HeadersAHairApartBelowMainsTitleBarLeaveItsRunButtonsClearThroughTurns) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenTheHandbook(1);
    Window& docked = *workspace->GetOpenWindow("docs2");
    docked.SetMinimized(true);
    docked.DockOnto(workspace->GetOpenWindow("main"));
    constexpr Left LEFT[] = {{"main", {-390, 540}, true, {1016, 458}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-366, -68}, false, {617, 0}}};
    LeaveWindows(1.55773f, {57.5476f, -175.658f}, LEFT);
    ASSERT_EQ(docked.DockedParent(), workspace->GetOpenWindow("main"));
    TurnAndBack();
    ExpectRunButtonsAndGrabsTurned("headers_a_hair_apart_below_main");
}

// On a sideways phone, the player has left f0 folded at the bottom right, a page open at the right above it,
// and main open at the left with two pages docked open under it, past the screen's bottom edge. Turned and
// turned back, the chain comes back into reach with the pages folded, beside f0's run buttons, where nothing
// of the chain lies over them: f0 stays where the player left it, drawn behind the page as before.
TEST_P(WindowsKeepClear, RunButtonsBesideANarrowerLinkOfAChainStayWhereThePlayerLeftThem) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmWithACodeWindowLoopsAndTheHandbook();
    Window& main = *workspace->GetOpenWindow("main");
    Window& loops = *workspace->GetOpenWindow("docs1");
    Window& first = *workspace->GetOpenWindow("docs0");
    for (Window* page : {&loops, &first})
        page->SetMinimized(false);
    loops.DockOnto(&main);
    first.DockOnto(&loops);
    constexpr Left LEFT[] = {{"f0", {-89, -250}, false, {1017, 0}},
                             {"docs2", {138, 398}, true, {813, 626}},
                             {"main", {-951, 198}, true, {1017, 457}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    ASSERT_EQ(first.DockedParent(), &loops);
    const Window& f0 = *workspace->GetOpenWindow("f0");
    const Rect was = f0.GetRect().WorldRect();
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_run_buttons_beside_a_narrower_link_{}", GetParam().name));
    EXPECT_LE(glm::distance(f0.GetRect().WorldRect().min, was.min), 1.0f) << "f0 moved.";
    EXPECT_EQ(Stacking(), stacking);
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// A crowded tablet: four bought pages and twenty code windows. The page on decisions, dropped far past the
// left edge, slides back where every title bar keeps a grab.
TEST_P(WindowsKeepClear, APageDroppedPastTheEdgeOfACrowdedScreenLeavesEveryTitleBarAGrab) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows crowd a tablet's screen.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (const char* research : {"loops", "expand", "if", "plant"})
        Buy(research);
    for (int plus = 0; plus < 20; ++plus)
        Tap("Plus");
    WaitForWindowsAtRest();
    Window& page = *workspace->GetOpenWindow("docs2");
    const Rect header = page.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.3f, header.Center().y);
    Drag(grip, {ScreenSafeArea().min.x - header.max.x - header.Width(), 0});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_past_the_edge_of_a_crowd_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
}

// A page whose title bar a move of the view left half past the top, which the player takes and lets go with a
// drag too short to move it, comes into reach as after a drop there.
TEST_P(WindowsKeepClear, APageTakenAndLetGoHalfPastTheTopComesIntoReach) {
    Window& page = *workspace->GetOpenWindow("docs0");
    const Rect header = page.HeaderWorldRect();
    engine::RectTransform& rect = page.GetRect();
    const Vec2 past(0, ScreenSafeArea().max.y + header.Height() * 0.4f - header.max.y);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + rect.ParentRect()->ToLocalVector(past));
    WaitForWindowsAtRest();
    const Rect cut = page.HeaderWorldRect();
    constexpr float SHORT_OF_A_DRAG = 5;
    Drag(Vec2(cut.min.x + cut.Width() * 0.55f, cut.min.y + cut.Height() * 0.3f), {0, SHORT_OF_A_DRAG});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_taken_half_past_the_top_{}", GetParam().name));
    const Rect taken = page.HeaderWorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(taken), taken)
        << "docs0's title bar stands at " << taken.min.x << ", " << taken.min.y << " to " << taken.max.x
        << ", " << taken.max.y << ".";
}

// A new player who turns down the tour of the farm.
class WindowsKeepClearWithTheTour : public WindowsKeepClear {
protected:
    WindowsKeepClearWithTheTour() { playsTutorial = true; }

    // False where the game offers no tour.
    bool DeclineTheTour() {
        Wait(1);
        Tutorial* shown = Scene().GetInChildren<Tutorial>();
        if (!shown || shown->Step().Key != "tutorial_welcome")
            return false;
        Tutorial& tutorial = *shown;
        // The bubble glides and fades its new text in before a tap counts.
        const auto waitFor = [&](std::string_view key) {
            WaitUntil([&] { return tutorial.Step().Key == key; }, 30);
            Wait(1);
        };
        Tap(std::string(TutorialOverlayTree::BUBBLE));
        waitFor("tutorial_show_around");
        Tap("No, thanks");
        WaitUntil([] { return TutorialProgress::MainDone(); });
        WaitForWindowsAtRest();
        return true;
    }
};

// Turned down, the tour leaves main and the first page of the handbook open, each clear of the drone and of
// the other's title bar, on every screen.
TEST_P(WindowsKeepClearWithTheTour, TheFirstWindowsAfterTheTourIsTurnedDown) {
    if (!DeclineTheTour())
        GTEST_SKIP() << "The game offers no tour here.";
    ASSERT_FALSE(workspace->ContentsOf<IDocsWindowContent>().empty());
    ExpectClear("tour_turned_down");
}

// Turned down, the tour leaves the first page where main, which the player taps to type into as the page
// says, comes to the front over none of its name: on a sideways phone the page folds for room beside main,
// not over it.
TEST_P(WindowsKeepClearWithTheTour, MainTypedIntoAfterTheTourIsTurnedDownHidesNoTitleBar) {
    if (!DeclineTheTour())
        GTEST_SKIP() << "The game offers no tour here.";
    Window& main = *workspace->GetOpenWindow("main");
    Tap(main.Content<CodeWindow>()->CodeInput().Owner());
    Wait(0.5f);
    if (main.IsFullscreen())
        Tap(*main.Owner().FindDescendant("Fullscreen"));
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_tour_turned_down_main_typed_into_{}", GetParam().name));
    ExpectNoTitleBarCovered();
}

// The first hay of a new player's first run fills the counters' strip above the first page of the handbook,
// which makes way for it below, clear of the counters and still clear of the drone, as it opened.
TEST_P(WindowsKeepClearWithTheTour, TheFirstHayCounterLeavesThePageClearOfTheDrone) {
    if (!DeclineTheTour())
        GTEST_SKIP() << "The game offers no tour here.";
    ASSERT_FALSE(workspace->hudCover.ResourceItems()) << "The strip shows a count before the first hay.";
    workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("first_hay_run"));
    std::map<std::string, Rect> before;
    for (const Window* window : workspace->OpenWindows())
        before[window->windowName] = window->GetRect().WorldRect();
    WaitUntil([&] { return workspace->hudCover.ResourceItems().has_value(); }, 30);
    ExpectClear("first_hay");
    const Rect items = *workspace->hudCover.ResourceItems();
    for (const Window* window : workspace->OpenWindows()) {
        const Rect placed = window->GetRect().WorldRect();
        if (placed != before[window->windowName])
            EXPECT_FALSE(placed.Expanded(-0.5f).Overlaps(DroneDrawnRect()))
                << window->windowName << " made way for the counters over the drone.";
        EXPECT_FALSE(window->HeaderWorldRect().Overlaps(items))
            << window->windowName << " lies under the counters.";
    }
}

INSTANTIATE_TEST_SUITE_P(On, WindowsKeepClearWithTheTour, SixDevices(), DeviceName);

// On an upright phone, the player has left the first page folded under main, which lies low on the screen
// past its bottom edge, with the handbook folded above. A turn and back keep the page under main as the
// player left it. With f0 opened and the view zoomed out and moved, the turn brings main up into reach, and
// the page comes out from under it; turned back, it lies under main again where the player left it, rather
// than move out as though only a turn had laid it there.
TEST_P(WindowsKeepClear, APageLeftUnderMainComesBackUnderItWhereASecondTurnTookItOut) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"docs0", {-509, -1005}, false, {803, 0}},
                             {"main", {-509, -1005}, true, {1017, 457}},
                             {"docs1", {-485, -79}, false, {803, 0}}};
    LeaveWindows(1.21936f, {83.555f, 375.385f}, LEFT);
    TurnAndBack();
    OpenCodeWindows(1);
    constexpr Left OPENED[] = {{"f0", {-485, -551}, false, {803, 0}}};
    LeaveWindows(0.875379f, {460.118f, 0.025f}, OPENED);
    const auto stood = WhereTheyStand({"docs0"});
    const std::vector<std::string> stacking = Stacking();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_back_under_main_{}", GetParam().name));
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
}

// On an upright phone zoomed in, the player has left main open low on the screen, the page on loops open
// below it past the bottom edge, f0 folded across main's title bar past the left edge, and the first page
// open and the handbook folded above. Turned, the player looks around the farm, which takes main's title bar
// past the top, and turns back and round again: main comes down into reach, where its run buttons would lie
// under the first page, folded where the turn left it across main's row; main is drawn in front of that page,
// which keeps a grab beside it, rather than leave its run buttons under it.
TEST_P(WindowsKeepClear, MainComingIntoReachIsDrawnOverAPageThatATurnLeftOnItsRunButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    Buy("loops");
    OpenCodeWindows(1);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-478, -376}, true, {956, 508}},
                             {"f0", {-559, -67}, false, {709, 0}},
                             {"docs2", {-349, 611}, false, {540, 0}}};
    LeaveWindows(1.76457f, {79.1642f, -142.521f}, LEFT);
    TurnAndPan({-61.5f, 58.4f});
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("main_over_a_page_that_a_turn_left");
}

// On an upright phone, the player opens f0, turns the phone and back, looking around the farm in between,
// and leaves f0 open where that turn back left it, under the first page, which covers its run buttons, and
// main open below them. Turned, f0 and the page are put back folded where the first turn left them, and main,
// which the player has moved since, comes near f0's run buttons: the page's cover leaves main no right to lie
// over them, and the player who moves the page away finds them clear. Looking around the farm, turning back
// and turning again, the player finds them clear each way up.
TEST_P(WindowsKeepClear, RunButtonsThatAPageCoveredStayClearOfMainTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed out.";
    AFarmAtWork();
    OpenCodeWindows(1);
    TurnAndPan({120.1f, -69.7f});
    Rotate();
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-947, 120}, true, {1017, 458}},
                             {"docs0", {-917, 975}, true, {1011, 704}}};
    LeaveWindows(0.974008f, {414.314f, -309.46f}, LEFT);
    const Window& f0 = *workspace->GetOpenWindow("f0");
    ASSERT_TRUE(RunButtonsCovered(f0, WindowsInFrontOf(*workspace, f0)));
    ExpectRunButtonsAndGrabsTurned("run_buttons_a_page_covered_clear_of_main");
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    Drag(*backdrop, {-17.9f, 94.6f}, 20);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    EXPECT_FALSE(RunButtonsCovered(f0, WindowsInFrontOf(*workspace, f0)));
    ExpectRunButtonsAndGrabsTurned("run_buttons_a_page_covered_clear_of_main_again");
}
// On an upright phone zoomed in, the player has left main open hanging past the bottom edge, its title bar
// under the buttons' row and the first page, docked under f1, which lies in front of it, and f2 folded just
// above it. Turned and turned back, main comes up out from under the row into reach, where f2's header, put
// back where the player left it, would lie over its run buttons, which the page alone covered: main finds a
// place where they show, rather than have a second window laid over them.
TEST_P(WindowsKeepClear, RunButtonsThatAPageCoveredStayClearOfAHeaderPutBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    OpenCodeWindows(3);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"f0", {-508, -426}, true, {1016, 458}},
                             {"f1", {-603, 840}, true, {1016, 457}},
                             {"docs0", {-603, 368}, true, {1011, 705}},
                             {"f2", {-508, -64}, false, {1016, 0}}};
    LeaveWindows(1.45634f, {247.098f, -398.757f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("docs0"), *workspace->GetOpenWindow("f1"));
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    TurnAndBack();
    SaveScreenshot(
        fmt::format("keep_clear_run_buttons_a_page_covered_clear_of_a_header_{}", GetParam().name));
    EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
        << "A window lies over main's run buttons.";
    ExpectRunButtonsClear();
}

// On an upright phone, the player has left main open in the middle, its title bar under the first page, which
// hangs docked under f0 above it. Turned, f0 and the page fold, and the page's cover of main's run buttons
// leaves f0's header no right to them: the chain makes way, and main's run buttons show.
TEST_P(WindowsKeepClear, RunButtonsThatADockedPageCoveredStayClearOfTheWindowAboveItTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"f0", {-508, 753}, true, {1016, 457}},
                             {"docs0", {-508, 281}, true, {1011, 705}},
                             {"f1", {-224, -664}, false, {692, 0}}};
    LeaveWindows(1.40208f, {-122.225f, 284.42f}, LEFT);
    DropOnto(*workspace->GetOpenWindow("docs0"), *workspace->GetOpenWindow("f0"));
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_buttons_a_docked_page_covered_turned_{}", GetParam().name));
    EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
        << "A window lies over main's run buttons.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has dropped main open just below f1, folded, its top edge over the foot of
// f1's title bar, and a fraction of a pixel over the foot of its run buttons, which the player sees whole.
// Turned, main comes up over f1: f1 makes way, as one whose run buttons the player had never seen under
// main, rather than stay wholly under it.
TEST_P(WindowsKeepClear, RunButtonsThatAWindowEdgedBelowAPixelStayClearTurned) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"f0", {-800, -846}, false},
                             {"f1", {-776, -982}, false},
                             {"main", {-800, -1098}, true, {1016, 457}}};
    LeaveWindows(1.64694f, {485.703f, 671.134f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    const Window& f1 = *workspace->GetOpenWindow("f1");
    float foot = std::numeric_limits<float>::max();
    for (const engine::RectTransform* button : f1.Content<IRunnableWindowContent>()->RunButtons())
        foot = std::min(foot, button->WorldRect().min.y);
    constexpr float SLIVER = 0.4f;
    const float rise = foot + SLIVER - main.GetRect().WorldRect().max.y;
    main.GetRect().SetAnchoredPosition(main.GetRect().AnchoredPosition() +
                                       Vec2(0, rise / main.GetRect().WorldScale().y));
    WaitForWindowsAtRest();
    ASSERT_FALSE(RunButtonsCovered(f1, WindowsInFrontOf(*workspace, f1)));
    ASSERT_TRUE(main.GetRect().WorldRect().Overlaps(f1.HeaderWorldRect()));
    ExpectRunButtonsAndGrabsTurned("run_buttons_edged_below_a_pixel_clear_turned");
}

// On an upright phone, the player has left main open under f0, which lies over its run buttons, with the
// first page open above the screen's top edge and pages below. Turned, the pages fold into a column; the
// player looks around the farm and turns back, and the first page, folded, makes way for a title bar into the
// room over main's title bar. It slides along its row off main's run buttons, which the player left under f0
// alone, rather than lie over them too.
TEST_P(WindowsKeepClear, RunButtonsLeftUnderOneWindowAreLeftNoSecondOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"loops", "expand", "Plus", "if", "plant", "Info"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {
        {"docs0", {-508, 975}, true, {1011, 704}}, {"docs1", {-478, -376}, true, {956, 508}},
        {"docs2", {-412, -517}, true, {921, 508}}, {"main", {-508, -199}, true, {1016, 457}},
        {"docs3", {-326, -1033}, false, {702, 0}}, {"docs4", {-326, -892}, false, {702, 0}},
        {"f0", {-445, -64}, true, {1016, 458}},    {"docs5", {-326, -664}, false, {702, 0}}};
    LeaveWindows(1.38276f, {-25.3401f, 503.186f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& firstPage = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    PanFrom(*backdrop, {205.0f, 42.0f});
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_run_buttons_left_under_one_window_turned_back_{}", GetParam().name));
    const Rect page = firstPage.GetRect().WorldRect();
    EXPECT_FALSE(RunButtonsCovered(main, std::span(&page, 1)))
        << "The first page lies over main's run buttons.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed in, the player has left the first page open at the top, main folded below it and
// two pages of the handbook folded below them. Turned, the first page folds and the pages lie in a column
// beside main; turned back, the player lifts main out of the first page's way, unfolds the page, lowers it,
// lays main back and then the page back over main, and opens the handbook once more. Turned again, the first
// page folds where the handbook's page was put back, which makes way for it onto main's title bar, over the
// run buttons that the player left under the first page alone: it slides along its row off main's title bar,
// rather than lie over main's run buttons, or over its name and its fold, fullscreen and close buttons.
TEST_P(WindowsKeepClear, APagePutBackThatMakesWayOntoRunButtonsLeftUnderAnotherSlidesOffThemOnATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "Info"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 704}},
                             {"main", {-887, 230}, false, {1017, 0}},
                             {"docs1", {-1129, -375}, false, {733, 0}},
                             {"docs2", {-1129, -510}, false, {733, 0}}};
    LeaveWindows(1.32894f, {762.496f, 884.929f}, LEFT);
    TurnAndBack();
    Window& firstPage = *workspace->GetOpenWindow("docs0");
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(firstPage.IsMinimized());
    const auto dragTo = [&](Window& window, Vec2 topLeft) {
        const Rect header = window.HeaderWorldRect();
        Drag(Vec2(header.min.x + header.Width() * 0.55f, header.Center().y),
             topLeft - Vec2(header.min.x, header.max.y));
        WaitForWindowsAtRest();
    };
    const auto topLeftOf = [](const Window& window) {
        const Rect header = window.HeaderWorldRect();
        return Vec2(header.min.x, header.max.y);
    };
    const Vec2 mainLeft = topLeftOf(main);
    const Vec2 pageLeft = topLeftOf(firstPage);
    dragTo(main, mainLeft + Vec2(0, 300));
    Tap(*firstPage.minimizeButton);
    WaitForWindowsAtRest();
    ASSERT_FALSE(firstPage.IsMinimized());
    dragTo(firstPage, pageLeft - Vec2(0, 220));
    dragTo(main, mainLeft);
    dragTo(firstPage, pageLeft);
    OpenTheHandbook(1);
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ExpectRunButtonsAndGrabsTurned("page_put_back_making_way_onto_run_buttons_slides_off");
    ExpectTitleBarUnderNoWindow(main);
}

// On an upright phone zoomed in, the player has left main and f0 open, wider than the screen, past its left
// edge, the handbook open in front of them over all of their title bars but the end of each run button, at
// the screen's left edge, and the first page open above the screen's top edge. Turned and back, the first
// page comes into reach folded over main's title bar, in front of the handbook: it slides along its row off
// the end of main's run button that the handbook leaves in sight, rather than lie over it.
TEST_P(WindowsKeepClear, RunButtonsThatAPageLeavesInSightStayClearOfAHeaderComingIntoReachOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(3);
    OpenTheHandbook(1);
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 704}},
        {"f0", {-508, -426}, true, {1016, 458}},   {"f1", {-494, -64}, false, {634, 0}},
        {"f2", {-640, -818}, false, {736, 0}},     {"docs1", {-372, 114}, true, {814, 900}}};
    LeaveWindows(1.92012f, {149.654f, 235.228f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& handbook = *workspace->GetOpenWindow("docs1");
    const auto runButtonsBesideTheHandbook = [&] {
        const Rect page = handbook.GetRect().WorldRect();
        std::vector<Rect> beside;
        for (const engine::RectTransform* button : main.Content<IRunnableWindowContent>()->RunButtons()) {
            const Rect inner = button->WorldRect().Expanded(-0.5f);
            if (!page.Overlaps(inner) && inner.Overlaps(ScreenSafeArea()))
                beside.push_back(inner);
        }
        return beside;
    };
    ASSERT_FALSE(runButtonsBesideTheHandbook().empty());
    ASSERT_TRUE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_buttons_beside_a_page_turned_back_{}", GetParam().name));
    const Rect firstPage = workspace->GetOpenWindow("docs0")->GetRect().WorldRect();
    const std::vector<Rect> beside = runButtonsBesideTheHandbook();
    ASSERT_FALSE(beside.empty());
    for (const Rect& button : beside)
        EXPECT_FALSE(firstPage.Overlaps(button))
            << "The first page, from x " << firstPage.min.x << ", lies over main's run button, out to x "
            << button.max.x << ", which the handbook leaves in sight.";
}

// On an upright phone zoomed in, the player has left main open at the bottom, past the right edge, and a
// column of folded headers wider than the screen over its body and above it, the lowest of them, f0, below
// the screen's bottom edge and f1 over the buttons' row. Turned and back, f1 comes into reach over main's
// title bar and slides along it past the left edge to leave main a grab, still over main's run buttons, as no
// slide along the row leaves them clear: it goes instead behind the page in front of it over main's body,
// with a grab of its title bar and its run buttons beside that page.
TEST_P(WindowsKeepClear, AHeaderWiderThanTheScreenGoesBehindTheOthersOffMainsRunButtonsOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    constexpr const char* OPENED[] = {"Plus", "Plus", "loops", "Plus", "expand", "if", "plant"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"main", {-93, -199}, true, {1016, 457}}, {"docs0", {-46, 71}, false, {665, 0}},
                             {"f2", {-69, -64}, false, {665, 0}},      {"docs2", {-69, 461}, false, {665, 0}},
                             {"f1", {-69, -461}, false, {665, 0}},     {"f0", {-69, -632}, false, {665, 0}},
                             {"docs1", {-69, -334}, false, {665, 0}},  {"docs3", {-46, 326}, false, {665, 0}},
                             {"docs4", {-15, 599}, false, {492, 0}}};
    LeaveWindows(1.92012f, {51.3473f, 47.9698f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    ExpectRunButtonsAndGrabsTurnedBack("header_wider_than_the_screen_off_mains_run_buttons_turned_back");
}

// On an upright phone, the player has turned the phone and back once, looking around the farm in between,
// then moved main, open, in front of the three pages, folded, the page on expand under its title bar, and
// opened f0. Turned again, the page on loops, which the first turn had laid over main's title bar and which
// makes way for it, lies past main's run buttons over the end of its title bar, rather than over its step
// button.
TEST_P(WindowsKeepClear, APageThatMakesWayOnASecondTurnLeavesMainsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    Buy("expand");
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-478, -376}, true, {956, 508}},
                             {"docs2", {-220, -584}, false, {597, 0}}};
    LeaveWindows(1.92012f, {-57.0602f, 747.45f}, LEFT);
    TurnAndPan({114.3f, 142.6f});
    Rotate();
    WaitForWindowsAtRest();
    LeaveWindow(*workspace, *workspace->GetOpenWindow("main"), {-413, -1341}, true, {1017, 458});
    OpenCodeWindows(1);
    ExpectRunButtonsAndGrabsTurned("page_making_way_on_a_second_turn", {"docs2"});
}

// On an upright phone zoomed in, the player has left main open low on the screen, a code window and two
// pages folded around it and the page on loops open below it. Turned and turned back, the first page comes
// back folded, and the player opens another code window, which opens folded over the first one's title bar.
// Turned again, the first code window, which makes way for the new one and so no longer stands where the
// player left it, comes to the front in a stair off main's run buttons, rather than lie over them.
TEST_P(WindowsKeepClear, ACodeWindowThatMakesWayForANewOneOnASecondTurnLeavesMainsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenTheHandbook(1);
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-478, -79}, true, {956, 764}},
                             {"docs2", {-269, -214}, false, {671, 0}},
                             {"main", {-293, 7}, true, {1016, 458}},
                             {"f0", {-269, 423}, false, {671, 0}}};
    LeaveWindows(1.44202f, {-66.3426f, -74.1008f}, LEFT);
    TurnAndBack();
    ASSERT_TRUE(workspace->GetOpenWindow("docs0")->IsMinimized());
    OpenCodeWindows(1);
    ExpectRunButtonsAndGrabsTurned("code_window_making_way_on_a_second_turn", {"docs2"});
}

// On an upright phone zoomed in, the player has turned the phone and back, opened f0 and the page on expand,
// both folded, and dropped main open over f0's run buttons. Turned, f0 stays under main as the player left
// it; the player looks around the farm and turns back, where f0 comes out from under main. Turned again, the
// windows go back where the pan left them, but f0 comes to the front of main's body with its run buttons in
// sight: it lay under main only as that turn kept it, and the player has seen its run buttons since.
TEST_P(WindowsKeepClear, ACodeWindowThatATurnKeptUnderMainComesOutOnTheTurnAfterAPanAndBack) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is zoomed in.";
    AFarmAtWork();
    Buy("loops");
    constexpr float ZOOM = 1.23017f;
    constexpr Vec2 FARM_OFFSET{36.8402f, -71.6615f};
    constexpr Left LEFT[] = {{"main", {-508, -199}, true, {1016, 457}},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-478, -376}, true, {956, 508}}};
    LeaveWindows(ZOOM, FARM_OFFSET, LEFT);
    TurnAndBack();
    OpenCodeWindows(1);
    Buy("expand");
    constexpr Left OVER_F0[] = {{"f0", {-434, -64}, false, {795, 0}},
                                {"docs2", {-434, 582}, false, {795, 0}},
                                {"main", {-508, 150}, true, {1016, 458}}};
    LeaveWindows(ZOOM, FARM_OFFSET, OVER_F0);
    TurnAndPan({33.0f, 52.3f});
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("code_window_out_from_under_main_after_a_pan");
}

// On a sideways phone zoomed in, the player has left main open with f0 folded above it and the first page,
// docked under f0, in front of main's title bar but for its end at the right. A code window opened by plus
// leaves a grab of that end: beside the page, narrower than f0, nothing lies over it.
TEST_P(WindowsKeepClear, ANewWindowLeavesAGrabBesideANarrowerLinkOfAChainInFront) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus"});
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"f0", {-180, 239}, false, {1017, 0}},
                             {"docs0", {-180, 97}, true, {814, 734}}};
    LeaveWindows(3.0f, {-285.455f, -129.368f}, LEFT);
    workspace->GetOpenWindow("docs0")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)));
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_window_beside_a_narrower_link_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)))
        << "main's title bar cannot be grabbed.";
}

// On a sideways phone zoomed in, the player has left main open across the screen's bottom right corner,
// behind the first page, open on the left, and f0 folded below the screen. Turned and turned back, main
// comes up into reach in front of the page, and f0, which comes in after it, lies in front of main's body,
// below its title bar, its run buttons in sight, rather than behind main under its step button.
TEST_P(WindowsKeepClear, AFoldedCodeWindowComingIntoReachAfterMainLiesInFrontOfItsBody) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-89, -250}, false, {1017, 0}}};
    LeaveWindows(2.35547f, {-192.352f, -284.708f}, LEFT);
    Rotate();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("folded_code_window_in_front_of_mains_body");
}

// On an upright phone zoomed in, the player has left the first page folded past the screen's top, f0 folded
// low on the screen, and main open in front of it past the bottom edge, its top just over the lower edge of
// f0's title bar, below f0's run buttons. Turned, both come up to the screen's bottom edge, where main would
// hide f0 whole: f0, whose run buttons the player saw, comes out in front of main's body, below its title
// bar, rather than stay under main as though the player had left it so.
TEST_P(WindowsKeepClear, AFoldedCodeWindowThatMainJustTouchedComesOutFromUnderItOnATurn) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFarmAtWork();
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, false, {1011, 0}},
                             {"f0", {-333, -664}, false, {759, 0}},
                             {"main", {-357, -782}, true, {1016, 457}}};
    LeaveWindows(1.28423f, {-46.2355f, 191.892f}, LEFT);
    ExpectRunButtonsAndGrabsTurned("folded_code_window_out_from_under_main");
}

// On an upright phone, the player has left f1 folded over f0's body, below its title bar. Turned, both make
// way, and the player brings f0 to the front. Turned back, both stand again as the player left them, but f0
// is drawn in front of f1 now: it no longer stands as the player left it, over a title bar that the player
// had stacked over it, and f1 keeps a grab of its title bar and its run buttons, rather than lie under f0.
TEST_P(WindowsKeepClear, ACodeWindowBroughtToTheFrontSinceATurnLeavesTheTitleBarThatLayOverItClear) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen leaves them room.";
    AFarmAtWork();
    OpenCodeWindows(2);
    constexpr Left LEFT[] = {{"f0", {-508, 300}, true, {1016, 457}}, {"f1", {-508, -20}, false, {1016, 0}}};
    LeaveWindows(0.974008f, workspace->view.FarmOffset(), LEFT);
    Rotate();
    WaitForWindowsAtRest();
    workspace->GetOpenWindow("f0")->Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    ExpectRunButtonsAndGrabsTurned("code_window_brought_to_the_front_since_a_turn");
}

// On a sideways phone zoomed in, the player has docked the page of the research bought under main, both open,
// and left f0 open in front of the page's title bar and the first page in front of main's run buttons. Turned
// upright, the player looks around the farm and turns back: main, moving up or down behind f0 for its run
// buttons, goes no further than keeps the page's title bar on the screen.
TEST_P(WindowsKeepClear, APageDockedUnderMainLeftUnderACodeWindowStaysOnTheScreenOnATurnBack) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    Buy("loops");
    OpenCodeWindows(1);
    constexpr Left LEFT[] = {{"main", {-375, 351}, true, {1016, 457}},
                             {"docs1", {-375, -121}, true, {813, 627}},
                             {"f0", {-603, -79}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}}};
    LeaveWindows(1.89727f, {351.456f, -115.803f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs1");
    page.DockOnto(workspace->GetOpenWindow("main"));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-42.9f, 140.9f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_docked_under_main_on_the_screen_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page))
        << "docs1's title bar at (" << page.HeaderWorldRect().min.x << ", " << page.HeaderWorldRect().min.y
        << ") is off the screen.";
    ExpectEveryTitleBarGrabbed({"docs1"});
}

// On the foldable, the player has left the first page open past the left edge beside the drone, and the page
// on loops open to its right, low on the screen, with main docked under it below the screen's bottom edge.
// Turned and turned back, the chain comes up into reach, where the bar below and the drone above leave it no
// room open: the page folds, main staying open under it, and the chain leaves the drone in sight.
TEST_P(WindowsKeepClear, APageThatMainHangsUnderFoldsComingIntoReachRatherThanHideTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen leaves the chain no room open.";
    AFarmAtWork();
    Buy("loops");
    constexpr Left LEFT[] = {{"docs0", {-455, 172}, true, {449, 488}},
                             {"main", {-205, -418}, true, {449, 250}},
                             {"docs1", {-205, -187}, true, {636, 225}}};
    LeaveWindows(2.21872f, {-281.885f, -11.0485f}, LEFT);
    ASSERT_NO_FATAL_FAILURE(DockMainUnder("docs1"));
    const Window& main = ExpectMainBackOpen("page_above_main_folds_beside_the_drone");
    ExpectEveryTitleBarGrabbed();
    for (const Window* window : std::array<const Window*, 2>{&main, workspace->GetOpenWindow("docs1")}) {
        for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
            EXPECT_FALSE(window->GetRect().WorldRect().Contains(point))
                << window->windowName << " hides the drone at " << point.x << ", " << point.y << ".";
    }
}

// On the sideways phone zoomed in, the player has left main open at the left, two code windows open and
// folded on the right, and the first page and the handbook folded across the top, each over an end of the
// other's title bar. The handbook opened again finds no row of its own: it comes in front between them, over
// the end of one title bar and the other end of the next, every title bar keeping a grab and the run buttons
// clear, rather than at the bottom over f0's run buttons.
TEST_P(WindowsKeepClear, AHandbookPageInFrontLeavesEachTitleBarTheGrabAtEitherEnd) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {{"main", {-302, 875}, true, {1017, 458}},
                             {"f0", {414, 548}, true, {1016, 457}},
                             {"f1", {414, 683}, false, {1016, 0}},
                             {"docs1", {206, 861}, false, {957, 0}},
                             {"docs0", {743, 818}, false, {651, 0}}};
    LeaveWindows(2.24527f, {-496.746f, -628.09f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_in_front_between_grabs_{}", GetParam().name));
    ExpectRunButtonsClear();
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone, the player has left main open at the bottom, its title bar past the screen's left
// edge, f0 open over its right end with the page of loops folded and docked under it, and the pages and f1
// folded above. Turned, moved and turned back, main comes into reach, and f0's chain, making way from under a
// page, finds no room behind the others but over main's run buttons: it comes to the front where it leaves
// every title bar a grab and the run buttons in sight, hanging past the screen's right edge, rather than lie
// there.
TEST_P(WindowsKeepClear, AChainMakingWayOnATurnBackLeavesMainsRunButtonsClear) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Info", "Info", "loops", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-532, 542}, true, {1011, 733}},
        {"f0", {106, 140}, true, {1016, 458}},     {"docs3", {106, -333}, false, {956, 0}},
        {"docs1", {-478, 677}, false, {956, 0}},   {"docs2", {-478, 813}, false, {956, 0}},
        {"f1", {130, -64}, false, {492, 0}}};
    LeaveWindows(1.92012f, {-375.798f, -11.7428f}, LEFT);
    workspace->GetOpenWindow("docs3")->DockOnto(workspace->GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    TurnAndPan({-48.4f, -129.8f});
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_chain_off_mains_run_buttons_turned_back_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
        << "A window lies over main's run buttons.";
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed in, a turn and back has laid the handbook folded across the top right, past the
// screen's right edge, and the player has since zoomed in further and dropped the page on loops folded past
// the bottom edge, where the first page, open, hangs below the screen too. Turned and turned back, those two
// come into reach, and the first page comes in under the handbook's header: the handbook, which the player
// had so, stays, and they make way for it rather than it for them.
TEST_P(WindowsKeepClear, APageLeftPastTheEdgeStaysWhereAPageComingIntoReachLiesUnderIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"Info", "loops", "expand"});
    constexpr Left LEFT[] = {{"docs1", {-29, -250}, true, {957, 745}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"docs3", {-6, 398}, false, {957, 0}},
                             {"docs0", {-951, 17}, true, {814, 733}},
                             {"main", {-129, 104}, false, {1017, 0}}};
    LeaveWindows(2.56485f, {768.306f, -74.5152f}, LEFT);
    TurnAndBack();
    constexpr Left DROPPED[] = {{"docs2", {-1312, 17}, false, {803, 0}}};
    LeaveWindows(2.84467f, {1236.04f, -184.766f}, DROPPED);
    const auto stood = WhereTheyStand({"docs1", "docs3", "main"});
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_page_past_the_edge_stays_{}", GetParam().name));
    ExpectStandingAsThey(stood);
}

// On a sideways phone zoomed in, a turn and back has brought the handbook, folded, up from below the screen,
// and the player has since zoomed in and moved the view, which leaves it whole on the screen at the top, with
// main and most of the pages past the edges. Turned, the player pans the farm a little; turned back, main
// comes into the moved view with the end of its title bar under the handbook's header. The handbook, which
// the player left so, stays, and main, placed by the game as it comes into view, makes way for it rather than
// it for main.
TEST_P(WindowsKeepClear, APageStaysWhereMainComingIntoAViewPannedWhileTurnedLiesUnderIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is zoomed in.";
    AFreshFarmWith(std::array{"loops", "Info", "expand", "Info", "Info", "if"});
    constexpr Left LEFT[] = {{"main", {-128.552734f, 104.028419f}, true},
                             {"docs0", {-926.594055f, 367.287964f}, true},
                             {"docs1", {-28.7310791f, -250.345062f}, false, {956.493774f, 0}},
                             {"docs2", {-28.7310791f, -78.9216309f}, false, {956.493774f, 0}},
                             {"docs3", {-733.457886f, 537.931946f}, false, {956.493775f, 0}},
                             {"docs4", {-969.886169f, 239.095062f}, false, {803.537719f, 0}},
                             {"docs5", {-969.885925f, 104.028343f}, false, {803.537658f, 0}},
                             {"docs6", {-113.367065f, 410.865265f}, false, {650.581543f, 0}}};
    LeaveWindows(1.88890469f, {255.210999f, -289.687988f}, LEFT);
    TurnAndBack();
    LeaveWindows(2.11576247f, {328.753052f, -612.288696f}, {});
    const std::map<std::string, Stand> before = Stands();
    ASSERT_NO_FATAL_FAILURE(TurnAndPan({-77.0f, 125.7f}));
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_stays_over_main_coming_into_view_{}", GetParam().name));
    ExpectStandingAsBefore(before, ScreenSafeArea().Expanded(0.5f));
    ExpectEveryTitleBarGrabbed();
}

} // namespace
} // namespace qeld
