#pragma once

#include "script/compiler/emitter.h"
#include "script/syntax/nodes.h"

namespace qeld {

// Decides where the names of one block live, and writes the instructions that reach them.
class Variables {
public:
    // Which registers surely hold a value at the place being compiled; reading those needs no check.
    using Assigned = std::vector<bool>;

    // Lays out the block's locals. A top level has no enclosing block.
    Variables(Emitter& emitter, const Variables* enclosing);

    // None for a name that does not live in a register.
    std::optional<int> RegisterOf(const std::u16string& name) const;

    // Returns the operand that holds the value: the variable's own register, or else `dest`.
    int Load(const ValueNode& name, int dest);

    // The reference is to the last instruction written.
    Instruction& Store(const Node& owner, const std::u16string& name, int operand,
                       Staticness staticness = Staticness::No);

    // Binds in the block's own scope, even a name declared `global`.
    void Import(const Node& owner, const std::u16string& name, int operand, Staticness staticness);

    Assigned assigned;

    // While default values are worked out no parameter is bound yet.
    bool areParametersHidden = false;

private:
    struct Location {
        enum class Kind { Global, Scoped, ByName } kind;
        int slot = 0;
        int levelsUp = 0;
    };

    void LayOutFunction(const FunctionNode& function);
    void FindDefsAndImports(const Node& node);
    Location Locate(const std::u16string& name) const;

    Emitter& emitter;
    CodeBlock& block;
    const Variables* enclosing;

    // Declared `global` but imported here, so local only once that import has run.
    NameSet importedGlobals;
};

} // namespace qeld
