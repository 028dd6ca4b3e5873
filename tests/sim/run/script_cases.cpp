/*
 * Splits an annotated script into cases, line by line. A case or file marker opens a new text, and
 * a plain line goes to the last file of the last case, where its marker becomes expected output,
 * an expected error or added timing code. Plain lines ahead of the first case are dropped.
 */
#include "sim/run/script_cases.h"

#include "engine/base/files/file_system.h"

#include <sstream>

namespace qeld {
namespace {

std::optional<std::string> After(const std::string& line, std::string_view marker) {
    const std::size_t position = line.find(marker);
    return position == std::string::npos ? std::nullopt
                                         : std::optional(line.substr(position + marker.size()));
}

void AddLine(Case& script, std::string line) {
    std::string& text = script.files.back().second;
    if (const auto expected = After(line, "# expect: ")) {
        script.output.push_back(*expected);
    } else if (const auto cost = After(line, "# cost: ")) {
        // The added lines share the statement's indent to stay in its block: an indented
        // "move(East)  # cost: 200" becomes three lines, and "200" is expected as output.
        const std::string indent = line.substr(0, line.find_first_not_of(' '));
        line = indent + "_start = get_tick_count()\n" + line + '\n' + indent +
               "quick_print(get_tick_count() - _start)";
        script.output.push_back(*cost);
    } else if (const auto error = After(line, "# expect error: ")) {
        script.errorKey = error->substr(0, error->find(' '));
        script.errorText = After(*error, " at ");
        // Drops the marker and the blanks before it, so "move(1)  # expect error: ..." leaves
        // seven characters and the error's range ends with the code.
        line.erase(line.find_last_not_of(' ', line.find("# expect") - 1) + 1);
        script.errorFile = script.files.size() - 1;
        script.errorLineStart = text.size();
        script.errorLineEnd = text.size() + line.size();
    }
    text += line + '\n';
}

} // namespace

std::vector<Case> ReadCases(const engine::Path& path) {
    std::vector<Case> cases;
    std::istringstream lines(engine::FileSystem::ReadText(path));
    for (std::string line; std::getline(lines, line);) {
        if (const auto name = After(line, "# case: "))
            cases.push_back({.name = *name, .files = {{"main", ""}}});
        else if (const auto file = After(line, "# file: "))
            cases.back().files.emplace_back(*file, "");
        else if (!cases.empty())
            AddLine(cases.back(), line);
    }
    return cases;
}

} // namespace qeld
