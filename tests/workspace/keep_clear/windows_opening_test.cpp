#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {
namespace {

TEST_P(WindowsKeepClear, ThePagesOfBoughtResearch) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (const char* research : {"loops", "expand", "if", "plant"}) {
        Buy(research);
        if (HasRoom())
            ExpectClear(std::string("bought_") + research);
    }
}

// The page of a purchase, left fullscreen as the app is closed, comes back as a window that never had a
// place of its own: it takes one as on leaving fullscreen.
TEST_P(WindowsKeepClear, APageLeftFullscreenAtARestart) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Unlock("loops");
    Wait(0.5f);
    Quit();
    LaunchAndPlay();
    workspace = Scene().GetInChildren<Workspace>();
    ASSERT_TRUE(workspace->GetOpenWindow("docs0"));
    ExpectClear("restart_after_a_fullscreen_page");
}

TEST_P(WindowsKeepClear, WindowsFromPlus) {
    for (int window = 0; window < 3; ++window) {
        Tap("Plus");
        if (HasRoom())
            ExpectClear(fmt::format("plus_{}", window));
    }
}

// A screen crowded with windows: each new one finds a place that leaves every title bar and the drone in
// sight, folded and narrower where the screen has no room for more.
TEST_P(WindowsKeepClear, ACrowdedScreen) {
    constexpr size_t CROWD = 9;
    while (workspace->OpenWindows().size() < CROWD) {
        Tap("Plus");
        ExpectClear(fmt::format("crowded_{}", workspace->OpenWindows().size()));
    }
}

// A window that plus opened folded, for want of room, takes a place as it is unfolded, where the headers that
// the game folded make way for it.
TEST_P(WindowsKeepClear, AWindowFoldedForRoomUnfolds) {
    // The page that a new farm opens beside main, which a player who has read it closes.
    if (Window* page = workspace->GetOpenWindow("docs0"))
        page->Close();
    constexpr int OPENED = 4;
    for (int window = 0; window < OPENED; ++window)
        Tap("Plus");
    WaitForWindowsAtRest();
    Window* folded = nullptr;
    for (Window* window : workspace->OpenWindows()) {
        if (window->IsMinimized())
            folded = window;
    }
    if (!folded)
        GTEST_SKIP() << "The screen had room for all of them.";
    SaveScreenshot(fmt::format("keep_clear_folded_for_room_{}", GetParam().name));
    Tap(*folded->minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_{}", GetParam().name));
    // A sideways phone has no room for it clear of main's title bar, an upright one none clear of the drone
    // too, which it holds beside the drone only where the other windows leave that room.
    if (!HasRoom() || GetParam().name == std::string_view("PhoneUpright"))
        return ExpectKeptFoldedSayingWhy(*folded);
    EXPECT_FALSE(folded->IsMinimized());
    const Rect rect = folded->GetRect().WorldRect();
    EXPECT_EQ(rect.Intersection(ScreenSafeArea().Expanded(0.5f)), rect) << "It is cut.";
    ExpectTheDroneInSight(*folded);
    ExpectNoTitleBarCovered();
}

// On the foldable's nearly square screen, each window that plus opens folded is unfolded in turn. The third
// finds no room beside the drone that the others leave, though the screen has room for it there: it stays
// folded and says why, rather than hide the drone.
TEST_P(WindowsKeepClear, AWindowUnfoldedWhereOnlyTheDronesPlaceIsFreeStaysFolded) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows crowd the foldable's screen.";
    AFarmAtWork();
    for (const char* name : {"f0", "f1", "f2"}) {
        Tap("Plus");
        WaitForWindowsAtRest();
        Window& window = *workspace->GetOpenWindow(name);
        ASSERT_TRUE(window.IsMinimized()) << name << " opened with room.";
        Tap(*window.minimizeButton);
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_unfolded_beside_the_drone_{}_{}", name, GetParam().name));
        ExpectTheDroneInSight(window);
        ExpectNoTitleBarCovered();
    }
    ExpectKeptFoldedSayingWhy(*workspace->GetOpenWindow("f2"));
}

// On the upright phone zoomed in, the handbook opened a second time lies folded below a folded f1, among open
// pages and code windows, where the room cannot hold it at its least: the view would go out to hold it, which
// would take another's title bar out of reach, so the view stays, and the page stays folded where it lay,
// clear of the drone below it as the camera draws it at the zoom given back, not at the zoom tried.
TEST_P(WindowsKeepClear, AWindowThatTheViewCannotGoOutToHoldStaysFoldedClearOfTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows crowd an upright phone's screen.";
    AFreshFarmWith(std::array{"loops", "Info", "Plus", "Info", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 704}},
        {"docs1", {-478, -376}, true, {956, 508}}, {"docs2", {-448, 804}, true, {956, 508}},
        {"f0", {-508, -64}, true, {1016, 457}},    {"docs3", {-229, 423}, false, {668, 0}},
        {"f1", {-229, 558}, false, {668, 0}}};
    constexpr float ZOOM = 1.44923f;
    LeaveWindows(ZOOM, {-104.814f, -372.626f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs3");
    ASSERT_TRUE(page.foldedForRoom) << "The handbook opened with room.";
    ASSERT_TRUE(workspace->GetOpenWindow("f1")->foldedForRoom) << "f1 opened with room.";
    const Vec2 corner(page.GetRect().WorldRect().min.x, page.GetRect().WorldRect().max.y);
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_kept_folded_where_the_view_stays_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(page);
    EXPECT_FLOAT_EQ(workspace->ZoomFactor(), ZOOM);
    ExpectTheDroneInSight(page);
    EXPECT_LE(glm::distance(Vec2(page.GetRect().WorldRect().min.x, page.GetRect().WorldRect().max.y), corner),
              1.0f)
        << "The page moved from where it lay.";
}

// The player folds f0, docks it under f1 and leaves the chain just above main, f0's header a few pixels
// above main's title bar, and main drawn in front. Unfolded where it hangs, f0 would open over main's run
// buttons and name, which make way for none: it stays folded under f1 and says why, and the chain stays
// behind main, as it was.
TEST_P(WindowsKeepClear, AWindowDockedAboveATitleBarStaysFoldedWhereItHangs) {
    AFreshFarmWith(std::array{"Plus", "Plus"});
    Window& main = *workspace->GetOpenWindow("main");
    Window& top = *workspace->GetOpenWindow("f1");
    Window& below = *workspace->GetOpenWindow("f0");
    for (Window* window : {&top, &below}) {
        if (window->IsMinimized())
            Tap(*window->minimizeButton);
    }
    WaitForWindowsAtRest();
    Tap(*below.minimizeButton);
    WaitForWindowsAtRest();
    DropOnto(below, top);
    const Rect titleBar = main.HeaderWorldRect();
    const Rect header = below.HeaderWorldRect();
    constexpr float GAP = 3;
    const Vec2 above(titleBar.min.x - header.min.x, titleBar.max.y + GAP - header.min.y);
    MoveChainBy(top, above / top.GetRect().WorldScale().x);
    WaitForWindowsAtRest();
    ASSERT_EQ(below.DockedParent(), &top);
    const Rect screen = ScreenSafeArea();
    if (top.HeaderWorldRect().Intersection(screen) != top.HeaderWorldRect())
        GTEST_SKIP() << "The screen holds no room for f1 above main.";
    main.MoveToFront();
    const Vec2 corner(below.HeaderWorldRect().min.x, below.HeaderWorldRect().max.y);
    Tap(*below.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_docked_above_a_title_bar_{}", GetParam().name));
    EXPECT_GT(main.Owner().SiblingIndex(), top.Owner().SiblingIndex())
        << "f1's chain came in front of main, though f0 stayed folded.";
    ExpectKeptFoldedSayingWhy(below);
    EXPECT_EQ(below.DockedParent(), &top) << "f0 no longer hangs under f1.";
    EXPECT_LE(glm::distance(Vec2(below.HeaderWorldRect().min.x, below.HeaderWorldRect().max.y), corner), 1.0f)
        << "f0 folded again away from where it hung.";
}

// The player docks f1 under f2 and f0 under f1, folds f0 and one of the first two and leaves the chain above
// main, f0's header a few pixels above main's title bar. Unfolded where it hangs, the other folded one would
// take f0 down over main's run buttons and name: it stays folded and says why, and f0 stays where it hung.
TEST_P(WindowsKeepClear, AWindowWhoseUnfoldWouldTakeTheChainBelowOverATitleBarStaysFolded) {
    for (const char* folded : {"f2", "f1"}) {
        SCOPED_TRACE(fmt::format("{} folded", folded));
        AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
        // The page that a new farm opens beside main, which a player who has read it closes.
        if (Window* page = workspace->GetOpenWindow("docs0"))
            page->Close();
        Window& main = *workspace->GetOpenWindow("main");
        Window& top = *workspace->GetOpenWindow("f2");
        Window& middle = *workspace->GetOpenWindow("f1");
        Window& below = *workspace->GetOpenWindow("f0");
        Window& link = *workspace->GetOpenWindow(folded);
        for (Window* window : {&link, &below}) {
            if (!window->IsMinimized())
                Tap(*window->minimizeButton);
            WaitForWindowsAtRest();
        }
        DropOnto(middle, top);
        DropOnto(below, middle);
        const Rect titleBar = main.HeaderWorldRect();
        const Rect lowest = below.GetRect().WorldRect();
        constexpr float GAP = 3;
        const Vec2 above(titleBar.min.x - lowest.min.x, titleBar.max.y + GAP - lowest.min.y);
        MoveChainBy(top, above / top.GetRect().WorldScale().x);
        WaitForWindowsAtRest();
        ASSERT_EQ(below.DockedParent(), &middle);
        ASSERT_TRUE(link.IsMinimized() && below.IsMinimized());
        const Rect screen = ScreenSafeArea();
        if (top.HeaderWorldRect().Intersection(screen) != top.HeaderWorldRect())
            GTEST_SKIP() << "The screen holds no room for the chain above main.";
        const Vec2 hung = below.GetRect().WorldRect().min;
        Tap(*link.minimizeButton);
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_taking_the_chain_down_{}", folded, GetParam().name));
        ExpectKeptFoldedSayingWhy(link);
        ExpectNoTitleBarUnder(*workspace, below, "hanging below");
        EXPECT_LE(glm::distance(below.GetRect().WorldRect().min, hung), 1.0f)
            << "f0 moved from where it hung.";
    }
}

// A crowded tablet: twenty code windows, the later ones folded by the game for want of room. The player drops
// f9 onto f18, which it then hangs under; unfolded there, f18 opens where it lies, over the folded f16 and
// f17 below it, which make way, and f9 stays docked under it.
TEST_P(WindowsKeepClear, HeadersFoldedUnderAChainThatUnfoldsMakeWay) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows crowd a tablet's screen.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    OpenCodeWindows(20);
    Window& top = *workspace->GetOpenWindow("f18");
    Window& docked = *workspace->GetOpenWindow("f9");
    const Rect header = docked.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.4f, header.Center().y);
    const Rect onto = top.HeaderWorldRect();
    Drag(grip, Vec2(onto.min.x + onto.Width() * 0.4f, onto.Center().y) - grip);
    WaitForWindowsAtRest();
    ASSERT_EQ(docked.DockedParent(), &top);
    ASSERT_TRUE(top.IsMinimized());
    const Vec2 corner(top.GetRect().WorldRect().min.x, top.GetRect().WorldRect().max.y);
    Tap(*top.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_over_headers_{}", GetParam().name));
    EXPECT_FALSE(top.IsMinimized());
    EXPECT_LE(glm::distance(Vec2(top.GetRect().WorldRect().min.x, top.GetRect().WorldRect().max.y), corner),
              1.0f)
        << "f18 opened away from where it lay.";
    EXPECT_EQ(docked.DockedParent(), &top);
    for (const char* name : {"f16", "f17"})
        ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow(name));
}

