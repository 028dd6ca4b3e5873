// Where a player stands while turning harvest() into `while True:` and an indented harvest(): the decision
// of the guided loop, on plain values so that it is tested without a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

enum class EKeyboardKey : std::int32_t;

enum class LoopStep { TapMain, CaretToStart, CaretBack, Type, Return, Indent, Done, WrongCase, OffTrack };

// What the guided loop reads of the main code window in one frame.
struct LoopView {
    bool fullscreen = false;
    std::u16string_view text;
    // In the window's text.
    int caret = 0;
    bool completionOpen = false;
};

struct LoopReading {
    LoopStep step = LoopStep::TapMain;
    // The length of the beginning of the loop's head that stands before harvest(), when the text has one.
    std::optional<int> typed;
};

inline constexpr std::u16string_view LOOP_HEAD = u"while True:";

LoopReading ReadLoop(const LoopView& view);

// The message of a step; `custom` tells whether the game's keyboard is typed on. Done falls back to the
// typing texts and is never shown.
std::string_view LoopMessageFor(LoopStep step, int typed, bool custom);

// The key that types the next character of the head, if it has one.
std::optional<EKeyboardKey> LoopNextKey(LoopStep step, int typed);

// The key that types a letter, a colon or a space; none for any other character.
std::optional<EKeyboardKey> KeyForCharacter(char16_t c);

// What the keyboard offers at a step. `nextKey` is LoopNextKey's answer, and `suggesting` whether the
// completion list offers "while" or "True".
bool LoopKeyAllowed(LoopStep step, EKeyboardKey key, std::optional<EKeyboardKey> nextKey, bool suggesting);

} // namespace qeld
