#include "content/catalogue/resource_manager.h"
#include "core/localization/localizer.h"
#include "core/string_ids.h"
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/raycast.h"
#include "left_windows.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "saves/tutorial_progress.h"
#include "sights_on_screen.h"
#include "six_devices.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/tutorial.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"
#include "workspace/window/window_face.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// Where the player's pan leaves main's title bar under the counters' items.
struct PanTo {
    // None of its height past the top of the screen.
    bool wholeOnTheScreen = false;
    // It begins under the middle of the items, rather than before their first.
    bool fromTheItemsMiddle = false;
};

// Every title bar but the window's own can be taken where it lies: none lies under `window`.
void ExpectNoTitleBarUnder(const Workspace& workspace, const Window& window, const std::string& what) {
    const Rect body = window.GetRect().WorldRect();
    for (const Window* other : workspace.OpenWindows()) {
        const Rect header = other->HeaderWorldRect();
        if (other == &window || !header.Overlaps(body))
            continue;
        for (const float along : {0.04f, 0.4f, 0.96f}) {
            const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
            EXPECT_NE(workspace.GetOpenWindow(point), &window)
                << what << ": " << other->windowName << "'s title bar is under " << window.windowName
                << " at " << along << ".";
        }
    }
}

// Every way a window opens leaves it whole on the screen, and leaves every title bar, with its run button,
// and the drone in sight; what finds no such place opens minimised.
class WindowsKeepClear : public GameTest, public testing::WithParamInterface<Device> {
protected:
    WindowsKeepClear() : GameTest(GetParam().profile) {}

    void SetUp() override {
        LaunchAndPlay();
        WaitForWindowsAtRest();
        workspace = Scene().GetInChildren<Workspace>();
    }

