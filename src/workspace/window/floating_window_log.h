#pragma once

#include <string>

namespace qeld {

class Workspace;

namespace FloatingWindowLog {

// Where the floating windows lie on the screen, one line each, for the log.
std::string Describe(const Workspace* workspace);

} // namespace FloatingWindowLog

} // namespace qeld
