/*
 * Owns the blocks compiled from one syntax tree and creates the globals and functions that refer
 * to them. The constructor names the builtins and `__name__` before compiling, which gives them
 * the first global slots. NewGlobals fills the slots by number in that same order, so the two must
 * change together.
 */
#include "script/compiler/loaded_program.h"

#include "engine/base/text/unicode.h"
#include "script/builtins/builtin_functions.h"
#include "script/compiler/statement_compiler.h"

namespace qeld {

LoadedProgram::LoadedProgram(std::shared_ptr<const Program> program, Handler firstHandler)
    : source(std::move(program)), firstHandler(firstHandler) {
    CodeBlock& topLevel = AddBlock();
    for (const Builtin& builtin : BuiltinFunctions::All())
        topLevel.names->Add(engine::ToUtf16(builtin.functionName));
    topLevel.names->Add(u"__name__");
    CompileTopLevel(*source->syntaxTree, topLevel);
}

CodeBlock& LoadedProgram::AddBlock() {
    // A deque keeps references to earlier blocks valid when one is added, and compilers of
    // enclosing blocks hold such references.
    CodeBlock& block = blocks.emplace_back();
    block.program = this;
    block.number = blocks.size() - 1;
    return block;
}

Value LoadedProgram::NewGlobals(std::u16string moduleName) {
    Value globals = Value::Make<Scope>(TopLevel().names, Value::None());
    int slot = 0;
    for (const Builtin& builtin : BuiltinFunctions::All())
        globals.Get<Scope>().Set(slot++, Value::Of(builtin), true);
    globals.Get<Scope>().Set(slot, Value::String(std::move(moduleName)), false);
    return globals;
}

Value LoadedProgram::NewFunction(std::size_t blockNumber, Scope& parentScope) {
    const CodeBlock& code = blocks[blockNumber];
    // The name pointer shares ownership of the whole program while pointing at a string inside its
    // tree.
    return Value::Make<PyFunction>(
        std::shared_ptr<const std::u16string>(shared_from_this(), &code.function->funcName), code,
        parentScope, code.plainArgumentCount);
}

} // namespace qeld
