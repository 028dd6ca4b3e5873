#include "core/design_constants.h"
#include "core/options/option_holder.h"
#include "core/string_ids.h"
#include "driver/late_game.h"
#include "editor/explain/code_error_display.h"
#include "editor/window/code_view.h"
#include "editor/window/code_window.h"
#include "editor/window/run_controls.h"
#include "engine/base/files/file_system.h"
#include "platform/display_metrics.h"
#include "render/camera/camera_controller.h"
#include "render/effects/piggy/piggy_bank.h"
#include "saves/files/save_game.h"
#include "sights_on_screen.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/templates.h"
#include "workspace/errors/error_message.h"
#include "workspace/errors/error_popup.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace_test.h"

namespace qeld {
namespace {

using engine::Vec2;

std::string ChainFrom(const Window& top) {
    return top.windowName + (top.DockedChild() ? ChainFrom(*top.DockedChild()) : "");
}

TEST_F(TabletWorkspace, PlusOpensTheFirstFreeName) {
    OpenFrame("F1", {20, 200});
    Tap("Plus");
    Tap("Plus");
    EXPECT_TRUE(workspace->IsWindowOpen("f0"));
    EXPECT_TRUE(workspace->IsWindowOpen("f2"));
    EXPECT_EQ(workspace->OpenCodeWindow("F0", u"", {}), nullptr);
    EXPECT_EQ(workspace->GenerateFileName(".news"), ".news0");
}

TEST_F(PhoneWorkspace, PlusOpensWindowsInSightThatLeaveEveryTitleBarFree) {
    for (int window = 0; window < 3; ++window)
        Tap("Plus");
    const engine::Rect safe = ScreenSafeArea();
    for (const Window* window : workspace->OpenWindows()) {
        EXPECT_EQ(workspace->GetOpenWindow(TitleOf(*window)), window) << window->windowName;
        EXPECT_TRUE(safe.Contains(CornerOf(*window))) << window->windowName;
    }
}

TEST_F(PhoneGame, NewWindowsLeaveTheDroneAndTitleBarsInSightOrOpenMinimised) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    Wait(1);
    for (int window = 0; window < 6; ++window)
        Tap("Plus");
    Wait(0.5f);
    SaveScreenshot("phone_six_new_windows");
    ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);
    EXPECT_TRUE(std::ranges::any_of(workspace.OpenWindows(), &Window::IsMinimized));
}

TEST_F(PhoneGame, NewWindowsLeaveAnErrorMessageReadable) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    CodeWindow& main = *workspace.GetOpenWindow("main")->Content<CodeWindow>();
    main.ApplyExternalCode(u"move(Nort)");
    ASSERT_TRUE(main.StartExecution(false));
    WaitUntil([&] { return main.HasError(); });
    Wait(1);
    for (int window = 0; window < 3; ++window)
        Tap("Plus");
    Wait(0.5f);
    SaveScreenshot("phone_new_windows_beside_an_error");
    const std::vector<engine::Rect> messages = ErrorMessagesOnScreen(workspace);
    ASSERT_FALSE(messages.empty());
    for (const Window* window : workspace.OpenWindows()) {
        for (const engine::Rect& message : messages) {
            if (window->windowName != "main")
                EXPECT_FALSE(window->GetRect().WorldRect().Overlaps(message)) << window->windowName;
        }
    }
}

// At a restart on the screen that it was saved on, a farm comes back as the player left it; this one comes
// from another screen, or from a game that kept no view.
TEST_F(PhoneGame, AfterARestartOnAnotherScreenTheDroneAndTitleBarsAreInSight) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    Wait(1);
    // The player leaves main over the drone and the page over main's title bar.
    const auto moveOnto = [&](Window& window, Vec2 from, Vec2 to) {
        const engine::RectTransform& container = workspace.container;
        window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() + container.ToLocal(to) -
                                             container.ToLocal(from));
        workspace.OnWindowRectChanged(window);
        Step(2);
    };
    Window& main = *workspace.GetOpenWindow("main");
    moveOnto(main, main.GetRect().WorldRect().Center(), DroneOnScreen(*this));
    Window& page = *workspace.GetOpenWindow("docs0");
    moveOnto(page, page.GetRect().WorldRect().Center(), main.HeaderWorldRect().Center());
    Wait(0.5f);
    SaveScreenshot("phone_left_over_the_drone");
    ASSERT_TRUE(main.GetRect().WorldRect().Contains(DroneOnScreen(*this)));

    Quit();
    const engine::Path record = data.path / "Saves/Save0/save.json";
    SaveGame saved = SaveGame::Read(engine::FileSystem::ReadText(record));
    ASSERT_TRUE(saved.view);
    saved.view.reset();
    engine::FileSystem::Write(record, saved.ToJson());
    LaunchAndPlay();
    Wait(1);
    SaveScreenshot("phone_restarted_clear");
    ExpectTheDroneAndEveryTitleBarInSight(*this, *Scene().GetInChildren<Workspace>());
}

