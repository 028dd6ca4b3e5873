/*
 * Compares translated texts with their English sources and returns every difference as a readable
 * problem, so an empty list means that none was found. CheckLanguage walks the string tables, docs
 * and news by their English file names and sends each differing text to Compare. There Split parts
 * code and markup, which must agree, from prose, which must not. Identical texts skip Compare and
 * are a problem if they hold a word to translate. ReadSameWords and ReadNames read the exceptions
 * and the required names from a glossary; the caller does this first and passes the results in.
 */
#include "docs/translation_check.h"

#include "core/localization/string_table.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "support/log_capture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace qeld::translation {
namespace {

using engine::Assets;

// What a text holds beside its words, and its words in paragraphs.
struct Parts {
    // Already reduced by CodeOf. Fenced blocks come first and "{{" blocks after them, whatever
    // their order in the text, so the index of a block is not always its place on the page.
    std::vector<std::string> blocks;
    // Multisets, because a translation may move these pieces around in a sentence but must keep
    // how often each occurs.
    std::multiset<std::string> spans;
    std::multiset<std::string> placeholders;
    std::multiset<std::string> tags;
    // Each starts with "link " or "picture ", so a link turned into a picture counts as a
    // difference.
    std::multiset<std::string> targets;
    std::vector<std::string> paragraphs;
    std::vector<std::string> comments; // Of the code blocks, without their '#'.
};

// Bytes from 0x80 up are parts of UTF-8 characters, so words with accents or in other scripts hold
// together. The cast matters because isalpha is undefined for a negative char.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

// A line of code without its comment; a '#' inside a string literal is no comment.
std::string WithoutComment(std::string_view line) {
    // The quote that is open now, or 0 outside a string. A backslash inside a string skips the
    // next character, so an escaped quote does not close it. `print("#") # x` thus keeps its first
    // '#' and is cut at the second.
    char quote = 0;
    for (size_t at = 0; at < line.size(); ++at) {
        if (quote && line[at] == '\\')
            ++at;
        else if (quote && line[at] == quote)
            quote = 0;
        else if (!quote && (line[at] == '"' || line[at] == '\''))
            quote = line[at];
        else if (!quote && line[at] == '#')
            return std::string(line.substr(0, at));
    }
    return std::string(line);
}

// The comments of a block's lines, without their '#'; the markers of an example's parts are none.
std::vector<std::string> CommentsOf(std::string_view block) {
    std::vector<std::string> comments;
    for (const std::string_view line : engine::Split(block, "\n")) {
        const std::string_view trimmed = engine::Trim(line);
        // The length of the code doubles as the position of the '#'. For `x = 1 # go` it is 6, and
        // the comment starts at 7. A line without a comment has equal lengths and is skipped.
        const size_t code = WithoutComment(line).size();
        if (trimmed != "#CODE" && trimmed != "#SETUP" && code < line.size())
            comments.emplace_back(engine::Trim(line.substr(code + 1)));
    }
    return comments;
}

// The code that runs, with the markers of an example's parts and without comments or blank lines.
std::string CodeOf(std::string_view block) {
    std::string code;
    for (const std::string_view line : engine::Split(block, "\n")) {
        const std::string_view trimmed = engine::Trim(line);
        // The markers look like comments but are kept, so that a lost or moved marker counts as
        // changed code.
        std::string kept =
            trimmed == "#CODE" || trimmed == "#SETUP" ? std::string(trimmed) : WithoutComment(line);
        // Only the end of a line is stripped; its indentation is part of the code. A line that
        // held just a comment becomes empty and is dropped, so translators may wrap comments over
        // more or fewer lines.
        while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back())))
            kept.pop_back();
        if (!kept.empty())
            code += kept + "\n";
    }
    return code;
}

