#pragma once

#include "script/compiler/instruction.h"

namespace qeld {

// Writes one block. It follows what walking the tree would do to the executing node and the static
// mark, so that the running code does not have to.
class Emitter {
public:
    using Position = int;

    // Frees the registers that were taken while it lived.
    class Temporaries {
    public:
        explicit Temporaries(Emitter& emitter) : emitter(emitter), firstFree(emitter.firstFreeRegister) {}
        ~Temporaries() { emitter.firstFreeRegister = firstFree; }

    private:
        Emitter& emitter;
        int firstFree;
    };

    explicit Emitter(CodeBlock& block) : block(block) {}

    // These go before the next instruction.
    void Enter(const Node& node, int depth);
    void Blink(const Node& node);
    void MakeCurrent(const Node& node);
    void NoteConstantCondition(const Node& node);

    // Gives the waiting events to the last instruction instead, and lets the drone stop after it.
    void EndOnLastInstruction();

    // From here on the executing node depends on the way taken.
    void ForgetCurrent() { current = nullptr; }

    // The value just evaluated is not static.
    void ClearMark() { isMarkClear = true; }

    // The reference is valid until the next instruction.
    Instruction& Emit(Op op, const Node& owner, int a = 0, int b = 0, int c = 0);
    Position LastPosition() const { return static_cast<Position>(block.instructions.size()) - 1; }

    // The position of the next instruction, as a target for jumps.
    Position Label();
    void SetTarget(Position jump, Position target) { block.instructions[jump].c = target - jump; }

    // The first of that many registers in a row.
    int TakeRegisters(int count = 1);

    // Operands. The block gets its own copy of a string or a bag.
    int Constant(const Value& value);
    int Name(const std::u16string& name) { return Constant(Value::String(name)); }

    void Finish(std::span<const Position> entries);

    CodeBlock& block;

private:
    void AddEvent(TraceEvent::Kind kind, const Node& node, int depth = 0);
    std::uint32_t WaitingEvents() const {
        return static_cast<std::uint32_t>(block.events.size()) - firstWaitingEvent;
    }

    std::uint32_t firstWaitingEvent = 0;
    const Node* current = nullptr;
    bool isMarkClear = false;
    int firstFreeRegister = 0;
};

} // namespace qeld
