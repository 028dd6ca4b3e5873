// The code keyboard in the running game, played by touch alone.

#include "core/duration.h"
#include "core/options/option_holder.h"
#include "core/string_ids.h"
#include "editor/completion/code_completer.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_view.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/widget/floating_caret.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "keyboard_game.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// Plays the running game by touch and checks what the on-screen keyboard does to the code text,
// the caret, the shift state and the window around it. A test on this page usually opens the code
// with EditMain, presses keys through TapKeys, TapKey or raw Finger phases, lets frames pass with
// Step or Wait, and then reads Code() and Shown(). The frames in between matter, since the checks
// look at state that the game updates as it runs. The fixtures differ in the device profile or
// audio output they choose in their constructors. Options changed through OptionHolder act on the
// keyboard while it is in use.
engine::DeviceProfile Turned(engine::DeviceProfile profile) {
    std::swap(profile.screenSize.x, profile.screenSize.y);
    return profile;
}

// The game's keyboard stays away while a hardware one is connected, as the unplugging test below
// shows, so tests that want it on a tablet from the start use this profile.
engine::DeviceProfile TabletWithoutKeyboard() {
    engine::DeviceProfile profile = engine::DeviceProfile::Tablet();
    profile.hasHardwareKeyboard = false;
    return profile;
}

using KeyboardOnPhone = KeyboardGame;

TEST_F(KeyboardOnPhone, EditingCodeShowsTheKeyboardAndItsHeightReachesTheWindows) {
    EditMain();
    ASSERT_NE(Shown(), nullptr);
    // The check against zero keeps the next comparison from passing with both heights at nothing.
    EXPECT_GT(Window::CurrentKeyboardPx(), 0);
    EXPECT_EQ(Window::CurrentKeyboardPx(), Shown()->RenderedHeightPixels());
    SaveScreenshot("keyboard_phone_upright");
}

TEST_F(KeyboardOnPhone, TapsTypeACallAndPairKeysLeaveTheCaretBetween) {
    EditMain();
    TapKeys("harvest");
    TapKey(EKeyboardKey::Parenthesis);
    EXPECT_NE(Code().find(u"harvest()"), std::u16string::npos)
        << "got: " << std::string(Code().begin(), Code().end());
    // The caret belongs after "harvest(", which is seven letters and the opening half, hence the
    // 8.
    EXPECT_EQ(Main().CodeInput().Selection().start, static_cast<int>(Code().find(u"harvest()")) + 8);
    SaveScreenshot("keyboard_phone_typed");
}

// One Undo takes back a paste, or an accepted word, and nothing typed before it.
TEST_F(KeyboardOnPhone, UndoTakesBackAPasteOrAnAcceptedWordAlone) {
    EditMain();
    // Typing goes in front of whatever the window already holds, so each expected text ends with
    // this copy.
    const std::u16string start = Code();
    runtime->device.services.SetClipboard(u"(North)");
    TapKeys("move");
    // The paste key looks at the clipboard twice a second.
    Wait(2);
    TapKey(EKeyboardKey::Paste);
    ASSERT_EQ(Code(), u"move(North)" + start);
    TapKey(EKeyboardKey::Undo);
    EXPECT_EQ(Code(), u"move" + start);

    // The first Undo left "move" with the caret behind it, so Return starts a second line for the
    // completion half of the test.
    TapKey(EKeyboardKey::Return);
    TapKeys("harv");
    // Tab accepts a word from the list, so the list has to be open before the tap.
    WaitUntil([&] { return CodeCompleter::Of(Windows())->IsOpen(); }, 2);
    TapKey(EKeyboardKey::Tab);
    ASSERT_EQ(Code(), u"move\nharvest" + start);
    TapKey(EKeyboardKey::Undo);
    // Undo returns to the four typed letters: the accepted word is one step of its own and the
    // typing before it another.
    EXPECT_EQ(Code(), u"move\nharv" + start);
}

// The path that never breaks, by touch alone.
TEST_F(KeyboardOnPhone, TapsTypeHarvestAndRunIt) {
    EditMain();
    TapKeys("harvest");
    TapKey(EKeyboardKey::Parenthesis);
    ASSERT_EQ(Code(), u"harvest()");
    MainSim& farm = *MainSim::Inst();
    // The grass is ripe a second into the farm's time.
    const Duration ripe = farm.GetCurrentTime() + Duration::FromSeconds(1);
    // The program calls harvest() once and does not loop, so the run button has to wait until the
    // farm's clock has passed the ripe time.
    WaitUntil([&] { return farm.FinishSimulationStretch() && farm.GetCurrentTime() > ripe; }, 200);
    Tap(*Main().controls.executeButton);
    WaitUntil(
        [&] { return farm.FinishSimulationStretch() && farm.GetNumItem(StringIds::GetItemId("hay")) > 0; },
        200);
}

