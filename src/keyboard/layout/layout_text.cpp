/*
 * Splits a layout text into lines, lines into tokens, and tokens into segments of keys.
 * ParseLayout and CountRows share RowLines, so they agree on which lines are blank or comments.
 * The helpers return views into the caller's text, which must outlive them; the parsed rows hold
 * keys and no views.
 */
#include "keyboard/layout/layout_text.h"

#include "engine/base/log.h"

#include <cctype>

namespace qeld {
namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The rows' lines, trimmed, with blank lines and comments left out.
std::vector<std::string_view> RowLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The line is already trimmed, so indented comments are dropped too, and the carriage
        // return of a Windows line ending is gone.
        if (!line.empty() && !line.starts_with("//"))
            lines.push_back(line);
        // Without a newline the rest was the last line, and emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

} // namespace

KeyRows ParseLayout(std::string_view text, std::string_view layoutName) {
    KeyRows rows;
    for (const std::string_view line : RowLines(text)) {
        // Starts with one segment, so "q w | e" gives {Q, W} and {E}, and a leading bar leaves an
        // empty first segment.
        KeyRow row(1);
        bool anyKey = false;
        for (const std::string_view token : Tokens(line)) {
            if (token == "|") {
                row.emplace_back();
            } else if (const std::optional<EKeyboardKey> key = KeyboardKeyUtil::TryParseToken(token)) {
                row.back().push_back(*key);
                anyKey = true;
            } else {
                engine::LogWarning("Unknown key token '{}' in layout '{}'", token, layoutName);
            }
        }
        if (anyKey)
            rows.push_back(std::move(row));
    }
    return rows;
}

int CountRows(std::string_view text) {
    return static_cast<int>(RowLines(text).size());
}

} // namespace qeld
