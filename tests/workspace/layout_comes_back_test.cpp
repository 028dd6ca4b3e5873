#include "core/string_ids.h"
#include "driver/game_test.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "left_windows.h"
#include "saves/saver.h"
#include "saves/window_layout.h"
#include "sights_on_screen.h"
#include "sim/runners/main_sim.h"
#include "support/temp_folder.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/workspace_view.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <filesystem>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// A device as the player holds it when the game starts.
struct Held {
    std::string name;
    engine::DeviceProfile profile;

    friend void PrintTo(const Held& held, std::ostream* out) { *out << held.name; }
};

engine::DeviceProfile Sized(engine::DeviceProfile profile, engine::Vec2i size) {
    profile.screenSize = size;
    return profile;
}

engine::DeviceProfile WithoutKeyboard(engine::DeviceProfile profile) {
    profile.hasHardwareKeyboard = false;
    return profile;
}

// What a player sees of the layout: the framing, and each window's place, size and state.
struct Layout {
    float zoom = 0;
    Vec2 farmOffset{0};
    struct Shown {
        std::string name;
        Rect rect;
        bool minimized = false;
    };
    std::vector<Shown> windows;
};

Layout LayoutOf(const Workspace& workspace) {
    Layout layout{workspace.ZoomFactor(), workspace.view.FarmOffset(), {}};
    for (const Window* window : workspace.OpenWindows())
        layout.windows.push_back({window->windowName, window->GetRect().WorldRect(), window->IsMinimized()});
    std::ranges::sort(layout.windows, {}, &Layout::Shown::name);
    return layout;
}

// Within a pixel or two on the screen.
void ExpectSame(const Layout& before, const Layout& after, std::string_view when) {
    constexpr float PIXELS = 2;
    EXPECT_NEAR(after.zoom, before.zoom, 1e-3f) << when;
    ASSERT_EQ(after.windows.size(), before.windows.size()) << when;
    for (size_t i = 0; i < before.windows.size(); ++i) {
        const Layout::Shown& was = before.windows[i];
        const Layout::Shown& is = after.windows[i];
        ASSERT_EQ(is.name, was.name) << when;
        EXPECT_EQ(is.minimized, was.minimized) << when << " " << was.name;
        for (const auto& [isCorner, wasCorner] :
             {std::pair(is.rect.min, was.rect.min), {is.rect.max, was.rect.max}})
            EXPECT_LE(glm::distance(isCorner, wasCorner), PIXELS)
                << when << " " << was.name << ": (" << isCorner.x << ", " << isCorner.y << ") against ("
                << wasCorner.x << ", " << wasCorner.y << ")";
    }
}

class LayoutComesBack : public GameTest, public testing::WithParamInterface<Held> {
protected:
    LayoutComesBack() : GameTest(GetParam().profile) {}

    Workspace& TheWorkspace() { return *Scene().GetInChildren<Workspace>(); }

    // A view zoomed out, two more code windows, one folded, and "main" and a second page made larger, as a
    // player leaves them: whole on the screen, since a window grows no further than its edge.
    void ArrangeAsAPlayer() {
        Workspace& workspace = TheWorkspace();
        workspace.view.SetZoom(workspace.ZoomFactor() * 0.85f);
        Tap("Plus");
        Tap("Plus");
        Tap("Info");
        WaitForWindowsAtRest();
        Window& page = *workspace.GetOpenWindow("docs1");
        if (page.IsFullscreen())
            page.ExitFullscreen();
        WaitForWindowsAtRest();
        Enlarge(page, {1.4f, 1});
        Enlarge(*workspace.GetOpenWindow("main"), {1.1f, 1.2f});
        workspace.GetOpenWindow("f1")->SetMinimized(true);
        WaitForWindowsAtRest();
    }

    // A player resizes no folded window.
    void Enlarge(Window& window, Vec2 factor) {
        if (window.IsMinimized())
            return;
        const Rect rect = window.GetRect().WorldRect();
        const Rect safe = ScreenSafeArea();
        const float pixelsPerUnit = rect.Width() / window.GetRect().Size().x;
        const Vec2 room = Vec2(safe.max.x - rect.min.x, rect.max.y - safe.min.y) / pixelsPerUnit;
        window.playerSetSize = glm::min(window.GetRect().Size() * factor, room);
        window.UpdateSize();
    }

