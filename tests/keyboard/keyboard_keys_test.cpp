// What each of the game keyboard's keys does to the code, played by touch alone on a phone.

#include "core/duration.h"
#include "core/string_ids.h"
#include "editor/completion/code_completer.h"
#include "engine/device/device.h"
#include "keyboard_game.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using enum EKeyboardKey;
using engine::TouchPhase;
class KeyboardKeys : public KeyboardGame {
protected:
    void Down(int finger, EKeyboardKey key) {
        Finger(finger, TouchPhase::Began, PointOfKey(key));
        Step(1);
    }
    void Up(int finger, EKeyboardKey key) {
        Finger(finger, TouchPhase::Ended, PointOfKey(key));
        Step(1);
    }
};

std::string Utf8(const std::u16string& text) {
    return {text.begin(), text.end()};
}

TEST_F(KeyboardKeys, PairKeysWrapTheSelectionAndDeleteInAnEmptyPairRemovesBoth) {
    EditMain();
    const struct {
        EKeyboardKey key;
        std::u16string_view wrapped;
    } pairs[] = {{Parenthesis, u"(ab)"}, {Brackets, u"[ab]"}, {Braces, u"{ab}"}, {DoubleQuote, u"\"ab\""}};
    for (const auto& pair : pairs) {
        Main().CodeInput().SetText(u"ab");
        Main().CodeInput().SetSelection(0, 2);
        Step(1);
        TapKey(pair.key);
        EXPECT_EQ(Code(), pair.wrapped);
        EXPECT_EQ(Main().CodeInput().Selection(), (TextSpan{1, 2})) << "the wrapped text stays selected";

        Main().CodeInput().SetStringPosition(4);
        Step(1);
        TapKey(pair.key);
        EXPECT_EQ(Main().CodeInput().Selection(), (TextSpan{5, 0}));
        TapKey(Delete);
        EXPECT_EQ(Code(), pair.wrapped) << "delete between an empty pair removes both halves";
        TapKey(Delete);
        EXPECT_EQ(Code(), pair.wrapped.substr(0, 3)) << "a closing half with text before it goes alone";
    }
}

TEST_F(KeyboardKeys, ASecondKeyPressedBeforeTheFirstLiftsTypesBothInOrder) {
    EditMain();
    // a down, b down, a up, b up; then the other way round.
    Down(1, A);
    Down(2, B);
    EXPECT_EQ(Code(), u"a") << "the first key acts as soon as the second goes down";
    Up(1, A);
    EXPECT_EQ(Code(), u"a") << "its late release types nothing more";
    Up(2, B);
    Down(1, C);
    Down(2, D);
    Up(2, D);
    Up(1, C);
    EXPECT_EQ(Code(), u"abcd");

    // Shift held over two letters makes both capitals and, released, leaves no shift behind; three quick
    // taps lock caps and unlock them.
    Down(1, Shift);
    for (const EKeyboardKey letter : {E, F}) {
        Down(2, letter);
        Up(2, letter);
    }
    Up(1, Shift);
    EXPECT_EQ(Shown()->Shift(), Keyboard::ShiftState::Off);
    TapKeys("g");
    EXPECT_EQ(Code(), u"abcdEFg");
    Wait(0.5f);
    const Keyboard::ShiftState afterTaps[] = {Keyboard::ShiftState::Shift, Keyboard::ShiftState::CapsLock,
                                              Keyboard::ShiftState::Off};
    for (const Keyboard::ShiftState expected : afterTaps) {
        TapKey(Shift);
        EXPECT_EQ(Shown()->Shift(), expected);
    }
}

TEST_F(KeyboardKeys, AHeldDeleteRepeatsOnceAfterAStalledFrameAndStopsForAPause) {
    EditMain();
    Main().CodeInput().SetText(u"one two three four five six seven eight");
    Main().CodeInput().SetStringPosition(static_cast<int>(Code().size()));
    Step(1);
    Finger(1, TouchPhase::Began, PointOfKey(Delete));
    Step(1);
    EXPECT_EQ(Code(), u"one two three four five six seven eigh");
    // The game stalls for three seconds within one frame.
    runtime->Step(3);
    EXPECT_EQ(Code(), u"one two three four five six seven ") << "one word, not a dozen";
    Step(1);
    EXPECT_EQ(Code(), u"one two three four five six seven ");

    GoToBackground();
    ComeBack();
    Wait(1);
    EXPECT_EQ(Code(), u"one two three four five six seven ") << "the pause let go of the key";
    Finger(1, TouchPhase::Ended, PointOfKey(Delete));
    Step(1);
}

