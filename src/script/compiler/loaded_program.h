#pragma once

#include "script/compiler/instruction.h"

#include <deque>

namespace qeld {

// A program lowered for one run. The run's drones share it, and rewrite its handlers as they go.
class LoadedProgram : public std::enable_shared_from_this<LoadedProgram> {
public:
    // Every instruction starts with the given handler.
    LoadedProgram(std::shared_ptr<const Program> source, Handler firstHandler);

    CodeBlock& TopLevel() { return blocks.front(); }
    CodeBlock& AddBlock();

    // The globals for one drone: the builtins and `__name__`.
    Value NewGlobals(std::u16string moduleName);

    // A function value keeps its program alive.
    Value NewFunction(std::size_t blockNumber, Scope& parentScope);

    const std::shared_ptr<const Program> source;
    const Handler firstHandler;
    std::deque<CodeBlock> blocks;
};

} // namespace qeld
