#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// A shader's text with its includes pasted in, each file once. `#line` directives keep every line's
// origin, so that a compiler's complaint can be traced to its file.
class ShaderSource {
public:
    // Throws when a file is missing.
    using FileReader = std::function<std::string(const std::string& path)>;

    ShaderSource(const std::string& path, const FileReader& read);

    const std::string& Text() const { return text; }

    // The macros that the text tests with #ifdef, #ifndef or defined(), each once.
    const std::vector<std::string>& Keywords() const { return keywords; }

    // A compiler's log with "file:line" in place of its numbered positions.
    std::string ExplainLog(std::string_view log) const;

private:
    void Append(const std::string& path, const FileReader& read);
    void NoteKeywords(std::string_view line);
    std::string ExplainLine(std::string_view line) const;

    std::string text;
    std::vector<std::string> files;
    std::vector<std::string> keywords;
};

} // namespace qeld::engine