// A device, by name, and whether the game starts on it sideways.
using Held = std::tuple<const char*, bool>;

engine::DeviceProfile ProfileHeld(const Held& held) {
    const auto [device, sideways] = held;
    engine::DeviceProfile profile = engine::DeviceProfile::Named(device).value();
    if (sideways != (profile.screenSize.x > profile.screenSize.y))
        std::swap(profile.screenSize.x, profile.screenSize.y);
    return profile;
}

std::string NameOf(const Held& held) {
    return fmt::format("{}{}", std::get<0>(held), std::get<1>(held) ? "_sideways" : "_upright");
}

std::string NameHeld(const testing::TestParamInfo<Held>& info) {
    return NameOf(info.param);
}

const auto EVERY_HOLDING = testing::Combine(testing::Values("phone", "tablet"), testing::Bool());

// A late farm with a dozen windows gathered over and beside it, loaded on each device and either way up: each
// window on the screen lies wholly in sight, clear of the drone and of every title bar, or is minimised; what
// finds no room waits just beyond the screen.
class RestoredWindows : public GameTest, public testing::WithParamInterface<Held> {
protected:
    RestoredWindows() : GameTest(ProfileHeld(GetParam())) {}
};

TEST_P(RestoredWindows, FitOnTheScreenClearOfTheDroneAndTitleBarsOrOpenMinimised) {
    LateGameSave::Gathered().WriteTo(data);
    LaunchAndPlay();
    Wait(1);
    SaveScreenshot(fmt::format("restored_late_windows_{}{}", std::get<0>(GetParam()),
                               std::get<1>(GetParam()) ? "_sideways" : ""));
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    const engine::Rect screen = ScreenSafeArea();
    ASSERT_TRUE(screen.Contains(DroneOnScreen(*this)));
    int inSight = 0;
    for (const Window* window : workspace.OpenWindows()) {
        const engine::Rect rect = window->GetRect().WorldRect();
        if (!rect.Overlaps(screen))
            continue;
        ++inSight;
        EXPECT_EQ(rect.Intersection(screen), rect) << window->windowName << " is cut by the screen's edge.";
    }
    // The sideways phone has room for two at a size to read; the rest wait beside the screen.
    EXPECT_GE(inSight, GetParam() == std::tuple("phone", true) ? 2 : 4);
    ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);
}