// Takes every piece between `open` and the nearest `close` out of the text, for `take` to keep.
template <typename Take>
void TakeOut(std::string& text, std::string_view open, std::string_view close, bool oneLine, Take take) {
    // `take` gets the inner text and returns what shall stand in its place, which may be the piece
    // itself when it was no markup after all.
    size_t from = 0;
    while ((from = text.find(open, from)) != text.npos) {
        const size_t end = text.find(close, from + open.size());
        // An opening mark without its end, or with the end on a later line when `oneLine` is set,
        // stays in the text as it is. The search goes on behind it.
        if (end == text.npos || (oneLine && text.find('\n', from) < end)) {
            from += open.size();
            continue;
        }
        const std::string inner = text.substr(from + open.size(), end - from - open.size());
        const std::string replacement = take(inner);
        text.replace(from, end + close.size() - from, replacement);
        // Continues behind the replacement. If it were searched again, a piece that `take` puts
        // back, such as "< 3 >", would be found forever.
        from += replacement.size();
    }
}

// Takes every "[label](target)" and "![label](target)" out of the text, for `take` to keep. A label may hold
// brackets of code, such as "[harvest()](functions/harvest)".
template <typename Take>
void TakeOutLinks(std::string& text, Take take) {
    // Looks for the "](" in the middle and works outwards from there, because a search from the
    // left could take a bracket in the prose for the start of a link.
    size_t middle = 0;
    while ((middle = text.find("](", middle)) != text.npos) {
        // On the first line rfind gives npos, and adding 1 wraps it round to 0, the start of the
        // text.
        const size_t lineStart = text.rfind('\n', middle) + 1;
        const size_t open = text.rfind('[', middle);
        const size_t close = text.find(')', middle + 2);
        // Both brackets must stand on the line of the "]("; otherwise it is left as prose and
        // skipped.
        if (open == text.npos || open < lineStart || close == text.npos || text.find('\n', middle) < close) {
            middle += 2;
            continue;
        }
        // The '!' belongs to the picture, so it is replaced together with the rest.
        // "![Cap|50](a.png)" hands over the label "Cap|50" and the target "a.png".
        const bool picture = open > 0 && text[open - 1] == '!';
        const size_t start = picture ? open - 1 : open;
        const std::string replacement = take(picture, text.substr(open + 1, middle - open - 1),
                                             text.substr(middle + 2, close - middle - 2));
        text.replace(start, close + 1 - start, replacement);
        middle = start + replacement.size();
    }
}

// A tag whose words the player reads is kept by its name alone.
std::string TagShape(const std::string& tag) {
    if (tag.starts_with("spoiler="))
        return "spoiler=";
    if (!tag.starts_with("meta "))
        return tag;
    std::string shape = "meta";
    // Reads one key and value in each round. `meta title="My page" icon=tree` becomes "meta title
    // icon=tree": the title may be translated, the icon may not. Attributes keep their order in
    // the shape, so swapping two of them counts as a difference.
    for (std::string_view rest = std::string_view(tag).substr(5); !rest.empty();) {
        rest = engine::Trim(rest);
        const size_t equals = rest.find('=');
        if (equals == rest.npos)
            break;
        const std::string key(engine::Trim(rest.substr(0, equals)));
        rest = rest.substr(equals + 1);
        const bool quoted = rest.starts_with('"');
        // A quoted value runs to the next quote and may hold spaces; a bare one ends at the first
        // space. If the end is missing, the value takes all that is left and the loop stops.
        const size_t valueEnd = quoted ? rest.find('"', 1) : rest.find(' ');
        const std::string_view value = quoted
                                           ? rest.substr(1, valueEnd == rest.npos ? rest.npos : valueEnd - 1)
                                           : rest.substr(0, valueEnd);
        shape += " " + key + (key == "title" || key == "titlebar" ? "" : "=" + std::string(value));
        rest = valueEnd == rest.npos ? std::string_view() : rest.substr(valueEnd + 1);
    }
    return shape;
}

// Accepts digits alone or digits before a colon, such as "0" or "2:N1", and also empty braces, for
// which find_first_not_of gives npos. "name" and "1a" are none.
bool IsPlaceholder(std::string_view inner) {
    const size_t digits = inner.find_first_not_of("0123456789");
    return digits != 0 && (digits == inner.npos || inner[digits] == ':');
}

