// A program of ten lines written, edited and run by touch alone on a phone, upright and sideways: keys,
// completion, a long press and a handle's drag, the selection menu's Copy, Cut and Paste, and Undo and Redo.

#include "editor/completion/code_completer.h"
#include "editor/field/field_caret.h"
#include "editor/selection/selection_action_bar.h"
#include "editor/selection/selection_handle.h"
#include "keyboard_game.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using enum EKeyboardKey;
using engine::TouchPhase;

std::string Utf8(const std::u16string& text) {
    return {text.begin(), text.end()};
}

constexpr std::u16string_view PROGRAM = u"def walk(n):\n"
                                        u"\tfor i in range(n):\n"
                                        u"\t\tif can_harvest():\n"
                                        u"\t\t\tharvest()\n"
                                        u"\t\tmove(North)\n"
                                        u"\tmove(East)\n"
                                        u"\n"
                                        u"walk(3)\n"
                                        u"walk(2)\n"
                                        u"print(\"done\")";

class ProgramByTouch : public KeyboardGame, public testing::WithParamInterface<int> {
protected:
    ProgramByTouch() : KeyboardGame(PhoneHeld(GetParam())) {}

    void SetUp() override {
        KeyboardGame::SetUp();
        ResearchEverything();
    }

    void Shoot(std::string_view stage) {
        SaveScreenshot(fmt::format("touch_program_{}_{}", stage, GetParam()));
    }

    // A short slide to the right on the keys steps the caret over one character, such as a closing bracket;
    // while the completion list is open a long one closes it first.
    void StepRight() {
        if (CodeCompleter::Of(Windows())->IsOpen())
            SlideRight(15);
        SlideRight(3.1f);
    }
    void TapText(std::string_view text) {
        for (const char c : text) {
            const std::optional<EKeyboardKey> key =
                c == ' ' ? Space : KeyboardKeyUtil::TryParseToken(std::string_view(&c, 1));
            ASSERT_TRUE(key) << c;
            TapKey(*key);
        }
    }
    // Types a word's first letters and takes the completion list's first offer.
    void Complete(std::string_view start) {
        TapText(start);
        Step(10);
        ASSERT_TRUE(CodeCompleter::Of(Windows())->IsOpen()) << start;
        TapKey(Tab);
    }
    // A call of one argument typed into its pair of brackets.
    void Call(std::string_view name, std::string_view argument) {
        TapText(name);
        TapKey(Parenthesis);
        TapText(argument);
        StepRight();
    }
    void NewLine(int dedents = 0) {
        TapKey(Return);
        for (int i = 0; i < dedents; ++i)
            TapKey(Delete);
    }

    void TypeTheProgram() {
        TapText("def ");
        Call("walk", "n");
        TapKey(Colon);
        NewLine();
        TapText("for i in ");
        Call("range", "n");
        TapKey(Colon);
        NewLine();
        TapText("if ");
        Complete("can_h");
        Shoot("completed");
        TapKey(Parenthesis);
        StepRight();
        TapKey(Colon);
        NewLine();
        Complete("harv");
        TapKey(Parenthesis);
        StepRight();
        NewLine(1);
        TapText("move");
        TapKey(Parenthesis);
        TapKey(Shift);
        TapText("north");
        StepRight();
        NewLine(1);
        TapText("move");
        TapKey(Parenthesis);
        TapKey(Shift);
        TapText("east");
        StepRight();
        NewLine(1);
        NewLine();
        Call("walk", "3");
        NewLine();
        Call("walk", "2");
        NewLine();
        TapText("print");
        TapKey(Parenthesis);
        TapKey(DoubleQuote);
        TapText("done");
    }

    SelectionActionBar& Menu() { return *Scene().GetInChildren<SelectionActionBar>(); }
    SelectionHandle& EndHandle() {
        return *Scene().FindDescendant("SelectionEndHandle")->Get<SelectionHandle>();
    }
    int IndexOf(std::u16string_view text) { return static_cast<int>(Code().find(text)); }

    // A long press selects the word; the end handle dragged to a character takes the selection up to it.
    void SelectByTouch(int inWord, int throughCharacter) {
        Hold(PointOfCharacter(Main().CodeInput(), inWord), 1);
        Step(3);
        const engine::Vec2 knob = EndHandle().Bounds().Center();
        // Past the middle of the character, where its end is the nearest place for the selection's end.
        const float width = Main().CodeInput().GetCharacterAtSourceIndex(throughCharacter).Cell().Width();
        const engine::Vec2 to =
            PointOfCharacter(Main().CodeInput(), throughCharacter) + engine::Vec2(width / 2, 0);
        Drag(knob, to - EndHandle().TextPoint());
        Step(3);
    }
};