    void ExpectClear(const std::string& what) {
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", what, GetParam().name));
        const Rect safe = ScreenSafeArea().Expanded(0.5f);
        EXPECT_TRUE(safe.Contains(DroneOnScreen(*this))) << what << ": the drone is out of sight.";
        for (const Window* window : workspace->OpenWindows()) {
            const Rect rect = window->GetRect().WorldRect();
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

    // Unfolded by the player where every place would cover another's title bar: it stays folded, says why
    // beside its unfold button, and lies over no title bar.
    void ExpectKeptFoldedSayingWhy(const Window& window) const {
        EXPECT_TRUE(window.IsMinimized()) << window.windowName << " unfolded with no room.";
        Tooltip& tooltip = *workspace->overlays.tooltip;
        EXPECT_TRUE(tooltip.Panel().IsVisible()) << "The unfold gives no sign that it found no room.";
        EXPECT_EQ(tooltip.CurrentTarget(), window.minimizeButton.Get());
        EXPECT_EQ(tooltip.Info()->text, Localizer::Localize("window_no_room_to_unfold"));
        ExpectNoTitleBarUnder(*workspace, window, "kept folded");
        // Read at arm's length, on a phone held either way: its two lines stand at least 2.5 mm a line, and
        // it leaves the buttons and the counters in sight.
        const engine::RectTransform& text =
            *engine::RectOf(*tooltip.Panel().container.Owner().FindDescendant("Text"));
        if (DisplayMetrics::IsPhone())
            EXPECT_GE(text.WorldRect().Height(),
                      2 * 2.5f * DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH)
                << "The sign's type is too small to read.";
        const Rect card = tooltip.Panel().container.WorldRect();
        if (const ButtonRow* row = workspace->hudCover.ShownButtonRow())
            EXPECT_FALSE(card.Overlaps(row->GetRect().WorldRect())) << "The sign covers the buttons.";
        if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
            EXPECT_FALSE(card.Overlaps(*items)) << "The sign covers the counters.";
    }

    // Each title bar shows its buttons at either end and its name.
    void ExpectNoTitleBarCovered() {
        for (const Window* window : workspace->OpenWindows()) {
            const Rect header = window->HeaderWorldRect();
            for (const float along : {0.04f, 0.4f, 0.96f}) {
                const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
                EXPECT_EQ(workspace->GetOpenWindow(point), window)
                    << window->windowName << "'s title bar is covered at " << along << ".";
            }
        }
    }

    // Where a page opens fullscreen, as it does without a keyboard to type beside it, the player reads it
    // and leaves that for a window.
    void LeaveFullscreen() {
        Wait(0.5f);
        if (Window* page = Window::ActiveFullscreenWindow()) {
            Tap(*page->Owner().FindDescendant("Fullscreen"));
            Wait(0.5f);
        }
    }

    // The player runs the window's program from the fullscreen editor, which the run may leave.
    void RunFromFullscreen(Window& window) {
        Tap(*window.Owner().FindDescendant("Fullscreen"));
        Wait(0.5f);
        ASSERT_TRUE(window.IsFullscreen());
        Tap(window.Content<CodeWindow>()->controls.executeButton->Owner());
        Wait(0.5f);
        if (window.IsFullscreen())
            Tap(*window.Owner().FindDescendant("Fullscreen"));
    }

    // The player runs main from there, and looks at where the run's view comes back.
    void RunMainFromFullscreen(std::string_view shot) {
        ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(*workspace->GetOpenWindow("main")));
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
    }

    // A sideways phone's screen holds four windows clear of one another, the rest of them minimised; the next
    // one finds no such place.
    bool HasRoom() const {
        constexpr size_t SIDEWAYS_PHONE_HOLDS = 4;
        return GetParam().name != std::string_view("PhoneSideways") ||
               workspace->OpenWindows().size() <= SIDEWAYS_PHONE_HOLDS;
    }

    // Buys it in the research screen, whose page then opens.
    void Unlock(const char* research) {
        Tap("Research");
        Wait(0.3f);
        Tap(research);
        Wait(0.3f);
        Tap("TooltipAction");
    }

    void Buy(const char* research) {
        Unlock(research);
        LeaveFullscreen();
    }

    // The page that has just opened hides no other window's title bar, not even by more than half a pixel.
    void ExpectThePageHidesNoTitleBar(const std::string& name) {
        const Window* page = workspace->GetOpenWindow(name);
        ASSERT_TRUE(page) << name << " did not open.";
        const Rect placed = page->GetRect().WorldRect().Expanded(-0.5f);
        for (const Window* window : workspace->OpenWindows()) {
            if (window != page)
                EXPECT_FALSE(placed.Overlaps(window->HeaderWorldRect()))
                    << "The page hides " << window->windowName << "'s title bar.";
        }
    }

    // A point of the farm's backdrop, where a finger pans the view.
    std::optional<Vec2> Backdrop() {
        const Rect safe = ScreenSafeArea();
        for (float y = safe.min.y + safe.Height() * 0.2f; y < safe.max.y; y += 10) {
            for (float x = safe.min.x + 10; x < safe.max.x; x += 10) {
                const engine::Object* hit = engine::Raycast(Vec2(x, y));
                if (hit && hit->GetInParents<Workspace>() && !hit->GetInParents<Window>())
                    return Vec2(x, y);
            }
        }
        return std::nullopt;
    }

    // The row of buttons along the screen's bottom; none where the screen shows it elsewhere or not at all.
    std::optional<Rect> ButtonsRowAtTheBottom() const {
        for (const engine::Object* control : workspace->editFullscreenHideTargets) {
            if (!control || !control->IsActiveInHierarchy())
                continue;
            const Rect row = engine::RectOf(*control)->WorldRect();
            return row.Center().y < ScreenSafeArea().Center().y ? std::optional(row) : std::nullopt;
        }
        return std::nullopt;
    }

    // Whole on the screen, and clear of the buttons' row and the counters' items.
    void ExpectWholeAndClearOfTheBars(const Window& window) {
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

    // Unfolded by the player, it is whole on the screen, clear of the bars.
    void UnfoldWhatTheGameFolded(Window& window, const std::string& what) {
        if (!window.IsMinimized())
            GTEST_SKIP() << "The screen had room for it.";
        Tap(*window.minimizeButton);
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_unfolded_{}_{}", what, GetParam().name));
        EXPECT_FALSE(window.IsMinimized());
        ExpectWholeAndClearOfTheBars(window);
    }

    // Where each window stands on the farm, which moves with the view, and whether it is folded.
    struct Stand {
        Rect fromFarm;
        bool minimized;
    };
    std::map<std::string, Stand> Stands() const {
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

    // Each window within a pixel or two of where it stood, folded or not as it was; of those on the `screen`
    // where they stood, where it is given.
    void ExpectStandingAsBefore(const std::map<std::string, Stand>& before,
                                std::optional<Rect> screen = std::nullopt,
                                const std::vector<std::string>& broughtIntoReach = {}) const {
        const engine::RectTransform& farm = workspace->farmPosition;
        const float tolerance = 2 / farm.WorldScale().x;
        for (const auto& [name, is] : Stands()) {
            ASSERT_TRUE(before.contains(name)) << name;
            if (std::ranges::find(broughtIntoReach, name) != broughtIntoReach.end())
                continue;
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

    // Two code windows and a page, with room for each on a tablet and some folded on a phone.
    void OpenWindowsOfEachKind() {
        Tap("Plus");
        Tap("Plus");
        Tap("Info");
        LeaveFullscreen();
        WaitForWindowsAtRest();
    }

    // Pages of the handbook, each read fullscreen and left for a window.
    void OpenTheHandbook(int pages) {
        for (int page = 0; page < pages; ++page) {
            Tap("Info");
            LeaveFullscreen();
        }
        WaitForWindowsAtRest();
    }
    void OpenTheHandbookTwice() { OpenTheHandbook(2); }

    // More code windows, one tap of the plus button each.
    void OpenCodeWindows(int count) {
        for (int codeWindow = 0; codeWindow < count; ++codeWindow) {
            Tap("Plus");
            WaitForWindowsAtRest();
        }
    }

    // On a farm at work, two pages of the handbook and as many more code windows.
    void AFarmWithTheHandbookTwiceAndCodeWindows(int codeWindows) {
        AFarmAtWork();
        OpenTheHandbookTwice();
        OpenCodeWindows(codeWindows);
    }
    void AFarmWithTheHandbookTwiceAndTwoCodeWindows() { AFarmWithTheHandbookTwiceAndCodeWindows(2); }

    // On a farm that holds hay: the handbook, the page of loops, bought, and f0.
    void OpenTheHandbookThePageOfLoopsAndACodeWindow() {
        CountersWithHay();
        Tap("Info");
        LeaveFullscreen();
        Buy("loops");
        Tap("Plus");
        WaitForWindowsAtRest();
    }
    void OpenTheHandbookAndZoomOut(float share);
    void UnfoldWhatPlusFolded(bool restarted);
    std::vector<std::string> TitleBarsWhole() const;
    std::vector<std::string> TitleBarsToGrab() const;
    // The player holds the farm's backdrop and moves it by `pan` past the slop of a drag.
    void PanFrom(Vec2 backdrop, Vec2 pan) {
        const Vec2 slop = glm::normalize(pan) * 11.0f;
        PointerDown(backdrop);
        PointerMove(backdrop + slop);
        PointerMove(backdrop + slop + pan);
        Step(5);
        PointerUp();
        WaitForWindowsAtRest();
    }
    // The counters' items of a farm that holds hay; none where they have a bar of their own.
    std::optional<Rect> CountersWithHay() {
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        WaitForWindowsAtRest();
        return workspace->hudCover.ResourceItems();
    }
    Window* PanMainUnderTheCounters(PanTo to = {});
    void ExpectMainBackUnderTheCountersAfterARestart(PanTo to);
    Vec2 MainOnTheFarm();
    bool FoldMainWiderThanTheScreen();
    Vec2 MainMovedSince(Vec2 from);
    // The player holds the backdrop and pans main's title bar a header's height past the top of the screen.
    void PanMainPastTheTop() {
        const Window& main = *workspace->GetOpenWindow("main");
        const std::optional<Vec2> backdrop = Backdrop();
        ASSERT_TRUE(backdrop);
        const Rect titleBar = main.HeaderWorldRect();
        PanFrom(*backdrop, {0, ScreenSafeArea().max.y - titleBar.min.y + titleBar.Height()});
        ASSERT_GT(main.HeaderWorldRect().min.y, ScreenSafeArea().max.y);
    }
    // Main, whose title bar the player panned past the top from `titleBar` with main at `before` on the farm,
    // has it whole on the screen again, down by no more than it lay past the edge, the counters' height and
    // the margin that windows keep.
    void ExpectMainBackJustInReach(const Rect& titleBar, Vec2 before) {
        const Rect safe = ScreenSafeArea();
        const Rect after = workspace->GetOpenWindow("main")->HeaderWorldRect();
        EXPECT_EQ(after.Intersection(safe.Expanded(0.5f)), after)
            << "main's title bar is out of reach at (" << after.min.x << ", " << after.min.y << ") to ("
            << after.max.x << ", " << after.max.y << ").";
        const Vec2 moved = (MainOnTheFarm() - before) * workspace->farmPosition.WorldScale().x;
        EXPECT_LE(std::abs(moved.x), titleBar.Height());
        EXPECT_GE(moved.y, safe.max.y - titleBar.max.y - 2 * titleBar.Height());
    }
    // The player opens f0, closes every other window but main and docks f0, open, under main.
    Window& DockANewWindowUnderMainAlone() {
        Tap("Plus");
        WaitForWindowsAtRest();
        for (Window* window : workspace->OpenWindows()) {
            if (window->windowName != "main" && window->windowName != "f0")
                window->Close();
        }
        Window& below = *workspace->GetOpenWindow("f0");
        below.SetMinimized(false);
        below.DockOnto(workspace->GetOpenWindow("main"));
        return below;
    }
    void TurnAndBack() {
        Rotate();
        WaitForWindowsAtRest();
        Rotate();
        WaitForWindowsAtRest();
    }
    // Turned, the player drags the farm by a bare spot of it, looking around.
    void TurnAndPan(Vec2 pan) {
        Rotate();
        WaitForWindowsAtRest();
        const std::optional<Vec2> backdrop = Backdrop();
        ASSERT_TRUE(backdrop);
        Drag(*backdrop, pan, 20);
        WaitForWindowsAtRest();
    }
    // Turned and turned back, the screen shows the drone and every title bar.
    void ExpectInSightAfterATurnAndBack(std::string_view shot) {
        TurnAndBack();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
        ExpectTheDroneAndEveryTitleBarInSight(*this, *workspace);
    }
    // Where the player left a window: its top left corner on the farm, open or folded, and the size that the
    // player gave it there, if any; of a folded one, the width of its header as a placement narrowed it.
    struct Left {
        const char* name;
        Vec2 fromFarm;
        bool open;
        Vec2 size{0};
    };
    // The view zoomed and moved to the farm's offset, and the windows left so from the back to the front.
    void LeaveWindows(float zoom, Vec2 farmOffset, std::span<const Left> windows) {
        workspace->view.SetZoom(zoom);
        workspace->view.JumpToFarmOffset(farmOffset);
        WaitForWindowsAtRest();
        for (const Left& left : windows)
            LeaveWindow(*workspace, *workspace->GetOpenWindow(left.name), left.fromFarm, left.open,
                        left.size);
        WaitForWindowsAtRest();
    }

    // Windows that the player opened on a new farm and left where they crowd the screen.
    struct Crowd {
        const char* shot;
        // What the player opened, in turn: a code window by "Plus", a page of the handbook by "Info", and the
        // page of each research bought.
        std::vector<const char*> opened;
        float zoom;
        Vec2 farmOffset;
        std::vector<Left> windows;
        // The page that hangs folded under main, if any.
        const char* dockedUnderMain = nullptr;
        // Windows docked each under the other, in turn, as the player drops them.
        std::vector<std::pair<const char*, const char*>> docked;
    };

    // A new player's farm at work, on which the player has opened, in turn, a code window by "Plus", a page
    // of the handbook by "Info", and the page of each research named.
    void AFreshFarmWith(std::span<const char* const> opened) {
        Kill();
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            std::filesystem::remove_all(entry.path());
        LaunchAndPlay();
        WaitForWindowsAtRest();
        workspace = Scene().GetInChildren<Workspace>();
        AFarmAtWork();
        for (const std::string_view opens : opened) {
            if (opens == "Plus") {
                Tap("Plus");
            } else if (opens == "Info") {
                Tap("Info");
                LeaveFullscreen();
            } else {
                Buy(opens.data());
            }
        }
    }

    // On an upright phone zoomed in: main open across the middle of the screen, a page folded in front of it
    // over the top edge of its title bar, two code windows folded at the left, f1 under main, and the first
    // page open below them.
    void LeaveMainUnderTheEdgeOfAFoldedPage() {
        constexpr Left LEFT[] = {{"f0", {-382, -440}, false, {670, 0}},
                                 {"docs0", {-382, -664}, true, {813, 734}},
                                 {"f1", {-382, -149}, false, {670, 0}},
                                 {"main", {-406, 189}, true, {1016, 457}},
                                 {"docs1", {-219, 294}, false, {670, 0}}};
        LeaveWindows(1.78128f, {-105.828f, -104.535f}, LEFT);
    }

    // Main, wider than the upright screen, left with the first page as the windows say, turned and turned
    // back: it comes back open, the page where it was and every title bar in reach.
    void ExpectMainWiderThanTheScreenBackClear(float zoom, Vec2 farmOffset, std::span<const Left> windows,
                                               std::string_view shot);

    // The windows' names from the back to the front, as they are drawn.
    std::vector<std::string> Stacking() const {
        std::vector<std::string> names;
        for (const auto& child : workspace->container.Owner().Children()) {
            if (const Window* window = child->Get<Window>())
                names.push_back(window->windowName);
        }
        return names;
    }

    // Where the windows named stand now.
    std::vector<std::pair<std::string, Rect>> WhereTheyStand(std::initializer_list<const char*> names) const {
        std::vector<std::pair<std::string, Rect>> stand;
        for (const char* name : names)
            stand.emplace_back(name, workspace->GetOpenWindow(name)->GetRect().WorldRect());
        return stand;
    }

    // Each of those windows stands again where it stood.
    void ExpectStandingAsThey(std::span<const std::pair<std::string, Rect>> stood) const {
        for (const auto& [name, rect] : stood) {
            EXPECT_LE(glm::distance(workspace->GetOpenWindow(name)->GetRect().WorldRect().min, rect.min),
                      1.0f)
                << name << " moved.";
        }
    }

    // Turned and turned back, main comes back open.
    const Window& ExpectMainBackOpen(std::string_view shot) {
        TurnAndBack();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
        const Window& main = *workspace->GetOpenWindow("main");
        EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
        return main;
    }

    // The windows left so, turned and turned back: main comes back open and whole on the screen, clear of the
    // bars, and every title bar in reach.
    void ExpectMainBackWhole(float zoom, Vec2 farmOffset, std::span<const Left> windows,
                             std::string_view shot) {
        LeaveWindows(zoom, farmOffset, windows);
        const Window& main = ExpectMainBackOpen(shot);
        ExpectEveryTitleBarGrabbed();
        ExpectWholeAndClearOfTheBars(main);
    }

    // Main is drawn behind the window, as the player had it.
    void ExpectMainDrawnBehind(std::string_view window) const {
        const std::vector<std::string> stacking = Stacking();
        EXPECT_LT(std::ranges::find(stacking, "main"), std::ranges::find(stacking, window))
            << "main came to the front of " << window << ".";
    }

    // Turned and turned back, main comes back open, drawn behind the header, as the player had it.
    const Window& ExpectMainBackOpenBehind(const char* header, std::string_view shot) {
        const Window& main = ExpectMainBackOpen(shot);
        ExpectMainDrawnBehind(header);
        return main;
    }

    // Turned and turned back, main comes back open, drawn behind `behind` where one is named, its run
    // buttons clear and every title bar in reach but those that the player left under a window, and the page
    // that the player left in reach stays where it was.
    void ExpectMainBackOpenWhereThePageStays(const char* page, std::string_view shot,
                                             const char* behind = nullptr,
                                             std::initializer_list<std::string_view> leftUnder = {}) {
        const Window& stays = *workspace->GetOpenWindow(page);
        ASSERT_TRUE(TitleBarCanBeGrabbed(*workspace, stays));
        const Rect was = stays.GetRect().WorldRect();
        if (behind)
            ExpectMainBackOpenBehind(behind, shot);
        else
            ExpectMainBackOpen(shot);
        ExpectEveryTitleBarGrabbed(leftUnder);
        ExpectMainsRunButtonsClear();
        EXPECT_LE(glm::distance(stays.GetRect().WorldRect().min, was.min), 1.0f) << page << " moved.";
    }

    // Turned and turned back, main comes back open, the windows `standing` where they stood and all drawn as
    // they were, every title bar in reach and main's run buttons clear.
    void ExpectMainBackOpenBesideThoseThatStand(std::initializer_list<const char*> standing,
                                                std::string_view shot) {
        const auto stood = WhereTheyStand(standing);
        const std::vector<std::string> stacking = Stacking();
        ExpectMainBackOpen(shot);
        ExpectStandingAsThey(stood);
        EXPECT_EQ(Stacking(), stacking);
        ExpectEveryTitleBarGrabbed();
        ExpectMainsRunButtonsClear();
    }

    // Turned, every title bar can be grabbed: on the screen, clear of the bars, and of the windows drawn in
    // front of it.
    void ExpectEveryTitleBarGrabbedTurned(std::string_view shot,
                                          std::initializer_list<std::string_view> leftUnder = {}) {
        Rotate();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
        ExpectEveryTitleBarGrabbed(leftUnder);
    }

    // Turned, every code window's run buttons show and every title bar can be grabbed, but those that the
    // player left under a window.
    void ExpectRunButtonsAndGrabsTurned(std::string_view shot,
                                        std::initializer_list<std::string_view> leftUnder = {}) {
        Rotate();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
        ExpectRunButtonsClear();
        ExpectEveryTitleBarGrabbed(leftUnder);
    }
    // So also turned and turned back.
    void ExpectRunButtonsAndGrabsTurnedBack(std::string_view shot) {
        Rotate();
        WaitForWindowsAtRest();
        ExpectRunButtonsAndGrabsTurned(shot);
    }

    // The window hides no part of the drone, not even a propeller.
    void ExpectTheDroneInSight(const Window& window) {
        for (const Vec2& point : DroneAndItsPropellersOnScreen(*this))
            EXPECT_FALSE(window.GetRect().WorldRect().Contains(point))
                << window.windowName << " hides the drone at " << point.x << ", " << point.y << ".";
    }

    // The window's title bar lies under no window drawn in front of it, not even at an end.
    void ExpectTitleBarUnderNoWindow(const Window& window) {
        for (const Rect& front : WindowsInFrontOf(*workspace, window))
            EXPECT_FALSE(front.Expanded(-0.5f).Overlaps(window.HeaderWorldRect()))
                << window.windowName << "'s title bar lies under a window at (" << front.min.x << ", "
                << front.min.y << ") to (" << front.max.x << ", " << front.max.y << ").";
    }

    // Every title bar can be grabbed: on the screen, clear of the bars, and of the windows drawn in front of
    // it; but those that the player left under one.
    void ExpectEveryTitleBarGrabbed(std::initializer_list<std::string_view> leftUnder = {}) {
        for (const Window* window : workspace->OpenWindows()) {
            if (std::ranges::find(leftUnder, window->windowName) == leftUnder.end())
                EXPECT_TRUE(TitleBarCanBeGrabbed(*workspace, *window, WindowsInFrontOf(*workspace, *window)))
                    << window->windowName << "'s title bar at (" << window->HeaderWorldRect().min.x << ", "
                    << window->HeaderWorldRect().min.y << ") cannot be grabbed.";
        }
    }

    // On an upright phone zoomed in, main open with the first page, open, docked under it, the chain running
    // past the screen's bottom; with the handbook open in front, over main's title bar and the page; all of
    // them `lowered` so far on the farm. The page.
    const Window& LeaveAPageDockedUnderMain(bool withTheHandbook, float lowered = 0) {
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
        LeaveWindows(1.83351f, {332.613f, -285.017f}, std::span(left).first(withTheHandbook ? 3 : 2));
        Window& main = *workspace->GetOpenWindow("main");
        Window& page = *workspace->GetOpenWindow("docs0");
        page.DockOnto(&main);
        WaitForWindowsAtRest();
        return page;
    }

    // On an upright phone zoomed in, main docked under the first page, open, whose title bar the zoom has
    // left above the screen, and the page on loops open below them, in front of main's body.
    void LeaveMainUnderAPageAboveTheScreen() {
        AFarmAtWork();
        Buy("loops");
        constexpr Left LEFT[] = {{"docs0", {-16, 975}, true, {1011, 733}},
                                 {"main", {-16, 227}, true, {1016, 458}},
                                 {"docs1", {-16, -535}, true, {956, 508}}};
        LeaveWindows(1.40389f, {-252.345f, 573.461f}, LEFT);
        DockMainUnder("docs0");
    }

    // Main docked under the page, as the player drops it on the page's lower edge.
    void DockMainUnder(const char* name) {
        Window& page = *workspace->GetOpenWindow(name);
        Window& main = *workspace->GetOpenWindow("main");
        main.DockOnto(&page);
        WaitForWindowsAtRest();
        ASSERT_EQ(main.DockedParent(), &page);
    }

    // Turned, main, left open, is still open, and every title bar can be grabbed.
    void ExpectMainOpenTurned(std::string_view shot) {
        Rotate();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
        EXPECT_FALSE(workspace->GetOpenWindow("main")->IsMinimized()) << "main is folded.";
        ExpectEveryTitleBarGrabbed();
    }

    // Main, left open, is still open, every title bar can be grabbed, and main's run buttons are on the
    // screen.
    void ExpectMainOpenWithItsRunButtonsOnTheScreen() {
        const Window& main = *workspace->GetOpenWindow("main");
        EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
        ExpectEveryTitleBarGrabbed();
        for (const engine::RectTransform* button : main.Content<IRunnableWindowContent>()->RunButtons()) {
            const Rect place = button->WorldRect();
            EXPECT_EQ(ScreenSafeArea().Expanded(0.5f).Intersection(place), place)
                << "A run button of main is off the screen.";
        }
    }

    // A farm of grass with hay in store, and main holding a line of code, as a player's first minutes leave.
    void AFarmAtWork() {
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    }

    // That farm with main harvesting for ever. The running program's bar, where the screen shows one.
    std::optional<Rect> AFarmHarvestingForEver() {
        MainSim::Inst()->SetupSim({"grass", "loops"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        CodeWindow& main = *workspace->GetOpenWindow("main")->Content<CodeWindow>();
        main.ApplyExternalCode(u"while True:\n\tharvest()\n");
        WaitForWindowsAtRest();
        Tap(main.controls.executeButton->Owner());
        Wait(1);
        return workspace->hudCover.ExecutionBarStanding();
    }

    // That farm with the handbook's first page opened by the info button and out of fullscreen, and "Loops"
    // bought.
    void AFarmWithTheFirstPageAndLoopsOpen() {
        AFarmAtWork();
        Tap("Info");
        LeaveFullscreen();
        Buy("loops");
        WaitForWindowsAtRest();
    }

    // On a sideways phone zoomed in, main left open across the middle, a code window open at the left and a
    // header above each; turned upright and back, and then the view zoomed in further and moved.
    void LeaveHeadersOverMainTurnedBackAndZoomedIn() {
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

    // No window drawn in front of main lies over its run buttons.
    void ExpectMainsRunButtonsClear() {
        const Window& main = *workspace->GetOpenWindow("main");
        EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
            << "A window lies over main's run buttons.";
    }

    // The farm at work with a code window, the page of loops bought and the handbook's first page.
    void AFarmWithACodeWindowLoopsAndTheHandbook() {
        AFarmAtWork();
        Tap("Plus");
        Buy("loops");
        Tap("Info");
        LeaveFullscreen();
        WaitForWindowsAtRest();
    }

    // That farm, left as the windows say, turned and turned back: main comes back open, its run buttons clear
    // of the windows in front of it and every title bar grabbed.
    void ExpectMainsRunButtonsClearBack(float zoom, Vec2 farmOffset, std::span<const Left> windows,
                                        std::string_view shot) {
        AFarmWithACodeWindowLoopsAndTheHandbook();
        LeaveWindows(zoom, farmOffset, windows);
        ExpectMainBackOpen(shot);
        ExpectMainsRunButtonsClear();
        ExpectEveryTitleBarGrabbed();
    }

    // No window drawn in front of a code window, folded or open, lies over its run buttons.
    void ExpectRunButtonsClear() {
        for (const Window* window : workspace->OpenWindows())
            EXPECT_FALSE(RunButtonsCovered(*window, WindowsInFrontOf(*workspace, *window)))
                << "A window lies over " << window->windowName << "'s run buttons.";
    }

    // The farm at work, with the page of the loops bought and two code windows opened, f0 and f1.
    void AFarmWithLoopsAndTwoCodeWindows() {
        AFarmAtWork();
        Buy("loops");
        Tap("Plus");
        Tap("Plus");
        WaitForWindowsAtRest();
    }

    // On an upright phone at the zoom, main open at the back, wholly below the screen and wider than it, a
    // page and a code window open above, a page below and three headers, two of them across the middle of the
    // screen.
    void LeaveMainBelowACrowdedScreen(float zoom) {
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

    engine::Ref<Workspace> workspace;
};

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
    // A sideways phone has no room for it clear of main's title bar.
    if (!HasRoom())
        return ExpectKeptFoldedSayingWhy(*folded);
    EXPECT_FALSE(folded->IsMinimized());
    const Rect rect = folded->GetRect().WorldRect();
    EXPECT_EQ(rect.Intersection(ScreenSafeArea().Expanded(0.5f)), rect) << "It is cut.";
    // Where there is no room beside the drone, it hides the drone, which a pan brings back, rather than a
    // title bar, with the run button.
    ExpectNoTitleBarCovered();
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
    EXPECT_FALSE(next->IsMinimized());
    EXPECT_TRUE(read->IsMinimized());
    EXPECT_LE(glm::distance(place(), folded), 2 / farm.WorldScale().x)
        << read->windowName << " moved from " << folded.x << ", " << folded.y << " to " << place().x << ", "
        << place().y << " on the farm.";
}

// A new farm's first page leaves plus no room, so the window opens folded; unfolded, it takes the room that
// the screen has beside the drone's picture, at the edge, rather than hide the drone. A restart between the
// two keeps it a window that the game folded.
void WindowsKeepClear::UnfoldWhatPlusFolded(bool restarted) {
    Tap("Plus");
    WaitForWindowsAtRest();
    if (!workspace->GetOpenWindow("f0")->IsMinimized())
        GTEST_SKIP() << "The screen had room for it.";
    if (restarted) {
        Quit();
        LaunchAndPlay();
        WaitForWindowsAtRest();
        workspace = Scene().GetInChildren<Workspace>();
    }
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

// On a phone or tablet a run leaves the fullscreen editor to show the drone at work.
TEST_P(WindowsKeepClear, ARunFromFullscreen) {
    Window& main = *workspace->GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n# " + std::u16string(120, u'x'));
    WaitForWindowsAtRest();
    ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(main));
    ExpectClear("run_from_fullscreen");
}

// The handbook opened and read as a window, and the view zoomed out by `share` about the screen's middle.
void WindowsKeepClear::OpenTheHandbookAndZoomOut(float share) {
    Tap("Info");
    LeaveFullscreen();
    WaitForWindowsAtRest();
    workspace->view.SetZoom(workspace->ZoomFactor() * share, ScreenSafeArea().Center());
    WaitForWindowsAtRest();
}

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
        const Rect shown = ScreenSafeArea().Intersection(window->HeaderWorldRect());
        if (shown.IsEmpty())
            continue;
        for (const float along : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            if (workspace->GetOpenWindow({shown.min.x + shown.Width() * along, shown.Center().y}) == window) {
                names.push_back(window->windowName);
                break;
            }
        }
    }
    return names;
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
    for (Window* window : workspace->OpenWindows())
        other = window != &main ? window : other;
    EXPECT_TRUE(other);
    // The player holds the farm's backdrop and moves it until main's title bar lies beside the counters'
    // first item, under them.
    const std::optional<Vec2> backdrop = Backdrop();
    EXPECT_TRUE(backdrop);
    if (!backdrop)
        return nullptr;
    const Rect header = main.HeaderWorldRect();
    const float start = to.fromTheItemsMiddle ? items->Center().x : items->Center().x - header.Height();
    Vec2 pan(start - header.min.x, items->Center().y - header.Center().y);
    if (to.wholeOnTheScreen)
        pan.y = std::min(pan.y, ScreenSafeArea().max.y - header.max.y - 1);
    PanFrom(*backdrop, pan);
    EXPECT_TRUE(main.HeaderWorldRect().Overlaps(*items));
    return other;
}

Vec2 WindowsKeepClear::MainOnTheFarm() {
    const engine::RectTransform& farm = workspace->farmPosition;
    const Rect rect = workspace->GetOpenWindow("main")->GetRect().WorldRect();
    return Vec2(farm.InverseTransformPoint(engine::Vec3(rect.min, 0)));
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

// A restart, as after the app was ended, gives them back as they stood, also under the counters.
void WindowsKeepClear::ExpectMainBackUnderTheCountersAfterARestart(PanTo to) {
    if (!PanMainUnderTheCounters(to))
        GTEST_SKIP() << "The farm's items have a bar of their own.";
    const Vec2 before = MainOnTheFarm();
    Quit();
    LaunchAndPlay();
    WaitForWindowsAtRest();
    workspace = Scene().GetInChildren<Workspace>();
    EXPECT_LE(glm::distance(MainOnTheFarm(), before), 2 / workspace->farmPosition.WorldScale().x);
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

// Three title bars across the screen, one under the other, leave a bought page no room for its header but a
// slot between the first two a little taller than it: the header lies there, over none of them.
TEST_P(WindowsKeepClear, ABoughtPageFindsTheSlotBetweenTitleBars) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    Window& page = *workspace->GetOpenWindow("docs0");
    Window& code = *workspace->GetOpenWindow("f0");
    for (Window* folded : {&page, &code}) {
        if (!folded->IsMinimized())
            Tap(*folded->minimizeButton);
    }
    // The player zooms in to read, which makes the headers as wide as most of a phone turned sideways.
    const Rect safe = ScreenSafeArea();
    workspace->view.SetZoom(workspace->ZoomFactor() * 1.45f, safe.Center());
    WaitForWindowsAtRest();
    const float height = code.HeaderWorldRect().Height();
    float top = safe.max.y;
    if (const std::optional<Rect> items = workspace->hudCover.ResourceItems())
        top = std::min(top, items->min.y);
    top -= 2;
    // Each across the middle of the screen, its title bar's top at `at`.
    const auto lay = [&](Window& window, float at) {
        const Rect header = window.HeaderWorldRect();
        const Vec2 by(safe.Center().x - header.Center().x, at - header.max.y);
        window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() +
                                             by / window.GetRect().WorldScale().x);
        WaitForWindowsAtRest();
    };
    lay(code, top);
    lay(page, top - 2 * height - 4);
    lay(main, top - 3 * height - 14);
    if (main.HeaderWorldRect().min.y - safe.min.y > height)
        GTEST_SKIP() << "The screen has room for a header below the title bars.";
    std::vector<std::string> before;
    for (const Window* window : workspace->OpenWindows())
        before.push_back(window->windowName);
    Buy("loops");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_slot_between_title_bars_{}", GetParam().name));
    for (const Window* window : workspace->OpenWindows()) {
        if (std::ranges::find(before, window->windowName) != before.end())
            continue;
        const Rect placed = window->GetRect().WorldRect().Expanded(-0.5f);
        for (const Window* other : {&main, &page, &code})
            EXPECT_FALSE(placed.Overlaps(other->HeaderWorldRect()))
                << window->windowName << " opened over " << other->windowName << "'s title bar.";
    }
}

// A window just beside the farm, which the bought expansion grows under, makes way for it clear of the bars
// where there is room, also where the research's page opened fullscreen over them.
TEST_P(WindowsKeepClear, AWindowMakesWayForTheGrownFarmClearOfTheBars) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    // The expansion waits for loops.
    Buy("loops");
    Tap("Plus");
    WaitForWindowsAtRest();
    Window& code = *workspace->GetOpenWindow("f0");
    code.SetMinimized(true);
    WaitForWindowsAtRest();
    const engine::Vec2i size = MainSim::Inst()->GetWorldSize();
    // The game leaves it folded just above the farm, in the units of the windows' layer.
    const Rect farm = workspace->view.FarmFootprintInContainer(size);
    const Rect header = code.GetRect().RectIn(workspace->container);
    code.GetRect().SetAnchoredPosition(
        code.GetRect().AnchoredPosition() +
        Vec2(farm.Center().x - header.Center().x, farm.max.y + 2 - header.min.y));
    WaitForWindowsAtRest();
    Buy("expand");
    WaitForWindowsAtRest();
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), size);
    SaveScreenshot(fmt::format("keep_clear_grown_farm_{}", GetParam().name));
    ExpectWholeAndClearOfTheBars(code);
}

// A window that the player dropped beside the farm stays where it was dropped when the farm grows under it.
TEST_P(WindowsKeepClear, AWindowThePlayerDroppedStaysWhereTheFarmGrows) {
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Buy("loops");
    WaitForWindowsAtRest();
    Window& main = *workspace->GetOpenWindow("main");
    main.SetMinimized(true);
    WaitForWindowsAtRest();
    const engine::RectTransform& space = workspace->container;
    const engine::Vec2i size = MainSim::Inst()->GetWorldSize();
    const Rect farm = workspace->view.FarmFootprintInContainer(size);
    const Rect header = main.GetRect().RectIn(space);
    const Vec2 grip = main.titleBar->WorldRect().Center();
    const Vec2 to =
        header.Center() + Vec2(farm.Center().x - header.Center().x, farm.max.y + 2 - header.min.y);
    Drag(grip, space.ToWorld(to) - space.ToWorld(header.Center()));
    WaitForWindowsAtRest();
    const Rect dropped = main.HeaderWorldRect();
    const Rect droppedInSpace = main.GetRect().RectIn(space);
    Buy("expand");
    WaitForWindowsAtRest();
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), size);
    // A sideways phone has no room above the farm outside the bars: the drop lands where the farm never
    // grows.
    if (!droppedInSpace.Overlaps(workspace->view.FarmFootprintInContainer(MainSim::Inst()->GetWorldSize())))
        GTEST_SKIP();
    SaveScreenshot(fmt::format("keep_clear_dropped_over_grown_farm_{}", GetParam().name));
    EXPECT_NEAR(main.HeaderWorldRect().min.x, dropped.min.x, 2);
    EXPECT_NEAR(main.HeaderWorldRect().min.y, dropped.min.y, 2);
}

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

// On an upright phone, the first page stands open at the top where the farm grows, main dropped by the player
// over its body below its title bar, and the page of the loops open at the bottom. The research that grows
// the farm opens its page in front at the bottom, and the first page, making way for the farm, finds no
// place where that page leaves its title bar a grab: it stays where it stood, at its own size, its title bar
// clear above main, rather than come down under the new page.
TEST_P(WindowsKeepClear, AWindowFindingNoRoomBesideAGrownFarmStaysAtItsOwnSize) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"loops"});
    constexpr Left LEFT[] = {{"docs0", {-508, 975}, true, {1011, 733}},
                             {"main", {-484, 840}, true},
                             {"docs1", {-478, -79}, true, {956, 764}}};
    LeaveWindows(0.974008f, {0, -69.2336f}, LEFT);
    workspace->GetOpenWindow("main")->placedByPlayer = true;
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_no_room_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectEveryTitleBarGrabbed();
}

