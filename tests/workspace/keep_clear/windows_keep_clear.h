#pragma once

#include "content/catalogue/resource_manager.h"
#include "core/localization/localizer.h"
#include "core/string_ids.h"
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/raycast.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "saves/tutorial_progress.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/tutorial.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/left_windows.h"
#include "workspace/sights_on_screen.h"
#include "workspace/six_devices.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"
#include "workspace/window/window_face.h"

#include <fmt/format.h>

#include <filesystem>
#include <initializer_list>
#include <map>

namespace qeld {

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
void ExpectNoTitleBarUnder(const Workspace& workspace, const Window& window, const std::string& what);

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

    void ExpectClear(const std::string& what);

    // Unfolded by the player where every place would cover another's title bar: it stays folded, says why
    // beside its unfold button, and lies over no title bar.
    void ExpectKeptFoldedSayingWhy(const Window& window) const;

    // Each title bar shows its buttons at either end and its name.
    void ExpectNoTitleBarCovered();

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
    void RunFromFullscreen(Window& window);

    // The player runs main from there, and looks at where the run's view comes back.
    void RunMainFromFullscreen(std::string_view shot) {
        ASSERT_NO_FATAL_FAILURE(RunFromFullscreen(*workspace->GetOpenWindow("main")));
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("keep_clear_{}_{}", shot, GetParam().name));
    }
    // The player runs main from there and watches the run to its end: a finger can still take the title bar
    // of each of `kept` where the run's view comes back.
    void ExpectInReachAfterAWatchedRun(std::string_view shot, std::initializer_list<const Window*> kept);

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
    void ExpectThePageHidesNoTitleBar(const std::string& name);

    // A point of the farm's backdrop, where a finger pans the view.
    std::optional<Vec2> Backdrop();

    // The row of buttons along the screen's bottom; none where the screen shows it elsewhere or not at all.
    std::optional<Rect> ButtonsRowAtTheBottom() const;

    // Whole on the screen, and clear of the buttons' row and the counters' items.
    void ExpectWholeAndClearOfTheBars(const Window& window);

    // Unfolded by the player, it is whole on the screen, clear of the bars.
    void UnfoldWhatTheGameFolded(Window& window, const std::string& what);

    // Where each window stands on the farm, which moves with the view, and whether it is folded.
    struct Stand {
        Rect fromFarm;
        bool minimized;
    };
    std::map<std::string, Stand> Stands() const;

    // Each window within a pixel or two of where it stood, folded or not as it was; of those on the `screen`
    // where they stood, where it is given.
    void ExpectStandingAsBefore(const std::map<std::string, Stand>& before,
                                std::optional<Rect> screen = std::nullopt,
                                const std::vector<std::string>& broughtIntoReach = {}) const;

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
    void OpenTheHandbookThePageOfLoopsAndACodeWindow();
    void OpenTheHandbookAndZoomOut(float share);
    void UnfoldWhatPlusFolded(bool restarted);
    // Lays the window's top left corner at a point of the screen, as a turn can leave it.
    static void LayAt(Window& window, Vec2 topLeft);
    // The player folds the page docs0, lays a folded f0 in the room that it left, and unfolds the page.
    void UnfoldAPageOverAHeaderLaidInItsRoom(bool restarted);
    // On the tablet, where plus opens the tenth code window, f9, folded for want of room, the player drags
    // it over the farm just above f0's title bar and unfolds it there; where `roomLeft`, after closing f4 at
    // the top right.
    void UnfoldAHeaderFoldedForRoomDroppedAboveATitleBar(bool roomLeft);
    std::vector<std::string> TitleBarsWhole() const;
    std::vector<std::string> TitleBarsToGrab() const;
    // The player holds the farm's backdrop and moves it by `pan` past the slop of a drag.
    void PanFrom(Vec2 backdrop, Vec2 pan);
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
    void PanMainPastTheTop();
    // Main, whose title bar the player panned past the top from `titleBar` with main at `before` on the farm,
    // has it whole on the screen again, down by no more than it lay past the edge, the counters' height and
    // the margin that windows keep.
    void ExpectMainBackJustInReach(const Rect& titleBar, Vec2 before);
    // The player opens f0, closes every other window but main and docks f0, open, under main.
    Window& DockANewWindowUnderMainAlone();
    void TurnAndBack() {
        Rotate();
        WaitForWindowsAtRest();
        Rotate();
        WaitForWindowsAtRest();
    }
    // The player drops `link` on `onto`, and the windows come to rest with it docked there.
    void DropOnto(Window& link, Window& onto) {
        link.DockOnto(&onto);
        WaitForWindowsAtRest();
        ASSERT_EQ(link.DockedParent(), &onto);
    }
    // Whether the title bar of `window` lies wholly below the screen, out of the player's reach.
    bool TitleBarBelowTheScreen(const Window& window) {
        return window.HeaderWorldRect().max.y < ScreenSafeArea().min.y;
    }
    // Turned, the player drags the farm by a bare spot of it, looking around.
    void TurnAndPan(Vec2 pan);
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
    void LeaveWindows(float zoom, Vec2 farmOffset, std::span<const Left> windows);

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
    void AFreshFarmWith(std::span<const char* const> opened);

    // On an upright phone zoomed in: main open across the middle of the screen, a page folded in front of it
    // over the top edge of its title bar, two code windows folded at the left, f1 under main, and the first
    // page open below them.
    void LeaveMainUnderTheEdgeOfAFoldedPage();

    // Main, wider than the upright screen, left with the first page as the windows say, turned and turned
    // back: it comes back open, the page where it was and every title bar in reach.
    void ExpectMainWiderThanTheScreenBackClear(float zoom, Vec2 farmOffset, std::span<const Left> windows,
                                               std::string_view shot);

    // The windows' names from the back to the front, as they are drawn.
    std::vector<std::string> Stacking() const;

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
                                             std::initializer_list<std::string_view> leftUnder = {});

    // Turned and turned back, main comes back open, the windows `standing` where they stood and all drawn as
    // they were, every title bar in reach and main's run buttons clear.
    void ExpectMainBackOpenBesideThoseThatStand(std::initializer_list<const char*> standing,
                                                std::string_view shot);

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

    // No title bar of a window drawn behind it lies under the window, not even an end of one.
    void ExpectOverNoTitleBar(const Window& window) {
        const std::vector<const Window*> stacked = WindowsBackToFront(*workspace);
        const Rect body = window.GetRect().WorldRect().Expanded(-0.5f);
        for (const Window* behind :
             std::ranges::subrange(stacked.begin(), std::ranges::find(stacked, &window)))
            EXPECT_FALSE(body.Overlaps(behind->HeaderWorldRect()))
                << window.windowName << " lies over " << behind->windowName << "'s title bar.";
    }

    // Every title bar can be grabbed: on the screen, clear of the bars, and of the windows drawn in front of
    // it; but those that the player left under one.
    void ExpectEveryTitleBarGrabbed(std::initializer_list<std::string_view> leftUnder = {});

    // On an upright phone zoomed in, main open with the first page, open, docked under it, the chain running
    // past the screen's bottom; with the handbook open in front, over main's title bar and the page; all of
    // them `lowered` so far on the farm. The page.
    const Window& LeaveAPageDockedUnderMain(bool withTheHandbook, float lowered = 0);

    // On an upright phone zoomed in, main docked under the first page, open, whose title bar the zoom has
    // left above the screen, and the page on loops open below them, in front of main's body.
    void LeaveMainUnderAPageAboveTheScreen();

    // The windows named drawn in front of the others in that order, the last in front of all, as the player's
    // taps on them leave them.
    void DrawInFront(std::initializer_list<const char*> names) {
        for (const char* name : names)
            workspace->GetOpenWindow(name)->Owner().SetAsLastSibling();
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
    void ExpectMainOpenWithItsRunButtonsOnTheScreen();

    // A farm of grass with hay in store, and main holding a line of code, as a player's first minutes leave.
    void AFarmAtWork() {
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        workspace->GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    }

    // That farm with main harvesting for ever. The running program's bar, where the screen shows one.
    std::optional<Rect> AFarmHarvestingForEver();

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
    void LeaveHeadersOverMainTurnedBackAndZoomedIn();

    // No window drawn in front of main lies over its run buttons.
    void ExpectMainsRunButtonsClear() {
        const Window& main = *workspace->GetOpenWindow("main");
        EXPECT_FALSE(RunButtonsCovered(main, WindowsInFrontOf(*workspace, main)))
            << "A window lies over main's run buttons.";
    }

    // The farm at work with a code window, the page of loops bought and the handbook's first page.
    void AFarmWithACodeWindowLoopsAndTheHandbook();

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
    void LeaveMainBelowACrowdedScreen(float zoom);

    engine::Ref<Workspace> workspace;
};

} // namespace qeld
