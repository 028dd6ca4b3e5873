/*
 * Backs a parameterised test fixture that opens, folds, docks, pans and zooms a game's windows on
 * several device shapes, then checks that title bars, run buttons and the drone stay in sight.
 * Some methods build a scene by tapping controls or by laying named windows at fixed farm
 * positions, and the Expect methods then measure world rectangles and ask the workspace which
 * window lies at a point. They share the `workspace` pointer, which belongs to the running scene,
 * so the methods that quit or kill the game fetch it again after the launch. Rectangles are
 * measurable once the windows have come to rest, hence the wait after nearly each action. World y
 * grows upwards: a rectangle's `max.y` is its top.
 */
#include "workspace/keep_clear/windows_keep_clear.h"

namespace qeld {

// Overlap alone is no failure, since the other window may lie in front. For each header that meets
// the window's body, three points along it are looked up, and the check fails where the window
// itself is what is found there.
void ExpectNoTitleBarUnder(const Workspace& workspace, const Window& window, const std::string& what) {
    const Rect body = window.GetRect().WorldRect();
    for (const Window* other : workspace.OpenWindows()) {
        const Rect header = other->HeaderWorldRect();
        if (other == &window || !header.Overlaps(body))
            continue;
        // Near both ends and left of the middle, at mid height: a header from x 100 to 600 is
        // probed at 120, 300 and 580.
        for (const float along : {0.04f, 0.4f, 0.96f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            EXPECT_NE(workspace.GetOpenWindow(point), &window)
                << what << ": " << other->windowName << "'s title bar is under " << window.windowName
                << " at " << along << ".";
        }
    }
}

// The stricter check for a settled screen: each window that touches the safe area must lie wholly
// inside it and be the one found at its own title bar. The screenshot comes before the checks, so
// a failing run leaves a picture too.
void WindowsKeepClear::ExpectClear(const std::string& what) {
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_{}_{}", what, GetParam().name));
    // Half a pixel of slack on each side, so that rounding of a window laid exactly at the edge
    // does not count as a cut.
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    EXPECT_TRUE(safe.Contains(DroneOnScreen(*this))) << what << ": the drone is out of sight.";
    for (const Window* window : workspace->OpenWindows()) {
        const Rect rect = window->GetRect().WorldRect();
        // A window wholly out of view is allowed, as the player may have panned away from it; the
        // rule is against windows that the edge cuts.
        if (!rect.Overlaps(safe))
            continue;
        EXPECT_EQ(rect.Intersection(safe), rect) << what << ": " << window->windowName << " is cut.";
        // Its buttons at either end and its name.
        const Rect header = window->HeaderWorldRect();
        for (const float along : {0.04f, 0.4f, 0.96f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            EXPECT_EQ(workspace->GetOpenWindow(point), window)
                << what << ": " << window->windowName << "'s title bar is covered at " << along << ".";
        }
    }
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// For an unfold that was refused: the window is still folded, and the tooltip hangs on its
// minimize button with the localized reason. The layout checks on the sign follow, because a sign
// that hides the controls would be no help.
void WindowsKeepClear::ExpectKeptFoldedSayingWhy(const Window& window) const {
    EXPECT_TRUE(window.IsMinimized()) << window.windowName << " unfolded with no room.";
    Tooltip& tooltip = *workspace->overlays.tooltip;
    // A fatal check, as the lines below dereference `Info()`. It returns from this method and not
    // from the calling test.
    ASSERT_TRUE(tooltip.Panel().IsVisible() && tooltip.Info())
        << "The unfold gives no sign that it found no room.";
    EXPECT_EQ(tooltip.CurrentTarget(), window.minimizeButton.Get());
    EXPECT_EQ(tooltip.Info()->text, Localizer::Localize("window_no_room_to_unfold"));
    ExpectNoTitleBarUnder(*workspace, window, "kept folded");
    // Read at arm's length, on a phone held either way: its two lines stand at least 2.5 mm a line, and
    // it leaves the buttons and the counters in sight.
    const engine::RectTransform& text =
        *engine::RectOf(*tooltip.Panel().container.Owner().FindDescendant("Text"));
    // Millimetres become pixels through the display's density: at 254 dpi, 5 mm for the two lines
    // is 5 * 254 / 25.4 = 50 pixels.
    if (DisplayMetrics::IsPhone())
        EXPECT_GE(text.WorldRect().Height(), 2 * 2.5f * DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH)
            << "The sign's type is too small to read.";
    const Rect card = tooltip.Panel().container.WorldRect();
    // The row and the counters are optional on a given layout; where one is not shown there is
    // nothing to cover and the check is passed over.
    if (const ButtonRow* row = workspace->hudCover.ShownButtonRow())
        EXPECT_FALSE(card.Overlaps(row->GetRect().WorldRect())) << "The sign covers the buttons.";
    if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
        EXPECT_FALSE(card.Overlaps(*items)) << "The sign covers the counters.";
}

// Unlike `ExpectClear`, it neither waits nor lets off windows outside the safe area: each open
// window must be found at all three points of its own header, so call it once the windows rest.
void WindowsKeepClear::ExpectNoTitleBarCovered() {
    for (const Window* window : workspace->OpenWindows()) {
        const Rect header = window->HeaderWorldRect();
        for (const float along : {0.04f, 0.4f, 0.96f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            EXPECT_EQ(workspace->GetOpenWindow(point), window)
                << window->windowName << "'s title bar is covered at " << along << ".";
        }
    }
}

// Starts the program from the fullscreen editor and leaves with the window unfullscreened, whether
// the run itself closed fullscreen or not. The fatal check ends just this method, so a caller that
// depends on it wraps the call in `ASSERT_NO_FATAL_FAILURE`.
void WindowsKeepClear::RunFromFullscreen(Window& window) {
    Tap(*window.Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    ASSERT_TRUE(window.IsFullscreen());
    Tap(window.Content<CodeWindow>()->controls.executeButton->Owner());
    Wait(0.5f);
    // Tapping the toggle unconditionally would put the window back into fullscreen when the run
    // had already left it.
    if (window.IsFullscreen())
        Tap(*window.Owner().FindDescendant("Fullscreen"));
}

void WindowsKeepClear::ExpectThePageHidesNoTitleBar(const std::string& name) {
    const Window* page = workspace->GetOpenWindow(name);
    ASSERT_TRUE(page) << name << " did not open.";
    // Shrunk by half a pixel on each side, so that a page laid edge to edge with a title bar does
    // not count as hiding it.
    const Rect placed = page->GetRect().WorldRect().Expanded(-0.5f);
    for (const Window* window : workspace->OpenWindows()) {
        if (window != page)
            EXPECT_FALSE(placed.Overlaps(window->HeaderWorldRect()))
                << "The page hides " << window->windowName << "'s title bar.";
    }
}

// Finds a point where a finger would take hold of the farm and not of a window or a control
// outside the workspace. It scans upwards in steps of 10 and returns the first hit, or nothing
// when the screen is covered. The answer holds for the present layout, so look it up again after a
// turn, pan or zoom.
std::optional<Vec2> WindowsKeepClear::Backdrop() {
    const Rect safe = ScreenSafeArea();
    // The lowest fifth is left out: on a safe area from y 0 to 1000 the scan starts at 200.
    for (float y = safe.min.y + safe.Height() * 0.2f; y < safe.max.y; y += 10) {
        for (float x = safe.min.x + 10; x < safe.max.x; x += 10) {
            const engine::Object* hit = engine::Raycast(Vec2(x, y));
            // The ray must hit something inside the workspace that has no window among its
            // parents; a hit on a window would drag that window instead of the view.
            if (hit && hit->GetInParents<Workspace>() && !hit->GetInParents<Window>())
                return Vec2(x, y);
        }
    }
    return std::nullopt;
}

// The first active control settles the answer for the whole row: its rectangle if its centre is in
// the lower half of the safe area, else nothing. Later controls are not consulted, and null or
// inactive ones are passed over.
std::optional<Rect> WindowsKeepClear::ButtonsRowAtTheBottom() const {
    for (const engine::Object* control : workspace->editFullscreenHideTargets) {
        if (!control || !control->IsActiveInHierarchy())
            continue;
        const Rect row = engine::RectOf(*control)->WorldRect();
        return row.Center().y < ScreenSafeArea().Center().y ? std::optional(row) : std::nullopt;
    }
    return std::nullopt;
}

// The window must fit the safe area within half a pixel and overlap neither the bottom bar nor the
// counters, as far as the layout shows them. The bars are gathered with a label first, so that one
// loop can name the one at fault.
void WindowsKeepClear::ExpectWholeAndClearOfTheBars(const Window& window) {
    const Rect rect = window.GetRect().WorldRect();
    EXPECT_EQ(rect.Intersection(ScreenSafeArea().Expanded(0.5f)), rect)
        << window.windowName << " is cut: " << rect.min.x << ", " << rect.min.y << " to " << rect.max.x
        << ", " << rect.max.y << ".";
    std::vector<std::pair<const char*, Rect>> bars;
    if (const PortraitBottomBar* bar = workspace->hudCover.BottomBar())
        bars.emplace_back("the buttons' row", engine::RectOf(bar->Owner())->WorldRect());
    if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
        bars.emplace_back("the counters", *items);
    for (const auto& [name, bar] : bars)
        EXPECT_FALSE(rect.Overlaps(bar)) << window.windowName << " lies under " << name << ".";
}

void WindowsKeepClear::UnfoldWhatTheGameFolded(Window& window, const std::string& what) {
    // The skip returns from this method and marks the running test as skipped; a window that
    // opened unfolded gives nothing to unfold.
    if (!window.IsMinimized())
        GTEST_SKIP() << "The screen had room for it.";
    Tap(*window.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_{}_{}", what, GetParam().name));
    EXPECT_FALSE(window.IsMinimized());
    ExpectWholeAndClearOfTheBars(window);
}

// Records each window's corners in the farm's own coordinates, so that panning or zooming the view
// between two records makes no difference and just a move on the farm does. Keyed by window name,
// which must therefore be unique among the open windows.
std::map<std::string, WindowsKeepClear::Stand> WindowsKeepClear::Stands() const {
    const engine::RectTransform& farm = workspace->farmPosition;
    std::map<std::string, Stand> stands;
    for (const Window* window : workspace->OpenWindows()) {
        const Rect rect = window->GetRect().WorldRect();
        stands[window->windowName] = {{Vec2(farm.InverseTransformPoint(engine::Vec3(rect.min, 0))),
                                       Vec2(farm.InverseTransformPoint(engine::Vec3(rect.max, 0)))},
                                      window->IsMinimized()};
    }
    return stands;
}

// Compares the present windows with an earlier `Stands()`. A window that has appeared since fails
// the fatal check, while one that has closed goes unnoticed, as the loop runs over those open now.
// Names in `broughtIntoReach` may have moved.
void WindowsKeepClear::ExpectStandingAsBefore(const std::map<std::string, Stand>& before,
                                              std::optional<Rect> screen,
                                              const std::vector<std::string>& broughtIntoReach) const {
    const engine::RectTransform& farm = workspace->farmPosition;
    // Two pixels, expressed in farm units: at a scale of 2 that is 1 unit, at a scale of 0.5 it is
    // 4.
    const float tolerance = 2 / farm.WorldScale().x;
    for (const auto& [name, is] : Stands()) {
        ASSERT_TRUE(before.contains(name)) << name;
        if (std::ranges::find(broughtIntoReach, name) != broughtIntoReach.end())
            continue;
        // The old place is projected through the present view. When `screen` is given, a window
        // whose old place would not lie wholly on it is let off, since the game may have had to
        // move it.
        const Stand& was = before.at(name);
        const Rect place{Vec2(farm.TransformPoint(engine::Vec3(was.fromFarm.min, 0))),
                         Vec2(farm.TransformPoint(engine::Vec3(was.fromFarm.max, 0)))};
        if (screen && place.Intersection(*screen) != place)
            continue;
        EXPECT_EQ(is.minimized, was.minimized) << name;
        EXPECT_LE(glm::distance(is.fromFarm.min, was.fromFarm.min), tolerance) << name;
        EXPECT_LE(glm::distance(is.fromFarm.max, was.fromFarm.max), tolerance) << name;
    }
}

void WindowsKeepClear::OpenTheHandbookThePageOfLoopsAndACodeWindow() {
    CountersWithHay();
    Tap("Info");
    LeaveFullscreen();
    Buy("loops");
    Tap("Plus");
    WaitForWindowsAtRest();
}

// Moves the finger 11 pixels in the pan's direction first and then by the pan itself: for a pan of
// (0, 200) the pointer goes to +11 and then to +211. The pan must not be zero, as its direction is
// found by normalizing it.
void WindowsKeepClear::PanFrom(Vec2 backdrop, Vec2 pan) {
    const Vec2 slop = glm::normalize(pan) * 11.0f;
    PointerDown(backdrop);
    PointerMove(backdrop + slop);
    PointerMove(backdrop + slop + pan);
    Step(5);
    PointerUp();
    WaitForWindowsAtRest();
}

// Leaves the bottom of main's title bar one bar height above the safe area. With the area's top at
// 1000 and a bar from 700 to 750, the pan is 1000 - 700 + 50 = 350, which puts the bar at 1050 to
// 1100. The last check confirms that the view did follow the finger.
void WindowsKeepClear::PanMainPastTheTop() {
    const Window& main = *workspace->GetOpenWindow("main");
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    const Rect titleBar = main.HeaderWorldRect();
    PanFrom(*backdrop, {0, ScreenSafeArea().max.y - titleBar.min.y + titleBar.Height()});
    ASSERT_GT(main.HeaderWorldRect().min.y, ScreenSafeArea().max.y);
}

// Takes the title bar's rectangle and main's place on the farm from before the return, and checks
// that main came back whole into the safe area with no needless travel.
void WindowsKeepClear::ExpectMainBackJustInReach(const Rect& titleBar, Vec2 before) {
    const Rect safe = ScreenSafeArea();
    const Rect after = workspace->GetOpenWindow("main")->HeaderWorldRect();
    EXPECT_EQ(after.Intersection(safe.Expanded(0.5f)), after)
        << "main's title bar is out of reach at (" << after.min.x << ", " << after.min.y << ") to ("
        << after.max.x << ", " << after.max.y << ").";
    // Farm units times the farm's scale give pixels, comparable with the title bar's height.
    const Vec2 moved = (MainOnTheFarm() - before) * workspace->farmPosition.WorldScale().x;
    EXPECT_LE(std::abs(moved.x), titleBar.Height());
    // For a bar left at 1050 to 1100 with the area's top at 1000, the bound is 1000 - 1100 - 100 =
    // -200: it needs to come down 100 and may overshoot by at most two bar heights.
    EXPECT_GE(moved.y, safe.max.y - titleBar.max.y - 2 * titleBar.Height());
}

// Leaves a chain of two, main with the new window f0 under it, and returns f0. The rest are closed
// so that no other window takes part in the layout.
Window& WindowsKeepClear::DockANewWindowUnderMainAlone() {
    Tap("Plus");
    WaitForWindowsAtRest();
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName != "main" && window->windowName != "f0")
            window->Close();
    }
    Window& below = *workspace->GetOpenWindow("f0");
    // Plus may have opened it folded for want of room, and the chain is wanted with its body
    // showing.
    below.SetMinimized(false);
    below.DockOnto(workspace->GetOpenWindow("main"));
    return below;
}

// The backdrop is looked up after the turn, because the windows are laid out anew and an earlier
// point may now lie on one. The screen stays turned on return.
void WindowsKeepClear::TurnAndPan(Vec2 pan) {
    Rotate();
    WaitForWindowsAtRest();
    const std::optional<Vec2> backdrop = Backdrop();
    ASSERT_TRUE(backdrop);
    Drag(*backdrop, pan, 20);
    WaitForWindowsAtRest();
}

// Runs main's program to its end and checks that each window in `kept` can still be grabbed
// afterwards. Main must hold a program that finishes, as the wait lasts until the run is over.
void WindowsKeepClear::ExpectInReachAfterAWatchedRun(std::string_view shot,
                                                     std::initializer_list<const Window*> kept) {
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(*workspace->GetOpenWindow("main")));
    // Both conditions are needed: the simulation can stop while the execution bar is still partly
    // shown, and the windows are to be judged with the bar gone.
    WaitUntil([&] { return !workspace->sim.IsExecuting() && workspace->hudCover.ExecutionBarShown() == 0; });
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
    for (const Window* window : kept) {
        const Rect header = window->HeaderWorldRect();
        EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window))
            << window->windowName << "'s title bar stands at " << header.min.x << ", " << header.min.y
            << " to " << header.max.x << ", " << header.max.y << ".";
    }
}

// Puts the scene into an exact state without gestures. The view is set and left to settle before
// the windows are laid on the farm. Each name in `windows` must belong to an open window, as the
// lookup is dereferenced.
void WindowsKeepClear::LeaveWindows(float zoom, Vec2 farmOffset, std::span<const Left> windows) {
    workspace->view.SetZoom(zoom);
    workspace->view.JumpToFarmOffset(farmOffset);
    WaitForWindowsAtRest();
    for (const Left& left : windows)
        LeaveWindow(*workspace, *workspace->GetOpenWindow(left.name), left.fromFarm, left.open, left.size);
    WaitForWindowsAtRest();
}

// Starts over from an empty data folder and opens the given things in order: "Plus" and "Info" are
// buttons, and any other word is bought by that name.
void WindowsKeepClear::AFreshFarmWith(std::span<const char* const> opened) {
    // The game is ended before its folder is emptied, so that the running game cannot write into
    // it again.
    Kill();
    for (const auto& entry : std::filesystem::directory_iterator(data.path))
        std::filesystem::remove_all(entry.path());
    LaunchAndPlay();
    WaitForWindowsAtRest();
    // The old workspace went with the killed game; each later step goes through this pointer.
    workspace = Scene().GetInChildren<Workspace>();
    AFarmAtWork();
    for (const std::string_view opens : opened) {
        if (opens == "Plus") {
            Tap("Plus");
        } else if (opens == "Info") {
            Tap("Info");
            LeaveFullscreen();
        } else {
            // `data()` is zero-terminated here because the view was made from a C string in
            // `opened`.
            Buy(opens.data());
        }
    }
}

// Opens nothing itself: f0, f1, docs0 and docs1 must already be open beside main. Each entry gives
// a name, a place on the farm, whether it is open, and a size, whose height is 0 for the folded
// ones.
void WindowsKeepClear::LeaveMainUnderTheEdgeOfAFoldedPage() {
    constexpr Left LEFT[] = {{"f0", {-382, -440}, false, {670, 0}},
                             {"docs0", {-382, -664}, true, {813, 734}},
                             {"f1", {-382, -149}, false, {670, 0}},
                             {"main", {-406, 189}, true, {1016, 457}},
                             {"docs1", {-219, 294}, false, {670, 0}}};
    LeaveWindows(1.78128f, {-105.828f, -104.535f}, LEFT);
}

// The names follow the order of the container's children, so two calls compare equal when no
// window was raised or lowered between them. Children that are not windows are left out.
std::vector<std::string> WindowsKeepClear::Stacking() const {
    std::vector<std::string> names;
    for (const auto& child : workspace->container.Owner().Children()) {
        if (const Window* window = child->Get<Window>())
            names.push_back(window->windowName);
    }
    return names;
}

// The page must be grabbable before main returns, or its staying put would prove little. `behind`
// may be null, which picks the check without a window that main must lie behind. Windows named in
// `leftUnder` may stay covered.
void WindowsKeepClear::ExpectMainBackOpenWhereThePageStays(
    const char* page, std::string_view shot, const char* behind,
    std::initializer_list<std::string_view> leftUnder) {
    const Window& stays = *workspace->GetOpenWindow(page);
    ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, stays));
    // Copied before main returns, since the comparison at the end needs the old place and `stays`
    // refers to the live window.
    const Rect was = stays.GetRect().WorldRect();
    if (behind)
        ExpectMainBackOpenBehind(behind, shot);
    else
        ExpectMainBackOpen(shot);
    ExpectEveryTitleBarGrabbed(leftUnder);
    ExpectMainsRunButtonsClear();
    EXPECT_LE(glm::distance(stays.GetRect().WorldRect().min, was.min), 1.0f) << page << " moved.";
}

