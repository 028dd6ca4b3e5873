#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A reader of one flat JSON object, enough for an envelope's header and nothing more.
//
// Values are kept as their text: a string without its quotes and escapes, anything else as it stands up to
// the next ',', '}' or white space, so numbers, true, false and null are left for the caller to judge.
// Nested objects and arrays are not understood. The text is UTF-8, a malformed byte reading as U+FFFD;
// positions in messages count UTF-16 code units from 0.
namespace qeld::cloudsave::flat_json {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names compare by their bytes; a repeated name replaces the earlier value. Text after the closing brace is
// ignored. Values and names come back as UTF-8, with an escaped lone surrogate as U+FFFD.
std::map<std::string, std::string, std::less<>> Parse(std::string_view json);

// The same members in the order they stand, repeats included, for a reader that looks up only a few names
// and takes the last of each.
using Members = std::vector<std::pair<std::string, std::string>>;
Members ParseInOrder(std::string_view json);

} // namespace qeld::cloudsave::flat_json
