/*
 * Keeps the edited text, the CodeFile and the undo history in step. Edit passes each new text to
 * the file and decides where an undo step ends, while Undo and Redo come back through Restore,
 * whose flag keeps the edits it causes out of the history. Parse and PollErrors both report into
 * one error slot, where a newer error replaces the older.
 */
#include "editor/window/code_document.h"

namespace qeld {
namespace {

constexpr double UNDO_PAUSE_SECONDS = 0.5;

CodeError ErrorOf(const ScriptError& error, int id) {
    const int start = std::max(error.startIndex, 0);
    // The span is never empty: indices of -1 and -1 give start 0 and length 1.
    return {error.message, {start, std::max(error.endIndex - start, 1)}, id};
}

} // namespace

CodeDocument::CodeDocument(History::Callback restore) : restore(std::move(restore)) {}

void CodeDocument::Open(std::u16string_view code, double time) {
    checkpoint = text = code;
    ++revision;
    file->SetText(text);
    lastEditTime = time;
}

bool CodeDocument::Edit(std::u16string_view code, double time) {
    if (code == text)
        return false;
    std::u16string before = std::exchange(text, std::u16string(code));
    ++revision;
    file->SetText(text);
    // During a restore the && stops before the exchange, so a mark set by EndStep still waits for
    // the next real edit.
    if (!restoring && std::exchange(wholeStepNext, false)) {
        if (checkpoint != before)
            AddStep(std::exchange(checkpoint, before));
        AddStep(std::move(before));
        checkpoint = text;
        stepEnded = true;
    } else if (!restoring && (std::exchange(stepEnded, false) || time - lastEditTime > UNDO_PAUSE_SECONDS)) {
        AddStep(std::exchange(checkpoint, text));
    }
    lastEditTime = time;
    return true;
}

void CodeDocument::AddStep(std::u16string state) {
    history.AddChange([this](std::u16string replaced) { return Restore(std::move(replaced)); },
                      std::move(state));
}

std::u16string CodeDocument::Restore(std::u16string state) {
    restoring = true;
    std::u16string replaced = restore(std::move(state));
    restoring = false;
    checkpoint = text;
    return replaced;
}

void CodeDocument::TakeParseError(const CodeFile::ParseResult& result) {
    // A new serial means a parse not seen before, which uses up a number even when it succeeded.
    // The same serial seen again keeps its number.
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
    // Taken after the parse result, so a run's error wins when one call finds both.
    const std::optional<ExecuteException> raised = file->TakeError();
    if (raised) {
        error = ErrorOf(*raised, ++lastErrorId);
        error->fromRun = true;
    }
    return raised.has_value();
}

std::vector<std::u16string> CodeDocument::Identifiers() const {
    return names.Update(text);
}

std::unordered_map<std::u16string, int> CodeDocument::TakeNameChanges() const {
    return names.TakeChanges(text);
}

} // namespace qeld
