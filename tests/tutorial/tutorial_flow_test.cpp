// How the tutorial moves on, skips, pauses and resumes in the running game, and the tips that follow it.

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "docs/window/docs_window.h"
#include "engine/base/files/file_system.h"
#include "engine/scene/time.h"
#include "saves/saver.h"
#include "sim/runners/main_sim.h"
#include "tutorial/chapters/chapters.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/tips/tutorial_tips.h"
#include "tutorial_game.h"
#include "workspace/button_row.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window.h"

#include <algorithm>

namespace qeld {
namespace {

using TutorialFlow = TutorialGame;

// The record as it lies on the disk once the saves handed to the writer have landed.
std::string SaveRecord(const engine::Path& data) {
    WaitForSaves();
    return engine::FileSystem::ReadText(data / "Saves" / "Save0" / "save.json");
}

TEST_F(TutorialFlow, EveryTextOfTheTutorialIsInTheTables) {
    std::vector<std::string> keys{"tutorial_skip",
                                  "tutorial_skip_question",
                                  "tutorial_skip_part",
                                  "tutorial_skip_all",
                                  "tutorial_skip_cancel",
                                  "tutorial_tip_windows_new",
                                  "tutorial_tip_windows_manage",
                                  "tutorial_tip_caret",
                                  "tutorial_tip_caret_select",
                                  "tutorial_tip_autocomplete",
                                  "tutorial_tip_word_info",
                                  "tutorial_tip_step",
                                  "tutorial_tip_search"};
    const Chapters chapters;
    for (const Part* part : chapters.Parts()) {
        for (const Message& message : part->Messages) {
            keys.push_back(message.Key);
            keys.insert(keys.end(), message.Choices.begin(), message.Choices.end());
        }
    }
    std::ranges::sort(keys);
    keys.erase(std::ranges::unique(keys).begin(), keys.end());
    EXPECT_EQ(keys.size(), 63u);
    for (const std::string& key : keys) {
        const std::optional<std::u16string> text = Localizer::LocalizeExact(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }
}

TEST_F(TutorialFlow, CancellingTheSkipQuestionBringsBackTheSameStep) {
    WaitForKey("tutorial_welcome");
    const std::u16string welcome = Guide().Step().Message;
    TapSkip();
    ASSERT_TRUE(Guide().SkipMenuOpen());
    EXPECT_EQ(Guide().Step().Choices.size(), 3u);
    EXPECT_EQ(FindReachable(TutorialOverlayTree::SKIP), nullptr);
    Wait(1);
    SaveScreenshot("tutorial_skip_question_phone");
    // A tap on the question's text is no answer, and no tap for the step behind it.
    TapBubble();
    Choose("Go on");
    EXPECT_FALSE(Guide().SkipMenuOpen());
    EXPECT_EQ(Guide().Step().Message, welcome);
    EXPECT_TRUE(Guide().Step().TapToContinue);
    EXPECT_NE(FindReachable(TutorialOverlayTree::SKIP), nullptr);
    Wait(0.5f);
    EXPECT_EQ(Key(), "tutorial_welcome");
    TapBubble();
    WaitForKey("tutorial_show_around");
    TapSkip();
    Choose("Go on");
    EXPECT_EQ(Guide().Step().Choices.size(), 2u);
}

TEST_F(TutorialFlow, SkippingAPartMovesOnAndSkippingAllLeavesAUsableFirstLine) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("This part");
    WaitForKey("tutorial_tap_window");
    EXPECT_EQ(TutorialProgress::MainSection(), 1);
    EXPECT_TRUE(Main().Owner().IsActiveInHierarchy());

    TapSkip();
    Choose("All of it");
    EXPECT_TRUE(TutorialProgress::MainDone());
    EXPECT_FALSE(Guide().ScriptRunning());
    EXPECT_EQ(Code(), u"harvest()");
    EXPECT_FALSE(Guide().Keys().Filter());
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(OptionHolder::GetString(TutorialProgress::NewSavesOption), "disabled");
    EXPECT_NE(SaveRecord(data.path).find("main=-1"), std::string::npos);
    // It is usable: its code takes focus and keys.
    TapCode();
    EXPECT_TRUE(Main().CodeInput().IsFocused());
}

// Skipped at the welcome, "main" is framed with the farm, not left at the welcome's close view, where it is
// wider than the screen.
TEST_F(TutorialFlow, SkippingAllAtTheWelcomeFramesMainWithTheFarm) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("All of it");
    Wait(2);
    const engine::Rect shown = Windows().framing.FarmAndWindowScreenRect(Main().OwnerWindow());
    EXPECT_TRUE(StageFraming::Fits(shown, {{0, 0}, ScreenSize()}))
        << shown.min.x << "," << shown.min.y << " " << shown.max.x << "," << shown.max.y;
}

// Skipped at the welcome and then turned either way, "main" stands wholly on the screen beside the drone, and
// turned back it returns. Sideways, a phone's screen has no room for all of "main" beside all of the drone at
// the middle, so it may hide the tip of a propeller.
TEST_F(TutorialFlow, SkippedAtTheWelcomeAndTurnedMainLeavesTheDroneInSight) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("All of it");
    WaitForWindowsAtRest();
    const Window& window = *Main().OwnerWindow();
    const engine::Rect upright = window.GetRect().WorldRect();
    for (const char* held : {"sideways", "upright"}) {
        Rotate();
        WaitForWindowsAtRest();
        SaveScreenshot(std::string("skipped_at_the_welcome_turned_") + held);
        const engine::Rect rect = window.GetRect().WorldRect();
        EXPECT_EQ(rect.Intersection(ScreenSafeArea()), rect) << held;
        EXPECT_FALSE(rect.Contains(DroneDrawnRect().Center())) << held;
    }
    EXPECT_LT(glm::distance(window.GetRect().WorldRect().min, upright.min), 0.5f);
}

