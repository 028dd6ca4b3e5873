/*
 * Keeps a program's text, last parse, breakpoints and run-time error behind one lock per code
 * file, and a separately locked list of those files. SetText only marks a changed text; the next
 * Parse does the work and puts the breakpoints on the new program. Getters hand out copies, so
 * callers need no lock to read them.
 */
#include "script/code_file.h"

#include "script/syntax/parser.h"

#include <algorithm>

namespace qeld {

CodeFile::CodeFile(std::string fileName, std::u16string text)
    : fileName(std::move(fileName)), text(std::move(text)) {}

std::string CodeFile::FileName() const {
    const std::scoped_lock guard(parseLock);
    return fileName;
}

void CodeFile::Rename(std::string newName) {
    const std::scoped_lock guard(parseLock);
    fileName = std::move(newName);
}

std::u16string CodeFile::Text() const {
    const std::scoped_lock guard(parseLock);
    return text;
}

void CodeFile::SetText(std::u16string newText) {
    const std::scoped_lock guard(parseLock);
    // As views, which compare their lengths first: the strings' own comparison reads a whole long program
    // even when a key has made it one letter longer.
    dirty |= std::u16string_view(newText) != text;
    text = std::move(newText);
}

std::shared_ptr<const Program> CodeFile::Parse() {
    const std::scoped_lock guard(parseLock);
    // A failed parse is kept as well: until the text changes, this answers null without parsing
    // again.
    if (!dirty)
        return lastParse.program;

    const auto functions = std::make_shared<ParsedFunctions>();
    // Replaces the whole result, so no program or error of the former text survives. The functions
    // are attached before parsing, so they remain available if the parser throws.
    lastParse = {.parsedFunctions = functions, .serial = lastParse.serial + 1};
    try {
        lastParse.program = Parser::Parse(text, weak_from_this(), functions.get());
        PlaceBreakpoints();
    } catch (const ParseException& error) {
        lastParse.error = error;
    }
    dirty = false;
    return lastParse.program;
}

CodeFile::ParseResult CodeFile::LastParse() const {
    const std::scoped_lock guard(parseLock);
    return lastParse;
}

void CodeFile::SetBreakpointLines(std::vector<int> lines) {
    const std::scoped_lock guard(parseLock);
    breakpointLines = std::move(lines);
    if (lastParse.program)
        PlaceBreakpoints();
}

// The caller must hold parseLock and have a program in lastParse.
void CodeFile::PlaceBreakpoints() const {
    const std::u16string& source = lastParse.program->source;
    std::vector<int> lineStarts{0};
    for (int position = 0; position < std::ssize(source); ++position) {
        if (source[position] == u'\n')
            lineStarts.push_back(position + 1);
    }
    std::set<int> positions;
    for (const int line : breakpointLines) {
        if (line >= 0 && line < std::ssize(lineStarts))
            positions.insert(lineStarts[line]);
    }
    lastParse.program->SetBreakpoints(std::move(positions));
}

void CodeFile::SetErrorMessage(ExecuteException error) {
    const std::scoped_lock guard(parseLock);
    runtimeError = std::move(error);
}

std::optional<ExecuteException> CodeFile::TakeError() {
    const std::scoped_lock guard(parseLock);
    // Leaves nothing behind, so an error is taken once. One set before the last was taken replaces
    // it.
    return std::exchange(runtimeError, std::nullopt);
}

void CodeFiles::Add(std::shared_ptr<CodeFile> file) {
    const std::scoped_lock guard(lock);
    files.push_back(std::move(file));
}

void CodeFiles::Remove(const CodeFile& file) {
    const std::scoped_lock guard(lock);
    std::erase_if(files, [&](const auto& candidate) { return candidate.get() == &file; });
}

std::shared_ptr<CodeFile> CodeFiles::Find(std::string_view fileName) const {
    // Searches a copy, so the list's lock is free again before FileName takes each file's own. Of
    // two files with the same name, the one added first is found.
    const std::vector<std::shared_ptr<CodeFile>> all = All();
    const auto file = std::ranges::find(all, fileName, &CodeFile::FileName);
    return file == all.end() ? nullptr : *file;
}

std::vector<std::shared_ptr<CodeFile>> CodeFiles::All() const {
    const std::scoped_lock guard(lock);
    return files;
}

} // namespace qeld