TEST_F(KeyboardOnPhone, ALoopACallAndAComparisonAreTypedByTaps) {
    EditMain();
    TapKeys("while");
    TapKey(EKeyboardKey::Space);
    // One tap of Shift covers just the next letter, which turns the typed "true" into "True".
    TapKey(EKeyboardKey::Shift);
    TapKeys("true");
    TapKey(EKeyboardKey::Colon);
    // Return after a colon brings the indentation with it: one tab here and two after the if line,
    // with no Tab key pressed.
    TapKey(EKeyboardKey::Return);
    TapKeys("if");
    TapKey(EKeyboardKey::Space);
    TapKeys("x");
    TapKey(EKeyboardKey::LeftAngleBracket);
    TapKeys("3");
    TapKey(EKeyboardKey::Colon);
    TapKey(EKeyboardKey::Return);
    TapKeys("print");
    TapKey(EKeyboardKey::Parenthesis);
    TapKey(EKeyboardKey::DoubleQuote);
    TapKeys("hi");
    SaveScreenshot("keyboard_phone_program");
    // The closing quote and parenthesis were never tapped; the two pair keys put them there.
    // Cutting the text at "while" ignores anything in front, but the rest must match to the very
    // end.
    EXPECT_EQ(Code().substr(Code().find(u"while")), u"while True:\n\tif x<3:\n\t\tprint(\"hi\")");
}

// A new name typed over the old one shows whole as it grows, in a name field that grows with it.
TEST_F(KeyboardOnPhone, ANameTypedByTapsShowsWhole) {
    CodeInputField& name = *Main().fileNameText;
    Wait(1);
    Tap(name);
    WaitUntil([] { return Shown() != nullptr; }, 5);
    Wait(0.3f);
    // The tap has selected the whole name, so the first letter typed replaces "main" instead of
    // joining it.
    ASSERT_EQ(name.SelectedPlainText(), u"main");
    for (const std::string_view letter : {"f", "a", "r", "m", "s"}) {
        TapKeys(letter);
        Step(2);
        // Half a pixel of slack on each side absorbs rounding at the edges of the viewport.
        const engine::Rect shown = name.TextViewport().WorldRect().Expanded(0.5f);
        for (int i = 0; i < static_cast<int>(name.Text().size()); ++i) {
            // A character without a screen rectangle fails the check as well as one that sticks
            // out. It is repeated after each letter because the field has to keep up at every
            // length, not just the last.
            const std::optional<engine::Rect> character = name.CharacterScreenRect(i);
            ASSERT_TRUE(character && shown.Contains(character->min) && shown.Contains(character->max))
                << "character " << i << " of " << engine::ToUtf8(name.Text());
        }
    }
    SaveScreenshot("keyboard_phone_name_typed");
}

TEST_F(KeyboardOnPhone, ShiftGivesOneCapitalADoubleTapLocksAndAHeldShiftOnlyModifies) {
    EditMain();
    TapKey(EKeyboardKey::Shift);
    TapKeys("ab");
    EXPECT_NE(Code().find(u"Ab"), std::u16string::npos);
    // The pause sets the earlier Shift tap apart, so that the next two taps by themselves make the
    // double tap.
    Wait(0.5f);
    TapKey(EKeyboardKey::Shift);
    TapKey(EKeyboardKey::Shift);
    EXPECT_EQ(Shown()->Shift(), Keyboard::ShiftState::CapsLock);
    TapKeys("cd");
    TapKey(EKeyboardKey::Shift);
    EXPECT_EQ(Shown()->Shift(), Keyboard::ShiftState::Off);
    // Finger 1 stays on Shift while finger 2 taps E, and Shift lifts last. Used this way Shift
    // changes the letter but does not count as a tap, so the state ends at Off.
    Finger(1, engine::TouchPhase::Began, PointOf(KeyOf(EKeyboardKey::Shift).Background()));
    Step(2);
    Finger(2, engine::TouchPhase::Began, PointOf(KeyOf(EKeyboardKey::E).Background()));
    Step(2);
    Finger(2, engine::TouchPhase::Ended, PointOf(KeyOf(EKeyboardKey::E).Background()));
    Step(2);
    Finger(1, engine::TouchPhase::Ended, PointOf(KeyOf(EKeyboardKey::Shift).Background()));
    Step(2);
    // The text tells the three uses apart: "Ab" from a single tap, "CD" under the lock, "E" under
    // the held key.
    EXPECT_NE(Code().find(u"AbCDE"), std::u16string::npos);
    EXPECT_EQ(Shown()->Shift(), Keyboard::ShiftState::Off);
}