// Skipped while "main" is being edited on the phone's keyboard, the window stays where fullscreen puts it.
TEST_F(TutorialFlow, SkippingAllWhileEditingKeepsTheFullscreenWindowInPlace) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("This part");
    WaitForKey("tutorial_tap_window");
    TapCode();
    WaitForKey("tutorial_code_window");
    Wait(0.5f);
    const Window& window = *Main().OwnerWindow();
    ASSERT_TRUE(window.IsFullscreen());
    const engine::Rect fullscreen = window.GetRect().WorldRect();
    TapSkip();
    Choose("All of it");
    Wait(1);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(window.GetRect().WorldRect(), fullscreen);
}

TEST_F(TutorialFlow, DecliningTheTourOpensTheGettingStartedPage) {
    SayNext("tutorial_welcome");
    WaitForKey("tutorial_show_around");
    Choose("No, thanks");
    WaitUntil([] { return TutorialProgress::MainDone(); });
    Step(2);
    EXPECT_TRUE(Main().Owner().IsActiveInHierarchy());
    EXPECT_TRUE(Windows().GetOpenWindow("docs/getting_started.md") ||
                !Windows().ContentsOf<DocsWindow>().empty());
}

TEST_F(TutorialFlow, TheMenuHidesTheOverlayAndPlayBringsItBackInOneFrame) {
    SayNext("tutorial_welcome");
    WaitForKey("tutorial_show_around");
    Choose("Yes, please");
    SayNext("tutorial_farm");
    SayNext("tutorial_look_around");
    SayNext("tutorial_drone");
    WaitForKey("tutorial_tap_window");
    TapCode();
    SayNext("tutorial_code_window");
    WaitForKey("tutorial_type_harvest");
    ASSERT_TRUE(Guide().Keys().Filter());
    ASSERT_FALSE(Guide().LiftedNow().empty());

    Windows().overlays.menu->Open();
    Step(3);
    EXPECT_FALSE(Guide().Keys().Filter());
    EXPECT_TRUE(Guide().LiftedNow().empty());
    EXPECT_EQ(engine::Time::Scale(), 1);
    Tap("Play");
    Step(1);
    EXPECT_TRUE(Guide().Keys().Filter());
    EXPECT_FALSE(Guide().Keys().Filter()(EKeyboardKey::Parenthesis));
    EXPECT_TRUE(Guide().Keys().Filter()(EKeyboardKey::H));
}

TEST_F(TutorialFlow, AGameKilledAfterTheFirstLineResumesWithItsCode) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("This part");
    WaitForKey("tutorial_tap_window");
    TapSkip();
    Choose("This part");
    WaitForKey("tutorial_run_program");
    Kill();
    EXPECT_NE(SaveRecord(data.path).find("main=2"), std::string::npos);
    EXPECT_EQ(engine::FileSystem::ReadText(data.path / "Saves" / "Save0" / "main.py"), "harvest()");
    LaunchAndPlay();
    WaitForKey("tutorial_run_program");
    EXPECT_EQ(Code(), u"harvest()");
}

TEST_F(TutorialFlow, ASecondCodeWindowBringsTheWindowsTipOnceAndSkipEndsIt) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("All of it");
    Step(3);
    Tap(Guide().Find().MainButtonOf(MainButton::Plus)->Owner());
    WaitForKey("tutorial_tip_windows_manage");
    EXPECT_EQ(Guide().RunningTip(), TutorialTips::WINDOWS);
    EXPECT_TRUE(TutorialProgress::IsTipDone(TutorialTips::WINDOWS));
    TapSkip();
    EXPECT_FALSE(Guide().SkipMenuOpen());
    EXPECT_FALSE(Guide().ScriptRunning());
    Tap(Guide().Find().MainButtonOf(MainButton::Plus)->Owner());
    Wait(1);
    EXPECT_FALSE(Guide().ScriptRunning());
}