// The late farm is far larger than the screen: the start shows the windows at a size to read and touch, with
// the drone in sight, after Play and again after a restart.
TEST_P(RestoredWindows, StartReadableAroundTheDroneAndMain) {
    const auto mm = [](float pixels) { return pixels / UIScale::Dpi() * DisplayMetrics::MM_PER_INCH; };
    LateGameSave::Gathered().WriteTo(data);
    for (const char* start : {"play", "restart"}) {
        if (start == std::string_view("restart"))
            Quit();
        LaunchAndPlay();
        WaitForWindowsAtRest();
        SaveScreenshot(fmt::format("late_start_{}_{}{}", start, std::get<0>(GetParam()),
                                   std::get<1>(GetParam()) ? "_sideways" : ""));
        Workspace& workspace = *Scene().GetInChildren<Workspace>();
        EXPECT_TRUE(ScreenSafeArea().Contains(DroneOnScreen(*this))) << start;
        // "main", which the player types into, is open and whole on the screen, clear of the drone.
        const Window& main = *workspace.GetOpenWindow("main");
        const engine::Rect mainRect = main.GetRect().WorldRect();
        EXPECT_FALSE(main.IsMinimized()) << start;
        EXPECT_EQ(mainRect.Intersection(ScreenSafeArea()), mainRect) << start;
        EXPECT_FALSE(mainRect.Contains(DroneOnScreen(*this))) << start;
        for (CodeWindow* window : workspace.ContentsOf<CodeWindow>()) {
            const Window& host = *window->HostWindow();
            if (host.IsMinimized() || !host.GetRect().WorldRect().Overlaps(ScreenSafeArea()))
                continue;
            engine::Label& code = window->View().CodeText();
            EXPECT_GE(mm(code.FontSize() * code.GetRect().WorldScale().y), 2)
                << start << " " << host.windowName;
            // The view goes a little further out where a window would not fit across the screen.
            EXPECT_GE(mm(window->controls.executeButton->GetRect().WorldRect().Height()),
                      style::TOUCH_TARGET_MM * 0.95f)
                << start << " " << host.windowName;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Of, RestoredWindows, EVERY_HOLDING, NameHeld);

// A fresh game, started on each device either way up.
class FreshPages : public GameTest, public testing::WithParamInterface<Held> {
protected:
    FreshPages() : GameTest(ProfileHeld(GetParam())) {}
    void SetUp() override {
        LaunchAndPlay();
        Wait(1);
    }
};

INSTANTIATE_TEST_SUITE_P(Of, FreshPages, EVERY_HOLDING, NameHeld);

// The handbook and a research page open fullscreen where no hardware keyboard is plugged in; where they
// opened is no place of their own, so leaving fullscreen puts each where a new window goes: whole on the
// screen, clear of the drone and of every title bar, or minimised.
TEST_P(FreshPages, APageThatOpenedFullscreenLeavesItForTheNewWindowsPlace) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    runtime->device.SetHardwareKeyboardConnected(false);
    Wait(0.5f);
    const auto openAndLeave = [&](const std::function<void()>& open, const std::string& shot) {
        open();
        Wait(0.5f);
        Window* page = Window::ActiveFullscreenWindow();
        ASSERT_NE(page, nullptr) << shot;
        Tap(*page->Owner().FindDescendant("Fullscreen"));
        Wait(0.5f);
        SaveScreenshot(shot + "_" + NameOf(GetParam()));
        ASSERT_FALSE(page->IsFullscreen());
        const engine::Rect rect = page->GetRect().WorldRect();
        EXPECT_EQ(rect.Intersection(ScreenSafeArea()), rect) << shot << " is cut by the screen's edge.";
        ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);
    };
    openAndLeave([&] { Tap("Info"); }, "handbook_left_fullscreen");
    openAndLeave([&] { workspace.OpenAndGoTo("docs/unlocks/loops.md"); }, "research_page_left_fullscreen");
}

// The first page and "main", as a fresh game lays them out, turned the other way up: each lies wholly on the
// screen, clear of the drone and of the other's title bar, or shows only its header; turned back, both return
// to where they were.
TEST_P(FreshPages, TurnedTheWindowsLeaveTheDroneAndTitleBarsInSightAndTurnedBackReturn) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    WaitForWindowsAtRest();
    std::vector<std::pair<const Window*, engine::Rect>> before;
    for (const Window* window : workspace.OpenWindows())
        before.emplace_back(window, window->GetRect().WorldRect());
    ASSERT_EQ(before.size(), 2);

    Rotate();
    WaitForWindowsAtRest();
    SaveScreenshot("fresh_game_turned_" + NameOf(GetParam()));
    for (const auto& [window, rect] : before) {
        const engine::Rect now = window->GetRect().WorldRect();
        EXPECT_EQ(now.Intersection(ScreenSafeArea()), now)
            << window->windowName << " is cut by the screen's edge.";
    }
    ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);

    Rotate();
    WaitForWindowsAtRest();
    for (const auto& [window, rect] : before) {
        EXPECT_THAT(window->GetRect().WorldRect().min, IsNear(rect.min, 0.5)) << window->windowName;
        EXPECT_THAT(window->GetRect().WorldRect().max, IsNear(rect.max, 0.5)) << window->windowName;
    }
}

// Turned back, windows stand as they stood upright; turned sideways again, each stands where the first turn
// put it, wholly on the screen, and not where it stood upright.
TEST_F(PhoneGame, TurnedBackAndAgainTheWindowsStandWhollyOnTheScreen) {
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    WaitForWindowsAtRest();
    for (int turn = 0; turn < 3; ++turn) {
        Rotate();
        WaitForWindowsAtRest();
    }
    SaveScreenshot("phone_turned_three_times");
    for (const Window* window : workspace.OpenWindows()) {
        const engine::Rect now = window->GetRect().WorldRect();
        EXPECT_EQ(now.Intersection(ScreenSafeArea()), now)
            << window->windowName << " is cut by the screen's edge.";
    }
    ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);
}