// With Shift held by the other thumb a swipe selects from the caret; the labels fade while it runs.
TEST_F(KeyboardKeys, ASwipeWithShiftHeldSelectsAndFadesTheLabels) {
    EditMain();
    Main().CodeInput().SetText(u"move(North)");
    Main().CodeInput().SetStringPosition(11);
    Step(1);
    const float opaque = KeyOf(H).LabelText().GetColor().a;
    Finger(2, TouchPhase::Began, PointOfKey(Shift));
    Step(1);
    const engine::Vec2 start = PointOfKey(H);
    Finger(1, TouchPhase::Began, start);
    Step(1);
    for (int frame = 1; frame <= 12; ++frame) {
        Finger(1, TouchPhase::Moved, start - engine::Vec2(frame * 5.0f, 0));
        Step(1);
    }
    Wait(0.3f);
    ASSERT_TRUE(Shown()->Swiping());
    EXPECT_LT(KeyOf(H).LabelText().GetColor().a, opaque * 0.6f) << "the labels fade";
    Finger(1, TouchPhase::Ended, start - engine::Vec2(60, 0));
    Step(1);
    Finger(2, TouchPhase::Ended, PointOfKey(Shift));
    Wait(0.5f);
    const TextSpan selected = Main().CodeInput().Selection();
    EXPECT_EQ(selected.End(), 11);
    EXPECT_GT(selected.length, 0);
    EXPECT_EQ(Code(), u"move(North)");
    EXPECT_EQ(Shown()->Shift(), Keyboard::ShiftState::Off) << "a Shift used by the swipe is no tap";
    EXPECT_NEAR(KeyOf(H).LabelText().GetColor().a, opaque, 0.01f);
}

// A finger's jitter on a key still taps it; a touch that travels farther, too short for a caret step or
// sideways while the word list is open, types nothing.
TEST_F(KeyboardKeys, AShortSlideOnAKeyTypesNothingAndAJitteryTapTypesItsLetter) {
    EditMain();
    Main().CodeInput().SetText(u"tend()");
    Main().CodeInput().SetStringPosition(5);
    Step(1);
    const float pixelsPerMm = runtime->device.Dpi() / 25.4f;
    const auto slide = [&](engine::Vec2 millimetres) {
        const engine::Vec2 start = PointOfKey(G);
        Finger(1, TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= 4; ++frame) {
            Finger(1, TouchPhase::Moved, start + millimetres * pixelsPerMm * (frame / 4.0f));
            Step(1);
        }
        Finger(1, TouchPhase::Ended, start + millimetres * pixelsPerMm);
        Step(3);
    };
    slide({0.6f, 0.4f});
    EXPECT_EQ(Code(), u"tend(g)") << "jitter is a tap";
    slide({2.2f, 0});
    EXPECT_EQ(Code(), u"tend(g)") << Utf8(Code());
    slide({-1.2f, 2.5f});
    EXPECT_EQ(Code(), u"tend(g)") << Utf8(Code());
    EXPECT_EQ(Main().CodeInput().StringPosition(), 6);
}

// Upright (0) and sideways (1): a loop, a call, two strings and a comparison, by taps and one caret step
// over each closing quote, and the program runs.
class KeyboardProgram : public KeyboardGame, public testing::WithParamInterface<int> {
protected:
    KeyboardProgram() : KeyboardGame(PhoneHeld(GetParam())) {}

