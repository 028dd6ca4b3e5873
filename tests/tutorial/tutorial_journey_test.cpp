// The whole tutorial, from the farm to a running loop: by touch alone on a phone, turned sideways and back on
// the way, with the tablet's hardware keyboard, and on the game's keys of a tablet with none.

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/options/option_holder.h"
#include "docs/example/code_example.h"
#include "docs/markdown/markdown_text.h"
#include "docs/window/docs_window.h"
#include "editor/completion/code_completer.h"
#include "engine/base/files/file_system.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "saves/saver.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/loop_chapters.h"
#include "tutorial/chapters/loop_reading.h"
#include "tutorial/overlay/outlines.h"
#include "tutorial_game.h"
#include "ui/theme/theme_manager.h"
#include "workspace/button_row.h"
#include "workspace/errors/error_popup.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <set>

namespace qeld {
namespace {

using engine::Rect;

class Journey : public TutorialGame {
protected:
    using TutorialGame::TutorialGame;

    // Whether the player types on the game's keyboard; on a tablet they type on the hardware one.
    bool touchKeys = true;
    // Turns the screen sideways and back at a few steps on the way.
    bool turns = false;
    // Held sideways on a phone.
    bool sideways = false;
    // A tablet with no keyboard plugged in, where the page of loops fills the screen.
    bool pageFillsTheScreen = false;
    std::set<std::string> seen;
    // Called at every step that the journey waits for, with how many came before it.
    std::function<void(int)> atEachStep;
    // Called after each run of the step that asks for five hay.
    std::function<void()> afterEachRun;
    int steps = 0;

    void See(std::string_view key) {
        WaitForKey(key);
        seen.emplace(key);
        if (atEachStep)
            atEachStep(steps);
        ++steps;
    }
    void Next(std::string_view key) {
        See(key);
        TapBubble();
    }

    void TurnAndBack() {
        if (!turns)
            return;
        for (int turn = 0; turn < 2; ++turn) {
            Rotate();
            Step(3);
            ExpectSnappedInPlace();
        }
        Wait(1);
    }
    // Right after a turn the bubble stands whole on the screen (and above the keyboard), and every frame is
    // fully shown on its target, with no slide under way.
    void ExpectSnappedInPlace() {
        const Rect screen{engine::Vec2(0), ScreenSize()};
        if (Guide().Step().BubbleVisible) {
            const Rect bubble = Guide().Bubble().WorldRect();
            EXPECT_EQ(bubble.Intersection(screen), bubble) << "at " << Key();
            if (CodeKeyboardHost::VisibleKeyboard())
                EXPECT_GE(bubble.min.y, Window::CurrentKeyboardPx() - 1) << "at " << Key();
            EXPECT_EQ(Guide().Step().Message.find(u"tutorial_"), std::u16string::npos) << "at " << Key();
        }
        for (const Outlines::Outline& frame : Guide().Frames().All()) {
            const engine::RectTransform* target = frame.Target;
            if (!frame.Wanted || !target)
                continue;
            EXPECT_EQ(frame.Alpha, 1) << "at " << Key();
            EXPECT_LT(frame.SlideStart, 0) << "at " << Key();
            const engine::Vec2 drawn = frame.Image->GetRect().WorldRect().Center();
            EXPECT_LT(glm::length(drawn - target->WorldRect().Center()), 2) << "at " << Key();
        }
    }

    // The framed code area is raised with its background, so the dim lies only around it.
    void ExpectTheCodeAreaBright() {
        Wait(1);
        const Rect area = Targets::CodeArea(&Main())->WorldRect();
        const engine::Bitmap shot = Screenshot();
        const engine::Color32 seen =
            shot.At(static_cast<int>(area.Center().x), static_cast<int>(area.Center().y));
        const engine::Color32 wanted = ThemeManager::Theme()->code.background.ToColor32();
        EXPECT_NEAR(seen.r, wanted.r, 3);
        EXPECT_NEAR(seen.g, wanted.g, 3);
        EXPECT_NEAR(seen.b, wanted.b, 3);
    }