    void Restart() {
        Quit();
        LaunchAndPlay();
        WaitForWindowsAtRest();
    }

    // A save made now, as an autosave makes one while the game plays on, kept aside for a restart.
    void KeepASave() {
        ASSERT_TRUE(Saver::Inst()->Save());
        ASSERT_TRUE(Saver::Inst()->WaitForWrites());
        std::filesystem::copy(data.path, kept.path, std::filesystem::copy_options::recursive);
    }

    // The app quits, and starts again from the save kept, as it would had it been ended then.
    void RestartFromTheKeptSave() {
        Quit();
        std::filesystem::remove_all(data.path);
        std::filesystem::copy(kept.path, data.path, std::filesystem::copy_options::recursive);
        LaunchAndPlay();
        WaitForWindowsAtRest();
    }

    std::string Shot(std::string_view when) { return fmt::format("layout_{}_{}", GetParam().name, when); }

    // In the research screen, leaving the page that opens for a window.
    void Buy(const char* research) {
        Tap("Research");
        Wait(0.3f);
        Tap(research);
        Wait(0.3f);
        Tap("TooltipAction");
        Wait(0.5f);
        if (Window* page = Window::ActiveFullscreenWindow()) {
            Tap(*page->Owner().FindDescendant("Fullscreen"));
            Wait(0.5f);
        }
        WaitForWindowsAtRest();
    }

    // On an upright phone zoomed in, main open with the first page, open, docked under it, the chain running
    // past the screen's bottom; main folded first where it was as wide as `foldedAs`.
    void LeaveAPageDockedUnderMain(std::optional<Vec2> foldedAs = std::nullopt) {
        LaunchAndPlay();
        WaitForWindowsAtRest();
        MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
        Workspace& workspace = TheWorkspace();
        Window& main = *workspace.GetOpenWindow("main");
        main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
        workspace.view.SetZoom(1.83351f);
        workspace.view.JumpToFarmOffset({332.613f, -285.017f});
        WaitForWindowsAtRest();
        if (foldedAs) {
            LeaveWindow(workspace, main, {-508, 390}, true, *foldedAs);
            main.SetMinimized(true);
            main.SetMinimized(false);
        }
        LeaveWindow(workspace, main, {-508, 390}, true, {1016, 457});
        LeaveWindow(workspace, *workspace.GetOpenWindow("docs0"), {-508, -83}, true, {1011, 733});
        workspace.GetOpenWindow("docs0")->DockOnto(&main);
        WaitForWindowsAtRest();
    }

    // Turned sideways, where the page's header stands apart from main, saved, and turned back: the app
    // started again from that save on the sideways screen turns back to the same layout, the page docked
    // under main again.
    void ExpectTheSameTurnBackAfterARestartWhileTurned(std::string_view shot) {
        Rotate();
        WaitForWindowsAtRest();
        ASSERT_EQ(TheWorkspace().GetOpenWindow("docs0")->DockedParent(), nullptr)
            << "the page stays docked under main turned.";
        KeepASave();
        const auto turnBack = [&](std::string_view when) {
            Rotate();
            WaitForWindowsAtRest();
            const Window& page = *TheWorkspace().GetOpenWindow("docs0");
            EXPECT_EQ(page.DockedParent(), TheWorkspace().GetOpenWindow("main"))
                << when << ": the page no longer hangs under main.";
            return LayoutOf(TheWorkspace());
        };
        const Layout back = turnBack("turned back");
        // Held sideways as when the save was made.
        heldAs = engine::Vec2i(profile.screenSize.y, profile.screenSize.x);
        RestartFromTheKeptSave();
        heldAs.reset();
        const Layout backAfterARestart = turnBack("turned back after a restart");
        SaveScreenshot(Shot(shot));
        ExpectSame(back, backAfterARestart, "turned back after a restart");
    }

    TempFolder kept;
};

