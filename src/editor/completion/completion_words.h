// The words that completion offers. It never offers what the player has not researched on `farm`.
#pragma once

#include <string>
#include <vector>

namespace qeld {

class CodeDocument;
class MainSim;

// Builtins, keywords, and the names of a document and of the files it imports, in alphabetical order.
std::vector<std::u16string> GetWordList(const MainSim& farm, const CodeDocument& document);

// What may follow a word and a dot: the members of a group such as Items, the names of a module, or else the
// methods of values.
std::vector<std::u16string> GetSubWordList(const MainSim& farm, std::u16string_view domain);

// The names of all code files.
std::vector<std::u16string> GetModuleList(const MainSim& farm);

// Whether the word is a group of members that the player can use.
bool IsUnlockedEnumDomain(const MainSim& farm, std::u16string_view word);

} // namespace qeld
