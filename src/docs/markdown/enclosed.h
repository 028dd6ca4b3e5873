#pragma once

// The one search that the markdown stages are made of: a piece of text between two delimiters.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

struct Delimiters {
    enum class Reach { OneLine, ManyLines };

    std::u16string_view open;
    std::u16string_view close;
    Reach reach = Reach::OneLine;
};

struct Enclosed {
    // Both include the delimiters.
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string_view inner;
};

// The first opening delimiter at or after `from` that is closed, up to the nearest closing one.
std::optional<Enclosed> FindEnclosed(std::u16string_view text, const Delimiters& delimiters,
                                     std::size_t from = 0);

// Puts what `replace` makes of each inner text in its place, delimiters included. What it puts in is not
// searched again.
std::u16string ReplaceEnclosed(std::u16string_view text, const Delimiters& delimiters,
                               const std::function<std::u16string(std::u16string_view)>& replace);

// The position of the next line feed, or the text's length.
std::size_t LineEnd(std::u16string_view text, std::size_t from);

// Without any of `characters` at that end.
std::u16string_view TrimStart(std::u16string_view text, std::u16string_view characters);
std::u16string_view TrimEnd(std::u16string_view text, std::u16string_view characters);

} // namespace qeld
