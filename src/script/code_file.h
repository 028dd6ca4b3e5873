// Code files as running programs see them. A code window owns its CodeFile and keeps the text up to
// date; the simulation threads parse it for imports and leave errors in it. Everything here may be
// called from any thread, and calls nothing back.
#pragma once

#include "script/syntax/parse_exception.h"
#include "script/syntax/program.h"

#include <mutex>
#include <optional>

namespace qeld {

// Make it with std::make_shared.
class CodeFile : public std::enable_shared_from_this<CodeFile> {
public:
    // What the last parse found: a program or an error, or neither before the first.
    struct ParseResult {
        std::shared_ptr<const Program> program;
        std::optional<ParseException> error;
        std::shared_ptr<const ParsedFunctions> parsedFunctions = std::make_shared<ParsedFunctions>();
        int serial = 0; // Grows with each parse, so a window notices one made by an import.
    };

    explicit CodeFile(std::string fileName, std::u16string text = {});

    std::string FileName() const;
    void Rename(std::string newName);

    std::u16string Text() const;
    void SetText(std::u16string newText);

    // Parses if the text has changed. Null when it has a mistake.
    std::shared_ptr<const Program> Parse();
    ParseResult LastParse() const;

    // Lines count from 0. They mark the last program at once, and every later one.
    void SetBreakpointLines(std::vector<int> lines);

    // A run-time error, with its span filled in. The window takes it on its next frame.
    void SetErrorMessage(ExecuteException error);
    std::optional<ExecuteException> TakeError();

private:
    void PlaceBreakpoints() const;

    mutable std::mutex parseLock;
    std::string fileName;
    std::u16string text;
    bool dirty = true;
    ParseResult lastParse;
    std::vector<int> breakpointLines;
    std::optional<ExecuteException> runtimeError;
};

// The files that can import each other, found by their current names.
class CodeFiles {
public:
    void Add(std::shared_ptr<CodeFile> file);
    void Remove(const CodeFile& file);

    // Null when no file has that name.
    std::shared_ptr<CodeFile> Find(std::string_view fileName) const;

    // In the order they were added.
    std::vector<std::shared_ptr<CodeFile>> All() const;

private:
    mutable std::mutex lock;
    std::vector<std::shared_ptr<CodeFile>> files;
};

} // namespace qeld