// Places and stacking order are both recorded before main returns, so main may neither push the
// standing windows aside nor change which lies in front.
void WindowsKeepClear::ExpectMainBackOpenBesideThoseThatStand(std::initializer_list<const char*> standing,
                                                              std::string_view shot) {
    const auto stood = WhereTheyStand(standing);
    const std::vector<std::string> stacking = Stacking();
    ExpectMainBackOpen(shot);
    ExpectStandingAsThey(stood);
    EXPECT_EQ(Stacking(), stacking);
    ExpectEveryTitleBarGrabbed();
    ExpectMainsRunButtonsClear();
}

// Asks of each open window, apart from those in `leftUnder`, that its title bar can be grabbed
// with the windows in front of it taken into account. It does not wait, so the layout must be at
// rest.
void WindowsKeepClear::ExpectEveryTitleBarGrabbed(std::initializer_list<std::string_view> leftUnder) {
    for (const Window* window : workspace->OpenWindows()) {
        if (std::ranges::find(leftUnder, window->windowName) == leftUnder.end())
            EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window, WindowsInFrontOf(*workspace, *window)))
                << window->windowName << "'s title bar at (" << window->HeaderWorldRect().min.x << ", "
                << window->HeaderWorldRect().min.y << ") cannot be grabbed.";
    }
}

