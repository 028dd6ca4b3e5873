// Swipes over the phone's keys, slow and quick, with the word list open or closed: each lands where the
// finger meant, the travel that started a swipe counting as much as the rest.

#include "editor/completion/code_completer.h"
#include "keyboard_game.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

namespace qeld {
namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr std::u16string_view PROGRAM = u"melon = 1\nmango = 2\nmint = 3\nmoss = 4\n";

struct SwipeCase {
    const char* name;
    bool listOpen;
    // Millimetres on the glass, y up, and the moves that the finger reports before it lifts.
    Vec2 travel;
    int moves;
    int caretMove;
    // Rows down the list.
    int highlightMove;
};

constexpr SwipeCase SWIPES[] = {
    {"a row down, slowly", true, {0, -6}, 12, 0, 1},
    {"a row down, in one move", true, {0, -6}, 1, 0, 1},
    {"a flick shorter than a row", true, {0, -3}, 1, 0, 1},
    {"a flick that reports no move", true, {0, -4}, 0, 0, 1},
    {"two rows down, quickly", true, {0, -11}, 3, 0, 2},
    {"a drift within the tap slop taps", false, {0.8f, 0.3f}, 2, 1, 0},
    {"a character left, slowly", false, {-3.2f, 0}, 8, -1, 0},
    {"three characters right", false, {8.2f, 0}, 16, 3, 0},
    {"a line up", false, {0, 6}, 6, -9, 0},
};

class TouchLands : public KeyboardGame, public testing::WithParamInterface<SwipeCase> {
protected:
    CodeCompleter& List() { return *CodeCompleter::Of(Windows()); }

    int Highlight() {
        const std::u16string chosen = List().Selection();
        const auto matches = List().Matches();
        return static_cast<int>(std::ranges::find(matches, chosen) - matches.begin());
    }

    float Pixels(float millimetres) const { return millimetres * runtime->device.Dpi() / 25.4f; }

    // One finger from key G; with no moves it lifts where the travel ends.
    void Swipe(Vec2 millimetres, int moves) {
        const Vec2 start = PointOfKey(EKeyboardKey::G);
        const Vec2 end = start + Vec2(Pixels(millimetres.x), Pixels(millimetres.y));
        Finger(1, TouchPhase::Began, start);
        Step(1);
        for (int move = 1; move <= moves; ++move) {
            Finger(1, TouchPhase::Moved, start + (end - start) * (static_cast<float>(move) / moves));
            Step(1);
        }
        Finger(1, TouchPhase::Ended, end);
        Step(3);
    }
};

TEST_P(TouchLands, ASwipeMovesTheCaretOrTheHighlightAsFarAsTheFingerWent) {
    const SwipeCase& swipe = GetParam();
    EditMain();
    // The caret at the end, or in the middle of the last line.
    const std::u16string text = std::u16string(PROGRAM) + (swipe.listOpen ? u"" : u"m = 5");
    Main().CodeInput().SetText(text);
    Main().CodeInput().SetStringPosition(static_cast<int>(PROGRAM.size()) + (swipe.listOpen ? 0 : 2));
    Step(1);
    if (swipe.listOpen) {
        TapKeys("m");
        Step(10);
        ASSERT_TRUE(List().IsOpen());
        ASSERT_GE(List().Matches().size(), 4u);
    }
    const std::u16string before = Code();
    const int caret = Main().CodeInput().StringPosition();
    const int highlight = swipe.listOpen ? Highlight() : 0;
    Swipe(swipe.travel, swipe.moves);
    EXPECT_EQ(Main().CodeInput().StringPosition() - caret, swipe.caretMove);
    if (swipe.caretMove != 1)
        EXPECT_EQ(Code(), before) << "a swipe types nothing";
    if (swipe.listOpen) {
        ASSERT_TRUE(List().IsOpen());
        EXPECT_EQ(Highlight() - highlight, swipe.highlightMove);
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, TouchLands, testing::ValuesIn(SWIPES), [](const auto& info) {
    std::string name = info.param.name;
    std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

} // namespace
} // namespace qeld
