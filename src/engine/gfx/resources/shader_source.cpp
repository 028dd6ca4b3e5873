/*
 * Joins a shader file and its includes into one text, depth first, and collects the macros it
 * tests. The index of a file in `files` is coded into the line numbers given to the compiler, and
 * ExplainLog decodes them again, so the order of `files` must not change once text has been
 * written.
 */
#include "engine/gfx/resources/shader_source.h"

#include "engine/base/ranges.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace qeld::engine {
namespace {

// Some drivers forget the source-string number of a #line directive, so the file goes into the line
// number itself.
constexpr size_t LINES_PER_FILE = 1000;

constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view MACRO_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

std::string_view TakeLine(std::string_view& rest) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    // The last line may lack a newline; the minimum keeps the cut within the text.
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    return line;
}

// The directive counts only at the very start of a line and in exactly this spelling.
std::optional<std::string> IncludedPath(std::string_view line) {
    constexpr std::string_view DIRECTIVE = "#include \"";
    if (!line.starts_with(DIRECTIVE))
        return std::nullopt;
    line.remove_prefix(DIRECTIVE.size());
    return std::string(line.substr(0, line.find('"')));
}

} // namespace

ShaderSource::ShaderSource(const std::string& path, const FileReader& read) {
    Append(path, read);
}

void ShaderSource::Append(const std::string& path, const FileReader& read) {
    if (Contains(files, path))
        return;
    const std::string contents = read(path);
    size_t lineNumber = files.size() * LINES_PER_FILE + 1;
    // Noted before its includes are read, so files that include each other do not recurse for
    // ever.
    files.push_back(path);

    text += fmt::format("#line {}\n", lineNumber);
    for (std::string_view rest = contents; !rest.empty(); ++lineNumber) {
        const std::string_view line = TakeLine(rest);
        if (const std::optional<std::string> included = IncludedPath(line)) {
            Append(*included, read);
            // The include has left its own numbering behind, so the count resumes at the line
            // after the directive.
            text += fmt::format("#line {}\n", lineNumber + 1);
        } else {
            NoteKeywords(line);
            text.append(line) += '\n';
        }
    }
}

void ShaderSource::NoteKeywords(std::string_view line) {
    for (const std::string_view test : {"#ifdef ", "#ifndef ", "defined("}) {
        // One line may test several macros: "defined(FOG) && defined(GLOW)" yields FOG and GLOW.
        for (size_t at = line.find(test); at != line.npos; at = line.find(test, at + 1)) {
            std::string_view name = line.substr(at + test.size());
            name = name.substr(0, name.find_first_not_of(MACRO_LETTERS));
            if (!name.empty() && !Contains(keywords, name))
                keywords.emplace_back(name);
        }
    }
}

std::string ShaderSource::ExplainLog(std::string_view log) const {
    std::string explained;
    while (!log.empty())
        explained += ExplainLine(TakeLine(log)) + '\n';
    return explained;
}

// Drivers write a position as "0:12", with different words around it.
std::string ShaderSource::ExplainLine(std::string_view line) const {
    // With "fog.glsl" as the third file, "ERROR: 0:2012: bad" becomes "ERROR: fog.glsl:12: bad".
    const size_t start = line.find("0:");
    if (start == line.npos)
        return std::string(line);
    const size_t digits = start + 2;
    const size_t end = std::min(line.find_first_not_of(DIGITS, digits), line.size());
    size_t number = 0;
    const auto parsed = std::from_chars(line.data() + digits, line.data() + end, number);
    // Without digits, or with a number beyond the known files, the line is passed on as it came.
    if (parsed.ec != std::errc() || number / LINES_PER_FILE >= files.size())
        return std::string(line);
    return fmt::format("{}{}:{}{}", line.substr(0, start), files[number / LINES_PER_FILE],
                       number % LINES_PER_FILE, line.substr(end));
}

} // namespace qeld::engine