// Lays main and the page docs0, docks the page onto main, and returns the page. `lowered` shifts
// all the windows down by the same amount, so their places relative to each other stay: at 100,
// main's y goes from 390 to 290.
const Window& WindowsKeepClear::LeaveAPageDockedUnderMain(bool withTheHandbook, float lowered) {
    AFarmAtWork();
    if (withTheHandbook) {
        Tap("Info");
        LeaveFullscreen();
    }
    Left left[] = {{"main", {-508, 390}, true, {1016, 457}},
                   {"docs0", {-508, -83}, true, {1011, 733}},
                   {"docs1", {-615, 506}, true, {813, 907}}};
    for (Left& window : left)
        window.fromFarm.y -= lowered;
    // docs1 stands last in the array so that it can be cut off: it is laid just when the handbook
    // was opened, as looking up a closed window would give nothing to dereference.
    LeaveWindows(1.83351f, {332.613f, -285.017f}, std::span(left).first(withTheHandbook ? 3 : 2));
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    // Docked after the placing, so that the two are already near their places in the chain.
    page.DockOnto(&main);
    WaitForWindowsAtRest();
    return page;
}

void WindowsKeepClear::LeaveMainUnderAPageAboveTheScreen() {
    AFarmAtWork();
    // Bought before the layout, which needs docs1 to be open.
    Buy("loops");
    constexpr Left LEFT[] = {{"docs0", {-16, 975}, true, {1011, 733}},
                             {"main", {-16, 227}, true, {1016, 458}},
                             {"docs1", {-16, -535}, true, {956, 508}}};
    LeaveWindows(1.40389f, {-252.345f, 573.461f}, LEFT);
    DockMainUnder("docs0");
}

