#pragma once

#include "script/values/value.h"

#include <optional>
#include <vector>

namespace qeld {

struct CodeBlock;
struct Instruction;
class Scope;

// A running function, or the top level of a file.
struct Frame {
    const CodeBlock* code = nullptr;
    Instruction* caller = nullptr; // The call or import that made it; null for a drone's first frame.
    std::uint32_t base = 0;        // Its first register.
    int depthBase = 0;             // A module's nodes count as nested in the import that runs them.

    // The registers keep these alive. The scope is the frame's own when it has one, else the one
    // in which its function was defined.
    Scope* scope = nullptr;
    Scope* globals = nullptr;
};

// Everything needed to go on with a suspended program. Script calls never use the native stack.
struct CallStack {
    // How many user functions may run on top of the drone's program.
    static constexpr int MAX_CALLS = 1100;

    Frame& Innermost() { return frames[frameCount - 1]; }
    std::span<const Frame> Frames() const { return std::span(frames).first(frameCount); }

    // Both only grow, so that a call usually finds its room and allocates nothing.
    std::vector<Frame> frames;
    std::vector<Value> registers;
    // During a turn the quick handlers leave these behind the innermost frame, which the step keeps
    // (Step::SettleFrameCounts).
    std::size_t frameCount = 0;
    int callCount = 0; // The frames of functions, apart from a spawned drone's first.

    // Null before a spawned drone's first turn; its registers then hold its function and arguments.
    Instruction* next = nullptr;
    bool hasEnded = false;

    // `next` has been traced and charged already, and only its effect is left to do.
    bool resumesInside = false;

    // The register that waits for the result of a request.
    Value* awaitsResult = nullptr;

    // A local variable's new value, held back while the drone stands between the charge of the value
    // and its binding, so that the debugger still shows the old one.
    struct HeldBackBinding {
        std::size_t index;
        Value value;
    };
    std::optional<HeldBackBinding> heldBackBinding;

    // Whether the last value came from a name that is bound unconditionally. Calling such a value,
    // or reading a member of it, is free.
    bool isExpressionStatic = false;
};

} // namespace qeld
