#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

// A page dropped half off the screen's edge, or further, comes back as far as its title bar, so that its
// buttons and its name can still be reached.
TEST_P(WindowsKeepClear, APageDroppedHalfOffTheEdge) {
    Window& page = *workspace->GetOpenWindow("docs0");
    const auto dragBy = [&](float share) {
        const Rect header = page.HeaderWorldRect();
        const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
        Drag(grip, {ScreenSafeArea().min.x - header.min.x - header.Width() * share, 0});
        WaitForWindowsAtRest();
    };
    dragBy(0.45f);
    SaveScreenshot(fmt::format("keep_clear_dropped_half_off_{}", GetParam().name));
    const Rect header = page.HeaderWorldRect();
    EXPECT_GE(header.min.x, ScreenSafeArea().min.x - 0.5f);
    EXPECT_EQ(workspace->GetOpenWindow(header.min + Vec2(header.Height() / 2)), &page);

    dragBy(3);
    EXPECT_GE(page.HeaderWorldRect().min.x, ScreenSafeArea().min.x - 0.5f);
}

// Dropped past the left edge a little below the counters, where the margin that placements keep from them
// begins, a page slides back sideways only: a finger takes its title bar there, beside whatever lies below.
TEST_P(WindowsKeepClear, APageDroppedPastTheEdgeBelowTheCountersSlidesBackSidewaysOnly) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    WaitForWindowsAtRest();
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    if (!items)
        GTEST_SKIP() << "No counters show.";
    Window& page = *workspace->GetOpenWindow("docs0");
    if (page.IsMinimized())
        Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    const Rect header = page.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    constexpr float BELOW_THE_COUNTERS = 6;
    const float top = items->min.y - BELOW_THE_COUNTERS;
    Drag(grip, {ScreenSafeArea().min.x - header.max.x - header.Width(), top - header.max.y});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_past_the_edge_below_the_counters_{}", GetParam().name));
    const Rect dropped = page.HeaderWorldRect();
    EXPECT_NEAR(dropped.min.x, ScreenSafeArea().min.x, 1);
    EXPECT_NEAR(dropped.max.y, top, 1);
}

// Dropped past the top above a bought page that opened there, a window slides back to where its title bar
// can be taken without hiding the page's: the slide goes on beside it rather than over it.
TEST_P(WindowsKeepClear, AWindowDroppedPastTheTopSlidesBackClearOfAnotherTitleBar) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    Buy("expand");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    if (main.IsMinimized())
        Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    const Window* highest = nullptr;
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &main &&
            (!highest || window->HeaderWorldRect().max.y > highest->HeaderWorldRect().max.y))
            highest = window;
    }
    ASSERT_TRUE(highest);
    const Rect under = highest->HeaderWorldRect();
    const Rect header = main.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    Drag(grip,
         {under.min.x - header.min.x, ScreenSafeArea().max.y - header.min.y + ScreenSafeArea().Height()});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_past_the_top_{}", GetParam().name));
    const Rect dropped = main.HeaderWorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(dropped), dropped);
    ExpectNoTitleBarCovered();
}

// Dropped past the top above a folded page that the player left just over the drone, main slides back clear
// of the page's title bar and of the drone: the slide that goes on past the page does not end on the drone.
TEST_P(WindowsKeepClear, AWindowDroppedPastTheTopSlidesBackClearOfTheDrone) {
    Window& page = *workspace->GetOpenWindow("docs0");
    if (!page.IsMinimized())
        Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    const std::vector<Vec2> hubs = DroneAndItsPropellersOnScreen(*this);
    Rect drone{hubs.front(), hubs.front()};
    for (const Vec2& hub : hubs)
        drone = drone.Union({hub, hub});
    const auto grip = [](const Rect& header) {
        return Vec2(header.min.x + header.Width() * 0.55f, header.Center().y);
    };
    const Rect pageHeader = page.HeaderWorldRect();
    Drag(grip(pageHeader),
         {drone.Center().x - pageHeader.Center().x, drone.max.y + pageHeader.Height() - pageHeader.min.y});
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    const Rect header = main.HeaderWorldRect();
    Drag(grip(header), {drone.Center().x - header.Center().x,
                        ScreenSafeArea().max.y - header.min.y + ScreenSafeArea().Height()});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_past_the_top_over_the_drone_{}", GetParam().name));
    const Rect dropped = main.HeaderWorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(dropped), dropped);
    ExpectNoTitleBarCovered();
    ExpectTheDroneInSight(main);
}