// Main must be unfolded, with each title bar grabbable and each run button wholly on the safe
// area, give or take half a pixel. It reads the buttons from the content, so main's content must
// be a runnable one.
void WindowsKeepClear::ExpectMainOpenWithItsRunButtonsOnTheScreen() {
    const Window& main = *workspace->GetOpenWindow("main");
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    ExpectEveryTitleBarGrabbed();
    for (const engine::RectTransform* button : main.Content<IRunnableWindowContent>()->RunButtons()) {
        const Rect place = button->WorldRect();
        EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
            << "A run button of main is off the screen.";
    }
}

// Leaves a program running without end, so the execution bar stays, and returns the bar's
// rectangle if there is one. The loop needs "loops" unlocked. Do not follow it with a wait for the
// run to finish.
std::optional<Rect> WindowsKeepClear::AFarmHarvestingForEver() {
    MainSim::Inst()->SetupSim({"grass", "loops"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
    main.ApplyExternalCode(u"while True:\n\tharvest()\n");
    WaitForWindowsAtRest();
    Tap(main.controls.executeButton->Owner());
    // A fixed time, as there is no end of the run to wait for.
    Wait(1);
    return workspace->hudCover.ExecutionBarStanding();
}

// The windows are laid at one zoom, the device is turned and turned back, and the view is then
// brought about 9% closer (2.6434 / 2.42159) at another offset. The second view has to come after
// the turn, so that the turn acts on the first.
void WindowsKeepClear::LeaveHeadersOverMainTurnedBackAndZoomedIn() {
    AFarmAtWork();
    Tap("Plus");
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {{"main", {-129, 104}, true, {1017, 457}},
                             {"docs0", {-951, -274}, false, {814, 0}},
                             {"f0", {-1178, 335}, true, {1017, 457}},
                             {"f1", {-742, 470}, false, {1016, 0}}};
    LeaveWindows(2.42159f, {665.236f, -134.335f}, LEFT);
    TurnAndBack();
    workspace->view.SetZoom(2.6434f);
    workspace->view.JumpToFarmOffset({268.01f, -8.17448f});
    WaitForWindowsAtRest();
}

void WindowsKeepClear::AFarmWithACodeWindowLoopsAndTheHandbook() {
    AFarmAtWork();
    Tap("Plus");
    Buy("loops");
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
}

// Opens all seven windows that the layout names before laying them, four unfolded and three
// reduced to their headers. The caller picks the zoom, which decides how much of the same farm
// layout fits on the screen.
void WindowsKeepClear::LeaveMainBelowACrowdedScreen(float zoom) {
    AFarmAtWork();
    Buy("loops");
    Tap("Plus");
    Tap("Plus");
    Tap("Info");
    LeaveFullscreen();
    Tap("Plus");
    WaitForWindowsAtRest();
    constexpr Left LEFT[] = {
        {"main", {-508, -199}, true, {1016, 457}}, {"docs0", {-508, 975}, true, {1011, 733}},
        {"docs1", {-478, -376}, true, {956, 508}}, {"f0", {-508, 753}, true, {1016, 457}},
        {"f1", {-508, -64}, false, {1016, 0}},     {"docs2", {-197, 423}, false, {511, 0}},
        {"f2", {-197, 558}, false, {511, 0}}};
    LeaveWindows(zoom, {-58.5735f, -297.968f}, LEFT);
}

// A new farm's first page leaves plus no room, so the window opens folded; unfolded, it takes the room that
// the screen has beside the drone's picture, at the edge, rather than hide the drone. A restart between the
// two keeps it a window that the game folded.
void WindowsKeepClear::LayAt(Window& window, Vec2 topLeft) {
    // Moves the window by the difference between the wanted and the present top left corner, so
    // its anchors and pivot need not be known. The difference is turned into the parent's units:
    // from (100, 500) to (160, 440) is (60, -60) pixels, or (30, -30) under a parent scaled by 2.
    engine::RectTransform& rect = window.GetRect();
    const Rect was = rect.WorldRect();
    rect.SetAnchoredPosition(rect.AnchoredPosition() +
                             rect.ParentRect()->ToLocalVector(topLeft - Vec2(was.min.x, was.max.y)));
}

// Folded by the player, a page gives its room to another's title bar, as that of a window that the player or
// the game laid there: unfolded, it hides no part of it, lying elsewhere where it finds room or staying
// folded and saying why.
void WindowsKeepClear::UnfoldAPageOverAHeaderLaidInItsRoom(bool restarted) {
    Window* page = workspace->GetOpenWindow("docs0");
    if (page->IsMinimized())
        Tap(*page->minimizeButton);
    WaitForWindowsAtRest();
    // The room that the page fills when unfolded, kept while it is folded so that the other header
    // can be laid inside it.
    const Rect body = page->GetRect().WorldRect();
    Tap(*page->minimizeButton);
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& laid = *workspace->GetOpenWindow("f0");
    if (!laid.IsMinimized())
        Tap(*laid.minimizeButton);
    const float height = laid.HeaderWorldRect().Height();
    // Two header heights below the top of the page's room: with the top at 800 and a height of 40,
    // the header's top comes to 720, under where the page's own title bar will stand.
    LayAt(laid, {body.min.x, body.max.y - 2 * height});
    WaitForWindowsAtRest();
    ASSERT_TRUE(body.Overlaps(laid.HeaderWorldRect())) << "f0's header lies outside the page's room.";
    if (restarted) {
        Quit();
        LaunchAndPlay();
        WaitForWindowsAtRest();
        // The restart makes new windows, so `page` is fetched again along with the workspace, and
        // `laid` must not be used from here on.
        workspace = Scene().GetInChildren<Workspace>();
        page = workspace->GetOpenWindow("docs0");
        ASSERT_TRUE(page->IsMinimized());
    }
    Tap(*page->minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_by_the_player_over_a_header_{}{}",
                               restarted ? "restarted_" : "", GetParam().name));
    // Either outcome is accepted: folded with the reason shown, or unfolded where it hides no
    // title bar.
    if (page->IsMinimized())
        return ExpectKeptFoldedSayingWhy(*page);
    ExpectThePageHidesNoTitleBar("docs0");
}

void WindowsKeepClear::UnfoldAHeaderFoldedForRoomDroppedAboveATitleBar(bool roomLeft) {
    if (GetParam().name != std::string_view("Tablet"))
        GTEST_SKIP() << "The windows stand where plus crowds the tablet's screen.";
    // The page that a new farm opens beside main, which a player who has read it closes.
    if (Window* page = workspace->GetOpenWindow("docs0"))
        page->Close();
    // Nine code windows find room and the tenth does not: ten are opened, f0 to f9, and f9 is
    // expected to be folded for room. The fatal check after the lookups guards this count.
    constexpr int ROOM = 9;
    OpenCodeWindows(ROOM + 1);
    Window& header = *workspace->GetOpenWindow(fmt::format("f{}", ROOM));
    const Window& below = *workspace->GetOpenWindow("f0");
    ASSERT_TRUE(header.IsMinimized() && header.foldedForRoom) << header.windowName << " opened with room.";
    ASSERT_FALSE(below.IsMinimized());
    // Its header just above f0's title bar, and the finger let go over the farm, where no window lies to
    // take it into a chain.
    constexpr float GRIP = 0.3f;
    const Rect folded = header.HeaderWorldRect();
    const Rect titleBar = below.HeaderWorldRect();
    const Vec2 grip(folded.min.x + folded.Width() * GRIP, folded.Center().y);
    // The header is held at 30% of its width and let go at the same distance from f0's left edge,
    // so the left edges line up. Its centre lands one height above f0's title bar: with the bar's
    // top at 600 and a height of 40, the header spans 620 to 660, leaving a gap of 20.
    const Vec2 drop(titleBar.min.x + folded.Width() * GRIP, titleBar.max.y + folded.Height());
    Drag(grip, drop - grip);
    WaitForWindowsAtRest();
    // Had the drop docked it into a chain, the later unfold would test the chain and not a window
    // standing alone.
    ASSERT_TRUE(header.IsMinimized() && !header.DockedParent());
    ASSERT_GT(header.HeaderWorldRect().min.y, titleBar.max.y) << "The drop took it onto f0's title bar.";
    // Closing f4 frees room elsewhere, so the same tap must now unfold the header instead of
    // giving the sign.
    if (roomLeft)
        workspace->GetOpenWindow("f4")->Close();
    WaitForWindowsAtRest();
    Tap(*header.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_dropped_header_unfolded_{}{}", roomLeft ? "with_room_" : "",
                               GetParam().name));
    if (!roomLeft)
        return ExpectKeptFoldedSayingWhy(header);
    EXPECT_FALSE(header.IsMinimized()) << header.windowName << " stays folded beside the room that f4 left.";
    ExpectThePageHidesNoTitleBar(header.windowName);
}