// The order of the steps matters. Code goes first, so that brackets and braces in it are not taken
// for markup, and longer marks go before shorter ones: "```" before "`" and "{{" before "{". Each
// step leaves a space, a newline or the readable words behind, so that neighbouring words do not
// run together.
Parts Split(std::string_view source) {
    Parts parts;
    std::string text(source);
    const auto asBlock = [&](const std::string& inner) {
        parts.blocks.push_back(CodeOf(inner));
        std::ranges::move(CommentsOf(inner), std::back_inserter(parts.comments));
        return std::string("\n");
    };
    TakeOut(text, "```", "```", false, asBlock);
    TakeOut(text, "{{", "}}", false, asBlock);
    TakeOut(text, "`", "`", true, [&](const std::string& inner) {
        parts.spans.insert(inner);
        return std::string(" ");
    });
    TakeOutLinks(text, [&](bool picture, const std::string& label, const std::string& target) {
        if (!picture) {
            // The label of a link goes back into the text, because it is prose that needs
            // translating; only the target is compared.
            parts.targets.insert("link " + target);
            return label;
        }
        // Of a picture's label only the part from the last bar on is compared, so "Cap|50" may
        // change its first part but not its "|50".
        const size_t bar = label.rfind('|');
        parts.targets.insert("picture " + target + (bar == label.npos ? "" : label.substr(bar)));
        return std::string(" ");
    });
    TakeOut(text, "<", ">", true, [&](const std::string& inner) {
        // A '<' that no letter or slash follows is a plain sign, as in "x < 3 and y > 2", and goes
        // back unchanged.
        if (inner.empty() || !(IsLetter(inner[0]) || inner[0] == '/'))
            return "<" + inner + ">";
        parts.tags.insert(TagShape(inner));
        return std::string(" ");
    });
    TakeOut(text, "{", "}", true, [&](const std::string& inner) {
        if (!IsPlaceholder(inner))
            return "{" + inner + "}";
        parts.placeholders.insert("{" + inner + "}");
        return std::string(" ");
    });
    for (const std::string_view paragraph : engine::Split(text, "\n\n")) {
        // Trimmed, so that a difference in surrounding space cannot hide an untranslated paragraph
        // from Compare.
        if (const std::string_view trimmed = engine::Trim(paragraph); !trimmed.empty())
            parts.paragraphs.emplace_back(trimmed);
    }
    return parts;
}

// The words of a text, without names of code such as "get_pos_x" or "harvest(" that it mentions in passing.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool isName = false;
    // The added space ends the last word, which would otherwise never be stored.
    for (const char c : std::string(text) + " ") {
        if (IsLetter(c)) {
            word += c;
        } else if (c == '_' || std::isdigit(static_cast<unsigned char>(c))) {
            isName = true;
        } else {
            // A name is dropped as a whole, whichever of its characters gave it away. "use
            // get_pos_x or harvest( now" yields "use", "or" and "now".
            if (!word.empty() && !isName && c != '(')
                words.push_back(word);
            word.clear();
            isName = false;
        }
    }
    return words;
}