// On the tablet crowded with code windows, the first page dropped past the left edge finds no place on its
// way back that leaves the others' title bars clear, and open where it comes into reach it would lie over all
// of some of them: it comes back folded there, at the height where the player let it go, and says why, rather
// than slide on to the screen's bottom corner over another's buttons.
TEST_P(WindowsKeepClear, APageDroppedPastTheEdgeOfACrowdedScreenFoldsWhereItComesBack) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where plus crowds the tablet's screen.";
    constexpr int CROWD = 20;
    OpenCodeWindows(CROWD);
    Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_FALSE(page.IsMinimized());
    const Rect header = page.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    Drag(grip, {ScreenSafeArea().min.x - header.max.x + header.Height() / 4, 0});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_past_the_edge_of_a_crowded_screen_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(page);
    const Rect dropped = page.HeaderWorldRect();
    EXPECT_NEAR(dropped.min.x, ScreenSafeArea().min.x, 1);
    EXPECT_NEAR(dropped.max.y, header.max.y, 1);
}

// On the tablet crowded with five pages and four code windows, the page of loops dropped far past the top
// comes back into reach below the counters' margin over the title bar of "Getting started", and no place
// that its slide back could take leaves the others' title bars clear, not even at the bottom edge, where it
// came down over f2's buttons: it folds, and its header alone slides on beside that title bar.
TEST_P(WindowsKeepClear, APageDroppedFarPastTheTopOfACrowdedScreenFoldsAndSlidesClearOfATitleBar) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where they crowd the tablet's screen.";
    constexpr const char* OPENED[] = {"loops", "expand", "if", "plant", "Plus", "Plus", "Plus", "Plus"};
    AFreshFarmWith(OPENED);
    constexpr Left LEFT[] = {{"docs0", {-636, 380}, true, {498, 487}},
                             {"docs1", {-703, 289}, true, {497, 678}},
                             {"docs2", {-658, 176}, true, {497, 565}},
                             {"main", {242, -159}, true},
                             {"f0", {-727, -251}, true},
                             {"f1", {278, 183}, true},
                             {"f2", {-646, -357}, true},
                             {"f3", {-362, 67}, true},
                             {"docs3", {104, -357}, true, {497, 451}},
                             {"docs4", {230, -223}, true, {497, 451}}};
    LeaveWindows(1.91187f, {0, -41.8412f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs1");
    const Rect header = page.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() / 2, header.Center().y);
    const Rect screen = ScreenSafeArea();
    Drag(grip, {screen.Width() / 4, screen.max.y - header.min.y + screen.Height() / 2});
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_dropped_far_past_the_top_of_a_crowded_screen_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(page);
    const Rect dropped = page.HeaderWorldRect();
    EXPECT_EQ(screen.Expanded(0.5f).Intersection(dropped), dropped);
    const Rect besides = workspace->GetOpenWindow("docs0")->HeaderWorldRect();
    EXPECT_NEAR(dropped.Center().y, besides.Center().y, besides.Height());
}

