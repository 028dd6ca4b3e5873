// The whole tutorial, from the farm to a running loop, by touch alone.

#include "core/options/option_holder.h"
#include "docs/window/docs_window.h"
#include "engine/base/files/file_system.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/loop_chapters.h"
#include "tutorial_game.h"
#include "workspace/button_row.h"

namespace qeld {
namespace {

using TutorialOnPhone = TutorialGame;

TEST_F(TutorialOnPhone, APlayerTypesRunsAndLoopsTheFirstProgram) {
    SayNext("tutorial_welcome");
    WaitForKey("tutorial_show_around");
    Tap("Yes, please");
    SayNext("tutorial_farm");
    WaitForKey("tutorial_look_around");
    TapBubble();
    SayNext("tutorial_drone");

    WaitForKey("tutorial_tap_window");
    TapCode();
    SayNext("tutorial_code_window");
    while (Code() != u"harvest" && Code() != u"harvest()") {
        if (Key() == "tutorial_autocomplete")
            TapBubble();
        else if (Key() == "tutorial_accept_completion")
            TapKey(EKeyboardKey::Tab);
        else if (const auto next = Targets::NextKeyOf(&Main(), u"harvest"))
            TapKey(*next);
        Step(2);
    }
    if (Code() == u"harvest") {
        WaitForKey("tutorial_run_harvest");
        Tap(*Main().controls.executeButton);
        WaitForKey("tutorial_error");
        TapBubble();
        WaitForKey("tutorial_type_bracket");
        Tap(PointOfCharacter(Main().CodeInput(), 7));
        TapKey(EKeyboardKey::Parenthesis);
        SayNext("tutorial_brackets_pair");
    }
    EXPECT_EQ(Code(), u"harvest()");

    WaitForKey("tutorial_run_program");
    Tap(*Main().controls.executeButton);
    SayNext("tutorial_first_program");
    SayNext("tutorial_hay");
    WaitForKey("tutorial_get_five");
    while (Guide().Find().ItemCount("hay") < 5) {
        WaitUntil([&] { return !Guide().Find().IsExecuting(); });
        Tap(*Main().controls.executeButton);
        Wait(0.5f);
    }

    SayNext("tutorial_hay_five");
    SayNext("tutorial_play_gets_old");
    WaitForKey("tutorial_open_tech_tree");
    Tap(Guide().Find().MainButtonOf(MainButton::Research)->Owner());
    SayNext("tutorial_tech_tree");
    WaitForKey("tutorial_tap_loops");
    Tap(Guide().Step().Framed().front()->Owner());
    WaitForKey("tutorial_buy_loops");
    Tap(Guide().Step().Framed().front()->Owner());

    SayNext("tutorial_docs_intro");
    WaitForKey("tutorial_docs_example");
    Tap(Guide().Step().Framed().front()->Owner());
    WaitForKey("tutorial_docs_navigate");
    Tap(Guide().Step().Framed().front()->Owner());
    SayNext("tutorial_docs_reopen");

    WaitForKey("tutorial_loop_tap_main");
    // A tap after the last character, so that the caret has to be swiped to the start.
    Tap(PointOfCharacter(Main().CodeInput(), static_cast<int>(Main().Text().size())) + engine::Vec2(40, 0));
    WaitForKey("tutorial_loop_caret_swipe");
    const engine::Vec2 keys = PointOf(KeyOf(EKeyboardKey::L).Background());
    Drag(keys, {-keys.x * 0.9f, 0}, 20);
    WaitForKey("tutorial_loop_type_while");
    GuidedLoop& loop = Guide().Loop();
    for (int taps = 0; Key() != "tutorial_loop_auto_indent" && Key() != "tutorial_loop_explain"; ++taps) {
        ASSERT_LT(taps, 40) << "stuck at " << Key();
        const LoopStep step = loop.Step();
        if (step == LoopStep::Return)
            TapKey(EKeyboardKey::Return);
        else if (step == LoopStep::Indent)
            TapKey(EKeyboardKey::Tab);
        else if (const auto next = loop.NextKey()) {
            if (*next == EKeyboardKey::T)
                TapKey(EKeyboardKey::Shift);
            TapKey(*next);
        }
        Step(2);
    }
    if (Key() == "tutorial_loop_auto_indent")
        SayNext("tutorial_loop_auto_indent");
    SayNext("tutorial_loop_explain");
    WaitForKey("tutorial_loop_run");
    Tap(*Main().controls.executeButton);
    SayNext("tutorial_done");
    SayNext("tutorial_done_more");
    SayNext("tutorial_done_petting");
    WaitUntil([] { return TutorialProgress::MainDone(); });
    EXPECT_TRUE(FirstProgram::MatchesLoopCode(Code()));

    const std::string save = engine::FileSystem::ReadText(data.path / "Saves" / "Save0" / "save.json");
    EXPECT_NE(save.find("main=-1"), std::string::npos);
    EXPECT_EQ(OptionHolder::GetString(TutorialProgress::NewSavesOption), "disabled");
    SaveScreenshot("tutorial_done_phone");
}

} // namespace
} // namespace qeld
