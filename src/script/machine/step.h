#pragma once

#include "script/compiler/instruction.h"
#include "script/machine/machine.h"
#include "script/runtime/program_state.h"
#include "script/values/release_queue.h"

#include <algorithm>
#include <limits>

namespace qeld {

// One turn of one drone: what its instructions work with.
struct Step {
    // Loop rounds and calls in one turn. It bounds a turn even when they cost nothing.
    static constexpr int MAX_ROUNDS = 1000;

    Value* Registers() const { return stack.registers.data() + frame->base; }
    Value& Register(int index) const { return Registers()[index]; }
    const Value& Operand(int index) const {
        return index < 0 ? executing->constants[index] : Register(index);
    }

    // In ordinary operations.
    void Charge(double operations) const { state.OpCount += operations * operationOps; }

    // Whether the drone stops at the next place where it may.
    bool MustPause() const { return state.OpCount > targetOpCount; }
    void PauseSoon() { targetOpCount = -std::numeric_limits<double>::infinity(); }

    // Stops now, and runs this instruction again afterwards.
    void PauseInside() {
        stack.next = executing;
        stack.resumesInside = true;
        isOver = true;
    }

    void CountRound() { isOver |= --roundsLeft <= 0; }

    // Puts the variable's old value back until the drone goes on.
    void HoldBackBinding(int index, Value old) {
        Value& variable = Register(index);
        stack.heldBackBinding.emplace(frame->base + index, std::exchange(variable, std::move(old)));
    }

    void JumpBy(int distance) const { stack.next = executing + distance; }

    // Quick calls and returns move `frame` alone, and leave the stack's counts behind. These make the counts
    // agree with it, for code that reads them, and take the frames up again after code that changed them.
    void SettleFrameCounts() const {
        const std::ptrdiff_t innermost = frame - stack.frames.data();
        stack.frameCount = static_cast<std::size_t>(innermost + 1);
        stack.callCount = static_cast<int>(innermost - callBase);
    }
    void TakeUpFrames() {
        const auto innermost = static_cast<std::ptrdiff_t>(stack.frameCount) - 1;
        callBase = innermost - stack.callCount;
        const Frame* last = std::to_address(stack.frames.end()) - 1;
        callLimit = std::min<const Frame*>(stack.frames.data() + callBase + CallStack::MAX_CALLS, last);
    }
    // Whether a quick call may lay a frame above the innermost: the count of calls allows it, and the stack
    // has room.
    bool HasRoomForCall() const { return frame < callLimit; }

    // For an instruction after which the executing node depends on the way taken.
    void NoteNode(const Instruction& instruction) const {
        if (instruction.node)
            state.CurrentExecutingNode = instruction.node;
    }

    // For an error that is shown at the instruction's own node rather than at the last one entered.
    [[noreturn]] void FailAtOwner(ExecuteException error) {
        blamed = executing->owner;
        throw error;
    }

    Machine& machine;
    ProgramState& state;
    CallStack& stack;
    Frame* frame; // The innermost.
    double targetOpCount;
    const double operationOps;
    // Whether the turn may go on past the cut of its slice. Most may not, and end at once.
    const bool passesCuts;

    Instruction* executing = nullptr; // Quick handlers do not keep this and OpCount up to date.
    const Node* blamed = nullptr;
    int roundsLeft = MAX_ROUNDS;
    // The index among the frames at which the count of calls would be none, and the last frame above which a
    // call may lay another (TakeUpFrames).
    std::ptrdiff_t callBase = 0;
    const Frame* callLimit = nullptr;
    bool isOver = false;

    // What quick handlers have overwritten. Whatever allocates flushes it first.
    ReleaseQueue released{};
};

} // namespace qeld