// A sideways phone zoomed out: the first page, which a turn folded, lies folded just above the handbook's
// header, which the player dropped there, and where it unfolds the corner of its body lies over the page of
// loops, which the game folded as it opened. The page of loops would make way; the handbook stays, and the
// page leaves its title bar clear, in the free room beside main.
TEST_P(WindowsKeepClear, APageUnfoldedWhereItLayOverAHeaderThatStaysLeavesItsTitleBarClear) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows crowd a sideways phone's screen.";
    AFreshFarmWith(std::array{"Info", "loops"});
    constexpr Left LEFT[] = {{"main", {198, 429}, true, {1017, 457}},
                             {"docs2", {161, -36}, false, {956, 0}},
                             {"docs1", {-647, 463}, false, {813, 0}},
                             {"docs0", {-623, 598}, false, {814, 0}}};
    LeaveWindows(0.927126f, {-1240.32f, -779.589f}, LEFT);
    // The player dropped the handbook there.
    Window& handbook = *workspace->GetOpenWindow("docs1");
    handbook.foldedForRoom = false;
    handbook.placedByPlayer = true;
    ASSERT_TRUE(workspace->GetOpenWindow("docs2")->foldedForRoom) << "The page of loops opened with room.";
    Window& page = *workspace->GetOpenWindow("docs0");
    ASSERT_FALSE(page.foldedForRoom);
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_in_place_over_a_header_that_stays_{}", GetParam().name));
    ASSERT_FALSE(page.IsMinimized()) << "The page stayed folded beside the room by main.";
    ExpectThePageHidesNoTitleBar("docs0");
}

// A crowded sideways phone: the first page, which a turn folded to bring it into reach, lies folded over four
// headers that the game folded as they opened, two pages and two code windows, among windows that the player
// left open. Unfolded there, the page would lie over the end of the open docs5's title bar with its close
// button, which makes way for none, though the headers would: with no place on the screen clear of the title
// bars, it stays folded where it lay and says why.
TEST_P(WindowsKeepClear, APageUnfoldedWhereItLayOverTheEndOfATitleBarThatStaysStaysFoldedWithNoRoom) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows crowd a sideways phone's screen.";
    AFreshFarmWith(std::array{"Info", "Plus", "Info", "loops", "Plus", "Info", "Info"});
    constexpr Left LEFT[] = {
        {"main", {-129, 104}, true, {1017, 457}},  {"docs1", {-29, -250}, false, {957, 0}},
        {"f0", {-89, -122}, false, {1017, 0}},     {"docs3", {-950, 226}, true, {814, 626}},
        {"f1", {-128, -380}, false, {1016, 0}},    {"docs4", {-747, -31}, false, {650, 0}},
        {"docs5", {-725, -250}, true, {956, 657}}, {"docs0", {151, -57}, false, {813, 0}},
        {"docs2", {-597, -252}, false, {803, 0}}};
    LeaveWindows(1.71083f, {-89.3888f, 127.221f}, LEFT);
    for (const char* name : {"docs1", "f0", "docs2", "f1"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)->foldedForRoom)
            << name << " opened with room to stay open.";
    Window& page = *workspace->GetOpenWindow("docs0");
    const Vec2 corner(page.GetRect().WorldRect().min.x, page.GetRect().WorldRect().max.y);
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_in_place_over_a_title_bar_end_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(page);
    EXPECT_LE(glm::distance(Vec2(page.GetRect().WorldRect().min.x, page.GetRect().WorldRect().max.y), corner),
              1.0f)
        << "The page folded again away from where it lay.";
}

// A sideways phone zoomed in: main and f0 folded, the first page open, and three handbook pages that the
// game folded as they opened lying where f0 unfolds, above main's title bar and the page's. They make way,
// the first two taking the room beside it; the third, finding none left, first lies over the end of f0's
// title bar, and the first, retaken narrower from under it, leaves it room: it takes a place again there,
// and every title bar stays clear.
TEST_P(WindowsKeepClear, HeadersMakingWayForACodeWindowUnfoldedWhereItLayTakeTheRoomThatTheOthersLeave) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows crowd a sideways phone's screen.";
    AFreshFarmWith(std::array{"Info", "Plus", "Info", "Info"});
    Window& code = *workspace->GetOpenWindow("f0");
    constexpr Left LEFT[] = {{"main", {-129, 60}, false, {1017, 0}},  {"docs1", {-319, 383}, false, {956, 0}},
                             {"f0", {-349, 521}, false, {1016, 0}},   {"docs0", {-757, 60}, true, {814, 733}},
                             {"docs2", {-551, 248}, false, {957, 0}}, {"docs3", {-67, 416}, false, {727, 0}}};
    LeaveWindows(2.04007f, {72.6837f, -273.705f}, LEFT);
    // The player took f0 there, and it unfolds where it lies.
    const Rect header = code.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Width() * 0.4f, header.Center().y);
    Drag(grip, Vec2(0, 20));
    WaitForWindowsAtRest();
    LeaveWindows(2.04007f, {72.6837f, -273.705f}, LEFT);
    const char* makingWay[] = {"docs1", "docs2", "docs3"};
    for (const char* name : makingWay)
        ASSERT_TRUE(workspace->GetOpenWindow(name)->foldedForRoom)
            << name << " opened with room to stay open.";
    ASSERT_FALSE(code.foldedForRoom || code.DockedParent());
    const Vec2 corner(code.GetRect().WorldRect().min.x, code.GetRect().WorldRect().max.y);
    Tap(*code.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_headers_making_way_for_code_in_place_{}", GetParam().name));
    ASSERT_FALSE(code.IsMinimized());
    EXPECT_LE(glm::distance(Vec2(code.GetRect().WorldRect().min.x, code.GetRect().WorldRect().max.y), corner),
              1.0f)
        << "f0 opened away from where it lay.";
    ExpectTitleBarUnderNoWindow(code);
    for (const char* name : makingWay)
        ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow(name));
    ExpectOverNoTitleBar(code);
}

// A sideways phone zoomed in: f0, which the game folded as it opened, unfolds at its least at the bottom
// right, over four headers that the game folded too. They make way, and two of them find room only over
// another's title bar: the handbook over the page of loops', the page of planting over the left end of the
// page of if's. Retaken in front, narrower, the page of if finds room beside the page of planting and keeps
// it; the page of loops finds none clear of the handbook and stays as it went.
TEST_P(WindowsKeepClear, AHeaderThatMakesWayUnderALaterOneTakesTheRoomBesideIt) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows crowd a sideways phone's screen.";
    AFreshFarmWith(std::array{"loops", "Plus", "expand", "if", "Info", "plant"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"docs1", {-56, -79}, false, {956, 0}},
        {"main", {-129, 104}, false, {1017, 0}},  {"f0", {-245, -194}, false, {1017, 0}},
        {"docs3", {-108, -66}, false, {880, 0}},  {"docs2", {-310, 193}, false, {957, 0}},
        {"docs4", {-744, -374}, false, {956, 0}}, {"docs5", {-932, 16}, false, {727, 0}}};
    LeaveWindows(2.02228f, {265.856f, 213.888f}, LEFT);
    for (const char* folded : {"docs1", "f0", "docs3", "docs4", "docs5"}) {
        workspace->GetOpenWindow(folded)->foldedForRoom = true;
        workspace->GetOpenWindow(folded)->placedByPlayer = false;
    }
    Window& code = *workspace->GetOpenWindow("f0");
    Tap(*code.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_beside_a_later_one_{}", GetParam().name));
    ASSERT_FALSE(code.IsMinimized()) << "f0 stayed folded.";
    for (const char* name : {"docs3", "docs5"})
        ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow(name));
    ExpectNoTitleBarUnder(*workspace, *workspace->GetOpenWindow("docs3"), "made way");
}

// Four windows from plus and the handbook, left folded from fullscreen and unfolded; the last two windows
// that plus folded, unfolded, each lie clear of the others' title bars, or stay folded where the screen has
// no room left for them.
TEST_P(WindowsKeepClear, WindowsFoldedBesideTheHandbookUnfoldClearOfEachOther) {
    for (int window = 0; window < 4; ++window)
        Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName.starts_with("docs") && window->IsMinimized()) {
            Tap(*window->minimizeButton);
            WaitForWindowsAtRest();
        }
    }
    for (const char* name : {"f3", "f2"}) {
        Window& folded = *workspace->GetOpenWindow(name);
        if (!folded.IsMinimized())
            continue;
        Tap(*folded.minimizeButton);
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_unfolded_beside_handbook_{}_{}", name, GetParam().name));
        if (HasRoom())
            ExpectNoTitleBarUnder(*workspace, folded, name);
    }
}

