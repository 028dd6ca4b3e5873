/*
 * Reports raw input and steps frames by hand. Reports that arrive together are spread over frames
 * where needed, so that no press hides behind its own release.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace qeld::engine {
namespace {

TEST(Input, ATapWithinOneSlowFrameIsSeenBeginAndEnd) {
    Input input;
    input.Report(report::Finger{0, TouchPhase::Began, {1, 1}});
    input.Report(report::Finger{0, TouchPhase::Ended, {3, 1}});
    input.BeginFrame(0);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    input.BeginFrame(1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    // The delta spans the move from (1, 1) to (3, 1), which only the ending reported.
    EXPECT_EQ(input.Touches()[0].delta, Vec2(2, 0));
    input.BeginFrame(2);
    EXPECT_TRUE(input.Touches().empty());
}

TEST(Input, AQuickShortcutIsSeenWithItsModifier) {
    Input input;
    // Control is released before Z, yet the first frame must still show both held, and the second
    // both up.
    for (const bool down : {true, false}) {
        input.Report(report::Key{KeyCode::LeftControl, down});
        input.Report(report::Key{KeyCode::Z, down});
    }
    input.BeginFrame(0);
    EXPECT_TRUE(input.WentDown(KeyCode::Z) && input.Modifiers().control);
    input.BeginFrame(1);
    EXPECT_TRUE(input.WentUp(KeyCode::Z) && !input.Modifiers().control);
    // Codes outside the range of keys, below or above, read as not held.
    EXPECT_FALSE(input.IsHeld(static_cast<KeyCode>(-5)) || input.IsHeld(static_cast<KeyCode>(100'000)));
}

TEST(Input, TypedCharactersKeepTheirOrderAroundEnter) {
    Input input;
    input.Report(report::Text{u"a😀"});
    input.Report(report::Key{KeyCode::Return, true});
    input.Report(report::Text{u"b"});
    input.BeginFrame(0);
    std::u32string typed;
    // An event without a character becomes a star. Return gives two events, the key and then its
    // line feed, and the emoji's two UTF-16 units arrive as one character.
    for (const KeyEvent& event : input.KeyEvents())
        typed += event.character ? event.character : U'*';
    EXPECT_TRUE(typed == U"a😀*\nb");
}

} // namespace
} // namespace qeld::engine