// On the foldable, with main and f2 open side by side below the folded f0 and f3, the page of expanding
// folded beside the counters and six code windows below, f2 dropped far past the left edge finds every place
// clear of the title bars over the drone, where it came back open over the drone's whole body: it folds, and
// its header alone comes back clear of them and of the drone.
TEST_P(WindowsKeepClear, ACodeWindowDroppedFarPastTheLeftEdgeFoldsRatherThanComeBackOverTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where they crowd the foldable's screen.";
    constexpr const char* OPENED[] = {"loops", "expand", "if",   "plant", "Plus", "Plus",
                                      "Plus",  "Plus",   "Plus", "Plus",  "Plus"};
    AFreshFarmWith(OPENED);
    for (const char* name : {"docs0", "docs1", "docs3"})
        workspace->GetOpenWindow(name)->Close();
    workspace->view.SetZoom(1.75573f);
    workspace->view.JumpToFarmOffset({-214.534f, 161.261f});
    WaitForWindowsAtRest();
    // Where each window's top left corner stood on the screen, counted from the screen's top left corner.
    struct Stood {
        const char* name;
        Vec2 corner;
        bool open;
        Vec2 size{0};
    };
    constexpr Stood STOOD[] = {{"docs2", {455, 137}, false, {502, 0}},
                               {"f0", {268, 372}, false},
                               {"f3", {383, 459}, false},
                               {"docs4", {25, 719}, false, {640, 0}},
                               {"main", {25, 524}, true},
                               {"f2", {523, 572}, true},
                               {"f1", {288, 785}, true},
                               {"f6", {25, 849}, false, {452, 0}},
                               {"f5", {25, 937}, false},
                               {"f4", {523, 937}, false}};
    const Rect screen = ScreenSafeArea();
    const engine::RectTransform& farm = workspace->farmPosition;
    for (const Stood& stood : STOOD) {
        const Vec2 onScreen(screen.min.x + stood.corner.x, screen.max.y - stood.corner.y);
        const Vec2 fromFarm(farm.InverseTransformPoint(engine::Vec3(onScreen, 0)));
        const Vec2 size = stood.size == Vec2(0)
                              ? Vec2(0)
                              : Vec2(farm.InverseTransformPoint(engine::Vec3(stood.size, 0)) -
                                     farm.InverseTransformPoint(engine::Vec3(0)));
        LeaveWindow(*workspace, *workspace->GetOpenWindow(stood.name), fromFarm, stood.open, size);
    }
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_code_window_before_its_drop_beside_the_drone_{}", GetParam().name));
    Window& f2 = *workspace->GetOpenWindow("f2");
    const Rect header = f2.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.35f, header.Center().y);
    Drag(grip, {screen.min.x - grip.x - screen.Width() / 2, 0});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_code_window_dropped_far_past_the_left_edge_{}", GetParam().name));
    ExpectTheDroneInSight(f2);
    const Rect dropped = f2.GetRect().WorldRect();
    EXPECT_EQ(screen.Expanded(0.5f).Intersection(dropped), dropped);
    ExpectKeptFoldedSayingWhy(f2);
}

// On the foldable zoomed in, with main open below the drone, f0 folded above it, three pages of research
// bought folded over its body and the fourth above the drone, main dropped far past the left or the right
// edge finds every place in front clear of the title bars over the drone, where it came back open 375 px
// higher over the drone's whole body: it slides straight back, behind the pages, as the player had it, its
// title bar and run buttons in sight and the drone too.
TEST_P(WindowsKeepClear, MainDroppedFarPastASideSlidesBackBehindThePagesRatherThanOverTheDrone) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where they crowd the foldable's screen.";
    constexpr const char* OPENED[] = {"Plus", "loops", "expand", "if", "plant"};
    constexpr Left LEFT[] = {{"main", {-224.467f, -134.0f}, true},
                             {"docs0", {-224.467f, -392.0f}, false, {448.934f, 0}},
                             {"f0", {-18.388f, -69.883f}, false, {448.934f, 0}},
                             {"docs1", {-205.096f, -198.116f}, false, {635.642f, 0}},
                             {"docs2", {-205.096f, -262.233f}, false, {635.642f, 0}},
                             {"docs3", {-205.096f, -326.350f}, false, {635.642f, 0}},
                             {"docs4", {-317.821f, 336.112f}, false, {635.642f, 0}}};
    for (const float side : {-1.0f, 1.0f}) {
        AFreshFarmWith(OPENED);
        workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(
            u"while True:\n    if can_harvest():\n        harvest()\n        plant(Entities.Bush)\n"
            u"    move(North)\n");
        LeaveWindows(1.91187f, {0, 74.2927f}, LEFT);
        SaveScreenshot(fmt::format("keep_clear_main_before_its_drop_beside_the_drone_{}", GetParam().name));
        Window& main = *workspace->GetOpenWindow("main");
        const Rect header = main.HeaderWorldRect();
        const Rect screen = ScreenSafeArea();
        const Vec2 grip(header.min.x + header.Width() * 0.3f, header.Center().y);
        const float past = side < 0 ? screen.min.x - header.max.x : screen.max.x - header.min.x;
        Drag(grip, {past + side * screen.Width() / 4, 0});
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_main_dropped_far_past_the_{}_edge_beside_the_drone_{}",
                                   side < 0 ? "left" : "right", GetParam().name));
        ExpectTheDroneInSight(main);
        EXPECT_NEAR(main.HeaderWorldRect().Center().y, header.Center().y, 1) << "main slid up or down.";
        ExpectEveryTitleBarGrabbed();
        ExpectMainsRunButtonsClear();
    }
}