// On a sideways phone zoomed in close, two code windows and the handbook that the game folded as they opened
// lie over one another below main's title bar, and the first page lies open behind them. The handbook at its
// least is taller than the strip below main's title bar: unfolded, it would cover that title bar, so it stays
// folded and says why, and the two headers that would have made way for it stay clear of each other.
TEST_P(WindowsKeepClear, HeadersThatWouldMakeWayStayWhereTheUnfoldWouldCoverMainsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    for (const char* name : {"f0", "f1", "docs1"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)->IsMinimized()) << name << " found room as it opened.";
    constexpr Left LEFT[] = {{"f0", {-89, -250}, false},
                             {"docs0", {-16, 73}, true, {813, 734}},
                             {"f1", {-165, -77}, false},
                             {"main", {-189, 58}, true, {1016, 458}},
                             {"docs1", {-165, -77}, false}};
    LeaveWindows(3, {-275.771f, -2.04752f}, LEFT);
    Window& handbook = *workspace->GetOpenWindow("docs1");
    Tap(*handbook.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_beside_headers_packed_tight_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(handbook);
    for (const char* name : {"f0", "f1"}) {
        const Window& header = *workspace->GetOpenWindow(name);
        const Rect placed = header.GetRect().WorldRect().Expanded(-0.5f);
        for (const Window* window : workspace->OpenWindows()) {
            if (window != &header)
                EXPECT_FALSE(placed.Overlaps(window->HeaderWorldRect()))
                    << name << " and " << window->windowName << "'s title bar overlap.";
        }
    }
}

// On a sideways phone zoomed in close, main stands open at the top left; below it lie the headers of two
// pages and of three code windows that the game folded as they opened. Unfolded, the first code window finds
// no clear place: at the room's bottom its title bar would leave the headers that make way for it too little
// room on either side, so it lies at the room's top, and they all find room below its title bar, clear of it.
// The page that the player left under main's title bar stays there.
TEST_P(WindowsKeepClear, AWindowUnfoldsWhereTheHeadersThatMakeWayFindRoom) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmWithTheHandbookTwiceAndCodeWindows(3);
    constexpr Left LEFT[] = {
        {"docs1", {-1340, -267}, false, {957, 0}}, {"docs2", {-1340, 98}, false, {957, 0}},
        {"main", {-1194, 98}, true, {1017, 458}},  {"docs0", {-1340, -37}, false, {814, 0}},
        {"f0", {-1097, -563}, false, {1016, 0}},   {"f1", {-1097, -428}, false, {1016, 0}},
        {"f2", {-1074, -300}, false, {1016, 0}}};
    LeaveWindows(2.13302f, {758.818f, 389.99f}, LEFT);
    for (const char* name : {"docs1", "docs2", "f0", "f1", "f2"})
        workspace->GetOpenWindow(name)->foldedForRoom = true;
    workspace->GetOpenWindow("docs0")->foldedForRoom = false;
    Window& codeWindow = *workspace->GetOpenWindow("f0");
    Tap(*codeWindow.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_where_headers_make_way_{}", GetParam().name));
    ASSERT_FALSE(codeWindow.IsMinimized()) << "f0 stayed folded.";
    for (const char* name : {"f0", "docs1", "f1", "f2"})
        ExpectTitleBarUnderNoWindow(*workspace->GetOpenWindow(name));
}

// On the foldable zoomed in, the handbook that the game folded as it opened lies cut by the screen's right
// edge among headers that leave it no room open. Unfolded, it stays folded, says why beside its unfold
// button, and comes whole onto the screen where a header finds room, clear of the others' title bars.
TEST_P(WindowsKeepClear, AHeaderThatFindsNoRoomToUnfoldComesWholeOntoTheScreen) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is crowded.";
    OpenTheHandbookThePageOfLoopsAndACodeWindow();
    Window& handbook = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(handbook.IsMinimized()) << "The handbook found room as it opened.";
    constexpr Left LEFT[] = {{"main", {-426, 251}, true},
                             {"docs2", {-426, -6}, false},
                             {"docs0", {-272, -230}, false},
                             {"docs1", {-318, -70}, false},
                             {"f0", {-348, -134}, false}};
    LeaveWindows(2.57481f, {136.452f, -61.3043f}, LEFT);
    // The player dragged the page there, and it makes way no more.
    workspace->GetOpenWindow("docs2")->foldedForRoom = false;
    ASSERT_GT(handbook.HeaderWorldRect().max.x, ScreenSafeArea().max.x);
    Tap(*handbook.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_with_no_room_to_unfold_{}", GetParam().name));
    ASSERT_TRUE(handbook.IsMinimized());
    Tooltip& tooltip = *workspace->overlays.tooltip;
    ASSERT_TRUE(tooltip.Panel().IsVisible()) << "The unfold gives no sign that it found no room.";
    EXPECT_EQ(tooltip.CurrentTarget(), handbook.minimizeButton.Get());
    EXPECT_EQ(tooltip.Info()->text, Localizer::Localize("window_no_room_to_unfold"));
    const Rect said = tooltip.Panel().container.WorldRect();
    EXPECT_EQ(said.Intersection(ScreenSafeArea()), said) << "The sign is cut.";
    // A tap on its name lets it go, and the button says again what it does.
    const Rect header = handbook.HeaderWorldRect();
    Tap(Vec2(header.min.x + header.Width() * 0.2f, header.Center().y));
    Wait(0.5f);
    EXPECT_FALSE(tooltip.Panel().IsVisible());
    const std::optional<TooltipInfo> usual =
        handbook.minimizeButton->Get<ColoredButton>()->GetTooltipInfo([] {});
    EXPECT_EQ(usual->text, Localizer::Localize("button_tooltip_minimize"));
    const Rect placed = handbook.GetRect().WorldRect();
    EXPECT_EQ(placed.Intersection(ScreenSafeArea().Expanded(0.5f)), placed) << "The handbook is cut.";
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &handbook)
            EXPECT_FALSE(placed.Expanded(-0.5f).Overlaps(window->HeaderWorldRect()))
                << "The handbook hides " << window->windowName << "'s title bar.";
    }
}

// On a sideways phone zoomed in, the page of loops that the game folded as it opened lies at the bottom, left
// by the player's pan a shade less than a pixel past the screen's edge, over main open above it. Unfolded, it
// finds no room open and stays folded, but comes up onto the screen whole, as little moved as keeps it so.
TEST_P(WindowsKeepClear, AHeaderThatFindsNoRoomToUnfoldComesUpFromAShadePastTheEdge) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Info", "loops", "Info"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-927, 367}, true, {814, 733}},
                             {"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"docs3", {161, 241}, false, {727, 0}}};
    LeaveWindows(2.5666f, {-349.15f, -64.3234f}, LEFT);
    Window& loops = *workspace->GetOpenWindow("docs2");
    // Less than the hair in the windows' units that the placement keeps from the edge, zoomed in so close.
    constexpr float PAST_THE_EDGE = 0.8f;
    const float lowered = ScreenSafeArea().min.y - PAST_THE_EDGE - loops.HeaderWorldRect().min.y;
    loops.GetRect().SetAnchoredPosition(loops.GetRect().AnchoredPosition() +
                                        Vec2(0, lowered / loops.GetRect().WorldScale().y));
    loops.foldedForRoom = true;
    WaitForWindowsAtRest();
    const Rect was = loops.HeaderWorldRect();
    ASSERT_NEAR(was.min.y, ScreenSafeArea().min.y - PAST_THE_EDGE, 0.01f);
    Tap(*loops.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_a_shade_past_the_edge_unfolded_{}", GetParam().name));
    ASSERT_TRUE(loops.IsMinimized()) << "The page found room open.";
    const Rect placed = loops.GetRect().WorldRect();
    EXPECT_EQ(placed.Intersection(ScreenSafeArea().Expanded(0.5f)), placed) << "The page is cut.";
    constexpr float LITTLE = 5;
    EXPECT_LE(glm::distance(placed.min, was.min), LITTLE) << "The page went far from where it lay.";
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &loops)
            EXPECT_FALSE(placed.Expanded(-0.5f).Overlaps(window->HeaderWorldRect()))
                << "The page hides " << window->windowName << "'s title bar.";
    }
}

// On the upright phone, main lies open low across the screen, a little wider than it, and the headers stand
// above it; the handbook that the game folded as it opened lies at the bottom. Unfolded, the only room that
// it finds would cover all of main's title bar but its right end, with the run buttons: it stays folded and
// says why, and main's title bar stays clear.
TEST_P(WindowsKeepClear, AHeaderStaysFoldedWhereUnfoldingWouldCoverAnEndOfATitleBar) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the upright phone's screen is crowded.";
    CountersWithHay();
    Tap("Plus");
    Tap("Plus");
    OpenTheHandbookTwice();
    for (const char* name : {"main", "docs0", "docs1", "f0", "f1", "docs2"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)) << name << " did not open.";
    constexpr Vec2 HEADER{900, 127};
    constexpr Left LEFT[] = {{"main", {-33, -199}, true, {1016, 457}}, {"docs0", {-33, 428}, false, HEADER},
                             {"docs1", {-33, 707}, false, HEADER},     {"f0", {-9, 842}, false, HEADER},
                             {"f1", {-33, 563}, false, HEADER},        {"docs2", {-33, -664}, false, HEADER}};
    LeaveWindows(1.09332f, {-440.686f, -100.864f}, LEFT);
    Window& handbook = *workspace->GetOpenWindow("docs2");
    handbook.foldedForRoom = true;
    Tap(*handbook.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_header_kept_folded_over_an_end_{}", GetParam().name));
    const Window& main = *workspace->GetOpenWindow("main");
    const Rect titleBar = main.HeaderWorldRect();
    ASSERT_GT(titleBar.max.x, ScreenSafeArea().max.x) << "main is not cut by the edge.";
    EXPECT_FALSE(handbook.GetRect().WorldRect().Expanded(-0.5f).Overlaps(titleBar))
        << "The handbook covers main's title bar.";
    ExpectKeptFoldedSayingWhy(handbook);
}