TEST_P(ProgramByTouch, IsWrittenEditedAndRun) {
    EditMain();
    TypeTheProgram();
    Shoot("typed");
    ASSERT_EQ(Code(), PROGRAM) << Utf8(Code());

    // The last call copied onto a line of its own after the program.
    const int walk = IndexOf(u"walk(2)");
    SelectByTouch(walk + 1, walk + 6);
    ASSERT_EQ(Main().CodeInput().SelectedPlainText(), u"walk(2)");
    ASSERT_TRUE(Menu().IsOpen());
    Shoot("selected");
    Tap("Copy");
    Step(2);
    Tap(PointOfCharacter(Main().CodeInput(), static_cast<int>(Code().size()) - 1) + engine::Vec2(40, 0));
    Step(3);
    NewLine();
    // The caret blinks at the start of the new line, a line below the greeting.
    const engine::Vec2 greeting = PointOfCharacter(Main().CodeInput(), IndexOf(u"print"));
    const engine::Vec2 lastCall = PointOfCharacter(Main().CodeInput(), walk);
    Tap(greeting + (greeting - lastCall));
    Wait(0.5f);
    ASSERT_TRUE(Menu().IsOpen());
    Shoot("caret_menu");
    Tap("Paste");
    Step(2);
    EXPECT_EQ(Code(), std::u16string(PROGRAM) + u"\nwalk(2)");

    // The greeting cut, and the cut undone, redone and undone again.
    const int print = IndexOf(u"print");
    SelectByTouch(print + 1, IndexOf(u"\")") + 1);
    ASSERT_EQ(Main().CodeInput().SelectedPlainText(), u"print(\"done\")");
    Tap("Cut");
    Step(2);
    EXPECT_EQ(Code().find(u"print"), std::u16string::npos);
    TapKey(Undo);
    EXPECT_NE(Code().find(u"print(\"done\")"), std::u16string::npos);
    TapKey(Redo);
    EXPECT_EQ(Code().find(u"print"), std::u16string::npos);
    TapKey(Undo);
    ASSERT_EQ(Code(), std::u16string(PROGRAM) + u"\nwalk(2)");

    Tap(*Main().controls.executeButton);
    MainSim& farm = Windows().sim;
    WaitUntil(
        [&] {
            return farm.FinishSimulationStretch() && !Main().IsExecuting() &&
                   engine::ToUtf8(farm.GetLogger().GetOutputString()).find("done") != std::string::npos;
        },
        200);
    EXPECT_FALSE(Main().HasError());
    Shoot("ran");
}

// A handle's knob hangs beside its point, away from the selection. The start knob taken to the very start of
// line 1, or past it to the screen's edge, selects from the line's start, and the end knob taken to the
// line's end selects to it; a Delete then leaves nothing of what was meant.
TEST_P(ProgramByTouch, AHandleTakenToALinesStartOrEndSelectsFromThere) {
    EditMain();
    const std::u16string code = u"while True:\n\tharvest()";
    const int lineLength = 11;
    struct Case {
        const char* handle;
        float past; // Character widths beyond the line's end, outwards.
        std::u16string_view selected;
        std::u16string_view left;
    };
    const Case cases[] = {{"SelectionStartHandle", 0, u"while True", u":\n\tharvest()"},
                          {"SelectionStartHandle", 3, u"while True", u":\n\tharvest()"},
                          {"SelectionEndHandle", 0, u"True:", u"while \n\tharvest()"}};
    for (const Case& test : cases) {
        Main().CodeInput().SetText(code);
        Step(2);
        Hold(PointOfCharacter(Main().CodeInput(), 7), 1);
        Step(3);
        ASSERT_EQ(Main().CodeInput().SelectedPlainText(), u"True");
        const bool start = std::string_view(test.handle) == "SelectionStartHandle";
        const auto handle = [&](const char* name) {
            return Scene().FindDescendant(name)->Get<SelectionHandle>();
        };
        // The handles stand at "True", four characters from the sixth on.
        const float from = handle("SelectionStartHandle")->TextPoint().x;
        const float advance = (handle("SelectionEndHandle")->TextPoint().x - from) / 4;
        const engine::Vec2 knob = handle(test.handle)->Bounds().Center();
        const float to =
            start ? from - advance * (6 + test.past) : from + advance * (lineLength - 6 + test.past);
        Drag(knob, {std::clamp(to, 1.0f, ScreenSize().x - 1) - knob.x, 0});
        Step(3);
        EXPECT_EQ(Main().CodeInput().SelectedPlainText(), test.selected) << test.handle << " " << test.past;
        TapKey(Delete);
        EXPECT_EQ(Code(), test.left) << Utf8(Code());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWaysUp, ProgramByTouch, testing::Values(0, 1));

} // namespace
} // namespace qeld
