#pragma once

#include "script/syntax/node.h"

#include <map>

namespace qeld {

using NameSet = std::set<std::u16string, std::less<>>;

// A function defined at the top level of a file.
struct ParsedFunction {
    std::vector<std::u16string> paramNames;
    std::u16string signature; // The header's lines, after the comment lines right above them.
    SourceSpan span;          // From "def" to the colon.
};

using ParsedFunctions = std::map<std::u16string, ParsedFunction, std::less<>>;

// A parsed text. It keeps its own copy of the text and lives as long as a run, a function value or
// a highlight uses it, whatever happens to its file meanwhile.
class Program : public std::enable_shared_from_this<Program> {
public:
    // Moves the breakpoints to the lines that start at these positions. Safe while the program runs.
    void SetBreakpoints(std::set<int> lineStarts) const {
        syntaxTree->InsertBreakpointsRec(lineStarts);
        ++breakpointRevision;
    }

    int BreakpointRevision() const { return breakpointRevision; }

    std::u16string source;
    std::weak_ptr<CodeFile> file;
    NodePtr syntaxTree;

    NameSet globalVars;      // Bound at the top level.
    NameSet allVars;         // Bound anywhere, parameters included.
    NameSet importedModules; // Those of `from module import *`.

private:
    mutable std::atomic<int> breakpointRevision = 0;
};

} // namespace qeld