// The tip that points at plus once programs can import others goes when the player turns to the research
// screen, and in time when they want no other window.
TEST_F(TutorialFlow, TheTipForAnotherWindowDoesNotStayForEver) {
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("All of it");
    Step(3);
    MainSim::Inst()->SetupSim({"grass", "import"}, {}, false);
    WaitForKey("tutorial_tip_windows_new");
    Tap("Research");
    WaitUntil([&] { return !Guide().ScriptRunning(); }, 2);
    EXPECT_FALSE(ShowsText("Tap plus for another code window."));
}

// A tip that waits for its tap hides while the research screen stands over the workspace, where it would
// cover the tree, or a page fills the screen, where it would cover the page, and comes back with the
// windows, still waiting for that tap.
struct SaidTip {
    const char* name;
    std::string_view key;
    const char* text;
};

void PrintTo(const SaidTip& tip, std::ostream* out) {
    *out << tip.name;
}

class TipsAwayFromTheWindows : public TutorialGame, public testing::WithParamInterface<SaidTip> {
protected:
    void Bring(std::string_view key) {
        if (key == "tutorial_tip_search") {
            Tap("Search");
            WaitForKey(key);
            Tap("CloseSearch");
            Wait(1);
            return;
        }
        if (key == "tutorial_tip_word_info") {
            MainSim::Inst()->SetupSim({"grass", "variables"}, {}, false);
        } else {
            std::u16string code;
            for (int line = 0; line < 8; ++line)
                code += u"harvest()\n";
            Main().CodeInput().SetText(code);
            Step(1);
            CodeWindow::LastRuntimeErrorWindow = &Main();
        }
        WaitForKey(key);
    }
};

TEST_P(TipsAwayFromTheWindows, HideThereAndComeBackWithThem) {
    const SaidTip tip = GetParam();
    WaitForKey("tutorial_welcome");
    TapSkip();
    Choose("All of it");
    Step(3);
    Bring(tip.key);
    ASSERT_TRUE(ShowsText(tip.text));
    for (const char* away : {"Research", "Info"}) {
        Tap(away);
        Wait(1);
        EXPECT_FALSE(Guide().Step().BubbleVisible) << away;
        EXPECT_FALSE(ShowsText(tip.text)) << away;
        EXPECT_EQ(Key(), tip.key) << "the tip still waits";
        if (Window* page = Window::CoveringFullscreenWindow())
            Tap(*page->Owner().FindDescendant("Close"));
        else
            Tap(away);
        WaitForKey(tip.key);
        EXPECT_TRUE(Guide().Step().BubbleVisible) << away;
        EXPECT_TRUE(ShowsText(tip.text)) << away;
    }
    TapBubble();
    Step(2);
    EXPECT_FALSE(Guide().ScriptRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Tips, TipsAwayFromTheWindows,
    testing::Values(SaidTip{"Search", "tutorial_tip_search", "Search finds a word in all your code."},
                    SaidTip{"WordInfo", "tutorial_tip_word_info", "Hold a word to learn what it does."},
                    SaidTip{"Step", "tutorial_tip_step",
                            "Long program? Run it step by step with this button."}),
    [](const testing::TestParamInfo<SaidTip>& info) { return std::string(info.param.name); });

class NoTutorial : public GameTest {
protected:
    explicit NoTutorial(engine::DeviceProfile profile = engine::DeviceProfile::Phone())
        : GameTest(std::move(profile)) {}
};

TEST_F(NoTutorial, TheSettingAndTheDesktopDecideWhetherANewSaveStartsIt) {
    LaunchAndPlay();
    Wait(1);
    EXPECT_TRUE(TutorialProgress::MainDone());
    EXPECT_TRUE(Scene().GetInChildren<Workspace>()->GetOpenWindow("main")->Owner().IsActiveInHierarchy());
}

class DesktopTutorial : public GameTest {
protected:
    DesktopTutorial() : GameTest(engine::DeviceProfile::Desktop()) { playsTutorial = true; }
};

TEST_F(DesktopTutorial, NeverStarts) {
    LaunchAndPlay();
    Wait(1);
    EXPECT_TRUE(TutorialProgress::MainDone());
    EXPECT_EQ(Scene().GetInChildren<Tutorial>(), nullptr);
}

} // namespace
} // namespace qeld