// Dropped past the left edge of an upright phone crowded with the pages of four research bought and four code
// windows, three folded at the top and f3 unfolded among them, where every place in front would hide a title
// bar, main slides straight back behind the windows that lie over its body, not down over the title bar of
// the folded page below them.
TEST_P(WindowsKeepClear, MainDroppedPastTheLeftEdgeOfACrowdedScreenSlidesBackClearOfTitleBars) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP()
            << "Only the upright phone is so crowded by them that every place in front hides a title bar.";
    constexpr const char* OPENED[] = {"loops", "expand", "if", "plant", "Plus", "Plus", "Plus", "Plus"};
    AFreshFarmWith(OPENED);
    WaitForWindowsAtRest();
    Window& f3 = *workspace->GetOpenWindow("f3");
    if (f3.IsMinimized())
        Tap(*f3.minimizeButton);
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    const Rect header = main.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.45f, header.Center().y);
    Drag(grip, {ScreenSafeArea().min.x - grip.x - header.Width(), 0});
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_dropped_past_the_left_edge_of_a_crowd_{}", GetParam().name));
    const Rect dropped = main.HeaderWorldRect();
    EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(dropped), dropped);
    ExpectNoTitleBarCovered();
}

// Dropped on main's body, a page would hang under main with its title bar behind a folded code window that
// lies in front of main just below it, where no finger finds it: it stays where the player let it go, in
// front, as one dropped where no window is.
TEST_P(WindowsKeepClear, APageDroppedOnMainStaysOutOfAHangBehindAWindowInFront) {
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    for (Window* window : {&main, &page}) {
        if (window->IsMinimized())
            Tap(*window->minimizeButton);
    }
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    if (!code.IsMinimized())
        Tap(*code.minimizeButton);
    WaitForWindowsAtRest();
    const Rect body = main.GetRect().WorldRect();
    LayAt(code, body.min);
    WaitForWindowsAtRest();
    if (!TitleBarCanBeGrabbed(*workspace, code, WindowsInFrontOf(*workspace, code)))
        GTEST_SKIP() << "The screen shows nothing below main.";
    const Rect header = page.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    const Vec2 onMainsBody(body.Center().x, (main.HeaderWorldRect().min.y + body.min.y) / 2);
    Drag(grip, onMainsBody - grip);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_on_main_above_a_window_in_front_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, page, WindowsInFrontOf(*workspace, page)))
        << "The page's title bar lies at " << page.HeaderWorldRect().min.x << ", "
        << page.HeaderWorldRect().min.y << ", docked under "
        << (page.DockedParent() ? page.DockedParent()->windowName : "none") << ".";
}

// Dropped on a page that hangs past the screen's bottom edge, where hanging under it would leave its title
// bar below the screen, main stays on its own with its title bar in reach: the page stays where the player
// left it.
TEST_P(WindowsKeepClear, AWindowDroppedOnAPageHangingPastTheBottomLeavesThePageWhereItIs) {
    Window& page = *workspace->GetOpenWindow("docs0");
    if (page.IsMinimized())
        Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    const Rect screen = ScreenSafeArea();
    const auto grip = [](const Rect& header) {
        return Vec2(header.min.x + header.Width() * 0.55f, header.Center().y);
    };
    const Rect pageHeader = page.HeaderWorldRect();
    constexpr float HEADERS_UP = 3;
    Drag(grip(pageHeader), {screen.min.x - pageHeader.min.x,
                            screen.min.y + HEADERS_UP * pageHeader.Height() - pageHeader.max.y});
    WaitForWindowsAtRest();
    const Rect laid = page.GetRect().WorldRect();
    if (page.DockedParent() || page.DockedChild() || laid.min.y >= screen.min.y)
        GTEST_SKIP() << "The page does not hang past the bottom edge on its own.";
    Window& main = *workspace->GetOpenWindow("main");
    if (main.IsMinimized())
        Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    const Rect header = main.HeaderWorldRect();
    const Vec2 onThePage(page.HeaderWorldRect().Center().x, page.HeaderWorldRect().min.y - header.Height());
    const engine::Object* hit = engine::Raycast(onThePage);
    if (!hit || hit->GetInParents<Window>() != &page)
        GTEST_SKIP() << "Another window lies over the page below its title bar.";
    Drag(grip(header), onThePage - grip(header));
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_on_a_page_past_the_bottom_{}", GetParam().name));
    const Rect stands = page.GetRect().WorldRect();
    EXPECT_NEAR(stands.min.x, laid.min.x, 0.5f);
    EXPECT_NEAR(stands.max.y, laid.max.y, 0.5f);
    EXPECT_EQ(main.DockedParent(), nullptr);
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, main, WindowsInFrontOf(*workspace, main)));
}