    void Type(EKeyboardKey key, bool upper = false) {
        if (touchKeys) {
            if (upper)
                TapKey(EKeyboardKey::Shift);
            TapKey(key);
            return;
        }
        const std::u16string label = KeyboardKeyUtil::ToDisplayString(key, upper);
        GameTest::Type(key == EKeyboardKey::Space ? " " : std::string(label.begin(), label.end()));
        Step(2);
    }
    void Tab() {
        if (touchKeys)
            TapKey(EKeyboardKey::Tab);
        else
            Press(KeyCode::Tab);
        Step(2);
    }
    void Return() {
        if (touchKeys)
            TapKey(EKeyboardKey::Return);
        else
            Press(KeyCode::Return);
        Step(2);
    }
    void Run() { Tap(*Main().controls.executeButton); }
    void Shoot(std::string_view name) {
        if (!turns)
            SaveScreenshot(std::string(name) + (pageFillsTheScreen ? "_tablet_without_keyboard"
                                                : touchKeys        ? "_phone"
                                                                   : "_tablet"));
    }

    void PlayTheFarm() {
        Next("tutorial_welcome");
        See("tutorial_show_around");
        Tap("Yes, please");
        Next("tutorial_farm");
        See("tutorial_look_around");
        TurnAndBack();
        TapBubble();
        See("tutorial_drone");
        Shoot("tutorial_drone");
        TapBubble();
    }

    void PlayTheFirstLine() {
        OpenMain();
        Next("tutorial_code_window");
        TypeTheFirstLine();
    }
    void OpenMain() {
        See("tutorial_tap_window");
        ExpectTheCodeAreaBright();
        TurnAndBack();
        TapCode();
        EXPECT_TRUE(Targets::IsFullscreen(&Main()))
            << "the main window goes fullscreen until the tutorial ends";
    }
    void TypeTheFirstLine() {
        for (int presses = 0; Code() != u"harvest" && Code() != u"harvest()"; ++presses) {
            ASSERT_LT(presses, 20) << "stuck at " << Key();
            if (Key() == "tutorial_autocomplete") {
                seen.emplace(Key());
                TurnAndBack();
                TapBubble();
            } else if (Key() == "tutorial_accept_completion") {
                Tab();
            } else if (const auto next = Targets::NextKeyOf(&Main(), u"harvest")) {
                Type(*next);
            }
            Step(2);
        }
        if (Code() == u"harvest") {
            See("tutorial_run_harvest");
            Run();
            Next("tutorial_error");
            See("tutorial_type_bracket");
            Tap(PointOfCharacter(Main().CodeInput(), 7));
            Type(EKeyboardKey::Parenthesis);
            if (Code() == u"harvest(")
                GameTest::Type(")");
            if (touchKeys)
                Next("tutorial_brackets_pair");
        }
        EXPECT_EQ(Code(), u"harvest()");
    }

    // The example has unfolded its farm by now, and the bubble keeps clear of that too.
    void ExpectTheBubbleClearOfTheExample() {
        for (DocsWindow* page : Windows().ContentsOf<DocsWindow>()) {
            for (CodeExample* example : page->Owner().GetAllInChildren<CodeExample>()) {
                if (example->Owner().IsActiveInHierarchy()) {
                    EXPECT_FALSE(Guide().Bubble().WorldRect().Overlaps(example->GetRect().WorldRect()));
                    return;
                }
            }
        }
        ADD_FAILURE() << "no example on the page";
    }

