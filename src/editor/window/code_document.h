#pragma once

#include "core/text_span.h"
#include "core/undo_history.h"
#include "editor/window/line_names.h"
#include "script/code_file.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qeld {

struct CodeError {
    std::u16string message;
    TextSpan span;
    // A parse error keeps its number while the text stays the same. Every other error has a new one.
    int id = 0;
    // Raised by a run, not found in the text by the parser.
    bool fromRun = false;
};

// One program as its editor knows it: the file that runs see, the current error and the undo history.
// Main thread only; other threads reach the CodeFile alone.
class CodeDocument {
public:
    using History = UndoHistory<std::u16string>;

    // `restore` shows a text from the history and answers the one it replaced.
    explicit CodeDocument(History::Callback restore);

    const std::shared_ptr<CodeFile>& File() const { return file; }
    const std::u16string& Text() const { return text; }
    // Grows with every change of the text, so that a reader can tell a text it has seen without reading it.
    std::uint64_t Revision() const { return revision; }

    // The first text, which cannot be undone. Times are in seconds.
    void Open(std::u16string_view code, double time);
    // False when the text is unchanged. An edit after a pause begins a new undo step.
    bool Edit(std::u16string_view code, double time);
    // The next edit, such as a paste, is an undo step of its own: one Undo takes back that alone, the typing
    // before it is a step too, and so is the typing after it.
    void EndStep() { wholeStepNext = true; }

    void Undo() { history.Undo(); }
    void Redo() { history.Redo(); }
    bool CanRedo() const { return history.CanRedo(); }

    // Null when the text has a mistake, which becomes the error. Success leaves an earlier error standing.
    std::shared_ptr<const Program> Parse();
    // Takes over what a run has found since the last call: its error, or a mistake met while importing.
    // True for the former.
    bool PollErrors();
    const std::optional<CodeError>& Error() const { return error; }
    void ClearError() { error.reset(); }

    // Every name in the text, once, in no particular order. Lines that an edit left alone are not read again.
    std::vector<std::u16string> Identifiers() const;
    // The names that the text has gained (1) or lost (-1) since the last call; the first call brings them
    // all. They are meant for one reader, the list that completion keeps.
    std::unordered_map<std::u16string, int> TakeNameChanges() const;
    // How often the name stands in the text as the last of those two calls read it.
    int NameCount(const std::u16string& name) const { return names.Occurrences(name); }

private:
    std::u16string Restore(std::u16string state);
    void AddStep(std::u16string state);
    void TakeParseError(const CodeFile::ParseResult& result);

    std::shared_ptr<CodeFile> file = std::make_shared<CodeFile>("");
    std::u16string text;
    std::uint64_t revision = 0;

    History history;
    History::Callback restore;
    std::u16string checkpoint;
    double lastEditTime = 0;
    bool restoring = false;
    bool wholeStepNext = false;
    bool stepEnded = false;

    mutable LineNames names;

    std::optional<CodeError> error;
    int lastErrorId = 0;
    int seenParse = 0;
    int parseErrorId = 0;
};

} // namespace qeld
