// The one-time tips that follow the tutorial: what brings each, that each shows once, and that a gesture the
// player already used keeps its tip away.

#include "core/item_block.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/base/files/file_system.h"
#include "saves/files/save_game.h"
#include "sim/runners/main_sim.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/tips/tutorial_tips.h"
#include "tutorial_game.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/window/window.h"

namespace qeld {
namespace {

class TipsOnPhone : public TutorialGame {
protected:
    void SetUp() override {
        TutorialGame::SetUp();
        WaitForKey("tutorial_welcome");
        TapSkip();
        Choose("All of it");
        Step(3);
    }

    std::string_view Tip() { return Guide().RunningTip(); }

    void EditMainFullscreen() {
        TapCode();
        WaitUntil([&] { return Targets::IsFullscreen(&Main()) && CodeKeyboardHost::VisibleKeyboard(); }, 5);
        Wait(0.5f);
    }
    // Taps on the code, away from the caret, until a tip runs or `most` taps were made; how many it took.
    int TapCodeUntilATip(int most) {
        for (int taps = 1; taps <= most; ++taps) {
            Tap(PointOfCharacter(Main().CodeInput(), taps % 2 == 0 ? 0 : 3));
            Step(3);
            if (!Tip().empty())
                return taps;
        }
        return most + 1;
    }
    void TapKeys(std::string_view letters) {
        for (const char c : letters)
            TapKey(*KeyboardKeyUtil::TryParseToken(std::string_view(&c, 1)));
    }
    // A caret swipe on the keys from right to left and up a line.
    void SwipeOnTheKeys() {
        const Vec2 start = PointOf(KeyOf(EKeyboardKey::L).Background());
        Finger(1, engine::TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= 20; ++frame) {
            Finger(1, engine::TouchPhase::Moved, start - Vec2(frame * 12.0f, frame * 4.0f));
            Step(1);
        }
        Finger(1, engine::TouchPhase::Ended, start - Vec2(240, 80));
        Step(3);
    }
    void Research(const char* name) {
        MainSim& sim = Windows().sim;
        MainSim::Progress progress = sim.GetProgress();
        progress.unlocks.emplace_back(name);
        sim.SetupSim(progress.unlocks, progress.items, false);
        Step(2);
    }
    // The program stops at its error and waits there.
    void RunMainWith(std::u16string code) {
        if (Guide().Find().IsExecuting()) {
            Tap(*Main().controls.executeButton);
            WaitUntil([&] { return !Guide().Find().IsExecuting(); });
        }
        Main().CodeInput().SetText(code);
        Step(2);
        Tap(*Main().controls.executeButton);
        WaitUntil([&] { return Main().HasError(); });
        Step(3);
    }
};

TEST_F(TipsOnPhone, TenTapsOnCodeBringTheCaretTipAndTheSelectionTipRightAfterEachOnce) {
    Main().CodeInput().SetText(u"abcdef\nghijkl");
    EditMainFullscreen();
    const int taps = TapCodeUntilATip(12);
    EXPECT_GE(taps, 9) << "the tap that opened the editor may count";
    EXPECT_LE(taps, 10);
    EXPECT_EQ(Tip(), TutorialTips::CARET);
    WaitForKey("tutorial_tip_caret");
    SaveScreenshot("tutorial_tip_caret");

    // "skip" ends a tip at once, with no question, and the selection tip follows.
    TapSkip();
    EXPECT_FALSE(Guide().SkipMenuOpen());
    WaitForKey("tutorial_tip_caret_select");
    EXPECT_EQ(Tip(), TutorialTips::CARET_SELECT);
    TapSkip();
    Step(3);
    EXPECT_TRUE(Tip().empty());
    EXPECT_EQ(TapCodeUntilATip(12), 13) << "each shows once per save";
}

TEST_F(TipsOnPhone, ACaretSwipeAlreadyMadeKeepsTheCaretTipAway) {
    Main().CodeInput().SetText(u"abcdef\nghijkl");
    EditMainFullscreen();
    Main().CodeInput().SetStringPosition(13);
    SwipeOnTheKeys();
    EXPECT_TRUE(TutorialProgress::IsTipDone(TutorialTips::CARET));
    EXPECT_EQ(TapCodeUntilATip(12), 13);
}

TEST_F(TipsOnPhone, AnOpenCompletionListBringsItsTipAfterTheCaretTip) {
    TutorialProgress::MarkTipDone(TutorialTips::CARET);
    TutorialProgress::MarkTipDone(TutorialTips::CARET_SELECT);
    Main().CodeInput().SetText(u"");
    EditMainFullscreen();
    TapKeys("har");
    WaitForKey("tutorial_tip_autocomplete");
    EXPECT_EQ(Tip(), TutorialTips::AUTOCOMPLETE);
    SaveScreenshot("tutorial_tip_autocomplete");
    TapKey(EKeyboardKey::Tab);
    WaitUntil([&] { return Tip().empty(); }, 3);
    EXPECT_EQ(Code(), u"harvest");
}

TEST_F(TipsOnPhone, ResearchingVariablesBringsTheWordTip) {
    Wait(1);
    EXPECT_TRUE(Tip().empty());
    Research("variables");
    WaitForKey("tutorial_tip_word_info");
    EXPECT_EQ(Tip(), TutorialTips::WORD_INFO);
    TapBubble();
    Step(3);
    EXPECT_TRUE(Tip().empty());
}

// Windows opened while the word tip waits for its tap take their places where the game finds room, and the
// bubble makes way for their title bars, with their run buttons, rather than standing over them.
TEST_F(TipsOnPhone, TheWordTipLeavesTheTitleBarsOfWindowsOpenedUnderItInSight) {
    Wait(1);
    Research("variables");
    WaitForKey("tutorial_tip_word_info");
    for (int opened = 0; opened < 6; ++opened) {
        Tap("Plus");
        Wait(1);
    }
    Wait(1.5f);
    SaveScreenshot("tutorial_tip_word_info_windows");
    ASSERT_EQ(Tip(), TutorialTips::WORD_INFO);
    const engine::Object* bubble = FindReachable(std::string(TutorialOverlayTree::BUBBLE));
    ASSERT_TRUE(bubble && engine::RectOf(*bubble));
    const engine::Rect card = engine::RectOf(*bubble)->WorldRect();
    for (const Window* window : Windows().OpenWindows())
        EXPECT_FALSE(card.Overlaps(window->HeaderWorldRect())) << window->windowName;
}

TEST_F(TipsOnPhone, ARunTimeErrorBringsTheStepTipOnlyFromEightLinesOnceTheRunIsStopped) {
    const std::u16string sevenLines =
        u"harvest()\nharvest()\nharvest()\nharvest()\nharvest()\nharvest()\nmissing()";
    RunMainWith(sevenLines);
    ASSERT_TRUE(Main().HasError());
    Wait(1);
    EXPECT_TRUE(Tip().empty()) << "seven lines";
    std::u16string longer;
    for (int line = 0; line < 30; ++line)
        longer += u"harvest()\n";
    RunMainWith(longer + sevenLines);
    ASSERT_TRUE(Main().HasError());
    // The failed run waits at its error, where the step button is a pause button.
    Wait(2);
    EXPECT_TRUE(Tip().empty());
    const engine::RectTransform* barStep = Windows().hudCover.ExecutionBarStepButton(Main());
    ASSERT_NE(barStep, nullptr) << "the camera went to the error, past the window's buttons";
    // The bar's stop button stands left of its step button.
    Tap(barStep->WorldRect().Center() - Vec2(barStep->WorldRect().Size().x * 1.2f, 0));
    WaitForKey("tutorial_tip_step");
    EXPECT_EQ(Tip(), TutorialTips::STEP);
    ASSERT_FALSE(Guide().Step().Looked().empty()) << "a step button is pointed at";
    EXPECT_EQ(Guide().Step().Looked().front().Get(), &Main().controls.stepByStepButton->GetRect());
    EXPECT_EQ(Main().controls.StepByStepIcon(), Icon::Step);
    // Framed into sight again.
    const Vec2 screen(engine::Device::Inst()->ScreenSize());
    const Vec2 centre = Main().controls.stepByStepButton->GetRect().WorldRect().Center();
    EXPECT_TRUE(centre.x > 0 && centre.x < screen.x && centre.y > 0 && centre.y < screen.y)
        << "at " << centre.x << ", " << centre.y;
    SaveScreenshot("tutorial_tip_step");
}

// On a phone turned since the tutorial, the tip that tells how to manage windows leaves the view and the
// windows as they stand, and its bubble leaves their title bars, with their run buttons, in sight: a window
// dragged under it has it make way.
TEST_F(TipsOnPhone, TheWindowsTipLeavesTheWindowsAndTheirTitleBarsInSight) {
    Rotate();
    WaitForWindowsAtRest();
    Tap("Plus");
    Step(1);
    const float zoom = Windows().ZoomFactor();
    const engine::Rect opened = Windows().GetOpenWindow("f0")->GetRect().WorldRect();
    WaitUntil([&] { return Tip() == TutorialTips::WINDOWS; }, 5);
    Wait(1);
    EXPECT_FLOAT_EQ(Windows().ZoomFactor(), zoom);
    EXPECT_LE(glm::distance(Windows().GetOpenWindow("f0")->GetRect().WorldRect().min, opened.min), 1.0f);
    const engine::Object* bubble = FindReachable(std::string(TutorialOverlayTree::BUBBLE));
    ASSERT_TRUE(bubble && engine::RectOf(*bubble));
    const auto bubbleRect = [&] { return engine::RectOf(*bubble)->WorldRect(); };
    Window& dragged = *Windows().GetOpenWindow("f0");
    const engine::Rect header = dragged.HeaderWorldRect();
    const Vec2 grip(header.min.x + header.Height() * 2.5f, header.Center().y);
    Drag(grip, Vec2(bubbleRect().min.x + header.Height(), bubbleRect().Center().y) - grip);
    Wait(1.5f);
    SaveScreenshot("tutorial_tip_windows_sideways");
    for (const Window* window : Windows().OpenWindows())
        EXPECT_FALSE(bubbleRect().Overlaps(window->HeaderWorldRect())) << window->windowName;
}

// A farm begun without the tutorial, with its first page open beside main, where the tips follow at once.
class TipsWithoutTheTutorial : public TutorialGame {
protected:
    TipsWithoutTheTutorial() { playsTutorial = false; }
    void SetUp() override {
        TutorialGame::SetUp();
        // The tutorial done, no tip shown yet.
        TutorialProgress::Load("");
    }
};

// With room for it between the windows, the card on managing windows stands over none of them, so that the
// code of the window just opened can be read and tapped while the card shows.
TEST_F(TipsWithoutTheTutorial, TheWindowsCardStandsClearOfTheWindowsWhereTheScreenHasRoom) {
    Wait(1);
    Tap("Plus");
    Step(1);
    WaitForKey("tutorial_tip_windows_manage");
    Wait(1.5f);
    SaveScreenshot("tutorial_tip_windows_upright");
    const engine::Object* bubble = FindReachable(std::string(TutorialOverlayTree::BUBBLE));
    ASSERT_TRUE(bubble && engine::RectOf(*bubble));
    const engine::Rect card = engine::RectOf(*bubble)->WorldRect();
    for (const Window* window : Windows().OpenWindows())
        EXPECT_FALSE(card.Overlaps(window->GetRect().WorldRect())) << window->windowName;
}

// The card on managing windows goes with the windows also where a page opened fullscreen covers them.
TEST_F(TipsWithoutTheTutorial, TheWindowsCardGoesWhenAPageCoversTheWindows) {
    Wait(1);
    Tap("Plus");
    Step(1);
    WaitForKey("tutorial_tip_windows_manage");
    Tap("Info");
    Wait(1);
    SaveScreenshot("tutorial_tip_windows_handbook");
    ASSERT_TRUE(Window::CoveringFullscreenWindow()) << "The handbook opened as a window.";
    EXPECT_FALSE(Guide().Step().BubbleVisible);
}

TEST_F(TipsOnPhone, OpeningSearchBringsTheSearchTip) {
    Wait(1);
    Tap("Search");
    WaitForKey("tutorial_tip_search");
    EXPECT_EQ(Tip(), TutorialTips::SEARCH);
    SaveScreenshot("tutorial_tip_search");
}

// Import bought by taps opens its page over the whole phone: the tip that points at plus waits for the
// windows to come back in sight, rather than being used up where the player cannot see it.
TEST_F(TipsOnPhone, TheTipForAnotherWindowWaitsForTheWindowsAfterImportIsBought) {
    const std::vector<SerializableItem> pumpkins{{"pumpkin", 5000}};
    Windows().sim.SetupSim({"grass", "loops", "expand", "if", "for", "operators", "senses", "variables",
                            "functions", "pumpkins"},
                           ItemBlock::Deserialize(pumpkins), false);
    Step(2);
    WaitForKey("tutorial_tip_word_info");
    TapBubble();
    Tap("Research");
    Wait(0.5f);
    Tap("import");
    Wait(0.5f);
    Tap("TooltipAction");
    ASSERT_TRUE(Windows().sim.IsUnlocked("import"));
    Wait(1);
    ASSERT_TRUE(Window::CoveringFullscreenWindow()) << "The page on import opened as a window.";
    EXPECT_FALSE(TutorialProgress::IsTipDone(TutorialTips::WINDOWS));
    Window::ActiveFullscreenWindow()->Close();
    WaitUntil([&] { return Tip() == TutorialTips::WINDOWS && Guide().Step().BubbleVisible; }, 5);
    Wait(1);
    EXPECT_TRUE(ShowsText("Tap plus for another code window."));
    SaveScreenshot("tutorial_tip_windows_after_import");
}

// The card on managing windows goes with the windows: opening the research screen ends it for good.
TEST_F(TipsOnPhone, TheWindowsCardGoesWhenTheResearchScreenOpens) {
    Wait(1);
    Tap("Plus");
    Step(1);
    WaitForKey("tutorial_tip_windows_manage");
    Tap("Research");
    Wait(1);
    SaveScreenshot("tutorial_tip_windows_research");
    EXPECT_TRUE(Tip().empty());
    EXPECT_FALSE(Guide().Step().BubbleVisible);
    Tap("Research");
    Wait(1);
    EXPECT_FALSE(Guide().Step().BubbleVisible);
    EXPECT_TRUE(TutorialProgress::IsTipDone(TutorialTips::WINDOWS));
}

// A phone farm with import bought, where the title bars of folded windows and pages stand one above the other
// from the counters down to main's, just above the buttons, with no gap that the tip's bubble fits in.
class TipsOnACrowdedPhone : public TutorialGame {
protected:
    TipsOnACrowdedPhone() { playsTutorial = false; }
    void SetUp() override {
        const engine::Path slot = data.path / "Saves/Save0";
        engine::FileSystem::CreateFolders(slot);
        SaveGame save;
        save.version = SaveGame::CURRENT_VERSION;
        save.items = {{"hay", 2000}};
        save.unlocks = {"grass", "soil",  "harvest", "pass", "do_a_flip", "pet_the_piggy", "grassland", "hay",
                        "tap",   "loops", "expand",  "if",   "plant",     "functions",     "import"};
        save.view = SavedView{0.974f, {0, 36}, {432, 936}, 0.4166f};
        const auto open = [&](std::string name, Vec2 at, Vec2 size, bool folded) {
            save.openFilePositions.push_back({name, at});
            save.openFileSizes.push_back({name, size});
            if (folded)
                save.minimizedFiles.push_back(name);
            if (name.starts_with("f") || name == "main")
                engine::FileSystem::Write(slot / (name + ".py"), "harvest()\n");
        };
        open("docs1", {-448, -353}, {956, 636}, false);
        open("docs2", {-508, -481}, {956, 508}, false);
        open("docs4", {-478, -64}, {956, 1020}, true);
        open("f0", {-508, 423}, {0, 0}, true);
        open("docs0", {-478, 558}, {956, 1020}, true);
        open("f1", {-484, 698}, {0, 0}, true);
        open("main", {-508, -862}, {0, 0}, false);
        open("f2", {-508, 845}, {0, 0}, true);
        open("f3", {-508, 340}, {0, 0}, false);
        save.openDocPages = {{"docs1", "docs/unlocks/loops.md"},
                             {"docs2", "docs/unlocks/expand.md"},
                             {"docs4", "docs/unlocks/plant.md"},
                             {"docs0", "docs/home.md"}};
        engine::FileSystem::Write(slot / "save.json", save.ToJson());
        LaunchAndPlay();
        WaitForWindowsAtRest();
        // Every tip used up but the one on windows.
        TutorialProgress::Load(
            "main=-1;done=autocomplete,caret,caret_select,research button pressed,search,step,word_info");
    }
};

// Where no gap between the title bars holds the bubble that points at plus, it stands above the buttons' bar
// and leaves plus to be seen and tapped.
TEST_F(TipsOnACrowdedPhone, TheTipForAnotherWindowLeavesPlusInSight) {
    WaitUntil([&] { return Guide().RunningTip() == TutorialTips::WINDOWS && Guide().Step().BubbleVisible; },
              5);
    Wait(1.5f);
    SaveScreenshot("tutorial_tip_windows_crowded");
    const engine::Object* bubble = FindReachable(std::string(TutorialOverlayTree::BUBBLE));
    ASSERT_TRUE(bubble && engine::RectOf(*bubble));
    const UiRef plus = Guide().Find().MainButtonOf(MainButton::Plus);
    ASSERT_TRUE(plus);
    EXPECT_FALSE(engine::RectOf(*bubble)->WorldRect().Overlaps(plus->WorldRect()));
}

} // namespace
} // namespace qeld
