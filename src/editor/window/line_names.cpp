/*
 * Keeps the identifiers of a text by line and in total, and updates both by tokenizing just the
 * lines around the difference between the last text and the new one. Update and TakeChanges both
 * start with Read, which counts the names of the replaced lines out and those of the new lines in.
 * Both move the stored text on, so changes that Update comes upon wait for the next TakeChanges,
 * which empties them.
 */
#include "editor/window/line_names.h"

#include "core/text_scan.h"
#include "script/syntax/tokenizer.h"

#include <algorithm>

namespace qeld {
namespace {

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\v';
}

bool IsNotLineBreak(char16_t c) {
    return !IsLineBreak(c);
}

int LineBreaksIn(std::u16string_view text) {
    return static_cast<int>(std::ranges::count_if(text, IsLineBreak));
}

std::vector<std::u16string> NamesOf(std::u16string_view line) {
    TokenStream tokens;
    Tokenizer::Tokenize(line, tokens);
    std::vector<std::u16string> names;
    for (const Token& token : tokens.Tokens()) {
        if (token.type == TokenType::IDENTIFIER)
            names.push_back(token.value);
    }
    return names;
}

} // namespace

std::vector<std::u16string> LineNames::Update(std::u16string_view text) {
    Read(text);
    std::vector<std::u16string> names;
    names.reserve(linesWith.size());
    for (const auto& [name, count] : linesWith)
        names.push_back(name);
    return names;
}

std::unordered_map<std::u16string, int> LineNames::TakeChanges(std::u16string_view text) {
    Read(text);
    return std::exchange(changes, {});
}

int LineNames::Occurrences(const std::u16string& name) const {
    const auto found = linesWith.find(name);
    return found == linesWith.end() ? 0 : found->second;
}

void LineNames::Read(std::u16string_view text) {
    if (const std::optional<TextChange> change = FindChange(named, text)) {
        const std::u16string_view before = std::u16string_view(named).substr(0, change->start);
        // Old lines first to last are replaced. When a, b and c stand on three lines and the first
        // break is deleted, first is 0 and last is 1, while the loop reads the single line ab: two
        // entries become one.
        const int first = LineBreaksIn(before);
        const int last = first + LineBreaksIn(TextSpan::Between(change->start, change->beforeEnd).Of(named));
        const int end = SkipRight(text, change->afterEnd, IsNotLineBreak);
        std::vector<std::vector<std::u16string>> changed;
        // The end is tested after reading, so a line that is now empty still gets its entry and
        // lines stays in step with the text.
        for (int at = SkipLeft(text, change->start, IsNotLineBreak);;) {
            const int lineEnd = SkipRight(text, at, IsNotLineBreak);
            changed.push_back(NamesOf(TextSpan::Between(at, lineEnd).Of(text)));
            if (lineEnd == end)
                break;
            at = lineEnd + 1;
        }
        // Must come before the erase, as the old names are read from lines.
        for (int line = first; line <= last; ++line)
            Count(lines[line], -1);
        for (const std::vector<std::u16string>& names : changed)
            Count(names, 1);
        lines.erase(lines.begin() + first, lines.begin() + last + 1);
        lines.insert(lines.begin() + first, std::make_move_iterator(changed.begin()),
                     std::make_move_iterator(changed.end()));
        named = text;
    }
}

// Only crossings are noted: a total going from 0 to 1 notes a gain, from 1 to 0 a loss. From 2 to
// 1 nothing is noted.
void LineNames::Count(std::span<const std::u16string> names, int by) {
    for (const std::u16string& name : names) {
        const auto [entry, isNew] = linesWith.try_emplace(name, 0);
        entry->second += by;
        if (isNew)
            Note(name, 1);
        if (entry->second == 0) {
            Note(name, -1);
            linesWith.erase(entry);
        }
    }
}

// A name that comes and goes between two readers' calls leaves nothing behind.
void LineNames::Note(const std::u16string& name, int change) {
    const auto [entry, isNew] = changes.try_emplace(name, 0);
    entry->second += change;
    if (entry->second == 0)
        changes.erase(entry);
}

} // namespace qeld