    // A short slide to the right on the keys: the caret moves one character.
    void StepRight() {
        const engine::Vec2 start = PointOfKey(G);
        const float step = 2.6f * runtime->device.Dpi() / 25.4f;
        Finger(1, TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= 4; ++frame) {
            Finger(1, TouchPhase::Moved, start + engine::Vec2(step * 1.2f * frame / 4, 0));
            Step(1);
        }
        Finger(1, TouchPhase::Ended, start + engine::Vec2(step * 1.2f, 0));
        Step(3);
    }
};

TEST_P(KeyboardProgram, IsTypedByTapsAndRuns) {
    MainSim& farm = Windows().sim;
    MainSim::Progress progress = farm.GetProgress();
    for (const char* unlock : {"loops", "if", "operators"})
        progress.unlocks.emplace_back(unlock);
    farm.SetupSim(progress.unlocks, progress.items, false);
    EditMain();
    TapKeys("while");
    TapKey(Space);
    TapKey(Shift);
    TapKeys("true");
    TapKey(Colon);
    TapKey(Return);
    TapKeys("if");
    TapKey(Space);
    TapKey(DoubleQuote);
    TapKeys("hay");
    StepRight();
    TapKey(Space);
    TapKey(LeftAngleBracket);
    TapKey(Space);
    TapKey(DoubleQuote);
    TapKeys("z");
    StepRight();
    TapKey(Colon);
    TapKey(Return);
    TapKeys("harvest");
    TapKey(Parenthesis);
    SaveScreenshot(fmt::format("keyboard_program_{}", GetParam()));
    ASSERT_EQ(Code(), u"while True:\n\tif \"hay\" < \"z\":\n\t\tharvest()") << Utf8(Code());
    const Duration ripe = farm.GetCurrentTime() + Duration::FromSeconds(1);
    WaitUntil([&] { return farm.FinishSimulationStretch() && farm.GetCurrentTime() > ripe; }, 200);
    Tap(*Main().controls.executeButton);
    Wait(1);
    ASSERT_FALSE(Main().HasError());
    WaitUntil(
        [&] { return farm.FinishSimulationStretch() && farm.GetNumItem(StringIds::GetItemId("hay")) > 0; },
        200);
    EXPECT_TRUE(Main().IsExecuting());
}

INSTANTIATE_TEST_SUITE_P(BothWaysUp, KeyboardProgram, testing::Values(0, 1));

class CompletionSwipes : public KeyboardGame {
protected:
    CodeCompleter& Completer() { return *CodeCompleter::Of(Windows()); }

    void OpenList() {
        // A new farm knows few words, so the program brings its own.
        Main().CodeInput().SetText(u"melon = 1\nmango = 2\nmint = 3\n");
        Main().CodeInput().SetStringPosition(static_cast<int>(Code().size()));
        Step(1);
        TapKeys("m");
        Step(10);
        ASSERT_TRUE(Completer().IsOpen()) << Utf8(Code());
        ASSERT_GE(Completer().Matches().size(), 2u);
    }

    // One finger from key G, over `frames` frames.
    void Swipe(engine::Vec2 offset, int frames) {
        const engine::Vec2 start = PointOfKey(G);
        Finger(1, TouchPhase::Began, start);
        Step(1);
        for (int frame = 1; frame <= frames; ++frame) {
            Finger(1, TouchPhase::Moved, start + offset * (static_cast<float>(frame) / frames));
            Step(1);
        }
        Finger(1, TouchPhase::Ended, start + offset);
        Step(2);
    }

    float Millimetres(float mm) const { return mm * runtime->device.Dpi() / 25.4f; }
};

