// The scripts in tests/sim/run/cases/, which say what they expect:
//
//   # case: name               starts a case; what follows is its file "main"
//   # file: name               starts another file of the case
//   code  # expect: text       the next line of output
//   code  # cost: 3            what this one statement costs
//   code  # expect error: key at text    the case ends with this error, marked at this text of this line
#pragma once

#include "engine/base/files/file_system.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> output;
    std::string errorKey;
    std::optional<std::string> errorText;
    std::size_t errorFile = 0;
    std::size_t errorLineStart = 0;
    std::size_t errorLineEnd = 0;
};

std::vector<Case> ReadCases(const engine::Path& path);

} // namespace qeld