TEST_P(LayoutComesBack, ARestartGivesBackTheFramingAndTheWindows) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    ArrangeAsAPlayer();
    SaveScreenshot(Shot("left"));
    const Layout left = LayoutOf(TheWorkspace());
    for (const Layout::Shown& window : left.windows)
        ASSERT_EQ(window.rect.Intersection(ScreenSafeArea()), window.rect) << window.name << " is cut.";
    Restart();
    SaveScreenshot(Shot("restarted"));
    ExpectSame(left, LayoutOf(TheWorkspace()), "after a restart");
    // The title frames the farm its own way behind the menu; the view kept is the player's.
    Tap("Menu");
    Wait(0.5f);
    if (FindReachable("Save"))
        Tap("Save");
    Wait(0.5f);
    Restart();
    SaveScreenshot(Shot("restarted_from_the_title"));
    ExpectSame(left, LayoutOf(TheWorkspace()), "after a restart from the title");
}

// The back key leaves the fullscreen editor, and then the farm for the title; Play gives back the view and
// the windows as the player left them.
TEST_P(LayoutComesBack, TheTitleFromTheFullscreenEditorGivesBackTheView) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    ArrangeAsAPlayer();
    const Layout left = LayoutOf(TheWorkspace());
    Window& main = *TheWorkspace().GetOpenWindow("main");
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    ASSERT_TRUE(main.IsFullscreen());
    // Pressed at once, as a player leaving does, and again.
    Press(engine::KeyCode::Escape);
    Press(engine::KeyCode::Escape);
    Wait(0.5f);
    if (!FindReachable("Play"))
        Press(engine::KeyCode::Escape);
    Wait(0.5f);
    ASSERT_TRUE(FindReachable("Play"));
    Tap("Play");
    WaitForWindowsAtRest();
    SaveScreenshot(Shot("back_from_the_title"));
    ExpectSame(left, LayoutOf(TheWorkspace()), "back from the title");
}

// The app ended in the fullscreen editor, as a phone ends one in the background, starts again with the
// windows stacked as the player left them: the one that was fullscreen goes back behind those that stood in
// front of it, not to the front.
TEST_P(LayoutComesBack, AnEndInTheFullscreenEditorGivesBackTheStackingOrder) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    const auto order = [&] {
        std::vector<std::string> names;
        for (const Window* window : WindowsBackToFront(TheWorkspace()))
            names.push_back(window->windowName);
        return names;
    };
    const std::vector<std::string> left = order();
    const Layout placed = LayoutOf(TheWorkspace());
    ASSERT_NE(left.back(), "main");
    Window& main = *TheWorkspace().GetOpenWindow("main");
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    ASSERT_TRUE(main.IsFullscreen());
    KeepASave();
    RestartFromTheKeptSave();
    SaveScreenshot(Shot("ended_in_the_fullscreen_editor"));
    EXPECT_EQ(order(), left);
    ExpectSame(placed, LayoutOf(TheWorkspace()), "after an end in the fullscreen editor");
}

// A page dragged down to its least size has no size chosen any more, and comes back at that size.
TEST_P(LayoutComesBack, APageAtItsLeastSizeComesBackSo) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Tap("Info");
    WaitForWindowsAtRest();
    Window& page = *TheWorkspace().GetOpenWindow("docs1");
    if (page.IsFullscreen())
        page.ExitFullscreen();
    WaitForWindowsAtRest();
    page.BeginResize();
    page.ApplyResize({-5000, 5000}, {true, true});
    page.EndResize();
    WaitForWindowsAtRest();
    ASSERT_EQ(page.playerSetSize, Vec2(0));
    const Layout left = LayoutOf(TheWorkspace());
    Restart();
    ExpectSame(left, LayoutOf(TheWorkspace()), "after a restart");
}

