/*
 * Checks how the tutorial follows a player who turns `harvest()` into a `while True:` loop.
 * ReadLoop makes a step and a count of typed characters from the text, the caret and the editor's
 * state; the other functions take such a step and count and choose the next key, the allowed keys
 * and the message. Here each function is tested by itself, with steps written by hand. The last
 * test covers the comparison of finished code.
 */
#include "keyboard/layout/keyboard_keys.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/loop_reading.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using enum LoopStep;
using Key = EKeyboardKey;

TEST(LoopReadingTest, EachTextAndCaretReadsAsItsStep) {
    struct Case {
        std::u16string_view text;
        int caret;
        bool fullscreen;
        bool completionOpen;
        LoopStep step;
        // The characters of the loop's head before `harvest()`, such as 3 for "whi". It is empty
        // for TapMain, Return, Indent, Done and OffTrack, and for CaretBack once the head is
        // complete.
        std::optional<int> typed;
    };
    // The caret decides between steps for one text: behind "whi" at 3 the player types on, at 1
    // the caret must go back. A lower-case "t" is let pass while the completion list is open, but
    // no longer once "true:" is written out.
    const Case cases[] = {
        {u"harvest()", 0, false, false, TapMain, {}},
        {u"harvest()", 3, true, false, CaretToStart, 0},
        {u"harvest()", 0, true, false, Type, 0},
        {u"whiharvest()", 3, true, false, Type, 3},
        {u"whiharvest()", 1, true, false, CaretBack, 3},
        {u"while Tharvest()", 7, true, false, Type, 7},
        {u"while True:harvest()", 11, true, false, Return, {}},
        {u"while True:harvest()", 14, true, false, CaretBack, {}},
        {u"while True:\nharvest()", 12, true, false, Indent, {}},
        {u"while True:\nharvest()  \r\n", 12, true, false, Indent, {}},
        {u"while True:\n\tharvest()", 0, true, false, Done, {}},
        {u"\nwhile True:\n    harvest()\n\n", 3, true, false, Done, {}},
        {u"while tharvest()", 7, true, false, WrongCase, 7},
        {u"while tharvest()", 7, true, true, Type, 7},
        {u"while true:harvest()", 11, true, true, WrongCase, 11},
        {u"while True: harvest()", 12, true, false, OffTrack, {}},
        {u"if True:\nharvest()", 9, true, false, OffTrack, {}},
        {u"harvest", 7, true, false, OffTrack, {}},
        {u"while True:\n  harvest()\nmove(North)", 0, true, false, OffTrack, {}},
    };
    for (const Case& c : cases) {
        const LoopReading reading = ReadLoop({.fullscreen = c.fullscreen,
                                              .text = c.text,
                                              .caret = c.caret,
                                              .completionOpen = c.completionOpen});
        // The texts are plain ASCII, so narrowing each unit to a char keeps the message readable.
        const std::string text(c.text.begin(), c.text.end());
        EXPECT_EQ(reading.step, c.step) << text << " caret " << c.caret;
        EXPECT_EQ(reading.typed, c.typed) << text << " caret " << c.caret;
    }
}

TEST(LoopReadingTest, TheKeyboardOffersOnlyWhatKeepsThePlayerOnTrack) {
    // The count is an index into "while True:", so 0 is the W, 5 the space, 7 the R and 10 the
    // colon. At 11 the head is complete and no key is left.
    EXPECT_EQ(LoopNextKey(Type, 0), Key::W);
    EXPECT_EQ(LoopNextKey(Type, 5), Key::Space);
    EXPECT_EQ(LoopNextKey(Type, 7), Key::R);
    EXPECT_EQ(LoopNextKey(Type, 10), Key::Colon);
    EXPECT_EQ(LoopNextKey(Type, 11), std::nullopt);
    EXPECT_EQ(LoopNextKey(CaretBack, 3), std::nullopt);

    // Tries the keys in the order of their enum values, so the expected lists below must be in
    // that order too.
    const auto allowed = [](LoopStep step, std::optional<Key> next, bool suggesting) {
        std::vector<Key> keys;
        for (int key = 0; key < KEYBOARD_KEY_COUNT; ++key) {
            if (LoopKeyAllowed(step, static_cast<Key>(key), next, suggesting))
                keys.push_back(static_cast<Key>(key));
        }
        return keys;
    };
    EXPECT_EQ(allowed(Type, Key::W, false), (std::vector{Key::W, Key::Delete}));
    EXPECT_EQ(allowed(Type, Key::R, true), (std::vector{Key::R, Key::Delete, Key::Tab}));
    EXPECT_EQ(allowed(Return, {}, false), (std::vector{Key::Return, Key::Delete}));
    EXPECT_EQ(allowed(Indent, {}, true), (std::vector{Key::Tab}));
    EXPECT_EQ(allowed(WrongCase, {}, true), (std::vector{Key::Delete, Key::Undo}));
    EXPECT_EQ(allowed(OffTrack, {}, false), (std::vector{Key::Delete, Key::Undo}));
    EXPECT_TRUE(allowed(CaretToStart, {}, true).empty());
    EXPECT_TRUE(allowed(TapMain, {}, true).empty());
}

// The message changes at the word boundaries of the head: after 5 characters the space still
// belongs to "while", 6 begins "True", and 10 leaves only the colon. A step without a text of its
// own, such as Done, gets the first typing message.
TEST(LoopReadingTest, MessagesFollowTheStepTheTypedHeadAndTheKeyboard) {
    EXPECT_EQ(LoopMessageFor(CaretToStart, 0, true), "tutorial_loop_caret_swipe");
    EXPECT_EQ(LoopMessageFor(CaretToStart, 0, false), "tutorial_loop_caret_tap");
    EXPECT_EQ(LoopMessageFor(Indent, 0, true), "tutorial_loop_tab");
    EXPECT_EQ(LoopMessageFor(Indent, 0, false), "tutorial_loop_spaces");
    EXPECT_EQ(LoopMessageFor(Type, 5, true), "tutorial_loop_type_while");
    EXPECT_EQ(LoopMessageFor(Type, 6, true), "tutorial_loop_type_true");
    EXPECT_EQ(LoopMessageFor(Type, 10, true), "tutorial_loop_type_colon");
    EXPECT_EQ(LoopMessageFor(Done, 3, true), "tutorial_loop_type_while");
}

TEST(FirstProgramTest, CodeIsComparedWithoutBlankEdgesOrTrailingSpace) {
    EXPECT_EQ(NormalizeCode(u"harvest()  \r\n\r\n"), u"harvest()");
    EXPECT_EQ(NormalizeCode(u"\n\nwhile True:\n  harvest()\n"), u"while True:\n  harvest()");
    EXPECT_EQ(NormalizeCode(u"a\n\n\nb"), u"a\n\n\nb");
    EXPECT_EQ(NormalizeCode(u" \n \n"), u"");
    // An indent of a tab and a space matches as well, while a missing indent, a repeated line or a
    // lower-case "true" does not.
    EXPECT_TRUE(FirstProgram::MatchesLoopCode(u"while True:\n\t harvest()"));
    EXPECT_FALSE(FirstProgram::MatchesLoopCode(u"while True:\nharvest()"));
    EXPECT_FALSE(FirstProgram::MatchesLoopCode(u"while True:\n  harvest()\n  harvest()"));
    EXPECT_FALSE(FirstProgram::MatchesLoopCode(u"while true:\n  harvest()"));
}

} // namespace
} // namespace qeld
