// The words that completion offers. It never offers what the player has not researched on `farm`.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace qeld {

class CodeDocument;
class MainSim;
class Program;

// Builtins, keywords, and the names of a document and of the files it imports, in alphabetical order.
//
// The list is kept from one call to the next: names that come into the text or leave it take their place in
// it, and only a new program or import, or a change in what the farm has unlocked, sorts it all again. So the
// first letter of a word costs little in a long program.
class DocumentWords {
public:
    using Words = std::vector<std::u16string>;

    // Whoever still holds an earlier list keeps it as it was.
    std::shared_ptr<const Words> Of(const MainSim& farm, const CodeDocument& document);
    // Whether the last list holds the word for the document's text alone.
    bool FromTextAlone(const std::u16string& word) const { return !others.contains(word); }

private:
    bool SamePrograms(std::span<const std::shared_ptr<const Program>> current) const;
    void Sort(const CodeDocument& document, Words offered,
              std::span<const std::shared_ptr<const Program>> current);
    std::size_t Place(const std::u16string& key, const std::u16string& word) const;
    void Insert(const std::u16string& word);
    void Erase(const std::u16string& word);

    Words offered; // Builtins and keywords, as the farm had them unlocked.
    std::vector<std::weak_ptr<const Program>> programs;
    std::unordered_set<std::u16string> others; // Every word that does not come from the text.
    std::shared_ptr<Words> words;
    Words keys; // Each word in folded case.
};

// What may follow a word and a dot: the members of a group such as Items, the names of a module, or else the
// methods of values.
std::vector<std::u16string> GetSubWordList(const MainSim& farm, std::u16string_view domain);

// The names of all code files.
std::vector<std::u16string> GetModuleList(const MainSim& farm);

// Whether the word is a group of members that the player can use.
bool IsUnlockedEnumDomain(const MainSim& farm, std::u16string_view word);

} // namespace qeld
