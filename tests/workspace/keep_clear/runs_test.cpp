#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// On a phone or tablet a run leaves the fullscreen editor to show the drone at work.
TEST_P(WindowsKeepClear, ARunFromFullscreen) {
    Window& main = *workspace->GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n# " + std::u16string(120, u'x'));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    ExpectClear("run_from_fullscreen");
}

// From a view zoomed out a little below the reading zoom, a run may zoom back in only where every title bar
// that stood whole on the screen, buttons and all, still does; the windows themselves stay where they were.
TEST_P(WindowsKeepClear, ARunFromFarOutKeepsEveryTitleBarWhole) {
    OpenTheHandbookAndZoomOut(0.78f);
    // The player spreads the windows to the screen's two sides.
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    const auto dropAt = [&](const Window& window, float toX) {
        const Rect header = window.HeaderWorldRect();
        const Vec2 grip(header.min.x + header.Width() * 0.45f, header.Center().y);
        Drag(grip, {toX - header.min.x, 0});
        WaitForWindowsAtRest();
    };
    dropAt(*workspace->GetOpenWindow("main"), safe.min.x + 12);
    Window& page = *workspace->GetOpenWindow("docs1");
    dropAt(page, safe.max.x - 12 - page.HeaderWorldRect().Width());
    const std::vector<std::string> wholeBefore = TitleBarsWhole();
    ASSERT_FALSE(wholeBefore.empty());
    SaveScreenshot(fmt::format("keep_clear_far_out_{}", GetParam().name));
    Window& main = *workspace->GetOpenWindow("main");
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_far_out_run_{}", GetParam().name));
    EXPECT_THAT(TitleBarsWhole(), testing::IsSupersetOf(wholeBefore));
}

// On the tablet a little out, the pages of the research bought open around the drone, the page of the
// decisions at the top right with its title bar clear of the buttons there, and main below it: the run, which
// comes in to show the drone, leaves that title bar clear of them, its own buttons and all, as the player had
// it.
TEST_P(WindowsKeepClear, ARunFromALittleOutLeavesATitleBarClearOfTheButtons) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows are left as on the tablet.";
    AFreshFarmWith(std::array{"loops", "expand", "if", "plant", "Plus", "Plus", "Plus", "Plus"});
    workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(
        u"while True:\n\tif can_harvest():\n\t\tharvest()\n\tmove(North)  # one step up the column\n");
    // As the game saved them, from the back: each window's corner from the farm's and its size, in the
    // windows' own units, and whether it lies open.
    struct Saved {
        const char* name;
        Vec2 fromFarm;
        bool open;
        Vec2 size{0};
    };
    constexpr Saved SAVED[] = {{"docs1", {-703.3f, 289.3f}, true, {497.4f, 678.0f}},
                               {"docs3", {161.0f, 379.8f}, true, {497.4f, 451.2f}},
                               {"f3", {-703.3f, -186.7f}, true},
                               {"docs2", {-658.4f, 175.9f}, false, {497.4f, 564.6f}},
                               {"f2", {-703.3f, -115.5f}, false},
                               {"docs0", {-727.3f, -250.8f}, true, {497.9f, 487.3f}},
                               {"docs4", {245.1f, -51.4f}, true, {497.4f, 451.2f}},
                               {"main", {-258.2f, -356.6f}, true},
                               {"f1", {161.0f, 315.7f}, true},
                               {"f0", {-211.9f, -158.9f}, true}};
    LeaveWindows(1.44565f, {0.183235f, 60.5891f}, {});
    for (const Saved& saved : SAVED) {
        Window& window = *workspace->GetOpenWindow(saved.name);
        if (saved.size != Vec2(0))
            window.playerSetSize = saved.size;
        window.SetMinimized(!saved.open);
        window.UpdateSize();
        window.GetRect().SetAnchoredPosition(workspace->farmPosition.AnchoredPosition() + saved.fromFarm);
        window.Owner().SetAsLastSibling();
    }
    WaitForWindowsAtRest();
    const Window& page = *workspace->GetOpenWindow("docs3");
    const auto barOver = [&]() -> std::optional<Rect> {
        for (const Rect& bar : BarsOverTheWindows(*workspace)) {
            if (bar.Overlaps(page.HeaderWorldRect().Expanded(-0.5f)))
                return bar;
        }
        return std::nullopt;
    };
    SaveScreenshot(fmt::format("keep_clear_little_out_before_the_run_{}", GetParam().name));
    ASSERT_FALSE(barOver());
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("little_out_clear_of_the_buttons"));
    const std::optional<Rect> bar = barOver();
    EXPECT_FALSE(bar) << "The page's title bar lies at " << page.HeaderWorldRect().min.y << " to "
                      << page.HeaderWorldRect().max.y << ", under the buttons from " << bar->min.y << ".";
    EXPECT_THAT(TitleBarsWhole(), testing::Contains("docs3"));
}

