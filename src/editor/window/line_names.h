// The names in a program, line by line, kept from one edit to the next.
//
// No token of the language spans two lines, so an edit reads again only the lines between the first and the
// last character that it changed. How many lines hold each name says which names the text still has, and
// the names that come and go are noted for a reader that keeps a list of them.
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
    // The names that `text` has gained (1) or lost (-1) since the last call. The first call brings every
    // name.
    std::unordered_map<std::u16string, int> TakeChanges(std::u16string_view text);
    // How often the name stands in the text as last read.
    int Occurrences(const std::u16string& name) const;

private:
    void Read(std::u16string_view text);
    void Count(std::span<const std::u16string> names, int by);
    void Note(const std::u16string& name, int change);

    std::u16string named; // The text as last read.
    std::vector<std::vector<std::u16string>> lines{1};
    std::unordered_map<std::u16string, int> linesWith; // Occurrences of each name.
    std::unordered_map<std::u16string, int> changes;
};

} // namespace qeld
