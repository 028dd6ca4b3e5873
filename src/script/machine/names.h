// The instructions that reach variables outside the registers, and the members of modules and bags.
#pragma once

#include "script/machine/step.h"

namespace qeld {

void CheckAssigned(const Value& local, const std::u16string& name);
void LoadVariable(Step& step, const Instruction& in);
void StoreVariable(Step& step, const Instruction& in);

void LoadMember(Step& step, const Instruction& in);
void PeekMember(Step& step, const Instruction& in);
void SetMember(Step& step, const Instruction& in);
Value BindMethod(const Value& receiver, const Value& function);

void ImportMember(Step& step, const Instruction& in);
void ImportAll(Step& step, const PyModule& module);

// The code that asks for a scope that many levels out always has as many around it.
inline Scope& ScopeAbove(Scope& innermost, int levelsUp) {
    Scope* scope = &innermost;
#pragma nounroll
    for (; levelsUp > 0; --levelsUp)
        scope = &scope->KnownParent();
    return *scope;
}

} // namespace qeld
