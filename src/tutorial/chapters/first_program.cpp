/*
 * Recognises the finished harvest loop in the player's code and brings raw editor text into a form
 * that can be compared exactly. MatchesLoopCode makes no allowance for stray white space, so its
 * input has to go through NormalizeCode first.
 */
#include "tutorial/chapters/first_program.h"

#include <string>

namespace qeld {
namespace {

constexpr std::u16string_view LOOP_HEAD = u"while True:\n";

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u00a0';
}

} // namespace

bool FirstProgram::MatchesLoopCode(std::u16string_view code) {
    if (!code.starts_with(LOOP_HEAD))
        return false;
    std::u16string_view body = code.substr(LOOP_HEAD.size());
    std::size_t indent = 0;
    while (indent < body.size() && (body[indent] == u' ' || body[indent] == u'\t'))
        ++indent;
    // For "while True:\n    harvest()" the indent is 4 and the rest must equal HARVEST_CODE, so
    // one more line after it fails the match.
    return indent > 0 && body.substr(indent) == HARVEST_CODE;
}

std::u16string NormalizeCode(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t lineStart = 0;
    for (const char16_t c : text) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            // The lineStart bound keeps back() from being called on an empty result when the first
            // line is blank.
            while (result.size() > lineStart && IsBlank(result.back()))
                result.pop_back();
            result.push_back(c);
            lineStart = result.size();
            continue;
        }
        result.push_back(c);
    }
    while (result.size() > lineStart && IsBlank(result.back()))
        result.pop_back();
    const std::size_t first = result.find_first_not_of(u'\n');
    if (first == std::u16string::npos)
        return {};
    const std::size_t last = result.find_last_not_of(u'\n');
    return result.substr(first, last - first + 1);
}

} // namespace qeld