// From so far out that no code reads, the run comes back towards the reading zoom, as near it as leaves
// every title bar that stood whole on the screen so, and far enough in that code reads again; every title
// bar that a finger could take still can.
TEST_P(WindowsKeepClear, ARunFromVeryFarOutComesBackToTheReadingZoom) {
    if (!PlatformManager::UsesMobileLayout())
        GTEST_SKIP() << "Only a phone or tablet leaves the fullscreen editor for a run.";
    OpenTheHandbookAndZoomOut(0.45f);
    const std::vector<std::string> toGrabBefore = TitleBarsToGrab();
    const std::vector<std::string> wholeBefore = TitleBarsWhole();
    ASSERT_FALSE(toGrabBefore.empty());
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("very_far_out_run"));
    // Farther out than this share of it, code reads under 2 mm.
    constexpr float CODE_READS = 0.6f;
    const float reading = std::min(WindowFace::ReadingZoom(), workspace->view.MaxZoom());
    EXPECT_GE(workspace->ZoomFactor(), reading * CODE_READS);
    EXPECT_LE(workspace->ZoomFactor(), reading * 1.05f);
    EXPECT_THAT(TitleBarsToGrab(), testing::IsSupersetOf(toGrabBefore));
    EXPECT_THAT(TitleBarsWhole(), testing::IsSupersetOf(wholeBefore));
}

// A running window that the screen's edge cuts may come wholly into view as its code lights up, but not by
// carrying another window's whole title bar past the other edge.
TEST_P(WindowsKeepClear, ARunningWindowComesInWithoutCuttingAnother) {
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    const Rect safe = ScreenSafeArea();
    const auto dropBy = [&](const Window& window, float byX) {
        const Rect header = window.HeaderWorldRect();
        Drag(Vec2(header.min.x + header.Width() * 0.45f, header.Center().y), {byX, 0});
        WaitForWindowsAtRest();
    };
    Window& main = *workspace->GetOpenWindow("main");
    dropBy(main, safe.max.x - 2 - main.HeaderWorldRect().max.x);
    Window& page = *workspace->GetOpenWindow("docs1");
    dropBy(page, safe.min.x + 2 - page.HeaderWorldRect().min.x);
    // The player zooms in a little about the screen's left edge, which leaves the page and cuts main.
    workspace->view.SetZoom(workspace->ZoomFactor() * 1.1f, {safe.min.x, safe.Center().y});
    WaitForWindowsAtRest();
    // A phone's page is as wide as its screen, which no zoom in leaves it.
    const Rect header = page.HeaderWorldRect();
    if (safe.Intersection(header) != header)
        GTEST_SKIP() << "The page is cut by the zoom.";
    ASSERT_GT(main.HeaderWorldRect().max.x, safe.max.x);
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_running_comes_in_{}", GetParam().name));
    EXPECT_EQ(safe.Expanded(0.5f).Intersection(page.HeaderWorldRect()), page.HeaderWorldRect())
        << page.HeaderWorldRect().min.x << " to " << page.HeaderWorldRect().max.x;
}