// A word to translate: not a name in capitals such as "OK" or "QWERTY", and not one that the language
// writes as English does.
bool IsProseWord(const std::string& word, const SameWords& same) {
    const bool capitals =
        std::ranges::none_of(word, [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    // Looked up in lower case, which is how ReadSameWords stores its words. Single bytes, such as
    // the article "a", are too short to tell languages apart.
    return word.size() >= 2 && !capitals && !same.contains(engine::ToLower(word));
}

// One word to translate is enough, so a paragraph of numbers, signs and code names may stay as it
// is.
bool ParagraphHasProse(std::string_view paragraph, const SameWords& same) {
    return std::ranges::any_of(WordsOf(paragraph),
                               [&](const std::string& word) { return IsProseWord(word, same); });
}

std::string Quoted(const std::multiset<std::string>& pieces) {
    std::vector<std::string> quoted;
    for (const std::string& piece : pieces)
        quoted.push_back("\"" + piece + "\"");
    return fmt::format("{}", fmt::join(quoted, ", "));
}

void CompareSets(std::vector<std::string>& problems, std::string_view where, std::string_view what,
                 const std::multiset<std::string>& english, const std::multiset<std::string>& translated) {
    std::multiset<std::string> lacks, adds;
    // set_difference needs sorted input, which multisets give, and it respects counts: if English
    // has "{0}" twice and the translation once, one "{0}" is lacking.
    std::ranges::set_difference(english, translated, std::inserter(lacks, lacks.end()));
    std::ranges::set_difference(translated, english, std::inserter(adds, adds.end()));
    if (!lacks.empty())
        problems.push_back(fmt::format("{}: lacks the {} {}", where, what, Quoted(lacks)));
    if (!adds.empty())
        problems.push_back(fmt::format("{}: has the {} {} that English lacks", where, what, Quoted(adds)));
}

std::string Shortened(std::string_view text) {
    // Counts bytes, not characters. Only the first line is shown in any case.
    constexpr size_t SHOWN = 60;
    const std::string line(text.substr(0, text.find('\n')));
    return line.size() > SHOWN ? line.substr(0, SHOWN) + "…" : line;
}

std::string ProseOf(const Parts& parts) {
    return fmt::format("{}", fmt::join(parts.paragraphs, "\n\n"));
}

// A name that the glossary translates must not stand in English where English writes it.
void CheckNames(std::vector<std::string>& problems, std::string_view where, std::string_view english,
                std::string_view translated, const Names& names) {
    if (names.empty())
        return;
    // Names are looked for in the prose alone, so one inside code, a tag or a link target does not
    // count.
    const std::string was = ProseOf(Split(english));
    const std::string is = ProseOf(Split(translated));
    const auto holds = [](std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    };
    for (const Name& name : names) {
        // The search is for plain substrings. A translation that itself contains the English name,
        // such as "Farmland" for "Farm", is passed over, since finding "Farm" would then prove
        // nothing.
        if (holds(was, name.english) && holds(is, name.english) && !holds(name.translated, name.english))
            problems.push_back(fmt::format("{}: keeps the name \"{}\" where the glossary writes \"{}\"",
                                           where, name.english, name.translated));
    }
}

} // namespace

bool HasProse(std::string_view english, const SameWords& same) {
    return std::ranges::any_of(Split(english).paragraphs, [&](const std::string& paragraph) {
        return ParagraphHasProse(paragraph, same);
    });
}

std::vector<std::string> Compare(std::string_view where, std::string_view english,
                                 std::string_view translated, const SameWords& same, const Names& names) {
    std::vector<std::string> problems;
    const Parts was = Split(english);
    const Parts is = Split(translated);
    // Blocks are paired by index, which makes sense only for equal counts. With one block missing,
    // those after it would be reported as changed too.
    if (was.blocks.size() != is.blocks.size()) {
        problems.push_back(fmt::format("{}: has {} code blocks where English has {}", where, is.blocks.size(),
                                       was.blocks.size()));
    } else {
        for (size_t block = 0; block < was.blocks.size(); ++block) {
            if (was.blocks[block] != is.blocks[block])
                problems.push_back(
                    fmt::format("{}: code block {} differs from English's beyond its comments:\n{}", where,
                                block + 1, is.blocks[block]));
        }
    }
    CompareSets(problems, where, "code spans", was.spans, is.spans);
    CompareSets(problems, where, "placeholders", was.placeholders, is.placeholders);
    CompareSets(problems, where, "markup tags", was.tags, is.tags);
    CompareSets(problems, where, "picture and link targets", was.targets, is.targets);
    // A paragraph counts as untranslated only when it equals a whole English one, wherever that
    // stands. One that is translated in part is not reported here.
    for (const std::string& paragraph : is.paragraphs) {
        if (ParagraphHasProse(paragraph, same) &&
            std::ranges::find(was.paragraphs, paragraph) != was.paragraphs.end())
            problems.push_back(fmt::format("{}: still in English: \"{}\"", where, Shortened(paragraph)));
    }
    // Comments are left out of the comparison of blocks above, so this is where an untranslated
    // one is noticed.
    for (const std::string& comment : is.comments) {
        if (ParagraphHasProse(comment, same) &&
            std::ranges::find(was.comments, comment) != was.comments.end())
            problems.push_back(fmt::format("{}: a code comment still in English: \"{}\"", where, comment));
    }
    CheckNames(problems, where, english, translated, names);
    return problems;
}

namespace {

std::string_view Unquoted(std::string_view word) {
    // A full stop is stripped at the end only, where it closes a list; at the front it stays.
    // "`ok`." first loses its stop and then its backticks.
    while (!word.empty() && std::string_view("`*\"").find(word.front()) != std::string_view::npos)
        word.remove_prefix(1);
    while (!word.empty() && std::string_view("`*\".").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    return word;
}

} // namespace

// The mark may stand anywhere in a line, and the words of several such lines add up. "Same as
// English: Radar, `Pixel`." gives "radar" and "pixel".
SameWords ReadSameWords(std::string_view glossary) {
    constexpr std::string_view MARK = "Same as English:";
    SameWords words;
    for (const std::string_view line : engine::Split(glossary, "\n")) {
        const size_t mark = line.find(MARK);
        if (mark == line.npos)
            continue;
        for (const std::string_view word : engine::Split(line.substr(mark + MARK.size()), ","))
            words.insert(engine::ToLower(Unquoted(engine::Trim(word))));
    }
    return words;
}

// Reads names from the rows of the glossary's tables, where the first cell is English and the
// second its translation.
Names ReadNames(std::string_view glossary) {
    Names names;
    for (const std::string_view line : engine::Split(glossary, "\n")) {
        if (!line.starts_with("|"))
            continue;
        // The leading bar is dropped first, as it would make an empty first cell. "| Hay (item) |
        // Heu |" then gives "Hay (item)" and "Heu", and the next lines cut the English at its
        // bracket to "Hay".
        const std::vector<std::string_view> cells = engine::Split(line.substr(1), "|");
        if (cells.size() < 2)
            continue;
        std::string_view english = engine::Trim(cells[0]);
        english = engine::Trim(english.substr(0, english.find('(')));
        const std::string_view translated = engine::Trim(cells[1]);
        // The capital letter sorts out rows of dashes and ordinary lower-case terms, and the check
        // for "English" drops the heading. A name that stays the same in translation needs no
        // check.
        if (!english.empty() && std::isupper(static_cast<unsigned char>(english[0])) &&
            english != "English" && translated != english)
            names.push_back({std::string(english), std::string(translated)});
    }
    return names;
}

namespace {

struct Table {
    StringTable entries;
    // Filled from what the reader logs, so these entries are missing from `entries`.
    std::vector<std::string> malformed;
};

// How the reader tells of an entry that it cannot read.
constexpr std::string_view UNREAD = "couldn't localize ";

Table ReadTable(const std::string& path) {
    // Must exist before the reader runs, because a bad entry shows only as a logged error. A new
    // capture for each table keeps the errors of different files apart.
    LogCapture log;
    Table table;
    ReadStringEntries(Assets::ReadText(path), table.entries);
    // The known beginning is cut off, leaving the entry itself; an error that starts otherwise is
    // kept whole.
    for (const std::string& error : log.TakeErrors())
        table.malformed.push_back(error.substr(error.starts_with(UNREAD) ? UNREAD.size() : 0));
    return table;
}

std::vector<std::string> FilesUnder(const std::string& root, const std::string& folder = "") {
    std::vector<std::string> files;
    const std::string path = folder.empty() ? root : root + "/" + folder;
    for (const std::string& file : Assets::ListFiles(path))
        files.push_back(folder.empty() ? file : folder + "/" + file);
    for (const std::string& inner : Assets::ListFolders(path)) {
        if (inner != "pictures")
            std::ranges::copy(FilesUnder(root, folder.empty() ? inner : folder + "/" + inner),
                              std::back_inserter(files));
    }
    std::erase_if(files,
                  [](const std::string& file) { return !file.ends_with(".md") && !file.ends_with(".txt"); });
    return files;
}

// Language names are written in their own language everywhere.
bool NamesALanguage(std::string_view key) {
    // Takes any key of exactly two capitals, such as "DE", for a language's name; such an entry
    // may equal the English one.
    return key.size() == 2 && std::ranges::all_of(key, [](char c) { return c >= 'A' && c <= 'Z'; });
}

void CheckTables(std::string_view code, const SameWords& same, const Names& names,
                 std::vector<std::string>& problems) {
    const std::string english = "Languages/EN/Strings";
    const std::string own = fmt::format("Languages/{}/Strings", code);
    for (const std::string& file : FilesUnder(english)) {
        const std::string where = fmt::format("{} Strings/{}", code, file);
        // A missing file is one problem, not one for each of its keys.
        if (!Assets::Exists(own + "/" + file)) {
            problems.push_back(where + ": missing");
            continue;
        }
        const Table was = ReadTable(english + "/" + file);
        const Table is = ReadTable(own + "/" + file);
        // Only the translation's bad entries are reported. Each also turns up as a missing key
        // below if English has that key.
        for (const std::string& entry : is.malformed)
            problems.push_back(fmt::format("{}: an entry without \" = \": {}", where, Shortened(entry)));
        for (const auto& [key, value] : was.entries) {
            const auto found = is.entries.find(key);
            const std::string at = fmt::format("{} @{}", where, key);
            if (found == is.entries.end()) {
                problems.push_back(at + ": missing");
                continue;
            }
            const std::string wasText = engine::ToUtf8(value);
            const std::string isText = engine::ToUtf8(found->second);
            // Equal texts cannot differ in code or markup, so Compare is not needed. Names are
            // still checked, since a text may be nothing but a name that the glossary translates.
            if (wasText == isText) {
                if (!NamesALanguage(key) && HasProse(wasText, same))
                    problems.push_back(at + ": still in English");
                CheckNames(problems, at, wasText, isText, names);
            } else {
                std::ranges::move(Compare(at, wasText, isText, same, names), std::back_inserter(problems));
            }
        }
        // The loop above goes by the English keys, so keys that only the translation has need this
        // second pass.
        for (const auto& [key, value] : is.entries) {
            if (!was.entries.contains(key))
                problems.push_back(fmt::format("{} @{}: English has no such key", where, key));
        }
    }
}

void CheckPages(std::string_view code, std::string_view englishRoot, std::string_view ownRoot,
                const SameWords& same, const Names& names, std::vector<std::string>& problems) {
    // English decides which pages are looked for; a page that only the translation has is not
    // reported.
    for (const std::string& page : FilesUnder(std::string(englishRoot))) {
        const std::string where = fmt::format("{} {}/{}", code, ownRoot, page);
        const std::string ownPath = fmt::format("{}/{}", ownRoot, page);
        if (!Assets::Exists(ownPath)) {
            problems.push_back(where + ": missing");
            continue;
        }
        const std::string was = Assets::ReadText(fmt::format("{}/{}", englishRoot, page));
        const std::string is = Assets::ReadText(ownPath);
        // For an identical page with prose the single problem is enough, so its names are not
        // listed as well.
        if (was != is)
            std::ranges::move(Compare(where, was, is, same, names), std::back_inserter(problems));
        else if (HasProse(was, same))
            problems.push_back(where + ": still in English");
        else
            CheckNames(problems, where, was, is, names);
    }
}

} // namespace

// `code` is the language's folder name, such as "DE". With "EN" every text would be compared with
// itself, and all its prose reported as still in English.
std::vector<std::string> CheckLanguage(std::string_view code, const SameWords& same, const Names& names) {
    std::vector<std::string> problems;
    CheckTables(code, same, names, problems);
    CheckPages(code, "Languages/EN/docs", fmt::format("Languages/{}/docs", code), same, names, problems);
    CheckPages(code, "news/EN", fmt::format("news/{}", code), same, names, problems);
    return problems;
}

} // namespace qeld::translation