// Zoomed out, "main" made as wide as the grip goes, then zoomed in on until it is wider than the screen: the
// player's zoom comes back, and the windows with it.
TEST_P(LayoutComesBack, AViewZoomedInPastTheWindowsWidthComesBackSo) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Workspace& workspace = TheWorkspace();
    Window& main = *workspace.GetOpenWindow("main");
    workspace.view.SetZoom(workspace.ZoomFactor() * 0.6f, ScreenSafeArea().Center());
    WaitForWindowsAtRest();
    Enlarge(main, {10, 1});
    WaitForWindowsAtRest();
    const float wide = ScreenSafeArea().Width() / main.GetRect().WorldRect().Width();
    workspace.view.SetZoom(workspace.ZoomFactor() * wide * 1.25f, ScreenSafeArea().Center());
    WaitForWindowsAtRest();
    ASSERT_GT(main.GetRect().WorldRect().Width(), ScreenSafeArea().Width());
    const Layout left = LayoutOf(workspace);
    Restart();
    SaveScreenshot(Shot("zoomed_in_restarted"));
    ExpectSame(left, LayoutOf(TheWorkspace()), "after a restart");
}

// A late farm with a dozen windows, placed by its first load: every later save and load keeps each where it
// is, open or folded.
TEST_P(LayoutComesBack, ManyWindowsStayPutThroughSavesAndLoads) {
    LateGameSave::Gathered().WriteTo(data);
    LaunchAndPlay();
    WaitForWindowsAtRest();
    const Layout placed = LayoutOf(TheWorkspace());
    for (const char* when : {"after a restart", "after a second restart"}) {
        Restart();
        ExpectSame(placed, LayoutOf(TheWorkspace()), when);
    }
    SaveScreenshot(Shot("late_restarted_again"));
}

// "main", folded and dragged by the player to just above the farm, stays where it was dropped when the farm
// grows under it after a restart, as it does before one.
TEST_P(LayoutComesBack, AWindowThePlayerDroppedStaysWhereTheFarmGrowsAfterARestart) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    // The expansion waits for loops.
    Buy("loops");
    Workspace& workspace = TheWorkspace();
    Window& main = *workspace.GetOpenWindow("main");
    main.SetMinimized(true);
    WaitForWindowsAtRest();
    const engine::RectTransform& space = workspace.container;
    const engine::Vec2i size = MainSim::Inst()->GetWorldSize();
    const Rect farm = workspace.view.FarmFootprintInContainer(size);
    const Rect header = main.GetRect().RectIn(space);
    const Vec2 to =
        header.Center() + Vec2(farm.Center().x - header.Center().x, farm.max.y + 2 - header.min.y);
    Drag(main.titleBar->WorldRect().Center(), space.ToWorld(to) - space.ToWorld(header.Center()));
    WaitForWindowsAtRest();
    const Rect droppedInSpace = main.GetRect().RectIn(space);
    const Layout dropped = LayoutOf(workspace);
    Restart();
    ExpectSame(dropped, LayoutOf(TheWorkspace()), "after a restart");
    const Rect restarted = TheWorkspace().GetOpenWindow("main")->HeaderWorldRect();
    Buy("expand");
    ASSERT_NE(MainSim::Inst()->GetWorldSize(), size);
    // A sideways phone has no room above the farm outside the bars: the drop lands where the farm never
    // grows.
    const Rect grown = TheWorkspace().view.FarmFootprintInContainer(MainSim::Inst()->GetWorldSize());
    if (!droppedInSpace.Overlaps(grown))
        GTEST_SKIP();
    SaveScreenshot(Shot("dropped_over_grown_farm"));
    const Rect now = TheWorkspace().GetOpenWindow("main")->HeaderWorldRect();
    EXPECT_NEAR(now.min.x, restarted.min.x, 2);
    EXPECT_NEAR(now.min.y, restarted.min.y, 2);
}

