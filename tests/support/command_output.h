#pragma once

#include <string>

namespace qeld {

// What a shell command prints, for a test that checks a file with a standard tool.
std::string CommandOutput(const std::string& command);

} // namespace qeld
