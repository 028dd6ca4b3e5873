/*
 * Gives each name of a block a place and writes the instructions that read and bind it there.
 * Building the object fixes the layout first: a function without defs or imports keeps its
 * variables in registers, while one with them keeps them in a scope object that inner functions
 * can reach. Loads and stores ask RegisterOf first, and fall back on Locate, which walks outward
 * through the enclosing blocks to the globals. The `assigned` flags follow along as code is
 * written and decide which register reads need a check.
 */
#include "script/compiler/variables.h"

#include <algorithm>

namespace qeld {

Variables::Variables(Emitter& emitter, const Variables* enclosing)
    : emitter(emitter), block(emitter.block), enclosing(enclosing) {
    if (block.function)
        LayOutFunction(*block.function);
    else
        block.localCount = 1; // It keeps the globals alive.
    emitter.TakeRegisters(block.localCount);
    assigned.resize(block.localCount);
    std::fill_n(assigned.begin(), block.parameterCount, true);
}

void Variables::LayOutFunction(const FunctionNode& function) {
    // Has to run first, because `usesScope` decides how many registers the locals take.
    FindDefsAndImports(function.Slot(0));
    block.parameterCount = static_cast<int>(function.paramNames.size());
    block.enclosingFunctions = enclosing->block.function ? enclosing->block.enclosingFunctions + 1 : 0;

    // Of parameters with one name the last counts; the others get names that no code can write.
    const std::vector<std::u16string>& parameters = function.paramNames;
    for (auto name = parameters.begin(); name != parameters.end(); ++name) {
        std::u16string unique = *name;
        // For parameters (a, b, a) the names become "a ", "b", "a": padding by position keeps
        // every slot equal to its parameter's index.
        if (std::find(name + 1, parameters.end(), *name) != parameters.end())
            unique.append(name - parameters.begin() + 1, u' ');
        block.names->Add(unique);
    }
    for (const std::u16string& name : function.vars)
        block.names->Add(name);
    // With a scope, registers hold just the arguments and then the scope itself: two parameters
    // give three locals, the scope in register 2.
    block.localCount = block.usesScope ? block.parameterCount + 1 : block.names->Count();
    block.hasOnlyParameters =
        !block.usesScope && block.enclosingFunctions == 0 && block.localCount == block.parameterCount;
    block.plainArgumentCount = block.usesScope ? -1 : block.parameterCount;
}

void Variables::FindDefsAndImports(const Node& node) {
    if (const auto* import = node.As<ImportNode>()) {
        block.usesScope = true;
        for (const std::u16string& name : import->unpack ? import->varsToUnpack : import->moduleNames) {
            if (!block.function->vars.contains(name))
                importedGlobals.insert(name);
        }
    } else if (node.As<DefNode>()) {
        // An inner function takes the running frame's scope as its parent, so this function needs
        // one of its own. The inner body is not searched, as its imports concern its own block.
        block.usesScope = true;
    } else {
        for (const NodePtr& child : node.slots)
            FindDefsAndImports(*child);
    }
}

std::optional<int> Variables::RegisterOf(const std::u16string& name) const {
    return block.function && !block.usesScope ? block.names->Find(name) : std::nullopt;
}

Variables::Location Variables::Locate(const std::u16string& name) const {
    int levelsUp = 0;
    const Variables* level = this;
    for (; level->block.function; level = level->enclosing) {
        if (level->importedGlobals.contains(name))
            return {Location::Kind::ByName, emitter.Name(name)};
        if (level->block.function->vars.contains(name))
            return {Location::Kind::Scoped, *level->block.names->Find(name), levelsUp};
        // Levels without a scope are not counted, since their frame already points at the outer
        // one. From such a function, a variable of the function around it is 0 levels up; from one
        // with its own scope, 1.
        levelsUp += level->block.usesScope;
    }
    return {Location::Kind::Global, level->block.names->Add(name)};
}

int Variables::Load(const ValueNode& name, int dest) {
    if (const std::optional<int> local = RegisterOf(name.value)) {
        // While parameters are hidden, the check gets an unassigned constant, because the register
        // may already hold an argument.
        const int checked = areParametersHidden ? emitter.Constant(Value::Unassigned()) : *local;
        if (areParametersHidden || !assigned[*local])
            emitter.Emit(Op::CheckAssigned, name, 0, checked, emitter.Name(name.value));
        emitter.ClearMark();
        return *local;
    }
    // The order must match Location::Kind, which is the index; the same goes for STORES.
    constexpr std::array LOADS{Op::LoadGlobal, Op::LoadScoped, Op::LoadByName};
    const Location location = Locate(name.value);
    emitter.Emit(LOADS[static_cast<std::size_t>(location.kind)], name, dest, location.slot,
                 location.levelsUp);
    return dest;
}

Instruction& Variables::Store(const Node& owner, const std::u16string& name, int operand,
                              Staticness staticness) {
    if (const std::optional<int> local = RegisterOf(name)) {
        // Flags are set in the order of compiling, whether or not the code will run, so whoever
        // compiles a branch must look after `assigned`.
        assigned[*local] = true;
        return emitter.Emit(Op::Move, owner, *local, operand);
    }
    constexpr std::array STORES{Op::StoreGlobal, Op::StoreScoped, Op::StoreByName};
    const Location location = Locate(name);
    Instruction& store = emitter.Emit(STORES[static_cast<std::size_t>(location.kind)], owner, operand,
                                      location.slot, location.levelsUp);
    store.staticness = staticness;
    return store;
}

void Variables::Import(const Node& owner, const std::u16string& name, int operand, Staticness staticness) {
    // Any import gives its function a scope, so zero levels up is that function's own.
    const Op store = block.function ? Op::StoreScoped : Op::StoreGlobal;
    emitter.Emit(store, owner, operand, block.names->Add(name)).staticness = staticness;
}

} // namespace qeld
