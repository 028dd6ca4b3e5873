// A new player's first minutes, with nothing but the pointer and the keys.

#include "docs/research/research_menu.h"
#include "docs/research/unlock_box.h"
#include "driver/game_test.h"
#include "editor/debug/break_point_panel.h"
#include "editor/explain/code_error_display.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

struct Way {
    const char* device;
    bool turned;

    std::string Name() const { return fmt::format("{}{}", device, turned ? "_turned" : ""); }
};

class FirstJourney : public GameTest, public testing::WithParamInterface<Way> {
protected:
    FirstJourney() : GameTest(ProfileOf(GetParam())) {}

    static engine::DeviceProfile ProfileOf(Way way) {
        engine::DeviceProfile profile = *engine::DeviceProfile::Named(way.device);
        if (way.turned)
            std::swap(profile.screenSize.x, profile.screenSize.y);
        return profile;
    }

    static MainSim& Farm() { return *MainSim::Inst(); }
    static double Count(const char* item) { return Farm().GetNumItem(StringIds::GetItemId(item)); }
    Workspace& Windows() { return *Scene().GetInChildren<Workspace>(); }
    CodeWindow& Main() { return *Windows().GetOpenWindow("main")->Content<CodeWindow>(); }

    void Look(const char* what) {
        Wait(1);
        SaveScreenshot(fmt::format("journey_{}_{}", GetParam().Name(), what));
    }

    // Drags the sky until the middle of the object is at that point of the screen.
    void BringTo(const engine::Object& object, Vec2 goal) {
        if (Window::ActiveFullscreenWindow())
            return;
        for (int pull = 0; pull < 20 && glm::distance(PointOf(object), goal) > 60; ++pull) {
            const Vec2 start = ScreenSize() * Vec2(0.04f, 0.5f);
            PointerDown(start);
            const Vec2 way = goal - PointOf(object);
            for (int frame = 1; frame <= 20; ++frame)
                PointerMove(start + way * std::min(frame / 10.0f, 1.0f));
            PointerUp();
        }
    }

    void BringIntoView(const engine::Object& object) { BringTo(object, ScreenSize() / 2.0f); }

    // Where the game first puts it: against the bottom of the screen.
    void LowerMain() {
        const float height = Windows().GetOpenWindow("main")->GetRect().WorldRect().Height();
        BringTo(Main().Owner(), Vec2(ScreenSize().x / 2, height / 2 + BOTTOM_GAP));
    }

    static constexpr float BOTTOM_GAP = 20;

    void Write(std::string_view program) {
        // The phone's own keyboard is played by taps in tests/keyboard.
        UseSystemKeyboard();
        Wait(1);
        BringIntoView(Main().Owner());
        Tap(PointOfCharacter(Main().CodeInput(), 0));
        Wait(0.5f);
        Press(KeyCode::A, {.control = true});
        Type(program);
    }

    void Run() {
        BringIntoView(Main().Owner());
        Tap(*Main().controls.executeButton);
    }

    // The frames would otherwise run away from the farm's thread.
    void PlayUntil(const std::function<bool()>& done) {
        WaitUntil([&] { return Farm().FinishSimulationStretch() && done(); }, 200);
    }

    void RunUntil(const std::function<bool()>& done) {
        Run();
        PlayUntil(done);
        Press(KeyCode::F5, {.shift = true});
        WaitUntil([] { return !Farm().IsExecuting(); });
    }

    void Research(const char* name) {
        Tap("Research");
        Wait(0.5f);
        BringIntoView(Scene().GetInChildren<ResearchMenu>()->TryGetBox(name)->Owner());
        Tap(name);
        Wait(0.5f);
        if (name == std::string_view("loops"))
            Look("2_research");
        Tap("TooltipAction");
        ASSERT_TRUE(Farm().IsUnlocked(name));
        Wait(1);
        if (name == std::string_view("loops"))
            Look("3_page");
        ClosePages();
    }

    // The player must be able to read what went wrong, wherever the window stood.
    void ExpectErrorMessageOnScreen() {
        const ErrorPopup* notice = Main().Owner().Get<CodeErrorDisplay>()->Notice();
        ASSERT_TRUE(notice && notice->Bounds());
        const engine::Rect screen{Vec2(0), ScreenSize()};
        EXPECT_TRUE(screen.Contains(notice->Bounds()->min) && screen.Contains(notice->Bounds()->max))
            << "The error's notice hangs out of the screen.";
    }

