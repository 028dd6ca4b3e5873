/*
 * Cuts a text file into entries at each line that starts with "@" and enters them into a table. An
 * entry without a separator between key and value is logged and skipped, and the others still
 * count.
 */
#include "core/localization/string_table.h"

#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

namespace qeld {
namespace {

constexpr std::string_view KEY_END = " = ";

// What is left of the separator at the end of an entry that was cut at "\n@".
std::string_view WithoutSeparator(std::string_view entry) {
    // The longest ending comes first, because "\r\n\r" also ends with "\r". It is what a blank
    // line leaves in a file with Windows line ends; a lone "\r" is left when there is no blank
    // line.
    for (const std::string_view rest : {"\r\n\r", "\r", "\n"}) {
        if (entry.ends_with(rest))
            return entry.substr(0, entry.size() - rest.size());
    }
    return entry;
}

} // namespace

void ReadStringEntries(std::string_view fileText, StringTable& table) {
    if (fileText.empty())
        return;
    // The first entry has no line break before its "@", so that character is dropped by hand.
    const std::vector<std::string_view> pieces = engine::Split(fileText.substr(1), "\n@");
    for (const std::string_view& piece : pieces) {
        // The last piece was not cut at a separator, so its line breaks belong to the value. The
        // test compares addresses and needs `piece` to be a reference.
        const std::string_view entry = &piece == &pieces.back() ? piece : WithoutSeparator(piece);
        // The first separator ends the key: "a = x = y" gives the key "a" and the value "x = y".
        const size_t keyEnd = entry.find(KEY_END);
        if (keyEnd == entry.npos)
            engine::LogError("couldn't localize {}", entry);
        else
            table[std::string(entry.substr(0, keyEnd))] =
                engine::ToUtf16(entry.substr(keyEnd + KEY_END.size()));
    }
}

} // namespace qeld