// On the upright phone zoomed in, the first page, which the player folded, lies at the bottom with its header
// across the row of buttons, under the page of moving open above it. Unfolded, it finds no room: the sign of
// why stands clear of the row, whose buttons the player can still tap, rather than over them beside its
// target.
TEST_P(WindowsKeepClear, TheSignOfNoRoomBesideAHeaderAcrossTheButtonsLeavesThemToBeTapped) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the upright phone's screen is crowded.";
    AFarmAtWork();
    Tap("Plus");
    Buy("loops");
    Buy("expand");
    for (const char* name : {"main", "docs0", "f0", "docs1", "docs2"})
        ASSERT_TRUE(workspace->GetOpenWindow(name)) << name << " did not open.";
    constexpr Left LEFT[] = {{"f0", {-642, -556}, true, {1017, 457}},
                             {"main", {-419, 840}, true, {1017, 457}},
                             {"docs1", {-352, 1876}, false, {885, 0}},
                             {"docs2", {-352, 1741}, true, {885, 765}},
                             {"docs0", {-508, 975}, false, {1011, 0}}};
    LeaveWindows(1.48282f, {-145.59f, -1667.34f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs0");
    page.foldedForRoom = false;
    page.foldedByPlayer = true;
    const ButtonRow* row = workspace->hudCover.ShownButtonRow();
    ASSERT_TRUE(row);
    ASSERT_TRUE(page.HeaderWorldRect().Overlaps(row->GetRect().WorldRect()))
        << "The header lies clear of the row.";
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_sign_beside_a_header_across_the_buttons_{}", GetParam().name));
    ExpectKeptFoldedSayingWhy(page);
    EXPECT_TRUE(FindReachable("Info")) << "The sign covers the handbook's button.";
}

// A page that the player folds in its fullscreen reading, on a screen zoomed in until leaving fullscreen
// finds it no room, is folded by the player: it lies where it is as the next page bought, which the game
// folded, is unfolded, rather than making way as the windows that the game folded do.
TEST_P(WindowsKeepClear, APageFoldedFromFullscreenStaysAsAnotherUnfolds) {
    if (Window* page = workspace->GetOpenWindow("docs0"))
        page->Close();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (int window = 0; window < 2; ++window)
        Tap("Plus");
    WaitForWindowsAtRest();
    Wheel(Vec2(engine::Device::Inst()->ScreenSize()) / 2.0f, 3);
    WaitForWindowsAtRest();
    Unlock("loops");
    Wait(0.5f);
    Window* read = Window::ActiveFullscreenWindow();
    if (!read)
        GTEST_SKIP() << "The page opened as a window.";
    Tap(*read->minimizeButton);
    WaitForWindowsAtRest();
    ASSERT_TRUE(read->IsMinimized());
    Buy("expand");
    WaitForWindowsAtRest();
    Window* next = workspace->OpenWindows().back();
    if (next == read || !next->IsMinimized())
        GTEST_SKIP() << "The next page found room.";
    // Its top left corner on the farm, which moves with the view: the windows' own layer centres itself anew
    // on what they cover as one unfolds, and so moves each window in it with no move on the screen.
    const engine::RectTransform& farm = workspace->farmPosition;
    const auto place = [&] {
        const Rect rect = read->GetRect().WorldRect();
        return Vec2(farm.InverseTransformPoint(engine::Vec3(rect.min.x, rect.max.y, 0)));
    };
    const Vec2 folded = place();
    Tap(*next->minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_folded_from_fullscreen_{}", GetParam().name));
    // Where the others leave it no room beside the drone, it stays folded as the read page does.
    if (next->IsMinimized())
        ExpectKeptFoldedSayingWhy(*next);
    else
        ExpectTheDroneInSight(*next);
    EXPECT_TRUE(read->IsMinimized());
    EXPECT_LE(glm::distance(place(), folded), 2 / farm.WorldScale().x)
        << read->windowName << " moved from " << folded.x << ", " << folded.y << " to " << place().x << ", "
        << place().y << " on the farm.";
}

// On a farm with four research bought and four more code windows, the handbook opened by the book button and
// folded as it is read fullscreen has no place of its own as a window: unfolded, after a restart too, it
// takes one clear of every title bar, as a window that the game folded does, or stays folded saying why.
TEST_P(WindowsKeepClear, TheHandbookFoldedAsItIsReadUnfoldsClearOfTheTitleBars) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (const char* research : {"loops", "expand", "if", "plant"})
        Buy(research);
    OpenCodeWindows(4);
    Tap("Info");
    Wait(0.5f);
    Window* read = Window::ActiveFullscreenWindow();
    if (!read)
        GTEST_SKIP() << "The handbook opened as a window.";
    const std::string name = read->windowName;
    Tap(*read->minimizeButton);
    WaitForWindowsAtRest();
    ASSERT_TRUE(read->IsMinimized());
    if (HasRoom())
        ExpectNoTitleBarUnder(*workspace, *read, "folded");
    Quit();
    LaunchAndPlay();
    workspace = Scene().GetInChildren<Workspace>();
    WaitForWindowsAtRest();
    Window& handbook = *workspace->GetOpenWindow(name);
    Tap(*handbook.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_handbook_folded_as_read_unfolded_{}", GetParam().name));
    if (handbook.IsMinimized())
        return ExpectKeptFoldedSayingWhy(handbook);
    const Rect rect = handbook.GetRect().WorldRect();
    EXPECT_EQ(rect.Intersection(ScreenSafeArea().Expanded(0.5f)), rect) << "It is cut.";
    if (HasRoom())
        ExpectNoTitleBarUnder(*workspace, handbook, "unfolded");
}

TEST_P(WindowsKeepClear, AWindowFoldedBesideTheFirstPageUnfolds) {
    UnfoldWhatPlusFolded(false);
}

TEST_P(WindowsKeepClear, AWindowFoldedBesideTheFirstPageUnfoldsAfterARestart) {
    UnfoldWhatPlusFolded(true);
}

// Zoomed in as far as the view goes, on a farm with no window open, the window that plus opened folded
// unfolds whole on the screen, however wide its least size is there.
TEST_P(WindowsKeepClear, AWindowFoldedZoomedInUnfoldsWhole) {
    for (Window* window : workspace->OpenWindows())
        window->Close();
    workspace->view.SetZoom(workspace->view.MaxZoom(), ScreenSafeArea().Center());
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    UnfoldWhatTheGameFolded(*workspace->GetOpenWindow("f0"), "zoomed_in");
}

// Zoomed in as far as the view goes, a window that plus opened folded, unfolded where the view it takes out
// leaves it only a band just above the drone, lies in that band clear of the drone as the camera draws it at
// the new zoom.
TEST_P(WindowsKeepClear, AWindowFoldedZoomedInUnfoldsClearOfTheDroneWhereTheViewIsTakenOut) {
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    const Rect safe = ScreenSafeArea();
    const float closest = workspace->view.MaxZoom();
    workspace->view.SetZoom(closest, safe.Center());
    WaitForWindowsAtRest();
    for (int opened = 0; opened < 3; ++opened) {
        Tap("Plus");
        WaitForWindowsAtRest();
    }
    Window& first = *workspace->GetOpenWindow("f0");
    Window& second = *workspace->GetOpenWindow("f1");
    Window& third = *workspace->GetOpenWindow("f2");
    if (!first.IsMinimized() || !second.IsMinimized() || !third.IsMinimized())
        GTEST_SKIP() << "The screen had room for them.";
    // Unfolded once, the first takes the view out as far as the second will; the player closes it again.
    Tap(*first.minimizeButton);
    WaitForWindowsAtRest();
    if (workspace->ZoomFactor() >= closest)
        GTEST_SKIP() << "The screen holds a window zoomed in as far as the view goes.";
    first.Close();
    if (!page.IsMinimized())
        Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    // From the buttons' row up, each band but one too low for the second: main's title bar, the drone below
    // the screen's middle (where the view taken out draws it higher than the view zoomed in did), a band a
    // little taller than the second needs, the third's title bar and the page's.
    const float least = second.minSize.y * second.GetRect().WorldScale().y;
    const float gap = 8 * workspace->container.WorldScale().y;
    const float height = third.HeaderWorldRect().Height();
    float floor = safe.min.y;
    if (const PortraitBottomBar* bar = workspace->hudCover.BottomBar(); bar && !bar->IsLandscape())
        floor = engine::RectOf(bar->Owner())->WorldRect().max.y;
    const float mainAt = floor + least - 10;
    const float droneAt = mainAt + height + 2;
    const engine::RectTransform& farm = workspace->farmPosition;
    for (int tries = 0; tries < 4; ++tries) {
        const float by = droneAt - DroneDrawnRect().min.y;
        workspace->view.JumpToFarmOffset(workspace->view.FarmOffset() + Vec2(0, by / farm.WorldScale().y));
        WaitForWindowsAtRest();
    }
    const Rect drone = DroneDrawnRect();
    const auto lay = [&](Window& window, float bottom) {
        const Rect header = window.HeaderWorldRect();
        window.GetRect().SetAnchoredPosition(
            window.GetRect().AnchoredPosition() +
            Vec2(safe.Center().x - header.Center().x, bottom - header.min.y) /
                window.GetRect().WorldScale().x);
        WaitForWindowsAtRest();
    };
    lay(main, mainAt);
    lay(third, drone.max.y + least + 2 * gap + 4);
    lay(page, third.HeaderWorldRect().max.y + least - 10);
    if (safe.max.y - page.HeaderWorldRect().max.y > least || std::abs(drone.min.y - droneAt) > 1 ||
        drone.max.y > safe.Center().y)
        GTEST_SKIP() << "The screen has room for it elsewhere.";
    // The player zooms in again and unfolds the second.
    workspace->view.SetZoom(closest, safe.Center());
    WaitForWindowsAtRest();
    Tap(*second.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_above_the_drone_{}", GetParam().name));
    ASSERT_FALSE(second.IsMinimized());
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(second.GetRect().WorldRect().Contains(point))
            << "f1 hides the drone at " << point.x << ", " << point.y << ".";
}

// On the foldable zoomed in, main folded and the first page open below it leave a code window that plus
// folded a row between their title bars a fraction of a pixel less tall than it is at its least, where its
// nearest place crosses the page's title bar by more than a pixel on the screen. Unfolded, it lies midway,
// its edges against both title bars, each with its whole height to be grabbed.
TEST_P(WindowsKeepClear, ACodeWindowAShadeTallerThanTheRowBetweenTwoTitleBarsUnfoldsMidwayBetweenThem) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows stand where the foldable's screen is zoomed in.";
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    constexpr Left LEFT[] = {{"main", {-224.4669f, -133.9996f}, false},
                             {"f0", {-211.8806f, -190.8270f}, false},
                             {"docs0", {-224.4669f, -391.9997f}, true, {448.9338f, 487.3253f}}};
    LeaveWindows(2.43087f, {-153.837f, 279.046f}, LEFT);
    code.foldedForRoom = true;
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& page = *workspace->GetOpenWindow("docs0");
    const float row = main.HeaderWorldRect().min.y - page.HeaderWorldRect().max.y;
    const float least = code.minSize.y * code.GetRect().WorldScale().y;
    ASSERT_LT(row, least) << "The row between the title bars holds the code window.";
    ASSERT_GT(row, least - 1) << "The row between the title bars lacks more than a pixel.";
    Tap(*code.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_between_two_title_bars_{}", GetParam().name));
    ASSERT_FALSE(code.IsMinimized()) << "It stayed folded for want of a fraction of a pixel.";
    const Rect placed = code.GetRect().WorldRect().Expanded(-0.5f);
    for (const Window* other : {&main, &page}) {
        EXPECT_FALSE(placed.Overlaps(other->HeaderWorldRect()))
            << "f0 lies over " << other->windowName << "'s title bar.";
        EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *other, WindowsInFrontOf(*workspace, *other)))
            << other->windowName << "'s title bar cannot be grabbed.";
    }
}

// The page that a new farm opens beside main, where the screen leaves it no room but folded, unfolds whole on
// the screen, clear of the buttons' row.
TEST_P(WindowsKeepClear, TheFirstPageFoldedForRoomUnfolds) {
    UnfoldWhatTheGameFolded(*workspace->GetOpenWindow("docs0"), "first_page");
}

TEST_P(WindowsKeepClear, TheHandbookAndItsLeavingFullscreen) {
    Tap("Info");
    LeaveFullscreen();
    ExpectClear("handbook");
}

TEST_P(WindowsKeepClear, MainLeavingFullscreen) {
    Window& main = *workspace->GetOpenWindow("main");
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    ASSERT_TRUE(main.IsFullscreen());
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    ExpectClear("main_left_fullscreen");
}

// On a sideways phone zoomed far in, main open at the top of the screen with two pages folded below it, the
// row between them a little shorter than a header. A new code window lies there over the top edge of main's
// title bar, past its run buttons, and over the end of the first page's, rather than over main's run buttons.
TEST_P(WindowsKeepClear, ANewCodeWindowCrowdedOutLeavesMainsRunButtonsInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Info"});
    constexpr Left LEFT[] = {{"main", {227, 500}, true},
                             {"docs0", {251, 367}, false, {814, 0}},
                             {"docs1", {407, 250}, false, {784, 0}}};
    LeaveWindows(3, {-692.472f, -352.483f}, LEFT);
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_crowded_out_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed in, main open out past the right edge with a code window folded in front over
// the bottom edge of its title bar, below its run buttons, and the first page open at the left under another
// folded at the top. A new code window finds no row of its own: it lies over the lower one's title bar past
// its run buttons, rather than over main's, which stay to tap. The code window open below the screen had no
// grab to keep.
TEST_P(WindowsKeepClear, ANewCodeWindowLeavesMainsRunButtonsAboveAHeaderOverTheEdgeOfItsTitleBar) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, true, {814, 733}},
                             {"f0", {-89, -250}, true, {1017, 458}},
                             {"main", {-65, 215}, true, {1017, 457}},
                             {"f1", {-105, 448}, false, {829, 0}},
                             {"f2", {-342, 97}, false, {1017, 0}}};
    LeaveWindows(2.42071f, {-183.292f, -246.608f}, LEFT);
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_beside_main_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"f0"});
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed far in, main folded across the middle between rows of folded pages, and the page
// of the loops folded at the bottom right a few pixels past the screen's edge, too short for a finger. A new
// code window finds no row of its own: it lies at the bottom over that page's title bar, which has no grab to
// lose, and the end of moving's, below main's run buttons, rather than over them. Main lay over the bottom
// edge of the second handbook page's title bar, which had no grab either.
TEST_P(WindowsKeepClear, ANewCodeWindowLiesOverATitleBarThatTheEdgeCutsRatherThanOverRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Info", "loops", "Info", "expand"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"docs1", {161, 339}, false, {956, 0}},
        {"docs2", {296, -31}, false, {957, 0}},   {"docs3", {319, 211}, false, {957, 0}},
        {"main", {-129, 104}, false, {1017, 0}},  {"docs4", {-363, -23}, false, {651, 0}}};
    LeaveWindows(2.64018f, {-163.915f, -110.317f}, LEFT);
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_over_a_cut_title_bar_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"docs2", "docs3"});
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed in, main open below the screen with only its title bar at the bottom, and the
// handbook's page that the player dropped folded just above it, over the top edge of that title bar by less
// than a pixel, which leaves main's run buttons whole. A new code window finds no row of its own: it lies
// over the end of the handbook's title bar, leaving it a grab, rather than over main's run buttons. The two
// headers below the screen had no grab to keep.
TEST_P(WindowsKeepClear, ANewCodeWindowLeavesMainsRunButtonsThatAHeaderAboveMissesByAShade) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Info", "Plus", "Plus", "Info", "Plus"});
    constexpr Left LEFT[] = {{"main", {-128.553f, 104.028f}, true, {1016.534f, 457.44f}},
                             {"f0", {-88.771f, -250.345f}, false, {1016.534f, 0}},
                             {"docs1", {-28.731f, -78.922f}, false, {956.494f, 0}},
                             {"docs0", {-950.594f, 365.685f}, true, {813.227f, 733.312f}},
                             {"f2", {-129.367f, 362.545f}, false, {954.271f, 0}},
                             {"docs2", {-129.367f, 220.231f}, false, {727.059f, 0}},
                             {"f1", {-175.943f, 497.612f}, false, {1016.534f, 0}},
                             {"f3", {73.108f, 510.041f}, false, {767.483f, 0}}};
    LeaveWindows(2.21054f, {-164.067f, -272.98f}, LEFT);
    ExpectMainsRunButtonsClear();
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_beside_a_shade_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"f0", "docs1"});
    ExpectMainsRunButtonsClear();
}