TEST_F(KeyboardOnPhone, HeldDeleteRemovesACharacterThenWordsAndStopsWhenHidden) {
    EditMain();
    TapKeys("a");
    TapKey(EKeyboardKey::Space);
    TapKeys("bb");
    TapKey(EKeyboardKey::Space);
    TapKeys("ccc");
    const std::u16string typed = Code();
    const Vec2 key = PointOf(KeyOf(EKeyboardKey::Delete).Background());
    Finger(1, engine::TouchPhase::Began, key);
    Step(1);
    // Delete acts on the press, before the finger lifts: "a bb ccc" is already "a bb cc".
    EXPECT_EQ(Code().size(), typed.size() - 1);
    Wait(0.4f);
    // By now the hold has switched to words and taken the remaining "cc", so one character plus
    // two make three.
    EXPECT_EQ(Code().size(), typed.size() - 3);
    // Finger 1 is still down when the keyboard goes away. A hold that survived the switch would go
    // on deleting once the keyboard is back.
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("system"));
    Wait(1);
    EXPECT_EQ(Shown(), nullptr);
    // Measured after the keyboard has gone, so the last check covers the second in which it is
    // shown again.
    const size_t hidden = Code().size();
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("custom"));
    Wait(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Code().size(), hidden);
}

TEST_F(KeyboardOnPhone, TheSystemKeyboardTypeHidesTheGameKeyboard) {
    EditMain();
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("system"));
    Step(2);
    EXPECT_EQ(Shown(), nullptr);
    // The windows have to get their room back too, not just lose sight of the keys.
    EXPECT_EQ(Window::CurrentKeyboardPx(), 0);
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("custom"));
    Step(2);
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(KeyboardOnPhone, HoldingThePairKeyOffersItsHalvesAndSlidingPicksOne) {
    EditMain();
    const Vec2 key = PointOf(KeyOf(EKeyboardKey::Parenthesis).Background());
    Finger(1, engine::TouchPhase::Began, key);
    Wait(0.4f);
    EXPECT_TRUE(Shown()->PopupOpen());
    SaveScreenshot("keyboard_popup");
    // One key width is the distance between neighbouring choices, so sliding left by it lands on
    // the opening half.
    const float pitch = KeyOf(EKeyboardKey::Parenthesis).Background().GetRect().WorldRect().Width();
    Finger(1, engine::TouchPhase::Moved, key - Vec2(pitch, 0));
    Step(2);
    Finger(1, engine::TouchPhase::Ended, key - Vec2(pitch, 0));
    Step(2);
    EXPECT_FALSE(Shown()->PopupOpen());
    // Exact equality also shows that the hold did not type the pair itself.
    EXPECT_EQ(Code(), u"(");
}

TEST_F(KeyboardOnPhone, ASwipeOnTheKeysMovesTheCaretAndTypesNothing) {
    EditMain();
    TapKeys("abcdef");
    const Vec2 start = PointOf(KeyOf(EKeyboardKey::G).Background());
    Finger(1, engine::TouchPhase::Began, start);
    Step(1);
    // Ten moves of 6 pixels, one per frame, make a 60 pixel slide that the keyboard can follow as
    // a swipe rather than a jump.
    for (int frame = 1; frame <= 10; ++frame) {
        Finger(1, engine::TouchPhase::Moved, start - Vec2(frame * 6.0f, 0));
        Step(1);
    }
    EXPECT_TRUE(Shown()->Swiping());
    Finger(1, engine::TouchPhase::Ended, start - Vec2(60, 0));
    Step(2);
    EXPECT_EQ(Code(), u"abcdef");
    // Six letters left the caret at 6. How far it moves depends on the screen's density, so the
    // test asks for the direction alone.
    EXPECT_LT(Main().CodeInput().StringPosition(), 6);
    EXPECT_TRUE(Main().CodeInput().Selection().IsEmpty());
}

