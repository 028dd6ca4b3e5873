#pragma once

#include "core/options/key_combination.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qeld {

using OptionValue = std::variant<std::string, float, KeyCombination>;
using OptionNames = std::set<std::string, std::less<>>;

// How the text of a value is read. A text that does not parse as its type stays a text.
enum class OptionValueType { Unknown, String, Float, KeyCombination };

OptionValue ValueOfString(std::string_view text, OptionValueType type);

// Option values by name, in the order in which the names were first entered, and their form in the
// options file: one line "name = value" each.
class OptionTable {
public:
    const OptionValue* Find(std::string_view name) const;

    // The fallback also stands for a value that is no text.
    std::string_view Text(std::string_view name, std::string_view fallback = {}) const;

    void Set(std::string_view name, OptionValue value);
    void Remove(std::string_view name);

    // Enters every well-formed line and returns the names that the file held.
    OptionNames ReadFileText(std::string_view text,
                             const std::function<OptionValueType(std::string_view name)>& typeOf);
    std::string FileText() const;

    // The file's lines that are no "name = value": they do nothing, and are written back after the values,
    // as a player wrote them.
    const std::vector<std::string>& UnreadLines() const { return unreadLines; }

private:
    std::vector<std::string> unreadLines;
    std::map<std::string, OptionValue, std::less<>> values;
    std::vector<std::string> order;
};

} // namespace qeld