// Dropped on the body of a page that ends at the screen's bottom edge, where hanging under it would
// leave its title bar below the screen, a code window stays where the player let it go, as one dropped where
// no window is, rather than come into reach from under the page at the far end of the bottom row.
TEST_P(WindowsKeepClear, AWindowDroppedOnAPageEndingAtTheBottomStaysWhereItWasDropped) {
    Window& page = *workspace->GetOpenWindow("docs0");
    if (page.IsMinimized())
        Tap(*page.minimizeButton);
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    if (code.IsMinimized())
        Tap(*code.minimizeButton);
    WaitForWindowsAtRest();
    const Rect screen = ScreenSafeArea();
    const Vec2 size = page.GetRect().WorldRect().Size();
    LayAt(page, {screen.max.x - size.x, screen.min.y + size.y});
    WaitForWindowsAtRest();
    const Rect laid = page.GetRect().WorldRect();
    const Rect header = code.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.55f, header.Center().y);
    // Just below the page's title bar, which leaves the dropped one clear of the bars at the bottom.
    const Vec2 onThePage(laid.Center().x, page.HeaderWorldRect().min.y - 0.6f * header.Height());
    const engine::Object* hit = engine::Raycast(onThePage);
    if (!screen.Contains(page.HeaderWorldRect().Center()) || !hit || hit->GetInParents<Window>() != &page)
        GTEST_SKIP() << "The page's title bar or its body below it is out of reach.";
    Drag(grip, onThePage - grip);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_on_a_page_ending_at_the_bottom_{}", GetParam().name));
    EXPECT_EQ(code.DockedParent(), nullptr);
    const Vec2 dropped = header.min + onThePage - grip;
    EXPECT_NEAR(code.HeaderWorldRect().min.x, dropped.x, 0.5f);
    EXPECT_NEAR(code.HeaderWorldRect().min.y, dropped.y, 0.5f);
    EXPECT_NEAR(page.GetRect().WorldRect().min.y, laid.min.y, 0.5f);
}

// A drag that starts on a code window's name moves the window like any other drag of its title bar, by mouse
// or by finger; only a tap on the name edits it.
TEST_P(WindowsKeepClear, ADragFromTheNameMovesTheWindow) {
    Window& main = *workspace->GetOpenWindow("main");
    CodeInputField& name = *main.Content<CodeWindow>()->fileNameText;
    const Vec2 grip = name.GetRect().WorldRect().Center();
    ASSERT_EQ(engine::Raycast(grip)->GetInParents<CodeInputField>(), &name);
    const Vec2 before = main.GetRect().WorldRect().min;
    const Vec2 by(30, 50);
    Drag(grip, by);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dragged_by_the_name_{}", GetParam().name));
    EXPECT_FALSE(main.IsFullscreen());
    EXPECT_FALSE(name.IsFocused());
    const Vec2 moved = main.GetRect().WorldRect().min - before;
    EXPECT_NEAR(moved.x, by.x, 2);
    EXPECT_NEAR(moved.y, by.y, 2);

    Tap(name);
    Wait(0.5f);
    EXPECT_TRUE(name.IsFocused());
}

// A drag that starts on the name or on a button of the title bar, which keep the press to themselves, brings
// the window to the front as a drag of the bar itself does, over the windows that it passes and lands on.
TEST_P(WindowsKeepClear, ADragFromTheNameOrAButtonBringsTheWindowToTheFront) {
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    const std::pair<const char*, const engine::Object*> grips[] = {
        {"name", &main.Content<CodeWindow>()->fileNameText->Owner()},
        {"fold button", &*main.minimizeButton},
    };
    for (const auto& [what, grip] : grips) {
        page.MoveToFront();
        ASSERT_NE(Stacking().back(), "main");
        Drag(engine::RectOf(*grip)->WorldRect().Center(), {30, 50});
        WaitForWindowsAtRest();
        EXPECT_EQ(Stacking().back(), "main") << "main dragged by its " << what << " stays behind.";
        EXPECT_FALSE(main.IsMinimized()) << "The drag from the " << what << " folded main.";
    }
    SaveScreenshot(fmt::format("keep_clear_dragged_by_a_button_{}", GetParam().name));
}

