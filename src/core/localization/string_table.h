#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qeld {

using StringTable = std::map<std::string, std::u16string, std::less<>>;

// Enters the entries of one text file, replacing earlier ones of the same key.
//
// An entry is "@key = value" at the start of a line and runs to the next one, so a value may span
// lines. One blank line before an entry is not part of the value above it.
void ReadStringEntries(std::string_view fileText, StringTable& table);

} // namespace qeld