TEST_F(TabletGame, TheResourceStripAndTitleBarsNeverOverlap) {
    MainSim::Inst()->SetupSim({}, ItemBlock(StringIds::GetItemId("hay"), 12345), false);
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    Wait(1);
    Window& page = workspace.AddNewDocsWindow("docs/home.md", {}, true);
    Wait(0.5f);
    SaveScreenshot("tablet_page_opened");
    ExpectTheDroneAndEveryTitleBarInSight(*this, workspace);
    // Dragged up under the strip, as far as the screen's top.
    const Vec2 header = page.HeaderWorldRect().Center();
    Drag(header, Vec2(0, ScreenSize().y - header.y - 10));
    Wait(0.5f);
    SaveScreenshot("tablet_title_bar_under_the_strip");
    const ResourceBar& strip = *workspace.hudCover.ShownResourceStrip();
    const engine::RectTransform& items = strip.Content();
    ASSERT_GT(items.ChildCount(), 0);
    for (const Window* window : workspace.OpenWindows()) {
        for (int item = 0; item < items.ChildCount(); ++item)
            EXPECT_FALSE(window->HeaderWorldRect().Overlaps(items.ChildRect(item)->WorldRect()))
                << window->windowName;
    }
}

class SidewaysPhoneGame : public GameTest {
protected:
    SidewaysPhoneGame() : GameTest(Sideways()) {}
    static engine::DeviceProfile Sideways() {
        engine::DeviceProfile profile = engine::DeviceProfile::Phone();
        std::swap(profile.screenSize.x, profile.screenSize.y);
        return profile;
    }
};

// With every resource in the strip, the notice of a run-time error in "main" brings itself into sight without
// pushing the window's title bar or the error's line under the strip.
TEST_F(SidewaysPhoneGame, AnErrorsNoticeLeavesTheTitleBarAndTheLineClearOfTheResourceStrip) {
    LateGameSave{"while True:\n\tif can_harvest():\n\t\tharvest()\n\tplant(Entities.Bush)\n\tmove(Nort)"}
        .WriteTo(data);
    LaunchAndPlay();
    Workspace& workspace = *Scene().GetInChildren<Workspace>();
    CodeWindow& main = CodeWindowNamed(*this, "main");
    // Zoomed in to the window, which stands low on the screen, where its notice would hang out of sight.
    workspace.view.SetZoom(1);
    Wait(0.5f);
    workspace.view.CenterCameraOn(
        *main.HostWindow(),
        [&]() -> std::optional<Vec2> { return main.HostWindow()->HeaderWorldRect().Center(); },
        Vec2(ScreenSize().x / 2, ScreenSize().y * 0.45f));
    Wait(1.5f);
    ASSERT_TRUE(main.StartExecution(false));
    const CodeErrorDisplay& errors = *main.Owner().Get<CodeErrorDisplay>();
    WaitUntil([&] { return errors.Notice() && errors.Notice()->Bounds(); });
    Wait(1.5f);
    SaveScreenshot("late_error_notice_sideways_phone");
    const engine::Rect strip = workspace.hudCover.ResourceItems().value();
    const engine::Rect header = main.HostWindow()->HeaderWorldRect();
    const engine::Rect line = errors.Box().OutlineWorldRect();
    EXPECT_FALSE(header.Overlaps(strip)) << "title bar " << header.min.y << ".." << header.max.y << ", strip "
                                         << strip.min.y << ".." << strip.max.y;
    EXPECT_FALSE(line.Overlaps(strip)) << "line " << line.min.y << ".." << line.max.y;
    EXPECT_TRUE(ScreenSafeArea().Contains(header.Center()));
    EXPECT_TRUE(ScreenSafeArea().Contains(line.Center()));
    EXPECT_TRUE(ScreenSafeArea().Contains(errors.Notice()->Bounds()->Center()));
}

