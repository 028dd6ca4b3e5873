// The instructions that enter and leave functions and modules.
#pragma once

#include "script/machine/step.h"

namespace qeld {

Value DefineFunction(Step& step, const Instruction& in);
void PrepareCall(Step& step, const Instruction& in);
void Call(Step& step, const Instruction& in);
void Return(Step& step, const Instruction& in);
void Import(Step& step, const Instruction& in);
void EndModule(Step& step, const Instruction& in);

// Calls a builtin for the Call instruction that is executing, and charges what it costs.
void CallBuiltin(Step& step, const Builtin& builtin, std::span<const Value> arguments);

// Enters the function with which a spawned drone starts.
void StartFirstCall(Step& step);

// Starts a file's top level on top of the stack; the caller is the import, if there is one.
void PushModuleFrame(CallStack& stack, const CodeBlock& code, const Value& globals, Instruction* caller);

inline bool HasFunction(std::span<const Value> arguments) {
    for (const Value& argument : arguments) {
        if (argument.IsFunction())
            return true;
    }
    return false;
}

// The operations that the Call instruction of these slots costs beside its callee: none when the callee
// came from a name that is bound unconditionally. Where a quick preparation has found the callee a plain
// function of the program that takes as many arguments as the call passes, it leaves this number itself in
// CALLEE_IS_STATIC, which tells the call that it need not look at the callee again.
inline double ChargeOfCall(const Value* slots) {
    const Value& mark = slots[CALLEE_IS_STATIC];
    if (mark.IsDouble())
        return mark.AsDouble();
    return mark.IsSame(Value::Bool(true)) ? 0 : 1;
}

// The receiver, if there is one, and the arguments of a Call instruction.
inline std::span<Value> ArgumentsOf(const Instruction& call, Value* registers) {
    Value* slots = registers + call.b;
    return {slots + (slots[RECEIVER].IsUnassigned() ? FIRST_ARGUMENT : RECEIVER),
            slots + FIRST_ARGUMENT + call.c};
}

} // namespace qeld