    // The bubble rests over none of the page's lines; on a sideways phone, before the example unfolds its
    // farm, they run past the bubble's column too.
    void ExpectThePageBesideTheBubble() {
        if (sideways)
            ExpectThePageWholeBesideTheBubble(true);
        else if (pageFillsTheScreen)
            ExpectThePageWholeBesideTheBubble(false);
    }
    void ExpectThePageWholeBesideTheBubble(bool pastTheColumn) {
        const Rect bubble = Guide().Bubble().WorldRect();
        for (DocsWindow* page : Windows().ContentsOf<DocsWindow>()) {
            float widest = 0;
            for (engine::Label* line : page->OpenMarkdownText()->Owner().GetAllInChildren<engine::Label>()) {
                if (!line->Owner().IsActiveInHierarchy() || line->Text().empty())
                    continue;
                // Lines are set from the left: a short one ends before its rectangle does.
                Rect drawn = line->GetRect().WorldRect();
                drawn.max.x = std::min(drawn.max.x,
                                       drawn.min.x + line->PreferredWidth() * line->GetRect().WorldScale().x);
                widest = std::max(widest, drawn.max.x);
                EXPECT_FALSE(drawn.Overlaps(bubble)) << "the bubble covers a paragraph at " << Key();
            }
            if (pastTheColumn)
                EXPECT_GT(widest, bubble.min.x) << "the page leaves the bubble's column empty at " << Key();
        }
    }

    void PlayTheRunTreeAndDocs() {
        See("tutorial_run_program");
        TurnAndBack();
        Run();
        Next("tutorial_first_program");
        Next("tutorial_hay");
        See("tutorial_get_five");
        while (Guide().Find().ItemCount("hay") < 5) {
            WaitUntil([&] { return !Guide().Find().IsExecuting(); });
            Run();
            Wait(0.5f);
            if (afterEachRun)
                afterEachRun();
        }

        Next("tutorial_hay_five");
        Next("tutorial_play_gets_old");
        See("tutorial_open_tech_tree");
        Tap(Guide().Find().MainButtonOf(MainButton::Research)->Owner());
        Next("tutorial_tech_tree");
        See("tutorial_tap_loops");
        // The bubble calls the framed box by what the box shows.
        EXPECT_NE(Guide().Step().Message.find(ResourceManager::GetUnlock("loops")->displayCode),
                  std::u16string::npos);
        TurnAndBack();
        Tap(Guide().Step().Framed().front()->Owner());
        See("tutorial_buy_loops");
        Tap(Guide().Step().Framed().front()->Owner());

        See("tutorial_docs_intro");
        ExpectThePageBesideTheBubble();
        TapBubble();
        See("tutorial_docs_example");
        ExpectThePageBesideTheBubble();
        Shoot("tutorial_docs_example");
        TurnAndBack();
        Tap(Guide().Step().Framed().front()->Owner());
        See("tutorial_docs_navigate");
        Shoot("tutorial_docs_navigate");
        ExpectTheBubbleClearOfTheExample();
        if (pageFillsTheScreen)
            ExpectThePageWholeBesideTheBubble(false);
        Tap(Guide().Step().Framed().front()->Owner());
        Next("tutorial_docs_reopen");
    }

    // A tap after the last character, so that the caret has to go to the start: by a swipe on the keys, or
    // by a tap there with the hardware keyboard.
    void TapMainAndBringTheCaretToTheStart() {
        Tap(PointOfCharacter(Main().CodeInput(), static_cast<int>(Main().Text().size())) +
            engine::Vec2(40, 0));
        if (touchKeys) {
            See("tutorial_loop_caret_swipe");
            TurnAndBack();
            const engine::Vec2 keys = PointOf(KeyOf(EKeyboardKey::L).Background());
            Drag(keys, {-keys.x * 0.9f, 0}, 20);
        } else {
            See("tutorial_loop_caret_tap");
            Tap(PointOfCharacter(Main().CodeInput(), 0));
        }
    }

    void PlayTheLoop() {
        See("tutorial_loop_tap_main");
        TapMainAndBringTheCaretToTheStart();
        See("tutorial_loop_type_while");
        GuidedLoop& loop = Guide().Loop();
        for (int presses = 0; Key() != "tutorial_loop_auto_indent" && Key() != "tutorial_loop_explain";
             ++presses) {
            ASSERT_LT(presses, 40) << "stuck at " << Key();
            seen.insert(Key());
            const LoopStep step = loop.Step();
            if (step == LoopStep::Return)
                Return();
            else if (step == LoopStep::Indent)
                Tab();
            else if (const auto next = loop.NextKey())
                Type(*next, *next == EKeyboardKey::T);
            Step(2);
        }
        if (Key() == "tutorial_loop_auto_indent")
            Next("tutorial_loop_auto_indent");
        Next("tutorial_loop_explain");
        See("tutorial_loop_run");
        Run();
        Next("tutorial_done");
        Next("tutorial_done_more");
        Next("tutorial_done_petting");
        WaitUntil([] { return TutorialProgress::MainDone(); });
        EXPECT_TRUE(FirstProgram::MatchesLoopCode(Code()));
    }

