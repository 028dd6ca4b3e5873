/*
 * Turns one frame's view of the code window into a step of the guided loop, and that step into a
 * message and the keys to accept. ReadLoop cuts the harvest code off the end of the text and
 * compares what stands before it, the head, with LOOP_HEAD. The typed length it returns picks the
 * text in LoopMessageFor and the next character in LoopNextKey, whose answer is passed on to
 * LoopKeyAllowed. Nothing is kept between calls, so deleting characters simply yields an earlier
 * step at the next reading.
 */
#include "tutorial/chapters/loop_reading.h"

#include "keyboard/layout/keyboard_keys.h"
#include "tutorial/chapters/first_program.h"

#include <algorithm>

namespace qeld {
namespace {

// "while True" without its colon: a wrong-case head shorter than this may still be completed by the list.
constexpr std::size_t COMPLETABLE_LENGTH = 10;
// Counts the space after "while": 0 to 5 typed characters ask for this word, 6 to 9 for "True", 10
// for the colon.
constexpr int WHILE_LENGTH = 6;

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return prefix.size() <= text.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

// Spaces and newlines go only from the end; those inside the head must stay, as ReadLoop compares
// them.
std::u16string TrimmedText(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        if (c != u'\r')
            result.push_back(c);
    }
    while (!result.empty() && (result.back() == u' ' || result.back() == u'\t' || result.back() == u'\n'))
        result.pop_back();
    return result;
}

} // namespace

LoopReading ReadLoop(const LoopView& view) {
    if (!view.fullscreen)
        return {LoopStep::TapMain};
    // Has to precede the head checks: the newline and indent make a finished loop's head longer
    // than LOOP_HEAD, which would read as OffTrack.
    if (FirstProgram::MatchesLoopCode(NormalizeCode(view.text)))
        return {LoopStep::Done};
    const std::u16string text = TrimmedText(view.text);
    if (!std::u16string_view(text).ends_with(FirstProgram::HARVEST_CODE))
        return {LoopStep::OffTrack};
    const std::u16string_view head =
        std::u16string_view(text).substr(0, text.size() - FirstProgram::HARVEST_CODE.size());
    const auto caretAfterHead = [&] { return view.caret == static_cast<int>(head.size()); };
    if (head.size() == LOOP_HEAD.size() + 1 && head.starts_with(LOOP_HEAD) && head.back() == u'\n')
        return {caretAfterHead() ? LoopStep::Indent : LoopStep::CaretBack};
    if (head == LOOP_HEAD)
        return {caretAfterHead() ? LoopStep::Return : LoopStep::CaretBack};
    const int length = static_cast<int>(head.size());
    // For "whiharvest()" with the caret at 3 this gives Type with 3, and LoopNextKey then offers
    // LOOP_HEAD[3], the "l". An empty head passes too, as the start of the typing.
    if (head.size() < LOOP_HEAD.size() && LOOP_HEAD.starts_with(head)) {
        if (caretAfterHead())
            return {LoopStep::Type, length};
        return {head.empty() ? LoopStep::CaretToStart : LoopStep::CaretBack, length};
    }
    if (head.size() > LOOP_HEAD.size() || !StartsWithIgnoringCase(LOOP_HEAD, head))
        return {LoopStep::OffTrack};
    // "while t" has 7 characters, so an open list keeps it at Type; with the list closed, or at
    // "while true" with 10, it becomes WrongCase.
    if (head.size() < COMPLETABLE_LENGTH && view.completionOpen && caretAfterHead())
        return {LoopStep::Type, length};
    return {LoopStep::WrongCase, length};
}

std::string_view LoopMessageFor(LoopStep step, int typed, bool custom) {
    switch (step) {
    case LoopStep::TapMain: return "tutorial_loop_tap_main";
    case LoopStep::CaretToStart: return custom ? "tutorial_loop_caret_swipe" : "tutorial_loop_caret_tap";
    case LoopStep::CaretBack: return "tutorial_loop_caret_back";
    case LoopStep::Return: return "tutorial_loop_return";
    case LoopStep::Indent: return custom ? "tutorial_loop_tab" : "tutorial_loop_spaces";
    case LoopStep::WrongCase: return "tutorial_loop_true_case";
    case LoopStep::OffTrack: return "tutorial_loop_off_track";
    case LoopStep::Type:
    case LoopStep::Done: break;
    }
    if (typed < WHILE_LENGTH)
        return "tutorial_loop_type_while";
    if (typed < static_cast<int>(COMPLETABLE_LENGTH))
        return "tutorial_loop_type_true";
    return "tutorial_loop_type_colon";
}

std::optional<EKeyboardKey> KeyForCharacter(char16_t c) {
    if (c == u':')
        return EKeyboardKey::Colon;
    if (c == u' ')
        return EKeyboardKey::Space;
    const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    // Relies on the letter keys holding the values 0 to 25 in alphabetical order: "c" becomes 2.
    if (upper >= u'A' && upper <= u'Z')
        return static_cast<EKeyboardKey>(upper - u'A');
    return std::nullopt;
}

std::optional<EKeyboardKey> LoopNextKey(LoopStep step, int typed) {
    if (step != LoopStep::Type || typed < 0 || typed >= static_cast<int>(LOOP_HEAD.size()))
        return std::nullopt;
    return KeyForCharacter(LOOP_HEAD[static_cast<std::size_t>(typed)]);
}

bool LoopKeyAllowed(LoopStep step, EKeyboardKey key, std::optional<EKeyboardKey> nextKey, bool suggesting) {
    switch (step) {
    case LoopStep::WrongCase:
    case LoopStep::OffTrack: return key == EKeyboardKey::Delete || key == EKeyboardKey::Undo;
    case LoopStep::Type:
        // An empty nextKey equals no key, so then only Delete and a suggested Tab pass.
        return key == EKeyboardKey::Delete || key == nextKey || (suggesting && key == EKeyboardKey::Tab);
    case LoopStep::Return: return key == EKeyboardKey::Return || key == EKeyboardKey::Delete;
    case LoopStep::Indent: return key == EKeyboardKey::Tab;
    default: return false;
    }
}

} // namespace qeld