// Zoomed far out, main, its title bar cut by the left edge, and a page whose title bar the right edge cuts to
// a little more than a grab, lie farther apart than the screen is wide: the run's view, which cannot show
// main's title bar whole beside the page's grab, brings main in only as far as leaves the page in reach.
TEST_P(WindowsKeepClear, ARunningWindowComesInWithoutTakingAnotherOutOfReach) {
    if (!PlatformManager::UsesMobileLayout())
        GTEST_SKIP() << "Only a phone or tablet leaves the fullscreen editor for a run.";
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    const Rect safe = ScreenSafeArea();
    // So far out that going farther for main would leave the code too small to read.
    workspace->view.SetZoom(workspace->ZoomFactor() * 0.55f, safe.Center());
    WaitForWindowsAtRest();
    // As a pan that the player made leaves them, apart in height.
    const auto moveTo = [&](Window& window, float left, float top) {
        const Rect header = window.HeaderWorldRect();
        window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() +
                                             Vec2(left - header.min.x, top - header.max.y) /
                                                 window.GetRect().WorldScale().x);
    };
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs1");
    const float grab = page.HeaderWorldRect().Height();
    moveTo(page, safe.max.x - 1.5f * grab, safe.min.y + 0.4f * safe.Height());
    moveTo(main, safe.min.x - 0.4f * main.HeaderWorldRect().Width(), safe.min.y + 0.8f * safe.Height());
    WaitForWindowsAtRest();
    ASSERT_LT(main.HeaderWorldRect().min.x, safe.min.x - grab);
    ASSERT_GT(page.HeaderWorldRect().max.x, safe.max.x);
    ASSERT_THAT(TitleBarsToGrab(), testing::IsSupersetOf({"main", "docs1"}));
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("running_keeps_another_in_reach"));
    EXPECT_THAT(TitleBarsToGrab(), testing::IsSupersetOf({"main", "docs1"}))
        << "the page's title bar stands at " << page.HeaderWorldRect().min.x << " to "
        << page.HeaderWorldRect().max.x << ".";
}

// Far out on an upright phone, main's run buttons past the left edge and a folded page just above the row of
// buttons at the bottom, only its left end clear of them: the run's view, which finds none that shows the
// drone, brings main in only as far as leaves that end of the page's title bar to a finger.
TEST_P(WindowsKeepClear, ARunningWindowComesInWithoutSlidingAnotherTitleBarUnderTheButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows are left as on an upright phone.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    Tap("Plus");
    WaitForWindowsAtRest();
    const Left windows[] = {
        {"docs0", {282, -1389}, false}, {"f0", {-508, 753}, false}, {"main", {-177, 148}, true}};
    LeaveWindows(0.5275f, {-1198.8f, -305.7f}, windows);
    const Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page));
    ASSERT_LT(workspace->GetOpenWindow("main")->HeaderWorldRect().min.x, ScreenSafeArea().min.x);
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("running_beside_the_buttons"));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page))
        << "the page's title bar stands at " << page.HeaderWorldRect().min.x << ", "
        << page.HeaderWorldRect().min.y << " to " << page.HeaderWorldRect().max.x << ", "
        << page.HeaderWorldRect().max.y << ".";
}

// A title bar that the player left in the counters' strip beside its items, where a finger still takes it,
// is still in reach after a run from a little out, which comes in to show the drone.
TEST_P(WindowsKeepClear, ARunLeavesATitleBarBesideTheCountersInReach) {
    if (!PlatformManager::UsesMobileLayout())
        GTEST_SKIP() << "Only a phone or tablet leaves the fullscreen editor for a run.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    OpenTheHandbookAndZoomOut(0.7f);
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    if (!items)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Window& main = *workspace->GetOpenWindow("main");
    const Window* page = nullptr;
    for (const Window* window : workspace->OpenWindows())
        page = window != &main ? window : page;
    ASSERT_TRUE(page);
    // Its start before the first item, where a finger takes it.
    const Rect header = page->HeaderWorldRect();
    const float start = items->min.x - 1.5f * header.Height();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    PanFrom(*backdrop, {start - header.min.x, items->Center().y - header.Center().y});
    ASSERT_TRUE(page->HeaderWorldRect().Overlaps(*items));
    const std::vector<std::string> toGrabBefore = TitleBarsToGrab();
    ASSERT_THAT(toGrabBefore, testing::Contains(page->windowName));
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("run_beside_counters"));
    EXPECT_THAT(TitleBarsToGrab(), testing::IsSupersetOf(toGrabBefore));
}

// A title bar that the player left a pixel and a half past the top of the screen, where a finger takes it all
// the same, is still in reach after a run from a little out, which comes in to show the drone.
TEST_P(WindowsKeepClear, ARunLeavesATitleBarAHairPastTheTopInReach) {
    if (!PlatformManager::UsesMobileLayout())
        GTEST_SKIP() << "Only a phone or tablet leaves the fullscreen editor for a run.";
    OpenTheHandbookAndZoomOut(0.7f);
    const Window& main = *workspace->GetOpenWindow("main");
    Window* page = nullptr;
    for (Window* window : workspace->OpenWindows())
        page = window != &main ? window : page;
    ASSERT_TRUE(page);
    const Rect safe = ScreenSafeArea();
    const Rect header = page->HeaderWorldRect();
    page->GetRect().SetAnchoredPosition(
        page->GetRect().AnchoredPosition() +
        Vec2(safe.Center().x - header.Center().x, safe.max.y + 1.4f - header.max.y) /
            page->GetRect().WorldScale().x);
    page->Owner().SetAsLastSibling();
    WaitForWindowsAtRest();
    ASSERT_GT(page->HeaderWorldRect().max.y, safe.max.y + 1);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, *page));
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("run_hair_past_the_top"));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *page))
        << page->windowName << "'s title bar stands at " << page->HeaderWorldRect().min.y << " to "
        << page->HeaderWorldRect().max.y << ".";
}