// On a sideways phone zoomed in, the first page open at the left with its title bar at the top, and folded
// code windows, main among them, in rows across the rest of the screen with no row between them a header's
// height. A new code window finds no place on the screen that leaves the others' run buttons in sight: it
// hangs past the right edge with its own run buttons on the screen, rather than over main's and another's.
TEST_P(WindowsKeepClear, ANewCodeWindowHangsPastTheRightEdgeRatherThanOverRunButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus", "loops", "expand", "Plus", "Plus"});
    constexpr Left LEFT[] = {
        {"f0", {-89, -250}, false, {1017, 0}},   {"docs0", {-950, 393}, true, {813, 734}},
        {"f2", {-129, 391}, false, {1017, 0}},   {"docs1", {-927, -250}, false, {804, 0}},
        {"docs2", {161, 258}, false, {651, 0}},  {"f3", {-333, 232}, false, {1017, 0}},
        {"main", {-129, 104}, false, {1017, 0}}, {"f1", {-170, -96}, false, {1017, 0}},
        {"f4", {78, -57}, false, {768, 0}}};
    LeaveWindows(2.08219f, {-127.547f, -108.584f}, LEFT);
    ExpectRunButtonsClear();
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_past_the_right_edge_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"f0", "docs1"});
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed far in, main open at the left past the edge, and the handbook's page folded at
// the top a shade less than a header's height below the counters' strip, with a code window folded under it.
// A new code window lies in that row, up against the strip and over less of the page's title bar than an
// unseen half pixel, rather than over the page's title bar.
TEST_P(WindowsKeepClear, ANewCodeWindowTakesTheRowAShadeShortUnderTheCounters) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {{"docs0", {-926.594f, 367.288f}, false, {813.227f, 0}},
                             {"f0", {-351.917f, -122.224f}, false, {1016.534f, 0}},
                             {"main", {-128.553f, 104.028f}, true, {1016.534f, 457.44f}},
                             {"f1", {887.376f, -172.492f}, false, {948.622f, 0}},
                             {"docs1", {887.376f, -31.038f}, false, {948.621f, 0}}};
    LeaveWindows(2.90279f, {-1344.05f, 85.4281f}, LEFT);
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(
        fmt::format("keep_clear_new_code_window_a_shade_short_under_the_counters_{}", GetParam().name));
    ExpectThePageHidesNoTitleBar("f2");
    ExpectWholeAndClearOfTheBars(*workspace->GetOpenWindow("f2"));
}