void WindowsKeepClear::UnfoldWhatPlusFolded(bool restarted) {
    Tap("Plus");
    WaitForWindowsAtRest();
    // Checked before the restart, as on a roomy screen the window opens unfolded and there is
    // nothing to test.
    if (!workspace->GetOpenWindow("f0")->IsMinimized())
        GTEST_SKIP() << "The screen had room for it.";
    if (restarted) {
        Quit();
        LaunchAndPlay();
        WaitForWindowsAtRest();
        workspace = Scene().GetInChildren<Workspace>();
    }
    // Looked up after the possible restart, so the reference belongs to the scene now running. The
    // window must have come back folded.
    Window& folded = *workspace->GetOpenWindow("f0");
    ASSERT_TRUE(folded.IsMinimized());
    Tap(*folded.minimizeButton);
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_unfolded_beside_the_page_{}{}", restarted ? "restarted_" : "",
                               GetParam().name));
    // A sideways phone is not as tall as a code window at its least between main's title bar and the
    // screen's edges.
    if (GetParam().name == std::string_view("PhoneSideways"))
        return ExpectKeptFoldedSayingWhy(folded);
    EXPECT_FALSE(folded.IsMinimized());
    const Rect rect = folded.GetRect().WorldRect();
    EXPECT_EQ(rect.Intersection(ScreenSafeArea().Expanded(0.5f)), rect) << "It is cut.";
    ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
}