// Where a page that the player stretched far past the screen's edges hides the drone from every view near,
// the run's framing gives way; the running window's title bar, which the screen's edge cut, still comes back
// whole on the screen, with its run controls.
TEST_P(WindowsKeepClear, ARunThatCannotShowTheDroneBringsTheRunningTitleBarWhole) {
    if (!PlatformManager::UsesMobileLayout())
        GTEST_SKIP() << "Only a phone or tablet leaves the fullscreen editor for a run.";
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Window* page = nullptr;
    for (Window* window : workspace->OpenWindows())
        page = window != &main ? window : page;
    ASSERT_TRUE(page);
    const Rect safe = ScreenSafeArea();
    const float scale = page->GetRect().WorldScale().x;
    page->GetRect().SetSize(3.0f * safe.Size() / scale);
    page->GetRect().SetAnchoredPosition(page->GetRect().AnchoredPosition() +
                                        (DroneOnScreen(*this) - page->GetRect().WorldRect().Center()) /
                                            scale);
    // main lies over it, its title bar past the right edge by a fifth.
    main.Owner().SetAsLastSibling();
    const Rect header = main.HeaderWorldRect();
    main.GetRect().SetAnchoredPosition(
        main.GetRect().AnchoredPosition() +
        Vec2(safe.max.x + header.Width() / 5 - header.max.x, safe.Center().y - header.Center().y) / scale);
    WaitForWindowsAtRest();
    ASSERT_GT(main.HeaderWorldRect().max.x, safe.max.x + 1);
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("run_hidden_drone"));
    const Rect after = main.HeaderWorldRect();
    EXPECT_EQ(safe.Expanded(0.5f).Intersection(after), after)
        << "main's title bar stands at " << after.min.x << ", " << after.min.y << " to " << after.max.x
        << ", " << after.max.y << ".";
}

// The page of research bought while a program runs, the windows that make way for the farm that it grows,
// and a title bar dropped past the bottom meanwhile, lie clear of the running program's bar: the page opens
// above it, folded or smaller where it must, the others stay where they find no room, and the title bar
// comes out above it, where a finger takes it.
TEST_P(WindowsKeepClear, WhileAProgramRunsItsBarStaysClear) {
    const std::optional<Rect> bar = AFarmHarvestingForEver();
    if (!bar)
        GTEST_SKIP() << "The screen shows no bar of the running program.";
    const auto expectClearOfTheBar = [&](const Window& window, std::string_view what) {
        const Rect rect = window.GetRect().WorldRect();
        EXPECT_FALSE(rect.Expanded(-0.5f).Overlaps(*bar))
            << what << ": " << window.windowName << " at " << rect.min.y << " to " << rect.max.y
            << " lies under the running program's bar, " << bar->min.y << " to " << bar->max.y << ".";
        std::vector<Rect> inFront = WindowsInFrontOf(*workspace, window);
        inFront.push_back(*bar);
        EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, window, inFront))
            << what << ": " << window.windowName << "'s title bar cannot be grabbed.";
    };
    // What the bar came over as the run began stays under it.
    std::map<std::string, Rect> before;
    for (const Window* window : workspace->OpenWindows())
        before[window->windowName] = window->GetRect().WorldRect();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_running_bought_page_{}", GetParam().name));
    ASSERT_TRUE(workspace->GetOpenWindow("docs1"));
    ExpectThePageHidesNoTitleBar("docs1");
    for (const Window* window : workspace->OpenWindows()) {
        const auto was = before.find(window->windowName);
        const Rect is = window->GetRect().WorldRect();
        if (was == before.end() || glm::distance(was->second.min, is.min) > 2 ||
            glm::distance(was->second.max, is.max) > 2)
            expectClearOfTheBar(*window, "bought_page");
    }

    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    const Rect header = code.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    Drag(grip, {0, ScreenSafeArea().min.y - header.max.y - ScreenSafeArea().Height()});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_running_dropped_past_the_bottom_{}", GetParam().name));
    expectClearOfTheBar(code, "dropped_past_the_bottom");
}