    // A restart gives the window back where the run left it, which may be low on a turned phone; it is on the
    // screen across, its title bar with every button is on the screen, and the player can take it by its
    // title.
    void ExpectMainOnScreenAndGrabbable() {
        Window& window = *Windows().GetOpenWindow("main");
        const engine::Rect frame = window.GetRect().WorldRect();
        const engine::Rect screen{Vec2(0), ScreenSize()};
        const engine::Rect shown = frame.Intersection(screen);
        EXPECT_EQ(shown.min.x, frame.min.x) << "main begins off the left of the screen.";
        EXPECT_EQ(shown.max.y, frame.max.y) << "main begins off the top of the screen.";
        // Its title bar holds the window buttons at its right end.
        EXPECT_EQ(shown.Width(), frame.Width()) << "main hangs off the screen's side.";
        const engine::Rect header = window.HeaderWorldRect();
        EXPECT_GE(header.min.y, 0) << "main's title bar hangs off the bottom.";

        // Between the run buttons on its left and the window buttons on its right, towards the middle of the
        // screen, so that the drop leaves the whole title bar in reach.
        const Vec2 grip(header.min.x + header.Width() * 0.4f, header.Center().y);
        const float towardsTheMiddle = header.Center().y < screen.Center().y ? 1.0f : -1.0f;
        const Vec2 pull(-screen.Width() / 20, towardsTheMiddle * header.Height());
        Drag(grip, pull);
        Wait(0.5f);
        const Vec2 moved = window.HeaderWorldRect().min - header.min;
        EXPECT_LT(glm::distance(moved, pull), 2) << "Dragging the title bar of main did not move it.";
    }

    void ClosePages() {
        for (Window* window : Windows().OpenWindows()) {
            if (window->Content<IDocsWindowContent>())
                window->Close();
        }
        if (IsOpen(Windows().overlays.researchMenu))
            Press(KeyCode::Escape);
        Wait(0.5f);
    }
};

TEST_P(FirstJourney, FromTheFirstHarvestToWoodAndBackAfterARestart) {
    LaunchAndPlay();
    Look("0_start");
    EXPECT_THAT(Windows().ContentsOf<IDocsWindowContent>(), testing::SizeIs(1));

    Write("harvest()");
    Look("1_typed");
    for (int press = 1; press <= 5; ++press) {
        const Duration ripe = Farm().GetCurrentTime() + Duration::FromSeconds(1);
        PlayUntil([&] { return Farm().GetCurrentTime() > ripe; });
        RunUntil([&] { return Count("hay") == press; });
    }
    Research("loops");

    Write("while True:\nharvest()\ndo_a_flip()");
    RunUntil([] { return Count("hay") >= 25; });
    Research("expand");
    EXPECT_GT(Farm().GetWorldSize().y, 1);

    Write("while True:\nharvest()\nmove(Nort)");
    LowerMain();
    Tap(*Main().controls.executeButton);
    WaitUntil([&] { return Main().HasError(); });
    Look("4_error");
    ExpectErrorMessageOnScreen();

    Write("while True:\nharvest()\nmove(North)");
    RunUntil([] { return Count("hay") >= 100; });
    Research("if");
    Research("plant");

    Write("while True:\nif can_harvest():\nharvest()\nplant(Entities.Bush)");
    Run();
    PlayUntil([] { return Count("wood") >= 2; });
    Look("5_running");

    const std::u16string code = Main().Text();
    Quit();
    LaunchAndPlay();
    Look("6_restarted");
    ExpectMainOnScreenAndGrabbable();
    EXPECT_EQ(Main().Text(), code);
    EXPECT_GE(Count("wood"), 2);
    EXPECT_TRUE(Farm().IsUnlocked("plant"));

    // Breakpoints are some research away, which is skipped here.
    MainSim::Progress later = Farm().GetProgress();
    later.unlocks.emplace_back("debug");
    Farm().SetupSim(later.unlocks, later.items, false);
    // A turned phone has no room for the window beside the running drone, so the run folded it.
    if (Window& window = *Windows().GetOpenWindow("main"); window.IsMinimized()) {
        Tap(*window.Owner().FindDescendant("Minimize"));
        Wait(0.5f);
    }
    BringIntoView(Main().Owner());
    const Vec2 gutter = PointOf(*Main().Owner().GetInChildren<BreakPointPanel>());
    Tap(Vec2(gutter.x, PointOfCharacter(Main().CodeInput(), static_cast<int>(code.find(u"plant"))).y));
    Run();
    PlayUntil([] { return Farm().StepByStepMode(); });
    Look("7_breakpoint");
}

INSTANTIATE_TEST_SUITE_P(, FirstJourney,
                         testing::Values(Way{"tablet", false}, Way{"tablet", true}, Way{"phone", false},
                                         Way{"phone", true}),
                         [](const auto& way) { return way.param.Name(); });

} // namespace
} // namespace qeld