// On a sideways phone zoomed in, main folded at the top, its title bar up under the counters' strip beside
// its items, above the handbook open below it, and pages and code windows folded and open around them. A new
// code window finds no row of its own: it lies over the start of the handbook's title bar, below main's run
// buttons, which the strip beside its items leaves whole to tap, rather than over them.
TEST_P(WindowsKeepClear, ANewCodeWindowLeavesMainsRunButtonsUnderTheCountersStripBesideItsItems) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"loops", "Info", "Plus", "expand", "Plus"});
    constexpr Left LEFT[] = {{"docs1", {-105, -73}, false, {956, 0}}, {"main", {859, 142}, false, {1017, 0}},
                             {"docs2", {859, 7}, true, {956, 764}},   {"f0", {-166, -374}, true, {1017, 457}},
                             {"f1", {1080, -363}, false, {1017, 0}},  {"docs3", {859, -195}, false, {956, 0}},
                             {"docs0", {467, -208}, false, {813, 0}}};
    LeaveWindows(1.72404f, {-1251.9f, 188.08f}, LEFT);
    ExpectMainsRunButtonsClear();
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_beside_the_counters_items_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// The foldable's screen zoomed in, crowded with folded headers and a page above the row of buttons: the page
// of research bought there opens clear of the buttons that come back as the research screen closes.
TEST_P(WindowsKeepClear, ABoughtPageOpensClearOfTheButtonsThatComeBackWithTheFarm) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The windows are left as on the foldable.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    Tap("Plus");
    Buy("expand");
    WaitForWindowsAtRest();
    const Left windows[] = {{"main", {-224, -71}, false, {448, 0}},
                            {"docs0", {-142, 288}, false, {449, 0}},
                            {"docs1", {-356, 438}, false, {635, 0}},
                            {"f0", {-250, 352}, false, {449, 0}},
                            {"docs2", {-356, 49}, true, {635, 583}}};
    LeaveWindows(2.5187f, {38.5f, -152.8f}, windows);
    Buy("if");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_beside_the_buttons_{}", GetParam().name));
    const Window* page = workspace->GetOpenWindow("docs3");
    ASSERT_TRUE(page);
    const Rect placed = page->GetRect().WorldRect();
    for (const Rect& bar : BarsOverTheWindows(*workspace))
        EXPECT_FALSE(placed.Expanded(-0.5f).Overlaps(bar))
            << "the page opened at (" << placed.min.x << ", " << placed.min.y << ") to (" << placed.max.x
            << ", " << placed.max.y << "), under a bar at (" << bar.min.x << ", " << bar.min.y << ") to ("
            << bar.max.x << ", " << bar.max.y << ").";
}

// On an upright phone zoomed in, the pages of bought research and two handbooks folded in a column, and one
// of them past the top left corner, each header almost as wide as the screen: turned and turned back, the one
// out of reach comes in whole on the screen, as far as its edges and no farther, where the least move would
// hide the others' title bars.
TEST_P(WindowsKeepClear, AWideHeaderBroughtIntoReachBesideOthersStaysWithinTheScreen) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows are left as on an upright phone.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    Buy("expand");
    Tap("Info");
    LeaveFullscreen();
    Buy("if");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    const Left windows[] = {{"main", {-508, -199}, true},
                            {"docs0", {-394, -334}, false, {632, 0}},
                            {"docs1", {-347, -71}, false, {543, 0}},
                            {"docs2", {-347, 502}, false, {543, 0}},
                            {"docs3", {-394, -633}, false, {632, 0}},
                            {"docs4", {-394, -469}, false, {632, 0}},
                            {"docs5", {-35, -768}, false, {512, 0}}};
    LeaveWindows(1.8546f, {-221.0f, 782.0f}, windows);
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    const Window& page = *workspace->GetOpenWindow("docs1");
    ASSERT_GT(page.HeaderWorldRect().max.y, safe.max.y);
    ASSERT_LT(page.HeaderWorldRect().Width(), safe.Width());
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_wide_header_into_reach_{}", GetParam().name));
    const Rect header = page.HeaderWorldRect();
    EXPECT_EQ(header.Intersection(safe), header)
        << "docs1's title bar lies past the screen's edge at (" << header.min.x << ", " << header.min.y
        << ") to (" << header.max.x << ", " << header.max.y << ").";
    ExpectNoTitleBarUnder(*workspace, page, "brought into reach");
}

// The player's pan has left a header that the game folded for room under the buttons' row of a sideways
// phone, among the other folded headers. Unfolded where it finds no room open, it stays folded, and comes
// out from under the row rather than stay there.
TEST_P(WindowsKeepClear, AHeaderKeptFoldedComesOutFromUnderTheButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    CountersWithHay();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-927, 367}, false, {814, 127}},
                             {"main", {-937, 637}, false, {1017, 127}},
                             {"f0", {-1050, 502}, false, {1017, 127}}};
    LeaveWindows(2.06139f, {729.722f, -184.106f}, LEFT);
    Window& f0 = *workspace->GetOpenWindow("f0");
    f0.foldedForRoom = true;
    f0.placedByPlayer = false;
    ASSERT_TRUE(std::ranges::any_of(BarsOverTheWindows(*workspace),
                                    [&](const Rect& bar) { return f0.GetRect().WorldRect().Overlaps(bar); }));
    Tap(*f0.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_kept_folded_out_from_under_the_buttons_{}", GetParam().name));
    const Rect placed = f0.GetRect().WorldRect().Expanded(-0.5f);
    for (const Rect& bar : BarsOverTheWindows(*workspace))
        EXPECT_FALSE(placed.Overlaps(bar))
            << "f0 lies under a bar at " << placed.min.x << ", " << placed.min.y << " to " << placed.max.x
            << ", " << placed.max.y << ".";
    ExpectNoTitleBarUnder(*workspace, f0, "kept folded");
}

// Zoomed in on a sideways phone, the player has left the folded headers of the first page and main over one
// another below the handbook's, and the page of loops, folded for room, over them. Unfolded, the page stays
// folded, and takes the strip along the screen's bottom edge below main's title bar, which is a tenth of a
// pixel short of a header with the hair that a placement keeps from the edge, rather than the first page's
// title bar.
TEST_P(WindowsKeepClear, AHeaderKeptFoldedTakesAStripAsTallAsItAlongTheEdge) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    CountersWithHay();
    Tap("Info");
    LeaveFullscreen();
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {234, 364}, false, {813, 127}},
                             {"main", {211, 137}, false, {1016, 127}},
                             {"docs1", {210, 242}, true, {956, 508}},
                             {"docs2", {211, 391}, false, {916, 127}}};
    LeaveWindows(3, {-674.787f, -216.659f}, LEFT);
    Window& page = *workspace->GetOpenWindow("docs2");
    page.foldedForRoom = true;
    page.placedByPlayer = false;
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_kept_folded_along_the_edge_{}", GetParam().name));
    const Rect placed = page.GetRect().WorldRect();
    EXPECT_EQ(placed.Intersection(ScreenSafeArea().Expanded(0.5f)), placed) << "The page is cut.";
    const Rect inner = placed.Expanded(-0.5f);
    for (const Window* other : workspace->OpenWindows()) {
        if (other != &page)
            EXPECT_FALSE(inner.Overlaps(other->HeaderWorldRect()))
                << "The page hides " << other->windowName << "'s title bar.";
    }
}

// On a sideways phone zoomed in close, main lies across the drone's cell below two folded pages and beside
// the first page: the only room that a header of the handbook finds clear of the title bars lies along the
// screen's bottom edge, below a propeller of the drone and beside its body. It opens there, folded, rather
// than over the drone.
TEST_P(WindowsKeepClear, AHeaderWithRoomOnlyBelowAPropellerLeavesTheDroneInSight) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    OpenTheHandbookTwice();
    constexpr Left LEFT[] = {{"docs1", {-29, -250}, false, {957, 0}},
                             {"docs2", {-29, -79}, false, {957, 0}},
                             {"docs0", {-1069, 618}, true, {813, 734}},
                             {"main", {-724, 215}, true}};
    LeaveWindows(3, {258.622f, -180.493f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    const Window* page = workspace->GetOpenWindow("docs3");
    ASSERT_TRUE(page);
    SaveScreenshot(fmt::format("keep_clear_header_below_a_propeller_{}", GetParam().name));
    EXPECT_TRUE(page->IsMinimized());
    const Rect placed = page->GetRect().WorldRect();
    for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
        EXPECT_FALSE(placed.Contains(point))
            << "The page hides the drone at " << point.x << ", " << point.y << ".";
    EXPECT_FALSE(placed.Overlaps(DroneDrawnRect())) << "The page hides the drone's body.";
    ExpectNoTitleBarUnder(*workspace, *page, "opened");
}

// On the desktop, zoomed in so close to the drone that a bought page finds room only along the screen's top
// and bottom: read fullscreen and left, the page takes its place clear of the buttons' row, which comes back
// with it.
TEST_P(WindowsKeepClear, APageLeftFullscreenZoomedInFindsItsPlaceClearOfTheButtonsThatComeBack) {
    if (GetParam().name != std::string_view("Desktop"))
        GTEST_SKIP() << "The view stands where the desktop's screen has room only beside the buttons.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"docs0", {-600, 420}, true, {470, 460}}, {"main", {-700, -164}, true}, {"f0", {-124, 346}, false}};
    LeaveWindows(2.223f, {-75.56f, -241.5f}, LEFT);
    Buy("loops");
    SaveScreenshot(fmt::format("keep_clear_page_left_fullscreen_zoomed_in_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs1");
    const Rect placed = page.GetRect().WorldRect().Expanded(-0.5f);
    for (const Rect& bar : BarsOverTheWindows(*workspace))
        EXPECT_FALSE(placed.Overlaps(bar)) << "The page lies under the bar at (" << bar.min.x << ", "
                                           << bar.min.y << ") to (" << bar.max.x << ", " << bar.max.y << ").";
}

// On an upright phone, the player has left every window folded down the screen's left side, the handbook
// among them, two of the gaps between their headers a hair taller than a header and no more: a page bought
// then lies up against the headers in one of them, not over main's.
TEST_P(WindowsKeepClear, ABoughtPageLiesUpAgainstTheHeadersWhereTheyLeaveNoHair) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (int plus = 0; plus < 3; ++plus)
        Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs0", {-733, -892}, false}, {"f0", {-733, -757}, false},
                             {"f1", {-757, -1070}, false},   {"main", {-733, -125}, false},
                             {"docs1", {-733, -502}, false}, {"f2", {-733, -367}, false}};
    LeaveWindows(1.55276f, {422.838f, 608.633f}, LEFT);
    Buy("loops");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_up_against_the_headers_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs2");
    const Rect placed = page.GetRect().WorldRect().Expanded(-0.5f);
    for (const Window* window : workspace->OpenWindows()) {
        if (window != &page)
            EXPECT_FALSE(placed.Overlaps(window->HeaderWorldRect()))
                << "The page hides " << window->windowName << "'s title bar.";
    }
}

