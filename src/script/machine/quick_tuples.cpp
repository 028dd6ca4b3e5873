// Quick handlers for the tuples that programs make and take apart the most: short displays, pairs of pairs
// such as `((x, y), (dx, dy))`, and unpacking them again.
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"

namespace qeld {
namespace {

// The rest of MakeTupleOf where the pool keeps no tuple of the length: one is made as the display would.
template <int Count>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void MakeTupleOfSlowly(QELD_HANDLER_PARAMETERS) {
    PrepareSlowWork(step, ip, opCount);
    registers[ip->a] = PyTuple::From(std::span(registers + ip->b, Count), step.machine.heap.SmallObjects());
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A tuple of `Count` registers that were laid out for it, which it empties. While the pool keeps a tuple of
// its length, it calls nothing.
template <int Count>
QELD_HANDLER_CONVENTION void MakeTupleOf(QELD_HANDLER_PARAMETERS) {
    Value* elements = registers + ip->b;
    PyTuple* tuple = PyTuple::Shelved(Count, step.machine.heap.SmallObjects());
    if (!tuple) [[unlikely]]
        QELD_TAIL_CALL(MakeTupleOfSlowly<Count>, ip);
    step.released.Take(registers[ip->a], PyTuple::Fill(*tuple, Count, [elements](std::size_t i) {
                           return std::move(elements[i]);
                       }));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether the instructions from `first` on are the moves of the elements of a pair and the display that makes
// a tuple of them.
bool IsPairOfMoves(const CodeBlock& code, const Instruction& first) {
    return BeginsDisplay(code, first, 2) && (&first)[2].op == Op::MakeTuple;
}

// The seven instructions of `((a, b), (c, d))` of variables and constants.
constexpr int PAIR_OF_PAIRS_LENGTH = 7;

bool BeginsPairOfPairs(const CodeBlock& code, const Instruction& move) {
    const auto rest = std::span(&move, std::to_address(code.instructions.end()));
    if (std::ssize(rest) < PAIR_OF_PAIRS_LENGTH || !IsPairOfMoves(code, rest[0]) ||
        !IsPairOfMoves(code, rest[3]))
        return false;
    const Instruction& outer = rest[6];
    return outer.op == Op::MakeTuple && outer.c == 2 && rest[2].a == outer.b && rest[5].a == outer.b + 1;
}

// Puts `((a, b), (c, d))` into the outer display's register, with pairs that `pair(element)` makes. The
// elements are variables, the usual case, or else may be constants too.
template <bool AreVariables, typename MakePair>
[[gnu::always_inline]] inline void StorePairOfPairs(Step& step, const Instruction* ip, Value* registers,
                                                    MakePair pair) {
    const auto moved = [registers](const Instruction* moves) {
        return [moves, registers](std::size_t i) -> const Value& {
            return AreVariables ? registers[moves[i].b] : OperandOf(moves + i, registers, moves[i].b);
        };
    };
    std::array<Value, 2> pairs{pair(0, moved(ip)), pair(1, moved(ip + 3))};
    step.released.Take(registers[ip[PAIR_OF_PAIRS_LENGTH - 1].a],
                       pair(2, [&pairs](std::size_t i) { return std::move(pairs[i]); }));
}

// The rest of MakePairOfPairs where the pool's shelf holds too few pairs: each is made as a display would.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void MakePairOfPairsSlowly(QELD_HANDLER_PARAMETERS) {
    Instruction* outer = ip + PAIR_OF_PAIRS_LENGTH - 1;
    SmallObjectPool& pool = step.machine.heap.SmallObjects();
    PrepareSlowWork(step, outer, opCount);
    StorePairOfPairs<false>(step, ip, registers,
                            [&pool](int, auto element) { return PyTuple::Build(2, pool, element); });
    opCount += 3 * step.operationOps;
    ip = outer;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether each of the four moves of `((a, b), (c, d))` that begin at `move` reads a register.
bool HasVariableElements(const Instruction& move) {
    const Instruction* moves = &move;
    return moves[0].b >= 0 && moves[1].b >= 0 && moves[3].b >= 0 && moves[4].b >= 0;
}

// `((a, b), (c, d))`: the three tuples at once, from the pool's shelf, where the displays would make each in
// turn. The moves may enter nodes, so they are left to themselves while any of them has something to show,
// and so is a drone that is to stop before the last display.
template <bool AreVariables>
QELD_HANDLER_CONVENTION void MakePairOfPairs(QELD_HANDLER_PARAMETERS) {
    bool isQuick = opCount + 2 * step.operationOps <= step.targetOpCount;
    // As in ForNextPair, the address of the tracing handler is read once.
    Handler traced = TraceAndRun;
    asm("" : "+r"(traced));
    for (int i = 1; i < PAIR_OF_PAIRS_LENGTH; ++i)
        isQuick &= ip[i].handlers[lane] != traced;
    if (!isQuick) [[unlikely]]
        QELD_TAIL_CALL(RunPlainly, ip);
    SmallObjectPool& pool = step.machine.heap.SmallObjects();
    if (pool.ShelvedCount(2) < 3) [[unlikely]]
        QELD_TAIL_CALL(MakePairOfPairsSlowly, ip);
    const std::array<PyTuple*, 3> tuples = PyTuple::ShelvedSeveral<3>(2, pool);
    StorePairOfPairs<AreVariables>(step, ip, registers, [&tuples](int which, auto element) {
        return PyTuple::Fill(*tuples[which], 2, element);
    });
    opCount += 3 * step.operationOps;
    ip += PAIR_OF_PAIRS_LENGTH - 1;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The two elements of a tuple or a list of two; null for anything else.
[[gnu::always_inline]] inline const Value* PairOf(const Value& value) {
    if (value.Is<PyTuple>()) [[likely]] {
        const std::span<const Value> elements = value.Get<PyTuple>().Elements();
        return elements.size() == 2 ? elements.data() : nullptr;
    }
    const auto* list = value.As<PyList>();
    return list && list->list.size() == 2 ? list->list.data() : nullptr;
}

// Whether the instruction unpacks the register into two, which the moves that follow take to other ones.
bool IsPairIntoVariables(const CodeBlock& code, const Instruction& unpack, int source) {
    return unpack.op == Op::Unpack && unpack.c == 2 && unpack.b == source && MovesOnAtOnce(code, unpack);
}

// The seven instructions of `(a, b), (c, d) = pair` into local variables.
constexpr int PAIRS_INTO_VARIABLES_LENGTH = 7;

bool UnpacksPairsIntoVariables(const CodeBlock& code, const Instruction& unpack) {
    const auto rest = std::span(&unpack, std::to_address(code.instructions.end()));
    return std::ssize(rest) >= PAIRS_INTO_VARIABLES_LENGTH && unpack.c == 2 &&
           IsPairIntoVariables(code, rest[1], unpack.a) && IsPairIntoVariables(code, rest[4], unpack.a + 1);
}

// `(a, b), (c, d) = pair`: the four elements go straight to the variables, which the unpackings and moves
// that follow would do by way of the registers between. The moves enter the names' nodes, so they are left
// to themselves while any of them has something to show, and so is a drone that is to stop after the first.
QELD_HANDLER_CONVENTION void UnpackPairsIntoVariables(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(opCount <= step.targetOpCount);
    for (int i = 1; i < PAIRS_INTO_VARIABLES_LENGTH; ++i)
        QELD_REQUIRE(ip[i].handlers[lane] != TraceAndRun);
    const Value* outer = PairOf(OperandOf(ip, registers, ip->b));
    QELD_REQUIRE(outer);
    const Value* first = PairOf(outer[0]);
    const Value* second = PairOf(outer[1]);
    QELD_REQUIRE(first && second);
    // Nothing is freed before the queue is flushed, so the elements outlive the stores into the variables.
    step.released.Store(registers[ip[2].a], first[0]);
    step.released.Store(registers[ip[3].a], first[1]);
    step.released.Store(registers[ip[5].a], second[0]);
    step.released.Store(registers[ip[6].a], second[1]);
    QELD_GO_TO(ip + PAIRS_INTO_VARIABLES_LENGTH);
}

// `for a, b in items` over a list of pairs: the next element's two halves go straight into the variables,
// which the unpacking and the moves at the start of the body would do, and the element itself goes only
// where the unpacking would read it. Whatever else the loop walks, and an element of another shape, take the
// general way; so does a drone that is to stop, and a body whose start has something to show. Settled, it
// has found that start disarmed (Settle).
template <bool NotesNode, bool IsSettled = false>
QELD_HANDLER_CONVENTION void ForNextPair(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    if (!slots[ITERABLE].Is<PyList>()) [[unlikely]]
        QELD_TAIL_CALL(ForNextGenerally, ip);
    const std::vector<Value>& list = slots[ITERABLE].Get<PyList>().list;
    QELD_COUNT_ROUND();
    const double position = slots[CURSOR_POSITION].AsDouble() + 1;
    const Value* element = list.data() + static_cast<std::int64_t>(position);
    if (element >= std::to_address(list.end()))
        QELD_GO_TO(ip + 1);
    ReleaseQueue::OverwriteNumber(slots[CURSOR_POSITION], position);
    if constexpr (NotesNode)
        step.state.CurrentExecutingNode = ip->node;
    Instruction* unpack = ip + ip->c;
    bool isArmed = false;
    if constexpr (!IsSettled) {
        // The address in a register, which the compiler would otherwise read from the table of addresses for
        // each comparison.
        Handler traced = TraceAndRun;
        asm("" : "+r"(traced));
        isArmed = unpack[0].handlers[lane] == traced || unpack[1].handlers[lane] == traced ||
                  unpack[2].handlers[lane] == traced;
        if (!isArmed)
            Settle(ip, lane, ForNextPair<NotesNode, false>, ForNextPair<NotesNode, true>);
    }
    if (opCount > step.targetOpCount || isArmed) [[unlikely]] {
        step.released.Store(registers[ip->a], *element);
        QELD_PAUSE_OR_GO_TO(unpack);
    }
    // A tuple of two is the usual element, and its elements lie in it: only a list needs a look for null.
    const Value* pair;
    if (element->Is<PyTuple>() && element->Get<PyTuple>().Elements().size() == 2) [[likely]] {
        pair = element->Get<PyTuple>().Elements().data();
    } else if (pair = PairOf(*element); !pair) [[unlikely]] {
        step.released.Store(registers[ip->a], *element);
        QELD_GO_TO(unpack);
    }
    step.released.Store(registers[unpack[1].a], pair[0]);
    step.released.Store(registers[unpack[2].a], pair[1]);
    QELD_GO_TO(unpack + 3);
}

// Whether the body of the loop begins with the unpacking of its element into two variables, and the element
// lies in a register that nothing else reads.
bool UnpacksPairAtStart(const CodeBlock& code, const Instruction& next) {
    if (next.a < code.localCount)
        return false;
    const std::ptrdiff_t start = &next - code.instructions.data() + next.c;
    if (start < 0 || start >= std::ssize(code.instructions))
        return false;
    return IsPairIntoVariables(code, code.instructions[start], next.a);
}

} // namespace

Handler QuickTupleHandler(const CodeBlock& code, const Instruction& in) {
    switch (in.op) {
    case Op::MakeTuple:
        if (in.c == 2)
            return MakeTupleOf<2>;
        return in.c == 3 ? MakeTupleOf<3> : nullptr;
    case Op::Move:
        if (!BeginsPairOfPairs(code, in))
            return nullptr;
        return HasVariableElements(in) ? MakePairOfPairs<true> : MakePairOfPairs<false>;
    case Op::Unpack: return UnpacksPairsIntoVariables(code, in) ? UnpackPairsIntoVariables : nullptr;
    case Op::ForNext:
        if (!UnpacksPairAtStart(code, in))
            return nullptr;
        return in.node ? ForNextPair<true> : ForNextPair<false>;
    default: return nullptr;
    }
}

} // namespace qeld