    void ExpectTheTutorialDoneForGood() {
        WaitForSaves();
        const std::string save = engine::FileSystem::ReadText(data.path / "Saves" / "Save0" / "save.json");
        EXPECT_NE(save.find("main=-1"), std::string::npos);
        EXPECT_EQ(OptionHolder::GetString(TutorialProgress::NewSavesOption), "disabled");
    }
};

class TutorialOnPhone : public Journey {};

TEST_F(TutorialOnPhone, APlayerTypesRunsAndLoopsTheFirstProgram) {
    PlayTheFarm();
    PlayTheFirstLine();
    PlayTheRunTreeAndDocs();
    PlayTheLoop();
    ExpectTheTutorialDoneForGood();
    SaveScreenshot("tutorial_done_phone");
}

TEST_F(TutorialOnPhone, TurnedSidewaysAndBackTheBubbleAndFramesSnapInPlaceAtEveryStage) {
    turns = true;
    PlayTheFarm();
    PlayTheFirstLine();
    PlayTheRunTreeAndDocs();
    PlayTheLoop();
    EXPECT_TRUE(seen.contains("tutorial_autocomplete"));
}

// While the bubble speaks of the completion list, a tap on the farm's dimmed edge leaves the list open, and
// the next letter is typed and moves on to taking the word; a list that closes all the same takes its bubble
// with it.
TEST_F(TutorialOnPhone, TheCompletionListStaysWithTheBubbleThatSpeaksOfIt) {
    PlayTheFarm();
    OpenMain();
    Next("tutorial_code_window");
    for (const EKeyboardKey key : {EKeyboardKey::H, EKeyboardKey::A, EKeyboardKey::R})
        TapKey(key);
    See("tutorial_autocomplete");
    Shoot("tutorial_autocomplete");
    const Targets& find = Guide().Find();
    Tap(engine::Vec2(ScreenSize().x / 2, ScreenSize().y - 4));
    Step(2);
    EXPECT_TRUE(find.CompletionOpen());
    EXPECT_EQ(Key(), "tutorial_autocomplete");
    TapKey(EKeyboardKey::V);
    Step(2);
    EXPECT_EQ(Code(), u"harv");
    EXPECT_EQ(Key(), "tutorial_accept_completion");

    CodeCompleter::Of(find.Ws())->Close();
    Step(2);
    EXPECT_EQ(Key(), "tutorial_type_harvest") << "the bubble spoke of a list that is gone";
    TapKey(EKeyboardKey::E);
    See("tutorial_autocomplete");
    TapBubble();
    See("tutorial_accept_completion");
    EXPECT_TRUE(find.CompletionOpen());
    Tab();
    See("tutorial_run_harvest");
    EXPECT_EQ(Code(), u"harvest");
}

TEST_F(TutorialOnPhone, CancellingTheSkipQuestionAtEveryStepGoesOnWithTheSameStep) {
    atEachStep = [&](int) {
        // A tap outside the box's tooltip closes it, and the step goes back to asking for the box.
        if (!Guide().Step().BubbleVisible || Key() == "tutorial_buy_loops")
            return;
        const std::string key = Key();
        const size_t choices = Guide().Step().Choices.size();
        TapSkip();
        ASSERT_TRUE(Guide().SkipMenuOpen()) << "at " << key;
        Choose("Go on");
        EXPECT_FALSE(Guide().SkipMenuOpen()) << "at " << key;
        EXPECT_EQ(Key(), key);
        EXPECT_EQ(Guide().Step().Choices.size(), choices) << "at " << key;
        Wait(1);
    };
    PlayTheFarm();
    PlayTheFirstLine();
    PlayTheRunTreeAndDocs();
    PlayTheLoop();
    EXPECT_GT(steps, 30);
}

// Sideways the farm and its drone stand in sight beside or above "main" at every step, whatever the stage
// framing zooms to; a step that fills the screen with a window leaves the farm to it.
engine::DeviceProfile SidewaysPhone() {
    engine::DeviceProfile phone = engine::DeviceProfile::Phone();
    phone.screenSize = {phone.screenSize.y, phone.screenSize.x};
    return phone;
}

// Started sideways, or turned once the tutorial has hung "main" below the farm of the upright phone.
class TutorialOnSidewaysPhone : public Journey, public testing::WithParamInterface<bool> {
protected:
    TutorialOnSidewaysPhone() : Journey(GetParam() ? engine::DeviceProfile::Phone() : SidewaysPhone()) {}
    void SetUp() override {
        Journey::SetUp();
        if (GetParam()) {
            Rotate();
            Step(3);
        }
        atEachStep = [&](int step) {
            // The camera settles on its framing once the bubble has its text.
            Wait(1);
            SaveScreenshot(
                fmt::format("tutorial_{}_{:02}_{}", GetParam() ? "turned" : "sideways", step, Key()));
            ExpectTheDroneInSight();
        };
        afterEachRun = [&] { ExpectTheDroneInSight(); };
        sideways = true;
    }
    void ExpectTheDroneInSight() {
        const Window* window = Main().OwnerWindow();
        if (!window || window->IsFullscreen() || Targets::IsFullscreen(&Main()))
            return;
        const Rect drone = DroneDrawnRect();
        const Rect farm = FarmDrawnRect();
        // Its propellers keep a millimetre and a half from the edges.
        const Rect clear = DroneDrawnRect().Expanded(1.5f * engine::Device::Inst()->Dpi() / 25.4f);
        const Rect safe = engine::Device::Inst()->SafeArea();
        EXPECT_EQ(clear.Intersection(safe), clear) << "the drone nears an edge at " << Key();
        const auto* group = window->Owner().Get<engine::CanvasGroup>();
        if (group && group->Alpha() > 0) {
            EXPECT_FALSE(drone.Overlaps(window->GetRect().WorldRect()))
                << "main hides the drone at " << Key();
            EXPECT_FALSE(farm.Overlaps(window->GetRect().WorldRect())) << "main hides the farm at " << Key();
        }
    }
};

TEST_P(TutorialOnSidewaysPhone, TheFarmAndTheDroneStayInSightBesideMainAtEveryStep) {
    PlayTheFarm();
    PlayTheFirstLine();
    PlayTheRunTreeAndDocs();
    PlayTheLoop();
    EXPECT_GT(steps, 30);
}

INSTANTIATE_TEST_SUITE_P(Held, TutorialOnSidewaysPhone, testing::Values(false, true), [](const auto& info) {
    return info.param ? "TurnedAfterTheStart" : "FromTheStart";
});

// Skipping ends in the middle of a step: what the step made (finders, filters, choices) must not outlive it.
class SkipInMidStep : public Journey, public testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    struct Skipped {};
};

TEST_P(SkipInMidStep, LeavesTheNextChapterOrAUsableGame) {
    const auto [at, choice] = GetParam();
    int chapter = -1;
    atEachStep = [&](int step) {
        if (step < at || !Guide().Step().BubbleVisible)
            return;
        chapter = TutorialProgress::MainSection();
        TapSkip();
        Choose(choice);
        throw Skipped{};
    };
    try {
        PlayTheFarm();
        PlayTheFirstLine();
        PlayTheRunTreeAndDocs();
        PlayTheLoop();
    } catch (const Skipped&) {
    }
    ASSERT_GE(chapter, 0) << "the journey ended before step " << at;
    Wait(2);
    EXPECT_FALSE(Guide().SkipMenuOpen());
    if (std::string_view(choice) == "All of it" || chapter + 1 >= Tutorial::ChapterCount()) {
        EXPECT_TRUE(TutorialProgress::MainDone());
        EXPECT_FALSE(Guide().Keys().Filter());
        EXPECT_EQ(engine::Time::Scale(), 1);
        EXPECT_NE(Code().find(u"harvest()"), std::u16string::npos);
    } else {
        EXPECT_EQ(TutorialProgress::MainSection(), chapter + 1);
        EXPECT_TRUE(Guide().ScriptRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SkipInMidStep,
                         testing::Combine(testing::Range(0, 34, 3),
                                          testing::Values("This part", "All of it")),
                         [](const auto& info) {
                             return "At" + std::to_string(std::get<0>(info.param)) +
                                    (std::string_view(std::get<1>(info.param)) == "This part" ? "Part"
                                                                                              : "All");
                         });

// The first loop half typed, "while harvest()", is an error that shows once the code is no longer edited:
// after the chapter is skipped, or when the game is started again in the middle of it.
class HalfTypedLoop : public Journey, public testing::WithParamInterface<int> {
protected:
    enum { UPRIGHT, SIDEWAYS, TABLET };
    HalfTypedLoop()
        : Journey(GetParam() == SIDEWAYS ? SidewaysPhone()
                  : GetParam() == TABLET ? engine::DeviceProfile::Tablet()
                                         : engine::DeviceProfile::Phone()) {
        touchKeys = GetParam() != TABLET;
    }

    void TypeWhile() {
        PlayTheFarm();
        PlayTheFirstLine();
        PlayTheRunTreeAndDocs();
        See("tutorial_loop_tap_main");
        TapMainAndBringTheCaretToTheStart();
        See("tutorial_loop_type_while");
        for (int presses = 0; Code().find(u"while ") == std::u16string::npos; ++presses) {
            ASSERT_LT(presses, 8);
            Type(*Guide().Loop().NextKey());
        }
        ASSERT_EQ(Code(), u"while harvest()");
    }
    void Restart() {
        Quit();
        LaunchAndPlay();
        WaitUntil([&] { return ShownNotice() != nullptr; });
        // Past the hold of the camera that follows Play.
        Wait(4);
    }
    ErrorPopup* ShownNotice() {
        for (ErrorPopup* notice : Scene().GetAllInChildren<ErrorPopup>())
            if (notice->IsShowing())
                return notice;
        return nullptr;
    }
    void ExpectTheNoticeWholeOnTheScreen() {
        const std::optional<Rect> notice = ShownNotice()->Bounds();
        ASSERT_TRUE(notice);
        const Rect screen{engine::Vec2(0), ScreenSize()};
        EXPECT_EQ(notice->Intersection(screen), *notice);
    }
};

// The chapter skipped leaves the code as it was; after a restart its error's notice shows whole on the
// screen, though the framing that follows Play holds the camera when it first shows.
TEST_P(HalfTypedLoop, SkippedItsErrorShowsWholeAfterARestart) {
    TypeWhile();
    TapSkip();
    Choose("This part");
    Wait(1);
    Restart();
    SaveScreenshot(fmt::format("tutorial_loop_skipped_restarted_{}", GetParam()));
    ExpectTheNoticeWholeOnTheScreen();
}

// Started again, the chapter asks for a tap on the code, which it raises above the dim: the error's notice is
// raised with it, and the bubble stands clear of it.
TEST_P(HalfTypedLoop, ResumedTheChapterLeavesItsErrorUncovered) {
    TypeWhile();
    Restart();
    SaveScreenshot(fmt::format("tutorial_loop_resumed_{}", GetParam()));
    ASSERT_EQ(Key(), "tutorial_loop_tap_main");
    ErrorPopup& notice = *ShownNotice();
    ExpectTheNoticeWholeOnTheScreen();
    EXPECT_TRUE(std::ranges::any_of(Guide().LiftedNow(),
                                    [&](const UiRef& lifted) { return lifted.Get() == &notice.GetRect(); }));
    EXPECT_FALSE(Guide().Bubble().WorldRect().Overlaps(notice.Bounds().value()));

    TapCode();
    WaitUntil([&] { return Targets::IsFullscreen(&Main()); });
}

std::string HeldName(const testing::TestParamInfo<int>& info) {
    constexpr std::array<const char*, 3> NAMES{"Upright", "Sideways", "Tablet"};
    return NAMES[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Held, HalfTypedLoop, testing::Values(0, 1, 2), HeldName);

// The tutorial's typing steps played at a steady pace, one key each 150 ms, by a player who reads the
// bubble once and types on without waiting for it to change: no key is lost.
class SteadyTyping : public Journey {
protected:
    static constexpr float KEY_SECONDS = 0.15f;

    void TapSteadily(EKeyboardKey key, bool upper = false) {
        if (upper)
            TapSteadily(EKeyboardKey::Shift);
        const std::int64_t before = framesStepped;
        TapKey(key);
        Wait(KEY_SECONDS - static_cast<float>(framesStepped - before) * FRAME_SECONDS);
    }
    void TypeSteadily(std::u16string_view text) {
        for (const char16_t c : text) {
            const std::optional<EKeyboardKey> key = KeyForCharacter(c);
            ASSERT_TRUE(key);
            TapSteadily(*key, c >= u'A' && c <= u'Z');
        }
    }
};

TEST_F(SteadyTyping, TheFirstLineAndTheLoopLoseNoKey) {
    PlayTheFarm();
    OpenMain();
    Next("tutorial_code_window");
    See("tutorial_type_harvest");
    TypeSteadily(u"harvest");
    EXPECT_EQ(Code(), u"harvest");
    See("tutorial_run_harvest");
    Run();
    Next("tutorial_error");
    See("tutorial_type_bracket");
    Tap(PointOfCharacter(Main().CodeInput(), 7));
    Step(2);
    TapSteadily(EKeyboardKey::Parenthesis);
    EXPECT_EQ(Code(), u"harvest()");
    Next("tutorial_brackets_pair");

    PlayTheRunTreeAndDocs();
    See("tutorial_loop_tap_main");
    TapMainAndBringTheCaretToTheStart();
    See("tutorial_loop_type_while");
    TypeSteadily(u"while");
    // The word is whole, so the frame is on the key that the text names next rather than on Tab.
    Step(2);
    ASSERT_FALSE(Guide().Step().Framed().empty());
    EXPECT_EQ(Guide().Step().Framed().front().Get(), &KeyOf(EKeyboardKey::Space).GetRect());
    TypeSteadily(u" True:");
    EXPECT_EQ(Code(), u"while True:harvest()");
    TapSteadily(EKeyboardKey::Return);
    if (Guide().Loop().Step() == LoopStep::Indent)
        TapSteadily(EKeyboardKey::Tab);
    EXPECT_TRUE(FirstProgram::MatchesLoopCode(Code())) << engine::ToUtf8(Code());
}

// Touches that land where the player meant at the steps of the first line: the bracket key, tapped before the
// code, leaves the caret inside the pair that it typed; while the dim takes every touch of the keyboard, as
// it does while the bubble waits for a tap or the run button is all that the step takes, no key of the
// keyboard, Shift neither, is drawn as if it typed.
using testing::Contains;
using testing::IsEmpty;

class TouchLands : public SteadyTyping {
protected:
    // The keys drawn as taking a touch, by name.
    std::vector<std::string> KeysDrawnAsTaking() {
        Step(2);
        std::vector<std::string> taking;
        const Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard();
        if (!keyboard)
            return {"no keyboard"};
        for (const KeyboardKey* key : keyboard->ActiveKeys()) {
            if (key->Available())
                taking.push_back(engine::ToUtf8(key->LabelString()));
        }
        return taking;
    }
};

TEST_F(TouchLands, TheBracketKeyLeavesTheCaretInsideThePairAndNoKeyIsDrawnAsTakingUnderTheDim) {
    PlayTheFarm();
    OpenMain();
    See("tutorial_code_window");
    EXPECT_THAT(KeysDrawnAsTaking(), IsEmpty()) << "while the bubble waits for a tap";
    TapBubble();
    See("tutorial_type_harvest");
    EXPECT_THAT(KeysDrawnAsTaking(), Contains("h"));
    TypeSteadily(u"harvest");
    See("tutorial_run_harvest");
    Run();
    See("tutorial_error");
    EXPECT_THAT(KeysDrawnAsTaking(), IsEmpty()) << "while the notice is all that the step takes";
    TapBubble();
    See("tutorial_type_bracket");
    EXPECT_THAT(KeysDrawnAsTaking(), Contains("()"));
    TapSteadily(EKeyboardKey::Parenthesis);
    EXPECT_EQ(Code(), u"harvest()");
    EXPECT_EQ(Main().CodeInput().StringPosition(), 8) << "harvest(|)";
    See("tutorial_brackets_pair");
    EXPECT_THAT(KeysDrawnAsTaking(), IsEmpty()) << "while the bubble waits for a tap";
    TapBubble();

    See("tutorial_run_program");
    const Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard();
    ASSERT_TRUE(keyboard);
    SaveScreenshot("tutorial_run_program_keys");
    EXPECT_THAT(KeysDrawnAsTaking(), IsEmpty());
    Run();
    WaitUntil([&] { return Key() != "tutorial_run_program"; });
    EXPECT_TRUE(!CodeKeyboardHost::VisibleKeyboard() ||
                CodeKeyboardHost::VisibleKeyboard()->IsAvailable(EKeyboardKey::A))
        << "the run's steps filter no key";
}

// The tablet with no keyboard plugged in types on the game's keys, and opens the page of loops over the whole
// screen, where the bubble must find the page's text beside it.
class TutorialOnTabletWithoutKeyboard : public Journey {
protected:
    TutorialOnTabletWithoutKeyboard() : Journey(WithoutKeyboard()) { pageFillsTheScreen = true; }
    static engine::DeviceProfile WithoutKeyboard() {
        engine::DeviceProfile tablet = engine::DeviceProfile::Tablet();
        tablet.hasHardwareKeyboard = false;
        return tablet;
    }
};

TEST_F(TutorialOnTabletWithoutKeyboard, TheBubbleLeavesThePageOfLoopsItsText) {
    PlayTheFarm();
    PlayTheFirstLine();
    PlayTheRunTreeAndDocs();
}

class TutorialOnTablet : public Journey {
protected:
    TutorialOnTablet() : Journey(engine::DeviceProfile::Tablet()) { touchKeys = false; }
};

TEST_F(TutorialOnTablet, TheHardwareKeyboardTypesFreelyAndGetsTheTextsWithoutTheGamesKeys) {
    PlayTheFarm();
    OpenMain();
    EXPECT_EQ(CodeKeyboardHost::VisibleKeyboard(), nullptr);
    Next("tutorial_code_window");
    // The key filter never stands between a hardware key and the code.
    See("tutorial_type_harvest");
    GameTest::Type("x");
    Step(2);
    EXPECT_EQ(Code(), u"x");
    Press(KeyCode::Backspace);
    Step(2);
    TypeTheFirstLine();
    PlayTheRunTreeAndDocs();
    PlayTheLoop();
    ExpectTheTutorialDoneForGood();
    EXPECT_TRUE(seen.contains("tutorial_loop_caret_tap"));
    EXPECT_FALSE(seen.contains("tutorial_loop_caret_swipe"));
    EXPECT_FALSE(seen.contains("tutorial_brackets_pair"));
    EXPECT_FALSE(seen.contains("tutorial_loop_tab"));
    SaveScreenshot("tutorial_done_tablet");

    // Afterwards code is edited in a floating window again.
    WaitUntil([&] { return !Targets::IsFullscreen(&Main()); });
    Step(3);
    TapCode();
    Wait(0.5f);
    EXPECT_FALSE(Targets::IsFullscreen(&Main()));
    EXPECT_TRUE(Main().CodeInput().IsFocused());
}

} // namespace
} // namespace qeld