// Pages folded down an upright phone from the counters, main among them, and a page across most of the
// screen under their title bars: the only strip free of them lies far below, beside the buttons at the
// bottom, where the next page opens folded rather than over the nearest title bar.
TEST_P(WindowsKeepClear, APageOpensInTheFreeStripBesideTheBarsBelowManyTitleBars) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (int page = 0; page < 7; ++page) {
        Tap("Info");
        LeaveFullscreen();
        WaitForWindowsAtRest();
    }
    ASSERT_TRUE(workspace->GetOpenWindow("docs7"));
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"docs1", {-507, 1111}, false},
                             {"docs3", {-503, 1336}, false},
                             {"docs4", {-503, 490}, false},
                             {"main", {-507, 625}, false},
                             {"docs2", {-448, 804}, false},
                             {"docs6", {-507, 1281}, false},
                             {"docs7", {-507, 1146}, false},
                             {"docs5", {-503, 1367}, false}};
    LeaveWindows(1.47523f, {180.052f, -770.928f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_beside_the_bars_{}", GetParam().name));
    ExpectThePageHidesNoTitleBar("docs8");
}

// The first page, folded as it opened beside main, lies under the counters. The player drops main onto its
// title bar there, where the chain would hang main's out of reach too, so main stays on its own: the page is
// still the one the game folded, and unfolded it takes a place of its own as such a page does, clear of
// main's title bar.
TEST_P(WindowsKeepClear, APageWhoseChainADropCouldNotKeepUnfoldsWhereItFindsRoom) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    WaitForWindowsAtRest();
    Window& page = *workspace->GetOpenWindow("docs0");
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    if (!page.IsMinimized() || !items)
        GTEST_SKIP() << "The first page opens beside main, or the farm's items have a bar of their own.";
    const Rect header = page.HeaderWorldRect();
    page.GetRect().SetAnchoredPosition(page.GetRect().AnchoredPosition() +
                                       (Vec2(items->max.x + header.Height() / 2, items->Center().y) -
                                        Vec2(header.min.x, header.Center().y)) /
                                           page.GetRect().WorldScale().x);
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    const Rect mainHeader = main.HeaderWorldRect();
    const Vec2 grip(mainHeader.min.x + mainHeader.Width() * 0.45f, mainHeader.Center().y);
    const Rect onto = page.HeaderWorldRect();
    Drag(grip, Vec2(onto.min.x + onto.Width() * 0.3f, onto.Center().y) - grip);
    WaitForWindowsAtRest();
    ASSERT_FALSE(main.DockedParent());
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_unfolded_after_an_undone_dock_{}", GetParam().name));
    ASSERT_FALSE(page.IsMinimized());
    EXPECT_FALSE(page.GetRect().WorldRect().Expanded(-0.5f).Overlaps(main.HeaderWorldRect()))
        << "The page hides main's title bar.";
}

// A header that the game folded for room and that the player dropped somewhere is the player's, folded there:
// unfolded, it opens where it lies if that is clear, and else in the nearest place clear of the title bars,
// here the room that f4 left, rather than over f0's run buttons and name.
TEST_P(WindowsKeepClear, AHeaderFoldedForRoomDroppedAboveATitleBarUnfoldsClearOfIt) {
    UnfoldAHeaderFoldedForRoomDroppedAboveATitleBar(true);
}

// Where the screen holds no such place, it stays folded where the player dropped it, and says why.
TEST_P(WindowsKeepClear, AHeaderFoldedForRoomDroppedAboveATitleBarStaysFoldedWithNoRoom) {
    UnfoldAHeaderFoldedForRoomDroppedAboveATitleBar(false);
}

// On a sideways phone, the player has dropped the handbook open over the folded headers of main, another
// handbook and a bought page, whose title bar lies past the top, beside the first page, zoomed in. Turned and
// turned back, they come out clear of one another: the page, which finds no room at first beside the open
// handbook in front of it, takes the room that the handbook leaves as it folds.
TEST_P(WindowsKeepClear, AWindowBroughtIntoReachTakesTheRoomThatOneInFrontLeavesAsItFolds) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (int handbook = 0; handbook < 2; ++handbook) {
        Tap("Info");
        LeaveFullscreen();
    }
    Buy("loops");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"docs2", {-29, -79}, false},
                             {"main", {-129, 104}, false},
                             {"docs3", {-105, 398}, false},
                             {"docs1", {-5, 393}, true, {957, 745}},
                             {"docs0", {-1014, 232}, true, {813, 733}}};
    LeaveWindows(1.91673f, {285.832f, 41.0538f}, LEFT);
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_brought_into_the_room_left_by_a_fold_{}", GetParam().name));
    const Rect safe = ScreenSafeArea();
    for (const Window* window : workspace->OpenWindows()) {
        const Rect header = window->HeaderWorldRect();
        for (const float along : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            if (safe.Contains(point))
                EXPECT_EQ(workspace->GetOpenWindow(point), window)
                    << window->windowName << "'s title bar is covered at " << along << ".";
        }
    }
}

// On an upright phone zoomed in, main open across the screen and seven headers folded down its left side,
// the lowest of them a little over a header's height above the drone: a page of the handbook finds room only
// in the strip between them, far below where it opens, and lies there folded rather than over the drone.
TEST_P(WindowsKeepClear, APageFindsTheStripAboveTheDroneBelowManyHeaders) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    for (int page = 0; page < 3; ++page) {
        Tap("Info");
        LeaveFullscreen();
    }
    for (int code = 0; code < 3; ++code)
        Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-348, 562}, true, {1016, 457}},
                             {"docs0", {-324, 1250}, false},
                             {"docs1", {-324, 697}, false},
                             {"docs2", {-324, 1115}, false},
                             {"docs3", {-324, 980}, false},
                             {"f0", {-324, 832}, false},
                             {"f1", {-324, 1385}, false},
                             {"f2", {-324, 427}, false}};
    LeaveWindows(1.80676f, {-129.49f, -592.298f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_above_the_drone_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs4");
    ExpectTheDroneInSight(page);
    EXPECT_FALSE(page.GetRect().WorldRect().Overlaps(DroneDrawnRect())) << "The page hides the drone's body.";
    ExpectThePageHidesNoTitleBar("docs4");
}

// On an upright phone, main and the page of the loops open low on the screen, the first page open at the
// top, and code windows and pages folded down the screen between them, over the drone's cell. A page of the
// handbook finds room for its header clear of the title bars and the drone only over the body of the page of
// the loops: it lies there folded rather than over the drone.
TEST_P(WindowsKeepClear, AHandbookPageFindsRoomOverAPagesBodyBelowTheDrone) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus", "Plus", "expand", "Info", "Info", "Plus"});
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 733}},
        {"docs1", {-478, -376}, true, {956, 508}}, {"f1", {-532, 618}, false, {1016, 0}},
        {"docs2", {-478, -64}, false, {956, 0}},   {"docs3", {-424, 71}, false, {956, 0}},
        {"docs4", {-508, -664}, false, {956, 0}},  {"f0", {-508, 753}, false, {1016, 0}},
        {"f2", {-508, 423}, false, {1016, 0}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_over_a_pages_body_{}", GetParam().name));
    const Window& page = *workspace->GetOpenWindow("docs5");
    ExpectTheDroneInSight(page);
    EXPECT_FALSE(page.GetRect().WorldRect().Overlaps(DroneDrawnRect())) << "The page hides the drone's body.";
    ExpectThePageHidesNoTitleBar("docs5");
}

// On a sideways phone, the first page open at the left, main open across the middle and folded headers over
// the rest of the screen, the title bars below the first page's a shade less than a header's height apart: a
// page of the handbook opens folded between them, over no more of the first page's title bar than the unseen
// shade that the sums' rounding can never take to a seen pixel, so that a finger can still take it.
TEST_P(WindowsKeepClear, AHandbookPageBetweenTitleBarsAShadeApartLeavesTheOneBelowAGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Info", "loops", "Plus", "Plus", "expand", "if"});
    constexpr Left LEFT[] = {
        {"docs0", {-927, 367}, true, {814, 733}}, {"docs2", {-845, -274}, true, {814, 627}},
        {"f0", {-951, -115}, false, {1017, 0}},   {"f1", {-105, 391}, false, {1016, 0}},
        {"main", {-447, 114}, true, {1016, 458}}, {"docs3", {-29, -250}, false, {957, 0}},
        {"docs4", {124, -62}, false, {804, 0}},   {"docs1", {-5, 249}, false, {957, 0}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_handbook_page_a_shade_apart_{}", GetParam().name));
    const Window& first = *workspace->GetOpenWindow("docs0");
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, first, WindowsInFrontOf(*workspace, first)))
        << "The page leaves the first page's title bar no grab.";
    ExpectThePageHidesNoTitleBar("docs5");
}

