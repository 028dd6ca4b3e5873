/*
 * Holds option values by name and converts them to and from the text of the options file. Reading
 * splits each line at its first separator and parses the value by the type that the caller gives
 * for the name; writing puts the values out in the order of first entry, then the lines that could
 * not be read. The map finds a value and the order list fixes its place, so both must hold the
 * same names.
 */
#include "core/options/option_table.h"

#include "engine/base/text/strings.h"

#include <algorithm>
#include <charconv>

namespace qeld {
namespace {

constexpr std::string_view SEPARATOR = " = ";

// The player chooses these two values freely, so they may themselves hold the separator.
bool HoldsFreeText(std::string_view name) {
    return name == "activeSave" || name == "color theme";
}

// Digits and a decimal point only: no sign, blank, exponent or word such as "inf".
std::optional<float> ParsePlainFloat(std::string_view text) {
    // from_chars itself would take a minus sign and words such as "inf" or "nan", so they are
    // turned away first.
    if (text.find_first_not_of("0123456789.") != text.npos)
        return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [parsedTo, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // An empty text gives an error. "1.2.3" gives none, but parsing stops after "1.2", and the
    // test against end refuses it.
    if (error != std::errc() || parsedTo != end)
        return std::nullopt;
    return value;
}

std::string FileForm(const std::string& text) {
    std::string line = text;
    // A line break inside a value would make its rest a separate line at the next read, so "a\nb"
    // is saved as "a b".
    std::ranges::replace(line, '\n', ' ');
    return line;
}

// Never with an exponent, which the reader would not take.
std::string FileForm(float number) {
    char digits[64];
    return {digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr};
}

std::string FileForm(const KeyCombination& combination) {
    return combination.ToString();
}

} // namespace

OptionValue ValueOfString(std::string_view text, OptionValueType type) {
    const bool unknown = type == OptionValueType::Unknown;
    // For Unknown the order of the tries matters: "5" becomes the number 5 before it could be
    // taken as a key, and what fits neither stays a text.
    if (unknown || type == OptionValueType::Float) {
        if (const auto number = ParsePlainFloat(text))
            return *number;
    }
    if (unknown || type == OptionValueType::KeyCombination) {
        if (const auto combination = KeyCombination::TryParse(text))
            return *combination;
    }
    return std::string(text);
}

const OptionValue* OptionTable::Find(std::string_view name) const {
    const auto found = values.find(name);
    return found != values.end() ? &found->second : nullptr;
}

std::string_view OptionTable::Text(std::string_view name, std::string_view fallback) const {
    const std::string* text = std::get_if<std::string>(Find(name));
    return text ? std::string_view(*text) : fallback;
}

void OptionTable::Set(std::string_view name, OptionValue value) {
    // second is true only for a new name. A changed value thus keeps its place in the file, and no
    // name is listed twice.
    if (values.insert_or_assign(std::string(name), std::move(value)).second)
        order.emplace_back(name);
}

void OptionTable::Remove(std::string_view name) {
    std::erase(order, name);
    values.erase(std::string(name));
}

OptionNames OptionTable::ReadFileText(std::string_view text,
                                      const std::function<OptionValueType(std::string_view)>& typeOf) {
    OptionNames saved;
    for (const std::string_view line : engine::Split(text, "\n")) {
        const size_t split = line.find(SEPARATOR);
        const std::string_view value = split == line.npos ? "" : line.substr(split + SEPARATOR.size());
        // "activeSave = a = b" gives the value "a = b", since that name holds free text. For other
        // names a second separator makes the line unread. Blank lines are dropped.
        if (split == line.npos ||
            (value.find(SEPARATOR) != value.npos && !HoldsFreeText(line.substr(0, split)))) {
            if (line.find_first_not_of(" \t\r") != line.npos)
                unreadLines.emplace_back(line);
            continue;
        }
        const std::string_view name = line.substr(0, split);
        // When a name occurs twice in the file, the later line wins.
        Set(name, ValueOfString(value, typeOf(name)));
        saved.emplace(name);
    }
    return saved;
}

std::string OptionTable::FileText() const {
    std::string text;
    for (const std::string& name : order) {
        text += name;
        text += SEPARATOR;
        text += std::visit([](const auto& value) { return FileForm(value); }, values.at(name));
        text += '\n';
    }
    for (const std::string& line : unreadLines)
        text.append(line).append("\n");
    return text;
}

} // namespace qeld
