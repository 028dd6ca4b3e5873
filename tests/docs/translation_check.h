#pragma once

// What a translation must keep of English, and what it lacks.
//
// A translated text says the same as English in other words, so only what the game or the player's code
// reads in it must be the same: code spans, fenced blocks and example blocks (whose comments may be
// translated), placeholders such as {0} or {2:F1}, markup tags (a spoiler's caption and a page's title
// excepted), and the targets of pictures and links. Each problem is one line that says where it is.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::translation {

// The words that a language writes as English does, so that a text of them alone may stand unchanged.
using SameWords = std::set<std::string, std::less<>>;

// A name that a glossary translates, such as the cloud service's: as English writes it, and as the language.
struct Name {
    std::string english;
    std::string translated;
};
using Names = std::vector<Name>;

// What the two versions of one table entry or page differ in, each line beginning with `where`.
std::vector<std::string> Compare(std::string_view where, std::string_view english,
                                 std::string_view translated, const SameWords& same = {},
                                 const Names& names = {});

// Whether an English text has words to translate, beside its code and markup.
bool HasProse(std::string_view english, const SameWords& same = {});

// The words listed after "Same as English:" in a glossary, separated by commas.
SameWords ReadSameWords(std::string_view glossary);

// The rows of a glossary's tables whose English is a name, written with a capital, that the language writes
// otherwise; a note in brackets after the English is no part of it.
Names ReadNames(std::string_view glossary);

// Every problem of one language's folder among the assets against English's: tables, entries and pages that
// it lacks or has beyond English, entries without " = ", and what `Compare` finds in each entry and page.
std::vector<std::string> CheckLanguage(std::string_view code, const SameWords& same = {},
                                       const Names& names = {});

} // namespace qeld::translation