// The handbook opened and read as a window, and the view zoomed out by `share` about the screen's middle.
void WindowsKeepClear::OpenTheHandbookAndZoomOut(float share) {
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    // `share` multiplies the present zoom: at a zoom of 2, a share of 0.5 gives 1. It must lie
    // between 0 and 1 to zoom out.
    workspace->view.SetZoom(workspace->ZoomFactor() * share, ScreenSafeArea().Center());
    WaitForWindowsAtRest();
}

// Names the windows whose header lies wholly in the safe area, within half a pixel. Headers
// covered by another window count as well; `TitleBarsToGrab` is the one that asks what lies on
// top.
std::vector<std::string> WindowsKeepClear::TitleBarsWhole() const {
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    std::vector<std::string> names;
    for (const Window* window : workspace->OpenWindows()) {
        if (safe.Intersection(window->HeaderWorldRect()) == window->HeaderWorldRect())
            names.push_back(window->windowName);
    }
    return names;
}

// Those of which a finger can take some part on the screen, uncovered.
std::vector<std::string> WindowsKeepClear::TitleBarsToGrab() const {
    std::vector<std::string> names;
    for (const Window* window : workspace->OpenWindows()) {
        // The probes are spread over the part on the screen and not over the whole header: one
        // from -100 to 300 on a screen starting at 0 is probed at 30, 90, 150, 210 and 270.
        const Rect shown = ScreenSafeArea().Intersection(window->HeaderWorldRect());
        if (shown.IsEmpty())
            continue;
        for (const float along : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            if (workspace->GetOpenWindow({shown.min.x + shown.Width() * along, shown.Center().y}) == window) {
                names.push_back(window->windowName);
                // One free point is enough, and stopping there keeps a name from being listed
                // twice.
                break;
            }
        }
    }
    return names;
}