// On an upright phone zoomed out, a code window stands open where the farm grows, just below the page of the
// loops, drawn in front of it. The code window, making way for the farm, finds no place but under the bottom
// of that page, over its own run buttons: it stays where it stood, its run buttons in sight.
TEST_P(WindowsKeepClear, AWindowMakingWayForAGrownFarmKeepsItsRunButtonsClearOfThePageInFront) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where the farm grows on an upright phone.";
    AFreshFarmWith(std::array{"Plus", "loops"});
    constexpr Left LEFT[] = {{"main", {-532, -771}, true, {1016, 457}},
                             {"docs0", {-479, -29}, true, {1011, 734}},
                             {"f0", {-508, 753}, true, {1016, 457}},
                             {"docs1", {-413, 1270}, true, {956, 509}}};
    LeaveWindows(0.740831f, {-64.897f, -205.916f}, LEFT);
    const engine::Vec2i farm = MainSim::Inst()->GetWorldSize();
    Buy("expand");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_run_buttons_beside_a_grown_farm_{}", GetParam().name));
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), farm) << "The farm did not grow.";
    ExpectRunButtonsClear();
}

// On a sideways phone zoomed far in, main open at the bottom, the page of moving folded above it and that of
// the loops folded at the top right, just past the screen's top edge, and the first page behind them all with
// no grab of its title bar left. The page of the research bought there finds no row of its own: it lies
// folded in front over the first page's title bar, which has none to lose, and the end of moving's, leaving
// that one a grab and main's run buttons in sight.
TEST_P(WindowsKeepClear, ABoughtPageCrowdedOutLiesOverATitleBarThatHadNoGrab) {
    if (GetParam().name != std::string_view("PhoneSideways"))
        GTEST_SKIP() << "The headers crowd a sideways phone zoomed in.";
    AFreshFarmWith(std::array{"loops", "expand"});
    constexpr Left LEFT[] = {{"docs0", {-341, 227}, true, {813, 733}},
                             {"docs1", {-105, 475}, false, {956, 0}},
                             {"main", {-492, 135}, true},
                             {"docs2", {-492, 270}, false, {916, 0}}};
    LeaveWindows(3, {67.3726f, -236.58f}, LEFT);
    Buy("if");
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("keep_clear_bought_page_crowded_out_{}", GetParam().name));
    ExpectEveryTitleBarGrabbed({"docs0", "docs1"});
    ExpectMainsRunButtonsClear();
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
    main.DockOnto(&page);
    WaitForWindowsAtRest();
    ASSERT_LT(main.HeaderWorldRect().max.y, ScreenSafeArea().min.y);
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
    PanFrom(*backdrop, {safe.min.x - header.Width() / 3 - header.min.x, 0});
    return true;
}