TEST_F(TabletWorkspace, TheSizeRule) {
    Window& window = OpenFrame("A", {100, 600});
    const Vec2 least = MinSize();
    window.automaticSize = {900, least.y + 280};
    const float wide = least.x + 200;
    const std::pair<Vec2, Vec2> cases[] = {{{0, 0}, {least.x, least.y + 280}},
                                           {{wide, least.y - 20}, {wide, least.y + 280}},
                                           {{wide, least.y + 130}, {wide, least.y + 130}}};
    for (const auto& [chosen, size] : cases) {
        window.playerSetSize = chosen;
        window.UpdateSize();
        EXPECT_EQ(window.GetRect().Size(), size);
    }

    Step();
    // Folded, its button shows that it opens the window again.
    const auto buttonShows = [&](Icon icon) {
        return PartOf(window, "Minimize").GetInChildren<ColoredButton>()->icon->GetSprite() == SpriteOf(icon);
    };
    EXPECT_TRUE(buttonShows(Icon::Minimize));
    Tap(PartOf(window, "Minimize"));
    EXPECT_EQ(window.GetRect().Size(), Vec2(wide, WINDOW_HEADER_HEIGHT * window.contentScale));
    EXPECT_TRUE(buttonShows(Icon::Down));
    Tap(PartOf(window, "Minimize"));
    EXPECT_EQ(window.GetRect().Size(), Vec2(wide, least.y + 130));
    EXPECT_TRUE(buttonShows(Icon::Minimize));
}

TEST_F(TabletWorkspace, AWindowFollowsThePointerAtAnyZoomAndComesToTheFront) {
    for (const float zoom : {0.5f, 1.3f}) {
        workspace->view.SetZoom(zoom);
        Window& window = OpenFrame("A", {100, 600});
        Window& other =
            OpenFrame("B", Vec2(380, 500) + Vec2(100, -80) * zoom * workspace->view.CanvasScale());
        const Vec2 otherCorner = CornerOf(other);
        Drag(TitleOf(window), {280, -100});
        Step();
        EXPECT_THAT(CornerOf(window), IsNear(Vec2(380, 500), 0.1));
        EXPECT_THAT(CornerOf(other), IsNear(otherCorner, 0.1));
        EXPECT_EQ(workspace->GetOpenWindow(otherCorner + Vec2(2, -2)), &window);
        window.Close();
        other.Close();
    }
}

TEST_F(TabletWorkspace, AMouseResizesByTheEdgeAndShowsIt) {
    Window& window = OpenFrame("A", {100, 600});
    const Vec2 edge = window.GetRect().ToWorld({MinSize().x - 3, -60});
    Hover(edge);
    EXPECT_THAT(runtime->device.display.cursor.picture, testing::HasSubstr("Horizontal"));

    Drag(edge, {100, -50});
    EXPECT_THAT(window.GetRect().Size(),
                IsNear(MinSize() + Vec2(100 / workspace->view.CanvasScale(), 0), 0.1));
    Drag(edge + Vec2(100, 0), {-300, 0});
    EXPECT_EQ(window.playerSetSize, Vec2(0));
}

TEST_F(PhoneWorkspace, AFingerResizesOnlyByTheHandleWhichKeepsItsSizeOnScreen) {
    Window& window = OpenFrame("A", {20, ScreenSize().y / 2});
    Drag(window.GetRect().ToWorld({MinSize().x - 3, -60}), {30, 0});
    EXPECT_EQ(window.GetRect().Size(), MinSize());

    const engine::Object& handle = PartOf(window, "ResizeHandle");
    Drag(handle, {40, -60});
    EXPECT_THAT(window.GetRect().Size(),
                IsNear(MinSize() + Vec2(40, 60) / workspace->view.CanvasScale(), 0.1));

    const Vec2 onScreen = engine::RectOf(handle)->WorldRect().Size();
    workspace->view.SetZoom(0.5f);
    Step();
    EXPECT_THAT(engine::RectOf(handle)->WorldRect().Size(), IsNear(onScreen, 0.1));
}