// A program that grows down towards the bottom of the screen stops above the running program's bar, which its
// run brings up.
TEST_P(WindowsKeepClear, ALongProgramEndsAboveTheRunningProgramsBar) {
    MainSim::Inst()->SetupSim({"grass", "loops"}, {}, false);
    std::u16string program = u"while True:\n\tharvest()\n";
    for (int line = 0; line < 30; ++line)
        program += u"# a note\n";
    CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    main.ApplyExternalCode(program);
    WaitForWindowsAtRest();
    Tap(main.controls.executeButton->Owner());
    Wait(1);
    ExpectClear("long_program_running");
    // A sideways phone's screen is too low to hold the window's least height between the drone and the bar.
    const std::optional<Rect> bar = workspace->hudCover.ExecutionBarStanding();
    if (bar && GetParam().name != std::string_view("PhoneSideways"))
        EXPECT_FALSE(main.HostWindow()->GetRect().WorldRect().Overlaps(*bar));
}

// The counters come back where they stood as another window leaves fullscreen: no fill of theirs, they push
// down nothing that the player's pan left under them.
TEST_P(WindowsKeepClear, APanUnderTheCountersHoldsThroughFullscreen) {
    Window* other = PanMainUnderTheCounters();
    if (!other)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Vec2 before = MainOnTheFarm();
    Tap(*other->Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    ASSERT_TRUE(other->IsFullscreen());
    Tap(*other->Owner().FindDescendant("Fullscreen"));
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_pan_under_counters_{}", GetParam().name));
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

// A run from there may move the view to show the drone: the windows go with the farm, and what lay under the
// counters before stays.
TEST_P(WindowsKeepClear, APanUnderTheCountersHoldsThroughARunFromFullscreen) {
    Window* other = PanMainUnderTheCounters();
    if (!other)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    other->Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    WaitForWindowsAtRest();
    const Vec2 before = MainOnTheFarm();
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(*other));
    WaitForWindowsAtRest();
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

// A move of the view by the game, as a run's to the drone, carries the windows with the farm, also where it
// brings a title bar under the counters: the game moves the view, never the player's windows.
TEST_P(WindowsKeepClear, AMoveOfTheViewByTheGameLeavesATitleBarUnderTheCounters) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    if (!items)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const float zoom = workspace->ZoomFactor();
    const engine::Vec3 focus = workspace->view.FocusedSceneLocal();
    // The other window's title bar lies under the counters' items, as the player left it; then the player
    // looks a little further down the farm, and the game brings the view back.
    Window& other = *workspace->GetOpenWindow("f0");
    if (other.IsMinimized())
        other.SetMinimized(false);
    WaitForWindowsAtRest();
    const Rect header = other.HeaderWorldRect();
    const Vec2 under = items->Center() - Vec2(header.min.x + header.Height(), header.Center().y);
    other.GetRect().SetAnchoredPosition(other.GetRect().AnchoredPosition() +
                                        under / other.GetRect().WorldScale().x);
    WaitForWindowsAtRest();
    ASSERT_TRUE(other.HeaderWorldRect().Overlaps(*items));
    const engine::RectTransform& farm = workspace->farmPosition;
    workspace->view.JumpToFarmOffset(workspace->view.FarmOffset() -
                                     Vec2(0, ScreenSafeArea().Height() / 4 / farm.WorldScale().y));
    WaitForWindowsAtRest();
    ASSERT_FALSE(other.HeaderWorldRect().Overlaps(*items));
    const auto onTheFarm = [&] {
        return Vec2(farm.InverseTransformPoint(engine::Vec3(other.GetRect().WorldRect().min, 0)));
    };
    const Vec2 before = onTheFarm();
    workspace->view.PanCameraTo([focus] { return focus; }, zoom, 0.3f);
    WaitForWindowsAtRest();
    EXPECT_LE(glm::distance(onTheFarm(), before), 2 / farm.WorldScale().x);
}

// The player leaves main past the screen's left edge, the end of its title bar beside the counters' items and
// below them. The counters change, and in the frame in which the strip finds them changed the view moves up,
// as a run's may: main's title bar comes under them where they stood before too, brought there by the view,
// and stays as the farm carries it.
TEST_P(WindowsKeepClear, ATitleBarThatTheViewBringsUnderTheCountersAsTheyChangeStays) {
    const std::optional<Rect> items = CountersWithHay();
    if (!items)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Window& main = *workspace->GetOpenWindow("main");
    const Rect header = main.HeaderWorldRect();
    const float grab = header.Height();
    const float below = 1.5f * grab;
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    PanFrom(*backdrop,
            {items->max.x + grab / 2 - header.max.x, items->Center().y - below - header.Center().y});
    ASSERT_FALSE(main.HeaderWorldRect().Overlaps(*items));
    const Vec2 before = MainOnTheFarm();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 995), false);
    for (int frame = 0; frame < 120 && *workspace->hudCover.ResourceItems() == *items; ++frame)
        Step();
    ASSERT_NE(*workspace->hudCover.ResourceItems(), *items);
    const engine::RectTransform& farm = workspace->farmPosition;
    workspace->view.JumpToFarmOffset(workspace->view.FarmOffset() + Vec2(0, below / farm.WorldScale().y));
    WaitForWindowsAtRest();
    // Once the counters' digits have rolled over.
    Wait(1);
    SaveScreenshot(
        fmt::format("keep_clear_title_bar_brought_under_the_changed_counters_{}", GetParam().name));
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / farm.WorldScale().x);
    EXPECT_TRUE(main.HeaderWorldRect().Overlaps(*workspace->hudCover.ResourceItems()));
}