// The floating caret runs past the visible lines and the view scrolls after it.
TEST_F(KeyboardOnPhone, ASwipeDownALongProgramScrollsTheViewAfterTheFloatingCaret) {
    std::u16string program;
    for (int line = 0; line < 80; ++line)
        program += u"move(North)\n";
    Main().Load(program, false);
    EditMain();
    ASSERT_EQ(Main().CodeInput().StringPosition(), 0);
    const float scrolledBefore = Main().View().ScrollOffset();
    const Vec2 start = PointOf(KeyOf(EKeyboardKey::G).Background());
    // Screen y grows upward, so 2 is just above the bottom edge.
    const Vec2 bottom(start.x, 2);
    Finger(1, engine::TouchPhase::Began, start);
    Step(1);
    for (int frame = 1; frame <= 20; ++frame) {
        Finger(1, engine::TouchPhase::Moved, start + (bottom - start) * (frame / 20.0f));
        Step(1);
    }
    ASSERT_TRUE(Shown()->Swiping());
    ASSERT_NE(Shown()->GetFloatingCaret(), nullptr);
    EXPECT_TRUE(Shown()->GetFloatingCaret()->Shown());
    // Resting at the bottom edge runs the caret on, line after line.
    Wait(3);
    SaveScreenshot("keyboard_floating_caret");
    Finger(1, engine::TouchPhase::Ended, bottom);
    Step(1);
    // Lifting the finger does not hide the floating caret at once; it is still drawn one frame
    // later and gone after another 0.2 seconds.
    EXPECT_TRUE(Shown()->GetFloatingCaret()->Shown()) << "it glides onto the caret";
    Wait(0.2f);
    EXPECT_FALSE(Shown()->GetFloatingCaret()->Shown());
    EXPECT_EQ(Code(), program);
    const int caret = Main().CodeInput().StringPosition();
    // Each line is 12 characters with its newline, so an offset above 240 lies beyond the first 20
    // lines.
    EXPECT_GT(caret, 20 * 12) << "the caret went past the lines that were in view";
    EXPECT_GT(Main().View().ScrollOffset(), scrolledBefore + 100);
    const std::optional<engine::Rect> shown = Main().View().CharacterScreenRect(caret);
    ASSERT_TRUE(shown.has_value());
    const engine::Rect view = Main().View().Viewport().WorldRect();
    // The middle of the character is compared, so a line slightly cut by the edge still counts as
    // visible.
    EXPECT_GE(shown->Center().y, view.min.y) << "the caret is in view";
    EXPECT_LE(shown->Center().y, view.max.y);
}

TEST_F(KeyboardOnPhone, KeysThatTheFilterRefusesAreDimAndInertAlsoAHeldDelete) {
    EditMain();
    TapKeys("ab");
    // The filter returns true for keys that may act. It refuses Shift on purpose, to show that
    // this answer is ignored for Shift.
    State().SetKeyFilter([](EKeyboardKey key) {
        return key != EKeyboardKey::Delete && key != EKeyboardKey::C && key != EKeyboardKey::Shift;
    });
    Step(1);
    EXPECT_FALSE(KeyOf(EKeyboardKey::C).Available());
    EXPECT_TRUE(KeyOf(EKeyboardKey::D).Available());
    EXPECT_TRUE(KeyOf(EKeyboardKey::Shift).Available()) << "shift is never filtered, so never drawn dim";
    TapKeys("c");
    TapKey(EKeyboardKey::Shift);
    TapKeys("d");
    // The refused c leaves no trace, while Shift still works and makes the next letter a capital.
    EXPECT_EQ(Code(), u"abD");
    TapKeys("d");
    const Vec2 key = PointOf(KeyOf(EKeyboardKey::Delete).Background());
    Finger(1, engine::TouchPhase::Began, key);
    // A second is well past the 0.4 seconds after which a held Delete takes words, so both the
    // press and its repeat are covered.
    Wait(1);
    Finger(1, engine::TouchPhase::Ended, key);
    Step(1);
    EXPECT_EQ(Code(), u"abDd");
    State().SetKeyFilter(nullptr);
    Step(1);
    EXPECT_TRUE(KeyOf(EKeyboardKey::C).Available());
}

class KeyboardOnTablet : public KeyboardGame {
protected:
    KeyboardOnTablet() : KeyboardGame(engine::DeviceProfile::Tablet()) {}
};

TEST_F(KeyboardOnTablet, UnpluggingTheKeyboardBringsTheGamesKeyboardWithinHalfASecond) {
    Wait(1);
    // Going fullscreen first keeps this test to the keyboard alone; the next one covers unplugging
    // while editing in place.
    Tap("Fullscreen");
    Wait(0.5f);
    Tap(PointOfCharacter(Main().CodeInput(), 0));
    Wait(1);
    EXPECT_EQ(Shown(), nullptr);
    runtime->device.SetHardwareKeyboardConnected(false);
    Wait(0.5f);
    EXPECT_NE(Shown(), nullptr);
    runtime->device.SetHardwareKeyboardConnected(true);
    Wait(1);
    EXPECT_EQ(Shown(), nullptr);
}