// On an upright phone, "main" open low on the screen and a new code window above it, cut by the screen's top,
// with the first page docked under it: turned sideways, the two chains make way for each other in the order
// in which their windows were opened. A restart from a save of that layout gives that order back, so the turn
// places them just as it does in the game that made the save.
TEST_P(LayoutComesBack, ATurnAfterARestartPlacesTheWindowsAsWithoutIt) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turned is crowded.";
    LaunchAndPlay();
    WaitForWindowsAtRest();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Tap("Plus");
    WaitForWindowsAtRest();
    Workspace& workspace = TheWorkspace();
    workspace.view.SetZoom(0.981508f);
    workspace.view.JumpToFarmOffset({-20.2262f, 812.113f});
    WaitForWindowsAtRest();
    // From the back, each by its top left corner.
    LeaveWindow(workspace, *workspace.GetOpenWindow("main"), {-508, -199}, true);
    LeaveWindow(workspace, *workspace.GetOpenWindow("f0"), {-508, 753}, true);
    LeaveWindow(workspace, *workspace.GetOpenWindow("docs0"), {-508, 281}, true, {1011, 733});
    workspace.GetOpenWindow("docs0")->DockOnto(workspace.GetOpenWindow("f0"));
    WaitForWindowsAtRest();
    ASSERT_EQ(workspace.GetOpenWindow("docs0")->DockedParent(), workspace.GetOpenWindow("f0"));
    KeepASave();
    Rotate();
    WaitForWindowsAtRest();
    const Layout turned = LayoutOf(TheWorkspace());
    RestartFromTheKeptSave();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(Shot("turned_after_a_restart"));
    ExpectSame(turned, LayoutOf(TheWorkspace()), "turned after a restart");
}

// On the foldable, the first page, which the game folded beside main, unfolded by the player, and main
// folded, unfolded and sent fullscreen and back, which brings it in front over the page's title bar; both
// stand whole on the screen turned too. The turn after a restart places them as without one, though the
// restart gives each place back from its offset to the farm a hair off in its last digits.
TEST_P(LayoutComesBack, ATurnAfterARestartKeepsAPageWholeOnTheScreenAsWithoutIt) {
    if (GetParam().name != std::string_view("Foldable"))
        GTEST_SKIP() << "The first page lies behind main only on the foldable's screen.";
    LaunchAndPlay();
    WaitForWindowsAtRest();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Workspace& workspace = TheWorkspace();
    Window& main = *workspace.GetOpenWindow("main");
    Window& page = *workspace.GetOpenWindow("docs0");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    WaitForWindowsAtRest();
    ASSERT_TRUE(page.IsMinimized());
    for (Window* window : {&main, &page}) {
        Tap(*window->minimizeButton);
        WaitForWindowsAtRest();
    }
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    Wait(0.5f);
    Tap(*main.Owner().FindDescendant("Fullscreen"));
    WaitForWindowsAtRest();
    ASSERT_FALSE(page.IsMinimized());
    ASSERT_FALSE(main.IsMinimized());
    ASSERT_TRUE(page.GetRect().WorldRect().Overlaps(main.GetRect().WorldRect()));
    KeepASave();
    Rotate();
    WaitForWindowsAtRest();
    const Layout turned = LayoutOf(TheWorkspace());
    SaveScreenshot(Shot("page_behind_main_turned"));
    RestartFromTheKeptSave();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(Shot("page_behind_main_turned_after_a_restart"));
    ExpectSame(turned, LayoutOf(TheWorkspace()), "turned after a restart");
}

// On an upright phone zoomed in, main open with the first page, open, docked under it, the chain running past
// the screen's bottom. Turned sideways, the page's header leaves main's chain and stands apart; a save made
// then and a restart on the sideways screen keep what it hung under, so that turning back docks it under main
// again, open, as the same turn back does in the game that made the save.
TEST_P(LayoutComesBack, ATurnBackAfterARestartWhileTurnedDocksTheHeadersAgain) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turned is crowded.";
    LeaveAPageDockedUnderMain();
    ExpectTheSameTurnBackAfterARestartWhileTurned("header_docks_again_after_a_restart");
}

// The same, with main folded once as wider than it is now: a save keeps how wide the header of a window
// left open folds, so that after the restart main still stands as the turn left it and comes back where it
// stood before the turn.
TEST_P(LayoutComesBack, ATurnBackAfterARestartWhileTurnedPutsBackAWindowFoldedOnceAsWider) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The windows stand where an upright phone turned is crowded.";
    LeaveAPageDockedUnderMain(Vec2(1150, 457));
    ExpectTheSameTurnBackAfterARestartWhileTurned("folded_as_wider_back_after_a_restart");
}