TEST_P(WindowsKeepClear, APanUnderTheCountersHoldsThroughARestart) {
    ExpectMainBackUnderTheCountersAfterARestart({});
}

// Also where the title bar begins under the middle of the counters' items, which the strip makes at its start
// and only then lays out along it.
TEST_P(WindowsKeepClear, APanUnderTheCountersMiddleHoldsThroughARestart) {
    ExpectMainBackUnderTheCountersAfterARestart({.fromTheItemsMiddle = true});
}

// Turned and turned back with nothing moved between, the screen shows them again as the pan left them, under
// the counters and cut by the edge, also where an earlier turn and back had placed them for the other shape.
TEST_P(WindowsKeepClear, APanUnderTheCountersHoldsThroughATurnAndBack) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP() << "A desktop's window that changes its shape does not turn the view.";
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    if (!PanMainUnderTheCounters({.wholeOnTheScreen = true}))
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Rect header = workspace->GetOpenWindow("main")->HeaderWorldRect();
    const Vec2 before = MainOnTheFarm();
    Rotate();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_pan_under_counters_turned_back_{}", GetParam().name));
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x)
        << "main's title bar stood at (" << header.min.x << ", " << header.min.y << ") to (" << header.max.x
        << ", " << header.max.y << ")";
}

// The counters that grow with a new item over the start of a title bar that the player's pan left beside
// them push it nowhere: the rest of it is still there to be taken.
TEST_P(WindowsKeepClear, CountersThatGrowBesideATitleBarLeaveItWhereItWas) {
    const std::optional<Rect> items = CountersWithHay();
    if (!items)
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Window& main = *workspace->GetOpenWindow("main");
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    const Rect header = main.HeaderWorldRect();
    const Vec2 pan(items->max.x + 2 - header.min.x, items->Center().y - header.Center().y);
    PanFrom(*backdrop, pan);
    ASSERT_FALSE(main.HeaderWorldRect().Overlaps(*items));
    const Vec2 before = MainOnTheFarm();
    ItemBlock more(StringIds::GetItemId("hay"), 1000);
    more.AddItem(StringIds::GetItemId("wood"), 7);
    MainSim::Inst()->SetupSim({"grass"}, more, false);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_counters_grow_{}", GetParam().name));
    const Rect grown = *workspace->hudCover.ResourceItems();
    EXPECT_GT(grown.max.x, items->max.x + 2) << "The counters did not grow.";
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

} // namespace
} // namespace qeld