TEST_F(CompletionSwipes, AVerticalSwipeMovesTheHighlightASidewaysOneOrAFlickClosesAndTabAccepts) {
    EditMain();
    int reported = 0;
    const engine::Subscription counting = Keyboard::CompletionSwiped.Subscribe([&] { ++reported; });
    OpenList();
    const std::u16string first = Completer().Selection();
    Swipe({0, -Millimetres(11)}, 12);
    EXPECT_TRUE(Completer().IsOpen());
    EXPECT_NE(Completer().Selection(), first) << "down the keys is down the list";
    EXPECT_TRUE(Code().ends_with(u"\nm")) << "a swipe types nothing";
    EXPECT_EQ(reported, 1);
    Swipe({0, Millimetres(11)}, 12);
    EXPECT_EQ(Completer().Selection(), first);
    // Slow and short of the distance that closes the list: neither a step nor a tap.
    Swipe({Millimetres(6), 0}, 12);
    EXPECT_TRUE(Completer().IsOpen());
    EXPECT_TRUE(Code().ends_with(u"\nm")) << Utf8(Code());

    Swipe({-Millimetres(13), 0}, 20);
    EXPECT_FALSE(Completer().IsOpen());
    EXPECT_TRUE(Code().ends_with(u"\nm"));

    OpenList();
    // 10 mm in two frames: short of the distance, but fast.
    Swipe({Millimetres(10), 0}, 2);
    EXPECT_FALSE(Completer().IsOpen()) << "a quick sideways flick closes it";
    EXPECT_TRUE(Code().ends_with(u"\nm"));

    OpenList();
    const std::u16string offered = Completer().Selection();
    TapKey(Tab);
    EXPECT_FALSE(Completer().IsOpen());
    EXPECT_TRUE(Code().ends_with(u"\n" + offered)) << "got " << Utf8(Code());
}

TEST_F(KeyboardKeys, TheCommentKeyTogglesTheSelectedLinesAndBackToTheExactText) {
    EditMain();
    const std::u16string program = u"while True:\n\tmove(North)\n\n\t  harvest()";
    Main().CodeInput().SetText(program);
    Main().CodeInput().SetSelection(2, static_cast<int>(program.size()) - 3);
    Step(1);
    TapKey(Comment);
    EXPECT_EQ(Code(), u"# while True:\n# \tmove(North)\n\n# \t  harvest()");
    TapKey(Comment);
    EXPECT_EQ(Code(), program);
    // With only a caret, its line alone, and the caret stays on its character.
    Main().CodeInput().SetStringPosition(15);
    Step(1);
    TapKey(Comment);
    EXPECT_EQ(Code(), u"while True:\n# \tmove(North)\n\n\t  harvest()");
    EXPECT_EQ(Main().CodeInput().StringPosition(), 17);
    TapKey(Comment);
    EXPECT_EQ(Code(), program);
    EXPECT_EQ(Main().CodeInput().StringPosition(), 15);
}

TEST_F(KeyboardKeys, RedoCopyAndPasteDimWhileTheyCannotActAlsoUnderAFilter) {
    runtime->device.services.SetClipboard(u"");
    EditMain();
    const auto available = [&](EKeyboardKey key) { return KeyOf(key).Available(); };
    Wait(0.6f);
    EXPECT_FALSE(available(Redo));
    EXPECT_FALSE(available(Copy));
    EXPECT_FALSE(available(Paste));
    TapKey(Paste);
    TapKey(Redo);
    EXPECT_EQ(Code(), u"");

    TapKeys("ab");
    TapKey(Undo);
    Step(1);
    EXPECT_TRUE(available(Redo));
    TapKey(Redo);
    EXPECT_EQ(Code(), u"ab");
    Step(1);
    EXPECT_FALSE(available(Redo));

    Main().CodeInput().SetSelection(0, 2);
    Step(1);
    EXPECT_TRUE(available(Copy));
    TapKey(Copy);
    EXPECT_TRUE(available(Paste));

    // A filter that refuses Paste keeps it dim and inert with text on the clipboard; the others still
    // follow what they can do.
    State().SetKeyFilter([](EKeyboardKey key) { return key != Paste; });
    Step(1);
    EXPECT_FALSE(available(Paste));
    EXPECT_TRUE(available(Copy));
    Main().CodeInput().SetStringPosition(2);
    Wait(0.6f);
    EXPECT_FALSE(available(Copy));
    EXPECT_FALSE(available(Paste));
    TapKey(Paste);
    EXPECT_EQ(Code(), u"ab");
    State().SetKeyFilter(nullptr);
    Step(1);
    EXPECT_TRUE(available(Paste));
    TapKey(Paste);
    EXPECT_EQ(Code(), u"abab");
}

} // namespace
} // namespace qeld