// The first page, at the size that it opens with: turned and saved, the app started
// again from that save on the same screen turns back to the layout that the game that made the save turns
// back to. The page comes back at the size that it showed, which the record of the turn keeps too, so that
// the turn back still knows it as the window that the turn moved.
TEST_P(LayoutComesBack, ATurnBackAfterARestartWhileTurnedPutsBackAWindowAtTheSizeItOpensWith) {
    if (GetParam().profile.system == engine::OperatingSystem::Linux)
        GTEST_SKIP() << "A desktop's window that changes its shape does not turn the view.";
    LaunchAndPlay();
    WaitForWindowsAtRest();
    // As a page that the game sized, never the player.
    Window& page = *TheWorkspace().GetOpenWindow("docs0");
    page.playerSetSize = Vec2(0);
    page.UpdateSize();
    WaitForWindowsAtRest();
    Rotate();
    WaitForWindowsAtRest();
    KeepASave();
    Rotate();
    WaitForWindowsAtRest();
    const Layout back = LayoutOf(TheWorkspace());
    heldAs = engine::Vec2i(profile.screenSize.y, profile.screenSize.x);
    RestartFromTheKeptSave();
    heldAs.reset();
    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot(Shot("at_the_size_it_opens_with_back_after_a_restart"));
    ExpectSame(back, LayoutOf(TheWorkspace()), "turned back after a restart");
}

// On an upright phone, a code window with a long program folded by the player low on the screen, whose header
// a placement has since moved up near the top: unfolded, it takes the room below it there, in the game that
// saved it as after a restart from that save, which keeps no height of a folded window.
TEST_P(LayoutComesBack, AFoldedCodeWindowUnfoldsAsTallAfterARestart) {
    if (GetParam().name != std::string_view("PhoneUpright"))
        GTEST_SKIP() << "The upright phone has room for the program below the screen's top.";
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Tap("Plus");
    WaitForWindowsAtRest();
    Workspace& workspace = TheWorkspace();
    Window& code = *workspace.GetOpenWindow("f0");
    std::u16string program;
    for (int line = 0; line < 40; ++line)
        program += u"harvest()\n";
    code.Content<CodeWindow>()->ApplyExternalCode(program);
    const Rect safe = ScreenSafeArea();
    const auto putTopAt = [&](float y) {
        const Rect rect = code.GetRect().WorldRect();
        code.GetRect().SetAnchoredPosition(code.GetRect().AnchoredPosition() +
                                           Vec2(0, y - rect.max.y) / code.GetRect().WorldScale().y);
    };
    putTopAt(safe.min.y + 0.3f * safe.Height());
    code.SetMinimized(true);
    putTopAt(safe.min.y + 0.8f * safe.Height());
    WaitForWindowsAtRest();
    KeepASave();
    const auto unfold = [&] {
        Window& folded = *TheWorkspace().GetOpenWindow("f0");
        ASSERT_TRUE(folded.IsMinimized());
        Tap(*folded.minimizeButton);
        WaitForWindowsAtRest();
        ASSERT_FALSE(folded.IsMinimized());
    };
    unfold();
    const Layout unfolded = LayoutOf(TheWorkspace());
    RestartFromTheKeptSave();
    unfold();
    SaveScreenshot(Shot("unfolded_after_a_restart"));
    ExpectSame(unfolded, LayoutOf(TheWorkspace()), "unfolded after a restart");
}

// A save made on one device and opened on another of the same size in pixels, which draws the windows at
// another scale: each window comes back whole on the screen, and the farm stays in sight.
struct Moved {
    std::string name;
    engine::DeviceProfile from;
    engine::DeviceProfile to;

    friend void PrintTo(const Moved& moved, std::ostream* out) { *out << moved.name; }
};

class LayoutOnAnotherScreen : public GameTest, public testing::WithParamInterface<Moved> {
protected:
    LayoutOnAnotherScreen() : GameTest(GetParam().to) {}

    Workspace& TheWorkspace() { return *Scene().GetInChildren<Workspace>(); }
};