// Zoomed in, a window that plus opened folded, unfolded where the view must go out to hold it, leaves a grab
// of a header that lies across the buttons' row with only its ends beside the buttons, which a zoom out would
// take in under them: it opens at a zoom that leaves one, or stays folded.
TEST_P(WindowsKeepClear, AWindowFoldedZoomedInLeavesAHeaderAcrossTheButtonsItsGrab) {
    const std::optional<Rect> row = ButtonsRowAtTheBottom();
    if (!row)
        GTEST_SKIP() << "No buttons' row along the bottom.";
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName != "main")
            window->Close();
    }
    Window& main = *workspace->GetOpenWindow("main");
    if (!main.IsMinimized())
        Tap(*main.minimizeButton);
    // The player's own header, which makes way for no window that unfolds.
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& lying = *workspace->GetOpenWindow("f0");
    if (lying.IsMinimized())
        Tap(*lying.minimizeButton);
    Tap(*lying.minimizeButton);
    // Close enough that a code window at its least is wider than the screen.
    constexpr float CLOSER = 1.08f;
    workspace->view.SetZoom(workspace->ZoomFactor() * CLOSER, ScreenSafeArea().Center());
    WaitForWindowsAtRest();
    // A few pixels more than a finger's grab of it lie left of the buttons, and it ends under them.
    constexpr float SPARE = 5;
    const Rect header = lying.HeaderWorldRect();
    const float left = row->min.x - header.Height() - SPARE;
    lying.minimizedSize.x *= (row->Center().x - left) / header.Width();
    lying.UpdateSize();
    LayAt(lying, {left, row->Center().y + header.Height() / 2});
    WaitForWindowsAtRest();
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, lying)) << "f0's header lies out of reach at the start.";
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& plus = *workspace->GetOpenWindow("f1");
    if (!plus.IsMinimized())
        GTEST_SKIP() << "The screen had room for it.";
    const float zoom = workspace->ZoomFactor();
    Tap(*plus.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_zoomed_in_over_a_header_{}", GetParam().name));
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, lying, WindowsInFrontOf(*workspace, lying)))
        << "The view went out from " << zoom << " to " << workspace->ZoomFactor()
        << ", taking f0's header in under the buttons.";
    if (plus.IsMinimized())
        ExpectKeptFoldedSayingWhy(plus);
}

TEST_P(WindowsKeepClear, APageThePlayerFoldedUnfoldsClearOfATitleBarLaidInItsRoom) {
    UnfoldAPageOverAHeaderLaidInItsRoom(false);
}

// The player's fold is the player's also after a restart.
TEST_P(WindowsKeepClear, APageThePlayerFoldedUnfoldsClearOfATitleBarLaidInItsRoomAfterARestart) {
    UnfoldAPageOverAHeaderLaidInItsRoom(true);
}

// On a sideways phone zoomed in as far as it goes, the player has left main open at the right, f0 folded
// across the top right corner with its run buttons under the edge of the corner's buttons, and the pages
// folded below. Plus opens f1 folded at the left: the corner's buttons already hide a part of f0's run
// buttons, so f1 may lie over their lower edge, and it lies clear of main's run buttons instead.
TEST_P(WindowsKeepClear, ANewWindowLeavesMainsRunButtonsBeforeThoseUnderTheCornersButtons) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"loops", "Plus"});
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs1", {-194, -79}, false, {956, 0}},
                             {"f0", {-231, 328}, false, {1016, 0}},
                             {"docs0", {-559, -31}, false, {813, 0}}};
    LeaveWindows(3, {394.069f, -93.9516f}, LEFT);
    const Window& main = *workspace->GetOpenWindow("main");
    ASSERT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)));
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_window_beside_the_corners_buttons_{}", GetParam().name));
    EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
        << "f1 lies over main's run buttons.";
    const Window& opened = *workspace->GetOpenWindow("f1");
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, opened, WindowsInFrontOf(*workspace, opened)));
}

// On a sideways phone zoomed far in, main open across the top, three code windows folded over its body and
// the first page folded behind the second, the lowest of them cut by the screen's lower edge past the middle
// of its run buttons. The page of the loops bought there finds no row of its own: it lies over the part of
// that header that the screen shows, leaving it a grab, rather than over main's run buttons.
TEST_P(WindowsKeepClear, ABoughtPageLeavesMainsRunButtonsBeforeThoseThatTheScreensEdgeCuts) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Plus"});
    constexpr Left LEFT[] = {{"main", {-821, 72}, true, {1017, 458}},
                             {"f0", {-821, -283}, false, {1017, 0}},
                             {"f1", {-1086, -148}, false, {1017, 0}},
                             {"docs0", {-594, -58}, false, {813, 0}},
                             {"f2", {-851, -58}, false, {892, 0}}};
    LeaveWindows(3, {480.014f, 97.5429f}, LEFT);
    ExpectMainsRunButtonsClear();
    Buy("loops");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_beside_cut_run_buttons_{}", GetParam().name));
    ExpectMainsRunButtonsClear();
    ExpectEveryTitleBarGrabbed({"docs0", "f0", "f1"});
}

// On a sideways phone zoomed in, main docked open under f0 with only its title bar at the bottom of the
// screen, and the handbook's page that the player dropped folded over f0's run buttons. A new code window
// finds no row of its own: the buttons of f0 hidden already leave main's to lose, and it lies past them,
// leaving main's run buttons to tap.
TEST_P(WindowsKeepClear, ANewCodeWindowLeavesTheRunButtonsOfMainDockedUnderACodeWindowWhoseButtonsLieHidden) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFreshFarmWith(std::array{"Plus", "Plus", "Info"});
    constexpr Left LEFT[] = {{"f0", {-342, -152}, true, {1016, 457}},
                             {"main", {-342, -624}, true, {1016, 457}},
                             {"f1", {316, -254}, false, {1017, 0}},
                             {"docs1", {-282, -75}, false, {956, 0}},
                             {"docs0", {199, -390}, false, {813, 0}}};
    LeaveWindows(1.86529f, {-209.095f, 380.687f}, LEFT);
    DockMainUnder("f0");
    ExpectMainsRunButtonsClear();
    Tap("Plus");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_new_code_window_beside_main_docked_{}", GetParam().name));
    ExpectMainsRunButtonsClear();
    const Window& opened = *workspace->GetOpenWindow("f2");
    EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, opened, WindowsInFrontOf(*workspace, opened)));
}

// A page that the player folded, unfolded where it lay, opens there even where its lower edge crosses the top
// of a title bar below it by less than a pixel: on the upright phone a page bought since, laid a margin below
// main's header; on the sideways phone main's title bar, dropped and slid back against the screen's lower
// edge. The crossing covers nothing, and the page moving aside would take it from where the player left it.
TEST_P(WindowsKeepClear, APageThePlayerFoldedUnfoldsWhereItLayOverTheEdgeOfATitleBarBelow) {
    struct Case {
        const char* profile;
        std::vector<const char*> opened;
        float zoom;
        Vec2 farmOffset;
        std::vector<Left> left;
    };
    const Case cases[] = {
        {"PhoneUpright",
         {"loops"},
         0.974008f,
         {-732.997f, 218.173f},
         {{"docs0", {225, 688}, true, {1011, 704}},
          {"docs1", {255, -15}, true, {956, 1021}},
          {"main", {201, -1044}, false, {1016, 0}}}},
        {"PhoneSideways",
         {},
         1.29868f,
         {-42.1822f, -40.3969f},
         {{"main", {-834, -364.75f}, true, {1017, 457}}, {"docs0", {-927, 367}, true, {814, 733}}}},
    };
    const auto played =
        std::ranges::find_if(cases, [&](const Case& c) { return GetParam().name == c.profile; });
    if (played == std::end(cases))
        GTEST_SKIP() << "The page's lower edge lines up with a title bar on the phone.";
    AFreshFarmWith(played->opened);
    LeaveWindows(played->zoom, played->farmOffset, played->left);
    Window& page = *workspace->GetOpenWindow("docs0");
    const auto corner = [&] {
        return Vec2(page.GetRect().WorldRect().min.x, page.GetRect().WorldRect().max.y);
    };
    const Vec2 was = corner();
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    ASSERT_TRUE(page.IsMinimized());
    Tap(*page.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_page_unfolded_over_the_edge_of_a_title_bar_{}", GetParam().name));
    ASSERT_FALSE(page.IsMinimized());
    EXPECT_LE(glm::distance(corner(), was), 1.0f) << "docs0 opened away from where it lay.";
    const Rect placed = page.GetRect().WorldRect().Expanded(-1);
    for (const Window* window : workspace->OpenWindows())
        EXPECT_TRUE(window == &page || !placed.Overlaps(window->HeaderWorldRect()))
            << "docs0 hides " << window->windowName << "'s title bar.";
}

// The player folds main and opens a code window, which plus lays in the room that main left below its header.
// Unfolded, main, which never folds for room, leaves that window's title bar in sight: on the upright phone
// it takes the room above it rather than open where it was over f0's run buttons and name.
TEST_P(WindowsKeepClear, MainUnfoldedOverATitleBarLaidInItsRoomTakesAPlaceClearOfIt) {
    Window& main = *workspace->GetOpenWindow("main");
    const Rect body = main.GetRect().WorldRect();
    Tap(*main.minimizeButton);
    Tap("Plus");
    WaitForWindowsAtRest();
    const Window& laid = *workspace->GetOpenWindow("f0");
    if (laid.IsMinimized() || !body.Overlaps(laid.HeaderWorldRect()))
        GTEST_SKIP() << "Plus lays f0 outside the room that main left.";
    Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_unfolded_over_a_title_bar_{}", GetParam().name));
    ASSERT_FALSE(main.IsMinimized());
    const Rect open = main.GetRect().WorldRect();
    EXPECT_FALSE(open.Expanded(-0.5f).Overlaps(laid.HeaderWorldRect())) << "Main hides f0's title bar.";
    ExpectClear("main unfolded");
}

// On the sideways phone, main, which the player folded above the first page's title bar, would open over it,
// and the only room clear of every title bar lies under the handbook's header, which the game folded as it
// opened there. Unfolded, main takes that room and the header makes way, rather than open where it was over
// the page's buttons and name.
TEST_P(WindowsKeepClear, MainUnfoldedWhereOnlyAHeaderFoldedForRoomLeavesItRoomTakesThatRoom) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The windows stand where a sideways phone's screen is crowded.";
    AFarmAtWork();
    constexpr Left LEFT[] = {{"main", {-792, 65}, true, {1016, 457}},
                             {"docs0", {-951, -70}, true, {814, 733}}};
    LeaveWindows(1.52073f, {33.0858f, -53.1337f}, LEFT);
    Window& main = *workspace->GetOpenWindow("main");
    Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    const Window& header = *workspace->GetOpenWindow("docs1");
    ASSERT_TRUE(header.IsMinimized()) << "The handbook found room to open.";
    Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_main_unfolded_where_a_header_makes_way_{}", GetParam().name));
    ASSERT_FALSE(main.IsMinimized());
    ExpectNoTitleBarCovered();
    ExpectTheDroneInSight(main);
}

} // namespace
} // namespace qeld
