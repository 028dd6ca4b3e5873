/*
 * Scans text from left to right for delimiter pairs and hands back views into the caller's text,
 * which must outlive them. Only ReplaceEnclosed builds a new string, by calling FindEnclosed on
 * what is left after each match.
 */
#include "docs/markdown/enclosed.h"

#include <algorithm>

namespace qeld {

std::optional<Enclosed> FindEnclosed(std::u16string_view text, const Delimiters& delimiters,
                                     std::size_t from) {
    const bool oneLine = delimiters.reach == Delimiters::Reach::OneLine;
    // With the one-line pair {{ }} and the text "{{a\n{{b}}", the opening at 0 gives up at the
    // line feed at 3, and the search goes on from there to the pair at 4, with the inner text "b"
    // and the end 9.
    for (std::size_t start = text.find(delimiters.open, from); start != text.npos;) {
        const std::size_t innerStart = start + delimiters.open.size();
        std::size_t at = innerStart;
        for (; at < text.size() && !(oneLine && text[at] == u'\n'); ++at) {
            if (text.substr(at).starts_with(delimiters.close))
                return Enclosed{start, at + delimiters.close.size(),
                                text.substr(innerStart, at - innerStart)};
        }
        // No later opening before this point is closed either.
        start = text.find(delimiters.open, at);
    }
    return std::nullopt;
}

std::u16string ReplaceEnclosed(std::u16string_view text, const Delimiters& delimiters,
                               const std::function<std::u16string(std::u16string_view)>& replace) {
    std::u16string out;
    while (const std::optional<Enclosed> found = FindEnclosed(text, delimiters)) {
        out.append(text.substr(0, found->start)).append(replace(found->inner));
        text.remove_prefix(found->end);
    }
    return out.append(text);
}

std::size_t LineEnd(std::u16string_view text, std::size_t from) {
    return std::min(text.find(u'\n', from), text.size());
}

std::u16string_view TrimStart(std::u16string_view text, std::u16string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::u16string_view TrimEnd(std::u16string_view text, std::u16string_view characters) {
    // If the text holds nothing but these characters, npos + 1 wraps to 0 and the result is empty.
    // An empty set of characters trims nothing.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

} // namespace qeld
