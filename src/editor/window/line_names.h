// The names in a program, line by line, kept from one edit to the next.
//
// No token of the language spans two lines, so an edit reads again only the lines between the first and the
// last character that it changed. How many lines hold each name says which names the text still has.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qeld {

class LineNames {
public:
    // Every name in `text`, once, in no particular order.
    std::vector<std::u16string> Update(std::u16string_view text);

private:
    void Count(std::span<const std::u16string> names, int by);

    std::u16string named; // The text as last read.
    std::vector<std::vector<std::u16string>> lines{1};
    std::unordered_map<std::u16string, int> linesWith;
};

} // namespace qeld