// A long line stops at the screen's edge, with the window's buttons on the screen, and scrolls there.
TEST_P(WindowsKeepClear, ALongLine) {
    CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    main.ApplyExternalCode(u"harvest()\n# " + std::u16string(300, u'x'));
    ExpectClear("long_line");
}

// A pan carries the windows with the farm, also where it takes a title bar under the counters for a moment:
// panned back, each stands where it was.
TEST_P(WindowsKeepClear, APanCarriesTheWindowsWithTheFarm) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    WaitForWindowsAtRest();
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    // A desktop shows the farm's items in a bar of their own.
    if (!items)
        GTEST_SKIP();
    const Window& main = *workspace->GetOpenWindow("main");
    const Vec2 before = MainOnTheFarm();
    // From a point of the farm's backdrop, up to where main's title bar meets the counters' items.
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    const Rect header = main.HeaderWorldRect();
    const Vec2 pan(items->Center().x - header.min.x - header.Height(), items->Center().y - header.Center().y);
    DragAndHold(*backdrop, pan, 20);
    ASSERT_TRUE(main.HeaderWorldRect().Overlaps(*items));
    DragAndHold(*backdrop + pan, -pan, 20);
    WaitForWindowsAtRest();
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

// On the phone zoomed out, the player has left main open below the screen's bottom edge, under the buttons'
// row, with code windows and pages over the drone above it. A run from there that cannot show the drone
// brings main's title bar clear of the row, where a finger takes it, not along the row's top edge.
TEST_P(WindowsKeepClear, ARunBringsTheRunningTitleBarClearOfTheButtonsRowsEdge) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the phone's screen is crowded.";
    OpenTheHandbookThePageOfLoopsAndACodeWindow();
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    constexpr Left LEFT[] = {{"main", {-508, -199}, true},
                             {"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-1093, 829}, true, {921, 1020}},
                             {"f0", {-620, 267}, true},
                             {"docs2", {-389, 2469}, true, {957, 1020}},
                             {"f1", {-164, 732}, true}};
    LeaveWindows(0.488282f, {-89.4609f, -1651.84f}, LEFT);
    ASSERT_FALSE(TitleBarCanBeGrabbed(*workspace, main));
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    WaitUntil([&] { return !workspace->sim.IsExecuting() && workspace->hudCover.ExecutionBarShown() == 0; });
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_clear_of_the_row_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main))
        << "main's title bar stands at " << main.HeaderWorldRect().min.x << ", "
        << main.HeaderWorldRect().min.y << " to " << main.HeaderWorldRect().max.x << ", "
        << main.HeaderWorldRect().max.y << ".";
}

// On a sideways phone zoomed out farther than code reads, the player has left main folded with its title bar
// a few pixels past the top of the screen and f0 folded against its bottom edge, farther apart than the
// screen is tall, with the pages over the drone between them. The run, which cannot show the drone, goes a
// step farther out than the player did, where main's title bar comes into reach and f0's stays so.
TEST_P(WindowsKeepClear, ARunFromFarOutBringsTheRunningTitleBarInReachBetweenTwoEdges) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where the sideways phone's screen is too short for both.";
    OpenTheHandbookTwice();
    OpenCodeWindows(1);
    Window& main = *workspace->GetOpenWindow("main");
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-138, -385}, true, {956, 509}},
                             {"docs2", {666, -803}, true, {956, 1003}},
                             {"main", {-129, 104}, false, {1017, 0}},
                             {"f0", {-1703, -1542}, false, {1017, 0}}};
    LeaveWindows(0.784892f, {-74.8592f, 788.662f}, LEFT);
    Window& below = *workspace->GetOpenWindow("f0");
    ASSERT_GT(main.HeaderWorldRect().max.y, ScreenSafeArea().max.y + 1);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, below));
    ExpectInReachAfterAWatchedRun("run_between_two_edges", {&main, &below});
}