// How far main's header moved on the farm, in pixels, since it stood `from` there.
Vec2 WindowsKeepClear::MainMovedSince(Vec2 from) {
    return (MainOnTheFarm() - from) * workspace->farmPosition.WorldScale().x;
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
    ExpectMainBackOpen("header_over_mains_body");
    ExpectEveryTitleBarGrabbed();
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

void WindowsKeepClear::ExpectMainWiderThanTheScreenBackClear(float zoom, Vec2 farmOffset,
                                                             std::span<const Left> windows,
                                                             std::string_view shot) {
    LeaveWindows(zoom, farmOffset, windows);
    const Window& main = *workspace->GetOpenWindow("main");
    const Window& page = *workspace->GetOpenWindow("docs0");
    const Rect pageBefore = page.GetRect().WorldRect();
    TurnAndBack();
    SaveScreenshot(fmt::format("keep_clear_main_wide_back_{}_{}", shot, GetParam().name));
    EXPECT_FALSE(main.IsMinimized()) << "main is folded.";
    EXPECT_LT(glm::distance(page.GetRect().WorldRect().min, pageBefore.min), 0.01f) << "the page moved.";
    ExpectEveryTitleBarGrabbed();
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

INSTANTIATE_TEST_SUITE_P(On, WindowsKeepClearWithTheTour, SixDevices(), DeviceName);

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
    ExpectMainDrawnBehind("docs1");
    const std::vector<std::string> stacking = Stacking();
    EXPECT_LT(std::ranges::find(stacking, "f0"), std::ranges::find(stacking, "main"))
        << "f0 came to the front of main.";
    ExpectEveryTitleBarGrabbed();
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

INSTANTIATE_TEST_SUITE_P(On, WindowsKeepClear, SixDevices(), DeviceName);

} // namespace
} // namespace qeld
