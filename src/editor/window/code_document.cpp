#include "editor/window/code_document.h"

#include "script/syntax/tokenizer.h"

#include <unordered_set>

namespace qeld {
namespace {

constexpr double UNDO_PAUSE_SECONDS = 0.5;

CodeError ErrorOf(const ScriptError& error, int id) {
    const int start = std::max(error.startIndex, 0);
    return {error.message, {start, std::max(error.endIndex - start, 1)}, id};
}

} // namespace

CodeDocument::CodeDocument(History::Callback restore) : restore(std::move(restore)) {}

void CodeDocument::Open(std::u16string_view code, double time) {
    checkpoint = text = code;
    file->SetText(text);
    lastEditTime = time;
}

bool CodeDocument::Edit(std::u16string_view code, double time) {
    if (code == text)
        return false;
    text = code;
    file->SetText(text);
    if (!restoring && time - lastEditTime > UNDO_PAUSE_SECONDS)
        history.AddChange([this](std::u16string state) { return Restore(std::move(state)); },
                          std::exchange(checkpoint, text));
    lastEditTime = time;
    return true;
}

std::u16string CodeDocument::Restore(std::u16string state) {
    restoring = true;
    std::u16string replaced = restore(std::move(state));
    restoring = false;
    checkpoint = text;
    return replaced;
}

void CodeDocument::TakeParseError(const CodeFile::ParseResult& result) {
    if (std::exchange(seenParse, result.serial) != result.serial)
        parseErrorId = ++lastErrorId;
    if (result.error)
        error = ErrorOf(*result.error, parseErrorId);
}

std::shared_ptr<const Program> CodeDocument::Parse() {
    std::shared_ptr<const Program> program = file->Parse();
    TakeParseError(file->LastParse());
    return program;
}

bool CodeDocument::PollErrors() {
    if (const CodeFile::ParseResult result = file->LastParse(); result.serial != seenParse)
        TakeParseError(result);
    const std::optional<ExecuteException> raised = file->TakeError();
    if (raised)
        error = ErrorOf(*raised, ++lastErrorId);
    return raised.has_value();
}

std::vector<std::u16string> CodeDocument::Identifiers() const {
    std::unordered_map<std::u16string, std::vector<std::u16string>> seen;
    std::unordered_set<std::u16string_view> names;
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find_first_of(u"\n\v"), rest.size());
        const std::u16string line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (seen.contains(line))
            continue;
        auto known = namesOfLines.extract(line);
        if (known.empty()) {
            TokenStream tokens;
            Tokenizer::Tokenize(line, tokens);
            std::vector<std::u16string> lineNames;
            for (const Token& token : tokens.Tokens()) {
                if (token.type == TokenType::IDENTIFIER)
                    lineNames.push_back(token.value);
            }
            seen.emplace(line, std::move(lineNames));
        } else {
            seen.insert(std::move(known));
        }
    }
    for (const auto& [line, lineNames] : seen)
        names.insert(lineNames.begin(), lineNames.end());
    namesOfLines = std::move(seen);
    return {names.begin(), names.end()};
}

} // namespace qeld