// Main's title bar left by the player's pan under the counters' items, and another code window to take
// fullscreen; none where the counters have a bar of their own.
Window* WindowsKeepClear::PanMainUnderTheCounters(PanTo to) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    const std::optional<Rect> items = workspace->hudCover.ResourceItems();
    if (!items)
        return nullptr;
    const Window& main = *workspace->GetOpenWindow("main");
    Window* other = nullptr;
    // Keeps the last open window that is not main.
    for (Window* window : workspace->OpenWindows())
        other = window != &main ? window : other;
    EXPECT_TRUE(other);
    // The player holds the farm's backdrop and moves it until main's title bar lies beside the counters'
    // first item, under them.
    const std::optional<Vec2> backdrop = Backdrop();
    // Non-fatal checks with plain returns, because GoogleTest's ASSERT macros need a void
    // function.
    EXPECT_TRUE(backdrop);
    if (!backdrop)
        return nullptr;
    const Rect header = main.HeaderWorldRect();
    // Where the header's left edge is to come: the middle of the counters, or one header height
    // left of it.
    const float start = to.fromTheItemsMiddle ? items->Center().x : items->Center().x - header.Height();
    Vec2 pan(start - header.min.x, items->Center().y - header.Center().y);
    // Holds the header's top one pixel inside the safe area: with the header's top at 700 and the
    // area's at 1000, the pan upwards is at most 299.
    if (to.wholeOnTheScreen)
        pan.y = std::min(pan.y, ScreenSafeArea().max.y - header.max.y - 1);
    PanFrom(*backdrop, pan);
    EXPECT_TRUE(main.HeaderWorldRect().Overlaps(*items));
    return other;
}