TEST_P(LayoutOnAnotherScreen, EveryWindowComesBackWholeBesideTheFarm) {
    // One app runs at a time.
    runtime.reset();
    {
        GameDriver before(GetParam().from);
        before.LaunchAndPlay();
        before.WaitForWindowsAtRest();
        before.Tap("Plus");
        before.WaitForWindowsAtRest();
        before.SaveScreenshot(fmt::format("layout_{}_before", GetParam().name));
        before.Quit();
        std::filesystem::copy(before.data.path, data.path,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    LaunchAndPlay();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("layout_{}_after", GetParam().name));
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    for (const Window* window : TheWorkspace().OpenWindows()) {
        const Rect rect = window->GetRect().WorldRect();
        EXPECT_EQ(rect.Intersection(safe), rect) << window->windowName << " is cut at " << rect.min.x << ", "
                                                 << rect.min.y << " to " << rect.max.x << ", " << rect.max.y;
    }
    EXPECT_TRUE(safe.Contains(FarmDrawnRect().Center()));
}

// Nine windows spread over the screen, as a player leaves them, from the top left to the bottom right.
void SpreadNineWindows(GameDriver& game) {
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    for (int opened = 0; workspace.OpenWindows().size() < 9 && opened < 9; ++opened) {
        game.Tap("Plus");
        game.WaitForWindowsAtRest();
    }
    ASSERT_EQ(workspace.OpenWindows().size(), 9u);
    constexpr int COLUMNS = 3;
    const Rect safe = ScreenSafeArea();
    const Vec2 cell = safe.Size() / Vec2(COLUMNS);
    int placed = 0;
    for (Window* window : workspace.OpenWindows()) {
        const Vec2 topLeft(safe.min.x + cell.x * (placed % COLUMNS),
                           safe.max.y - cell.y * (placed / COLUMNS));
        const float scale = window->GetRect().WorldScale().x;
        window->playerSetSize = cell * 0.8f / scale;
        window->UpdateSize();
        const Rect rect = window->GetRect().WorldRect();
        // A window is no narrower than its header's buttons leave room for.
        const Vec2 at(std::min(topLeft.x + cell.x * 0.1f, safe.max.x - rect.Width()),
                      topLeft.y - cell.y * 0.1f);
        window->GetRect().SetAnchoredPosition(window->GetRect().AnchoredPosition() +
                                              (at - Vec2(rect.min.x, rect.max.y)) / scale);
        window->placedByPlayer = true;
        ++placed;
    }
    game.WaitForWindowsAtRest();
}

// As a turn does: the same point of the windows' layer at the centre, and as much of it across the shorter
// side, or a little more where the windows' placement zooms out to fit a window across the screen.
void ExpectTheViewKeptAsByATurn(const Workspace& workspace, const SavedView& saved) {
    // A window of these spread over a tablet fits across an upright phone well before the zoom falls this
    // far.
    constexpr float FARTHEST_FIT = 0.75f;
    const float side = std::min(ScreenSize().x, ScreenSize().y);
    const float savedSide = std::min(saved.screenSize.x, saved.screenSize.y);
    const float zoom =
        std::clamp(saved.zoom * saved.canvasScale * side / (savedSide * workspace.view.CanvasScale()),
                   WorkspaceView::MIN_ZOOM, workspace.view.MaxZoom());
    EXPECT_LE(workspace.ZoomFactor(), zoom * 1.001f);
    EXPECT_GE(workspace.ZoomFactor(), zoom * FARTHEST_FIT);
    EXPECT_LE(glm::distance(workspace.view.FarmOffset(), saved.farmOffset), 0.5f)
        << workspace.view.FarmOffset().x << ", " << workspace.view.FarmOffset().y << " against "
        << saved.farmOffset.x << ", " << saved.farmOffset.y;
}

// The bars of the screen that the farm comes back on cover nothing that a finger taps on a title bar: its
// name and its buttons. The player left every one of them clear on the other screen.
void ExpectTitleBarClearOfTheBars(Workspace& workspace, const Window& window) {
    const float side = window.HeaderWorldRect().Height();
    std::vector<std::pair<std::string, Rect>> controls;
    for (const char* name : {"Minimize", "Fullscreen", "Close"}) {
        if (const engine::Object* button = window.Owner().FindDescendant(name);
            button && button->IsActiveInHierarchy())
            controls.emplace_back(name, engine::RectOf(*button)->WorldRect());
    }
    if (const auto* runnable = window.Content<IRunnableWindowContent>()) {
        for (const engine::RectTransform* button : runnable->RunButtons()) {
            if (button && button->Owner().IsActiveInHierarchy())
                controls.emplace_back("run", button->WorldRect());
        }
    }
    for (const char* name : {"FileName", "Title"}) {
        if (const engine::Object* found = window.Owner().FindDescendant(name);
            found && found->IsActiveInHierarchy()) {
            const Rect text = engine::RectOf(*found)->WorldRect();
            controls.emplace_back(name, Rect::FromSize(text.min, {side, text.Height()}));
        }
    }
    for (const auto& [name, place] : controls) {
        for (const Rect& bar : BarsOverTheWindows(workspace))
            EXPECT_FALSE(place.Expanded(-0.5f).Overlaps(bar))
                << window.windowName << "'s " << name << " lies under a bar at " << bar.min.x << ", "
                << bar.min.y << " to " << bar.max.x << ", " << bar.max.y << ".";
    }
}

TEST_P(LayoutOnAnotherScreen, NineWindowsSpreadOverTheScreenComeBackWholeWithTheirTitleBarsInReach) {
    runtime.reset();
    SavedView saved;
    {
        GameDriver before(GetParam().from);
        before.LaunchAndPlay();
        before.WaitForWindowsAtRest();
        SpreadNineWindows(before);
        before.SaveScreenshot(fmt::format("layout_nine_{}_before", GetParam().name));
        saved = ViewOf(*before.Scene().GetInChildren<Workspace>());
        before.Quit();
        std::filesystem::copy(before.data.path, data.path,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    LaunchAndPlay();
    WaitForWindowsAtRest();
    SaveScreenshot(fmt::format("layout_nine_{}_after", GetParam().name));
    Workspace& workspace = TheWorkspace();
    ExpectTheViewKeptAsByATurn(workspace, saved);
    const Rect safe = ScreenSafeArea().Expanded(0.5f);
    for (const Window* window : workspace.OpenWindows()) {
        const Rect rect = window->GetRect().WorldRect();
        EXPECT_EQ(rect.Intersection(safe), rect) << window->windowName << " is cut at " << rect.min.x << ", "
                                                 << rect.min.y << " to " << rect.max.x << ", " << rect.max.y;
        EXPECT_TRUE(TitleBarCanBeGrabbed(workspace, *window, WindowsInFrontOf(workspace, *window)))
            << window->windowName;
        ExpectTitleBarClearOfTheBars(workspace, *window);
    }
    EXPECT_TRUE(safe.Contains(FarmDrawnRect().Center()));
}

INSTANTIATE_TEST_SUITE_P(On, LayoutOnAnotherScreen,
                         testing::Values(Moved{"TabletToDesktop", engine::DeviceProfile::Tablet(),
                                               engine::DeviceProfile::Desktop()},
                                         Moved{"DesktopToTablet", engine::DeviceProfile::Desktop(),
                                               engine::DeviceProfile::Tablet()},
                                         Moved{"TabletToPhone", engine::DeviceProfile::Tablet(),
                                               engine::DeviceProfile::Phone()},
                                         Moved{"TabletToFoldable", engine::DeviceProfile::Tablet(),
                                               Sized(engine::DeviceProfile::Tablet(), {1000, 1100})}),
                         [](const testing::TestParamInfo<Moved>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    On, LayoutComesBack,
    testing::Values(Held{"PhoneUpright", engine::DeviceProfile::Phone()},
                    Held{"PhoneSideways", Sized(engine::DeviceProfile::Phone(), {936, 432})},
                    Held{"Tablet", engine::DeviceProfile::Tablet()},
                    Held{"TabletWithoutKeyboard", WithoutKeyboard(engine::DeviceProfile::Tablet())},
                    Held{"Desktop", engine::DeviceProfile::Desktop()},
                    Held{"Foldable", Sized(engine::DeviceProfile::Tablet(), {1000, 1100})}),
    [](const testing::TestParamInfo<Held>& info) { return info.param.name; });

} // namespace
} // namespace qeld