// On an upright phone a little farther out than the run reads at, the player has left main's title bar a
// little past the top of the screen and f0's just above the buttons' row at the bottom, too far apart for
// both at that zoom. The run, which cannot show the drone, goes a step out and brings main's title bar whole
// onto the screen beside the counters, across as well as down, while f0's stays clear of the row.
TEST_P(WindowsKeepClear, ARunFromALittleOutBringsTheRunningTitleBarWholeAboveAnotherOnTheButtons) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the upright phone's screen is too short for both.";
    OpenTheHandbookTwice();
    OpenCodeWindows(1);
    Window& main = *workspace->GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    constexpr Left LEFT[] = {{"main", {-39, 1306}, true},
                             {"docs0", {242, 633}, true, {1011, 704}},
                             {"f0", {-106, -1744}, true},
                             {"docs1", {-70, -74}, true, {956, 508}}};
    LeaveWindows(0.635243f, {-94.1479f, 397.073f}, LEFT);
    Window& below = *workspace->GetOpenWindow("f0");
    ASSERT_GT(main.HeaderWorldRect().max.y, ScreenSafeArea().max.y + 1);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, below));
    ExpectInReachAfterAWatchedRun("run_whole_above_the_row", {&main, &below});
}

// On a sideways phone a little out, the player has left the first page's title bar at the top left, its top
// edge against the counters' items as the screen rounds it, where a finger takes it beside them. The run,
// which zooms back in to show the drone, leaves it so, not past the top of the screen.
TEST_P(WindowsKeepClear, ARunLeavesATitleBarAgainstTheCountersItemsInReach) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP()
            << "The title bar lies against the counters' items where the sideways phone's screen leaves it.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"main", {-247, 232}, true, {1017, 0}}};
    LeaveWindows(0.934796f, {-1245.18f, 205.972f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    ASSERT_TRUE(items);
    ASSERT_NEAR(page.HeaderWorldRect().max.y, items->min.y, 0.5f);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, page));
    ASSERT_NO_FATAL_FAILURE(RunMainFromFullscreen("run_against_the_counters"));
    WaitUntil([&] { return !workspace->sim.IsExecuting() && workspace->hudCover.ExecutionBarShown() == 0; });
    WaitForWindowsAtRest();
    const Rect header = page.HeaderWorldRect();
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page))
        << "docs0's title bar stands at " << header.min.x << ", " << header.min.y << " to " << header.max.x
        << ", " << header.max.y << ".";
}

// The player leaves main where the buttons' row stands on the screen turned: the turn brings its title bar
// out from under them, so that a finger can take it.
TEST_P(WindowsKeepClear, ATurnBringsATitleBarOutFromUnderTheButtons) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP();
    const engine::RectTransform& farm = workspace->farmPosition;
    const auto onFarm = [&](Vec2 world) { return Vec2(farm.InverseTransformPoint(engine::Vec3(world, 0))); };
    const auto onScreen = [&](Vec2 fromFarm) { return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0))); };
    const auto buttons = [&] {
        const PortraitBottomBar* bar = workspace->hudCover.BottomBar();
        return bar ? engine::RectOf(bar->Owner())->WorldRect() : Rect{};
    };
    Rotate();
    WaitForWindowsAtRest();
    const Rect turned = buttons();
    const Rect buttonsOnFarm{onFarm(turned.min), onFarm(turned.max)};
    Rotate();
    WaitForWindowsAtRest();
    // Folded to a header no wider than the row, and as far into it as the row's right end.
    Window& main = *workspace->GetOpenWindow("main");
    const float scale = main.GetRect().WorldScale().x;
    main.SetMinimized(true);
    main.minimizedSize.x = turned.Width() / scale - 1;
    main.UpdateSize();
    WaitForWindowsAtRest();
    const Rect header = main.HeaderWorldRect();
    const Rect under{onScreen(buttonsOnFarm.min), onScreen(buttonsOnFarm.max)};
    if (turned.IsEmpty() || header.Width() > under.Width())
        GTEST_SKIP() << "The buttons' row is narrower than main's header.";
    main.GetRect().SetAnchoredPosition(
        main.GetRect().AnchoredPosition() +
        (Vec2(under.max.x, under.Center().y) - Vec2(header.max.x, header.Center().y)) / scale);
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_title_bar_out_from_under_the_buttons_{}", GetParam().name));
    const Rect bar = buttons();
    const Rect titleBar = main.HeaderWorldRect();
    const float clear = std::max(bar.min.x - titleBar.min.x, titleBar.max.x - bar.max.x);
    EXPECT_TRUE(!titleBar.Overlaps(bar) || clear >= titleBar.Height())
        << "main's title bar lies under the buttons' row at (" << titleBar.min.x << ", " << titleBar.min.y
        << ") to (" << titleBar.max.x << ", " << titleBar.max.y << ").";
    EXPECT_EQ(titleBar.Intersection(ScreenSafeArea().Expanded(0.5f)), titleBar) << "main's title bar is cut.";
}

} // namespace
} // namespace qeld