// Main's lower left corner in farm units, which a pan or a zoom of the view leaves unchanged.
// Multiply a difference by the farm's scale to get pixels.
Vec2 WindowsKeepClear::MainOnTheFarm() {
    const engine::RectTransform& farm = workspace->farmPosition;
    const Rect rect = workspace->GetOpenWindow("main")->GetRect().WorldRect();
    return Vec2(farm.InverseTransformPoint(engine::Vec3(rect.min, 0)));
}

// A restart, as after the app was ended, gives them back as they stood, also under the counters.
void WindowsKeepClear::ExpectMainBackUnderTheCountersAfterARestart(PanTo to) {
    if (!PanMainUnderTheCounters(to))
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Vec2 before = MainOnTheFarm();
    Quit();
    LaunchAndPlay();
    WaitForWindowsAtRest();
    workspace = Scene().GetInChildren<Workspace>();
    // Two pixels at the new scene's scale, measured on the fetched workspace, as the old one ended
    // with the quit.
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
}

// The player closes all but main, folds it and zooms in until its header is longer than the screen is wide,
// then pans the screen's left edge over a third of it. False where the view does not zoom in so far.
bool WindowsKeepClear::FoldMainWiderThanTheScreen() {
    for (Window* window : workspace->OpenWindows()) {
        if (window->windowName != "main")
            window->Close();
    }
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Tap(*main.minimizeButton);
    WaitForWindowsAtRest();
    const Rect safe = ScreenSafeArea();
    // At most three pinches, each spreading the fingers from 120 to 240, so a view that stops
    // zooming cannot keep the loop going.
    for (int pinch = 0; pinch < 3 && main.HeaderWorldRect().Width() <= safe.Width(); ++pinch) {
        const std::optional<Vec2> backdrop = Backdrop();
        if (!backdrop)
            return false;
        Pinch(*backdrop, 120, 240);
        WaitForWindowsAtRest();
    }
    const Rect header = main.HeaderWorldRect();
    const std::optional<Vec2> backdrop = Backdrop();
    if (!main.IsMinimized() || header.Width() <= safe.Width() || !backdrop)
        return false;
    // Puts the header's left edge a third of its width beyond the screen's: a header 1200 wide at
    // x 100, on a screen starting at 0, is panned by -400 - 100 = -500 and stands at -400.
    PanFrom(*backdrop, {safe.min.x - header.Width() / 3 - header.min.x, 0});
    return true;
}

// How far main's header moved on the farm, in pixels, since it stood `from` there.
Vec2 WindowsKeepClear::MainMovedSince(Vec2 from) {
    return (MainOnTheFarm() - from) * workspace->farmPosition.WorldScale().x;
}

// `windows` should place main and docs0, whose states are judged after the device is turned and
// turned back. Main must return unfolded and each title bar grabbable.
void WindowsKeepClear::ExpectMainWiderThanTheScreenBackClear(float zoom, Vec2 farmOffset,
                                                             std::span<const Left> windows,
                                                             std::string_view shot) {
    LeaveWindows(zoom, farmOffset, windows);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& page = *workspace->GetOpenWindow("docs0");
    // Taken after the layout has settled and before the turn, so the tight tolerance of 0.01
    // measures the turn alone.
    const Rect pageBefore = page.GetRect().WorldRect();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_wide_back_{}_{}", shot, GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_LT(glm::distance(page.GetRect().WorldRect().min, pageBefore.min), 0.01f) << "the page moved.";
    ExpectEveryTitleBarGrabbed();
}

// Runs each test of the fixture once per device; the device's name also goes into the screenshots'
// names, which keeps the runs' pictures apart.
INSTANTIATE_TEST_SUITE_P(On, WindowsKeepClear, SixDevices(), DeviceName);

} // namespace qeld