// Unplugged while editing in place, the window goes fullscreen for the game's keyboard, and the completion
// list of the in-place editing closes with it.
TEST_F(KeyboardOnTablet, UnpluggingWhileEditingInPlaceClosesTheCompletionList) {
    Wait(1);
    Tap(PointOfCharacter(Main().CodeInput(), 0));
    Wait(0.5f);
    ASSERT_TRUE(Main().IsFloatingEdit());
    // With the hardware keyboard connected there are no keys on the screen to tap, so these
    // letters come through Type.
    Type("har");
    Step(3);
    const CodeCompleter* completer = CodeCompleter::Of(Windows());
    ASSERT_TRUE(completer && completer->IsOpen());
    runtime->device.SetHardwareKeyboardConnected(false);
    Wait(0.6f);
    EXPECT_FALSE(completer->IsOpen());
    EXPECT_FALSE(Main().IsFloatingEdit());
}

class KeyboardHeard : public KeyboardGame {
protected:
    // googletest runs the constructor before SetUp and the test body, so the output is already
    // chosen when they start.
    KeyboardHeard() { audioOutput = engine::AudioOutput::Recording; }
};

TEST_F(KeyboardHeard, KeysTickAndSoundAsTheOptionsSay) {
    EditMain();
    int ticks = 0;
    // ticks is declared before the subscription and therefore outlives it, which the callback
    // needs because it holds a reference.
    const engine::Subscription counting =
        runtime->device.vibrated.Subscribe([&](const engine::VibrationRequest&) { ++ticks; });
    TapKeys("ab");
    EXPECT_EQ(ticks, 2);

    OptionHolder::SetOptionForTheRun("Keyboard vibration", std::string("disabled"));
    OptionHolder::SetOptionForTheRun("Keyboard sound", std::string("mechanical"));
    Step(2);
    const Vec2 key = PointOf(KeyOf(EKeyboardKey::C).Background());
    Finger(1, engine::TouchPhase::Began, key);
    Step(1);
    EXPECT_EQ(runtime->audio.CountPlaying("key_down"), 1);
    Finger(1, engine::TouchPhase::Ended, key);
    Step(1);
    EXPECT_EQ(runtime->audio.CountPlaying("key_up"), 1);
    // The count stays at the two ticks from "ab": the third key made its sounds but no vibration.
    EXPECT_EQ(ticks, 2);
    EXPECT_NE(Code().find(u"abc"), std::u16string::npos);
}

class KeyboardEveryWayUp : public KeyboardGame, public testing::WithParamInterface<int> {
protected:
    static engine::DeviceProfile ProfileOf(int way) {
        switch (way) {
        case 0: return Turned(engine::DeviceProfile::Phone());
        case 1: return TabletWithoutKeyboard();
        case 2: return Turned(TabletWithoutKeyboard());
        default: {
            engine::DeviceProfile square = TabletWithoutKeyboard();
            // Nearly equal sides are what make the keyboard choose its split layout.
            square.screenSize = {1000, 1100};
            return square;
        }
        }
    }
    // The base class is built before this object exists, so ProfileOf has to be static; GetParam
    // is static in googletest.
    KeyboardEveryWayUp() : KeyboardGame(ProfileOf(GetParam())) {}
};

TEST_P(KeyboardEveryWayUp, ShowsEveryKeyOnTheScreenAndTypes) {
    EditMain();
    ASSERT_NE(Shown(), nullptr);
    const engine::Rect screen{Vec2(0), ScreenSize()};
    for (KeyboardKey* key : Shown()->ActiveKeys()) {
        const engine::Rect face = key->Background().GetRect().WorldRect();
        EXPECT_TRUE(screen.Contains(face.min) && face.max.x <= screen.max.x);
    }
    // The comparison adds 1 for way 3, whose layout shows one key more than there are kinds.
    EXPECT_EQ(Shown()->ActiveKeys().size(), static_cast<size_t>(KEYBOARD_KEY_COUNT) + (GetParam() == 3));
    TapKeys("move");
    EXPECT_NE(Code().find(u"move"), std::u16string::npos);
    SaveScreenshot(fmt::format("keyboard_way_{}", GetParam()));
}

// A new number needs its own case in ProfileOf, or it falls through to the square screen.
INSTANTIATE_TEST_SUITE_P(Devices, KeyboardEveryWayUp, testing::Values(0, 1, 2, 3));

} // namespace
} // namespace qeld
