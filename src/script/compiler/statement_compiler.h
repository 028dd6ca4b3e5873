#pragma once

#include "script/compiler/instruction.h"
#include "script/syntax/nodes.h"

namespace qeld {

// Lowers a file into the block, and each of its functions into a new block of the same program.
void CompileTopLevel(const Node& syntaxTree, CodeBlock& block);

} // namespace qeld
