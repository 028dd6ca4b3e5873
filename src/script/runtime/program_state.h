#pragma once

#include "engine/base/math/random.h"
#include "script/machine/call_stack.h"
#include "script/runtime/side_effect.h"
#include "script/syntax/program.h"
#include "script/values/execute_exception.h"

#include <any>
#include <map>
#include <optional>

namespace qeld {

// Something that the program has used and that research must allow.
struct Dependency {
    std::string_view feature;
    SourceSpan span;
    const Builtin* builtin = nullptr;
};

// One pending call of a user function. The call node is null for a spawned drone's first function.
struct CallStackEntry {
    NodeRef functionNode;
    NodeRef callNode;
};

// One drone's program: where it stands, what it has cost, and what it asks of the farm.
class ProgramState {
public:
    static constexpr int NOBODY = -1;

    ProgramState(double startOpCount, int randomSeed, int droneId);

    // Charges time that uses no power.
    void AddAndConsumeOps(double ops);

    // The operations charged since the last call.
    double ConsumeOps() { return OpCount - std::exchange(LastConsumedOpCount, OpCount); }

    // Moves the drone in time without changing what ConsumeOps will give.
    void RescheduleConsumedOpCount(double newOpCount);

    bool IsWaiting() const { return awaitedDroneId != NOBODY; }

    void Fail(ExecuteException error);
    // After every request that the farm carries out.
    [[gnu::always_inline]] void ClearRequest() {
        currentSideEffect = SideEffect::None;
        // Most requests, and the reads most of all, take no argument, which leaves nothing to let go of.
        if (!currentSideEffectArgument.IsNone())
            currentSideEffectArgument = Value::None();
        if (currentSideEffectArgument2.has_value()) [[unlikely]]
            currentSideEffectArgument2.reset();
    }

    // The debugger's lookup, innermost call first. None for a name without a value.
    std::optional<Value> EvaluateVarAlongCallstack(std::u16string_view name) const;

    // Innermost first.
    std::vector<CallStackEntry> GetCallStack() const;

    // The pending calls, then the executing line with carets under the executing node.
    std::u16string GetTrace() const;

    // What the run looks at in every drone on each pass comes first, to share a cache line.
    int DroneId;
    double OpCount;
    double LastConsumedOpCount;
    int awaitedDroneId = NOBODY;
    SideEffect currentSideEffect = SideEffect::None;
    bool hitBreakpoint = false;
    bool hitStoppingPoint = false;
    std::vector<Dependency> currentDependencies;

    const double StartOpCount;

    // The result of the builtin being called, picked up when the program goes on. After the
    // program's end, its result.
    Value ReturnValue;

    Value DroneHandle; // A PyDroneHandle, or None for the first drone.

    Value currentSideEffectArgument;
    std::any currentSideEffectArgument2;
    std::optional<ExecuteException> currentExecuteException;

    // Its program lives as long as the run; Share it to keep it longer.
    const Node* CurrentExecutingNode = nullptr;

    engine::Random randomRandom;

    std::map<std::u16string, Value, std::less<>> ModuleCache;
    CallStack executionStack;
};

// Appends the line that holds the span's start, without its indentation, and a line of carets.
void AppendLineWithIndicatorAtIndex(std::u16string_view text, SourceSpan span, std::u16string& output);

} // namespace qeld
