/*
 * Runs a shell command through a pipe and gathers its standard output, which is empty when the
 * pipe cannot be opened.
 */
#include "support/command_output.h"

#include <cstdio>

namespace qeld {

std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

} // namespace qeld