TEST_F(TabletWorkspace, ChainsDockMoveAsOneAndPart) {
    Window& a = OpenFrame("A", {50, 700});
    Window& b = OpenFrame("B", {450, 600});
    Window& c = OpenFrame("C", {850, 600});
    DropOnto(c, a);
    DropOnto(b, a);
    EXPECT_EQ(ChainFrom(a), "ABC");

    const Vec2 before = CornerOf(c);
    Drag(TitleOf(a), {60, -20});
    EXPECT_THAT(CornerOf(c), IsNear(before + Vec2(60, -20), 0.1));

    a.DockOnto(&c);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("docking loop")));

    Tap(PartOf(b, "Close"));
    Step();
    EXPECT_EQ(ChainFrom(a), "A");
    EXPECT_THAT(CornerOf(c), IsNear(before + Vec2(60, -20), 0.1));

    OptionHolder::SetOptionForTheRun("window docking", "disabled");
    DropOnto(c, a);
    EXPECT_EQ(c.DockedParent(), nullptr);
}

TEST_F(PhoneWorkspace, FullscreenFillsTheSafeAreaAndBackReturnsTheWindowEvenAfterATurn) {
    Window& window = OpenFrame("A", {20, ScreenSize().y / 2});
    OpenFrame("Far", {-2000, 0});
    const auto fromFarm = [&] {
        return window.SaveAnchoredPosition() - workspace->farmPosition.AnchoredPosition();
    };
    const Vec2 place = fromFarm();

    Tap(PartOf(window, "Fullscreen"));
    EXPECT_THAT(window.GetRect().WorldRect().min, IsNear(ScreenSafeArea().min, 0.1));
    EXPECT_THAT(window.GetRect().WorldRect().max, IsNear(ScreenSafeArea().max, 0.1));
    EXPECT_EQ(FindReachable("Plus"), nullptr);
    // The farm is not drawn behind it.
    EXPECT_EQ(workspace->view.camera.GetCamera().layerMask, 0u);

    runtime->device.softKeyboardHeight = 300;
    Step();
    EXPECT_NEAR(window.GetRect().WorldRect().min.y, 300, 0.1);
    runtime->device.softKeyboardHeight = 0;

    Rotate();
    Step(10);
    EXPECT_THAT(fromFarm(), IsNear(place, 0.1));
    Press(KeyCode::Escape);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_THAT(fromFarm(), IsNear(place, 0.1));
    EXPECT_EQ(window.GetRect().Size(), MinSize());
    EXPECT_NE(FindReachable("Plus"), nullptr);
    EXPECT_NE(workspace->view.camera.GetCamera().layerMask, 0u);
}

TEST_F(TabletWorkspace, ADockedWindowReturnsToItsChainWhateverTheDockingOption) {
    Window& a = OpenFrame("A", {50, 700});
    Window& b = OpenFrame("B", {450, 600});
    Window& c = OpenFrame("C", {850, 600});
    b.DockOnto(&a);
    c.DockOnto(&b);
    b.SetMinimized(true);

    b.EnterFullscreen();
    EXPECT_EQ(b.SaveDockedParent(), &a);
    EXPECT_EQ(workspace->GetOpenWindow(TitleOf(a)), &b);
    OptionHolder::SetOptionForTheRun("window docking", "disabled");
    b.ExitFullscreen();
    EXPECT_EQ(ChainFrom(a), "ABC");
    EXPECT_EQ(b.DockedParent(), &a);
    EXPECT_FALSE(b.IsMinimized());
}

TEST_F(TabletWorkspace, OnlyOneWindowIsFullscreenAndClosingItBringsTheControlsBack) {
    Window& a = OpenFrame("A", {50, 700});
    Window& b = OpenFrame("B", {450, 600});
    a.EnterFullscreen();
    b.EnterFullscreen();
    EXPECT_FALSE(a.IsFullscreen());
    b.Close();
    Step(2);
    EXPECT_EQ(Window::ActiveFullscreenWindow(), nullptr);
    EXPECT_NE(FindReachable("Plus"), nullptr);
}

TEST_F(PhoneWorkspace, IdleReadingLowersTheFrameRateUntilTheNextTouch) {
    const int normal = runtime->device.display.targetFrameRate;
    Window& window = OpenFrame("A", {20, ScreenSize().y / 2});
    Wait(6);
    EXPECT_EQ(runtime->device.display.targetFrameRate, normal);

    Tap(PartOf(window, "Fullscreen"));
    Wait(6);
    EXPECT_EQ(runtime->device.display.targetFrameRate, 10);
    Tap(ScreenSize() / 2.0f);
    EXPECT_EQ(runtime->device.display.targetFrameRate, normal);
}

} // namespace
} // namespace qeld
