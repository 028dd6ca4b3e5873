// A program of nine lines typed on the phone's keyboard at a steady pace, one touch each 150 ms, by a
// player who takes the word list's offer when it saves touches, lets the bracket key type both halves and
// swipes over each closing one. No touch is lost, and the touches that it takes are counted by the
// keyboard's own events and reported.

#include "editor/completion/code_completer.h"
#include "keyboard_game.h"
#include "sim/runners/main_sim.h"

#include <fmt/core.h>

#include <iostream>

namespace qeld {
namespace {

using enum EKeyboardKey;
using engine::TouchPhase;

constexpr std::u16string_view PROGRAM = u"def tend():\n"
                                        u"\tif can_harvest():\n"
                                        u"\t\tharvest()\n"
                                        u"\tplant(Entities.Bush)\n"
                                        u"\n"
                                        u"for i in range(5):\n"
                                        u"\ttend()\n"
                                        u"\tmove(North)\n"
                                        u"print(num_items(Items.Hay))";

bool IsNameCharacter(char16_t c) {
    return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

class SteadyTyping : public KeyboardGame {
protected:
    static constexpr float TOUCH_SECONDS = 0.15f;

    void SetUp() override {
        KeyboardGame::SetUp();
        ResearchEverything();
    }

    CodeCompleter& List() { return *CodeCompleter::Of(Windows()); }
    std::u16string_view Rest() const { return PROGRAM.substr(typed); }

    // Every touch takes the same time, however many frames its own gesture needs.
    void Paced(const std::function<void()>& touch) {
        const std::int64_t before = framesStepped;
        touch();
        Wait(std::max(TOUCH_SECONDS - static_cast<float>(framesStepped - before) * FRAME_SECONDS, 0.0f));
    }
    void Touch(EKeyboardKey key) {
        Paced([&] { TapKey(key); });
    }
    // A short slide to the right on the keys steps the caret over one character; while the word list is
    // open a long one closes it first.
    void Slide(float millimetres) {
        Paced([&] { SlideRight(millimetres); });
    }

    // One character of the program by its key: a capital after Shift, a closing bracket by a caret step.
    void TypeCharacter(char16_t c) {
        if (c == u'\n') {
            Touch(Return);
            return;
        }
        if (c == u')') {
            if (List().IsOpen())
                Slide(15);
            Slide(3.1f);
            return;
        }
        if (c >= u'A' && c <= u'Z')
            Touch(Shift);
        const char ascii = static_cast<char>(c);
        const std::optional<EKeyboardKey> key = c == u' '   ? Space
                                                : c == u'(' ? Parenthesis
                                                            : KeyboardKeyUtil::TryParseToken({&ascii, 1});
        ASSERT_TRUE(key) << ascii;
        Touch(*key);
    }

    // Where the name that runs through `from` ends.
    static std::size_t NameEnd(std::size_t from) {
        while (from < PROGRAM.size() && IsNameCharacter(PROGRAM[from]))
            ++from;
        return from;
    }

    // Tab takes the list's offer when it is the word being typed and saves more than it costs; after a
    // group's name the list offers its members, and Tab writes the dot too.
    bool TakeTheOffer() {
        if (!List().IsOpen())
            return false;
        std::size_t start = typed - List().Request().typed.size();
        std::size_t end = NameEnd(typed);
        if (List().IsEnumChain() && PROGRAM[typed] == u'.') {
            start = typed + 1;
            end = NameEnd(start);
        } else if (end - typed < 2) {
            return false;
        }
        if (List().Selection() != PROGRAM.substr(start, end - start))
            return false;
        Touch(Tab);
        typed = end;
        return true;
    }

    // After Return the editor indents like the line before, and after a colon one step more.
    void Dedent() {
        const std::u16string& code = Code();
        const std::size_t lineStart = code.rfind(u'\n') + 1;
        const std::size_t have = code.find_first_not_of(u'\t', lineStart) == std::u16string::npos
                                     ? code.size() - lineStart
                                     : code.find_first_not_of(u'\t', lineStart) - lineStart;
        std::size_t want = 0;
        while (typed + want < PROGRAM.size() && PROGRAM[typed + want] == u'\t')
            ++want;
        for (std::size_t extra = have; extra > want; --extra)
            Touch(Delete);
        typed += want;
    }

    void TypeTheProgram() {
        while (typed < PROGRAM.size()) {
            if (TakeTheOffer())
                continue;
            const char16_t c = PROGRAM[typed];
            TypeCharacter(c);
            ++typed;
            if (c == u'\n')
                Dedent();
        }
    }

    std::size_t typed = 0;
};

TEST_F(SteadyTyping, TheNineLineProgramLosesNoKeyAndTellsItsTouches) {
    EditMain();
    int touches = 0;
    const engine::Subscription counting = Shown()->keyPressed.Subscribe([&](KeyboardKey&) { ++touches; });
    TypeTheProgram();
    SaveScreenshot("steady_typing_program");
    EXPECT_EQ(Code(), PROGRAM) << engine::ToUtf8(Code());
    RecordProperty("touches", touches);
    std::cout << fmt::format("{} touches for {} characters\n", touches, PROGRAM.size());
}

} // namespace
} // namespace qeld
