/*
 * Appends instructions and trace events to one block, and hands out its registers and constants.
 * Events collect at the end of the block's list until the next instruction claims them as one
 * contiguous range, so the order of calls decides what each instruction reports. Finish comes
 * last: it stores pointers into the instruction and constant lists, which further growth would
 * invalidate.
 */
#include "script/compiler/emitter.h"

#include "script/compiler/loaded_program.h"
#include "script/runtime/deep_copy.h"

#include <algorithm>

namespace qeld {
namespace {

// Those that stand for a charge, even of nothing.
bool PausesAfter(Op op) {
    using enum Op;
    constexpr std::array OPS{Charge,    Binary,       Augment, Compare, CompareChain, MakeList, MakeTuple,
                             MakeDict,  MakeSet,      Index,   Slice,   SetIndex,     Member,   Bind,
                             SetMember, ShortCircuit, If,      Repeat,  ForPrepare,   Call};
    return std::ranges::count(OPS, op) > 0;
}

// After these the drone's own static mark is the true one.
bool SettlesMark(Op op) {
    using enum Op;
    constexpr std::array OPS{Charge, Bind,       LoadGlobal,  LoadScoped,   LoadByName,
                             Member, PeekMember, SetMember,   ShortCircuit, PrepareCall,
                             Call,   Return,     ImportMember};
    return std::ranges::count(OPS, op) > 0;
}

} // namespace

void Emitter::AddEvent(TraceEvent::Kind kind, const Node& node, int depth) {
    block.events.push_back({kind, depth, &node});
}

void Emitter::Enter(const Node& node, int depth) {
    AddEvent(TraceEvent::Kind::Enter, node, depth);
    current = &node;
}

void Emitter::Blink(const Node& node) {
    AddEvent(TraceEvent::Kind::Blink, node);
}

void Emitter::MakeCurrent(const Node& node) {
    AddEvent(TraceEvent::Kind::MakeCurrent, node);
    current = &node;
}

void Emitter::NoteConstantCondition(const Node& node) {
    AddEvent(TraceEvent::Kind::ConstantCondition, node);
}

void Emitter::EndOnLastInstruction() {
    Instruction& last = block.instructions.back();
    // The last instruction's range ends exactly where the waiting events begin, so a larger count
    // is enough. A range of 2 from event 4 with 2 waiting becomes 4 from event 4, and the next
    // range starts at 8. There must already be an instruction.
    last.eventCount += WaitingEvents();
    last.pauses = true;
    firstWaitingEvent += WaitingEvents();
}

Instruction& Emitter::Emit(Op op, const Node& owner, int a, int b, int c) {
    Instruction& instruction = block.instructions.emplace_back(Instruction{.op = op,
                                                                           .pauses = PausesAfter(op),
                                                                           .a = a,
                                                                           .b = b,
                                                                           .c = c,
                                                                           .owner = &owner,
                                                                           .node = current,
                                                                           .firstEvent = firstWaitingEvent,
                                                                           .eventCount = WaitingEvents()});
    firstWaitingEvent += WaitingEvents();
    // A cleared mark stays pending across instructions such as Move or Binary, and goes to the
    // first one that settles it.
    if (SettlesMark(op))
        instruction.clearsMark = std::exchange(isMarkClear, false);
    return instruction;
}

Emitter::Position Emitter::Label() {
    // Waiting events belong to the code before the label, not to whoever jumps here.
    if (WaitingEvents() > 0)
        Emit(Op::Nop, *block.events.back().node);
    // Jumps may arrive from different nodes, so the next instruction carries no node unless Enter
    // or MakeCurrent names one first.
    ForgetCurrent();
    return LastPosition() + 1;
}

// With register 3 free, a count of 2 returns 3 and leaves 5 as the next free one. A count of 0
// only tells which is next. The block's count is a high-water mark, so freeing registers never
// lowers it.
int Emitter::TakeRegisters(int count) {
    block.registerCount = std::max(block.registerCount, firstFreeRegister + count);
    return std::exchange(firstFreeRegister, firstFreeRegister + count);
}

int Emitter::Constant(const Value& value) {
    block.constants.push_back(CopyLeaf(value));
    // The first constant is operand -1, the second -2, and so on. An operand is thus fixed before
    // the final number of constants is known.
    return -static_cast<int>(block.constants.size());
}

void Emitter::Finish(std::span<const Position> entries) {
    // Reversed, the first of three constants lies at index 2, which is where -1 leads from one
    // past the end.
    std::ranges::reverse(block.constants);
    for (Instruction& instruction : block.instructions) {
        instruction.handlers.fill(block.program->firstHandler);
        instruction.constants = block.constants.data() + block.constants.size();
    }
    for (const Position entry : entries)
        block.entries.push_back(&block.instructions[entry]);
    block.start = block.entries.front();
}

} // namespace qeld
