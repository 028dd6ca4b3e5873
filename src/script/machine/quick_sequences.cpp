// Quick handlers of slices and of the making and unpacking of lists and tuples, which QuickSequenceHandler
// picks.
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"

#include <algorithm>

namespace qeld {
namespace {

// A whole-numbered bound of a slice with step 1, counted from either end and kept inside the list.
std::optional<std::size_t> BoundOf(const Value& part, std::size_t count, std::size_t ifNone) {
    if (part.IsNone())
        return ifNone;
    if (!part.IsDouble())
        return std::nullopt;
    const double position = part.AsDouble();
    if (!(std::abs(position) < static_cast<double>(SIZE_LIMIT)))
        return std::nullopt;
    // Inside the limit, the conversion is exact for whole numbers and tells the others apart without a call.
    const auto whole = static_cast<std::ptrdiff_t>(position);
    if (static_cast<double>(whole) != position)
        return std::nullopt;
    const auto size = static_cast<std::ptrdiff_t>(count);
    return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(whole < 0 ? whole + size : whole, 0, size));
}

// `text[first:end]` of a string or a tuple, which costs the length of the slice and at least 1.
template <typename Sequence>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void SliceOf(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t LONGEST = 4096; // longer slices look at the stop request as they go
    const Value* parts = registers + ip->b;
    const Sequence& sequence = parts[0].Get<Sequence>();
    std::size_t count = 0;
    if constexpr (std::same_as<Sequence, PyString>)
        count = sequence.str.size();
    else
        count = sequence.Elements().size();
    const std::optional<std::size_t> first = BoundOf(parts[1], count, 0);
    const std::optional<std::size_t> end = BoundOf(parts[2], count, count);
    QELD_REQUIRE(first && end && *end - std::min(*first, *end) <= LONGEST);
    PrepareSlowWork(step, ip, opCount);
    const std::size_t taken = *end - std::min(*first, *end);
    SmallObjectPool& pool = step.machine.heap.SmallObjects();
    if constexpr (std::same_as<Sequence, PyString>)
        registers[ip->a] = PyString::Make(std::u16string_view(sequence.str).substr(*first, taken), pool);
    else
        registers[ip->a] = PyTuple::From(sequence.Elements().subspan(*first, taken), pool);
    opCount += static_cast<double>(std::max<std::size_t>(taken, 1)) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The rest of SliceList, for a slice that no list on the pool's shelf has room for.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void SliceListElsewhere(QELD_HANDLER_PARAMETERS) {
    const Value* parts = registers + ip->b;
    const std::vector<Value>& list = parts[0].Get<PyList>().list;
    const std::size_t first = *BoundOf(parts[1], list.size(), 0);
    const std::size_t end = *BoundOf(parts[2], list.size(), list.size());
    const std::size_t taken = end - std::min(first, end);
    PrepareSlowWork(step, ip, opCount);
    registers[ip->a] = PyList::From(std::span(list).subspan(first, taken), step.machine.heap.SmallObjects());
    opCount += static_cast<double>(std::max<std::size_t>(taken, 1)) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items[first:end]` of a list, which costs the length of the slice and at least 1; strings and tuples are
// sliced alike. While the pool keeps a list with room for the slice, it calls nothing.
QELD_HANDLER_CONVENTION void SliceList(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t LONGEST = 4096; // longer slices look at the stop request as they go
    const Value* parts = registers + ip->b;
    QELD_REQUIRE(ip->c == 2);
    if (!parts[0].Is<PyList>()) {
        if (parts[0].Is<PyString>())
            QELD_TAIL_CALL(SliceOf<PyString>, ip);
        QELD_REQUIRE(parts[0].Is<PyTuple>());
        QELD_TAIL_CALL(SliceOf<PyTuple>, ip);
    }
    const std::vector<Value>& list = parts[0].Get<PyList>().list;
    const std::optional<std::size_t> first = BoundOf(parts[1], list.size(), 0);
    const std::optional<std::size_t> end = BoundOf(parts[2], list.size(), list.size());
    QELD_REQUIRE(first && end && *end - std::min(*first, *end) <= LONGEST);
    const std::size_t taken = *end - std::min(*first, *end);
    PyList* made = PyList::Shelved(taken, step.machine.heap.SmallObjects());
    if (!made) [[unlikely]]
        QELD_TAIL_CALL(SliceListElsewhere, ip);
    for (const Value& element : std::span(list).subspan(*first, taken))
        PushWithRoom(made->list, element);
    step.released.Take(registers[ip->a], Value::Of(*made));
    opCount += static_cast<double>(std::max<std::size_t>(taken, 1)) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `head + items[first:end]` of lists, as `merged + left[i:]` has it: the slice, which only the join reads, is
// never made; its elements go straight from the list into the join's. The slice charges and then the join, as
// one after the other, while the drone cannot stop between them and the join is not armed. Anything else
// leaves each instruction to itself.
QELD_HANDLER_CONVENTION void JoinSlice(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t LONGEST = 4096; // longer slices and joins look at the stop request as they go
    const Value* parts = registers + ip->b;
    Instruction* join = ip + 1;
    auto* source = parts[0].As<PyList>();
    auto* head = OperandOf(join, registers, join->b).As<PyList>();
    if (!source || !head || join->handlers[lane] == TraceAndRun) [[unlikely]]
        QELD_TAIL_CALL(SliceList, ip);
    const std::size_t count = source->list.size();
    const std::optional<std::size_t> first = BoundOf(parts[1], count, 0);
    const std::optional<std::size_t> end = BoundOf(parts[2], count, count);
    const std::size_t taken = first && end ? *end - std::min(*first, *end) : 0;
    const double sliced = opCount + static_cast<double>(std::max<std::size_t>(taken, 1)) * step.operationOps;
    if (!first || !end || taken > LONGEST || head->list.size() + taken > LONGEST ||
        sliced > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL(SliceList, ip);
    PrepareSlowWork(step, join, sliced);
    const std::size_t length = head->list.size() + taken;
    JoinListsInto(step, registers, *join, *head, std::span(source->list).subspan(*first, taken), nullptr);
    // Even a join of two empty lists costs an operation.
    opCount = sliced + static_cast<double>(std::max<std::size_t>(length, 1)) * step.operationOps;
    ip = join;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether the slice, with step 1, is joined onto a list in the next instruction, which alone reads it, and
// which does not join it onto the list that it slices in the same register.
bool IsJoinedOn(const CodeBlock& code, const Instruction& slice) {
    const Instruction& join = (&slice)[1];
    return &join != std::to_address(code.instructions.end()) && slice.c == 2 && slice.a >= code.localCount &&
           join.op == Op::Binary && join.oper == Operator::Add && join.c == slice.a && join.b != slice.a &&
           join.b != slice.b;
}

template <typename Container>
QELD_HANDLER_CONVENTION void MakeSequence(QELD_HANDLER_PARAMETERS) {
    PrepareSlowWork(step, ip, opCount);
    registers[ip->a] = Container::From(std::span(registers + ip->b, ip->c), step.machine.heap.SmallObjects());
    opCount += (std::same_as<Container, PyList> ? std::max(1, ip->c) : 1) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A short list of the registers that were laid out for it, which it empties. While the pool keeps a list with
// room for them, it calls nothing.
QELD_HANDLER_CONVENTION void MakeShortList(QELD_HANDLER_PARAMETERS) {
    PyList* list = PyList::Shelved(ip->c, step.machine.heap.SmallObjects());
    if (!list) [[unlikely]]
        QELD_TAIL_CALL(MakeSequence<PyList>, ip);
    for (Value& element : std::span(registers + ip->b, ip->c))
        list->list.push_back(std::move(element));
    step.released.Take(registers[ip->a], Value::Of(*list));
    opCount += std::max(1, ip->c) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A small tuple of the registers that were laid out for it, which it empties. While the pool keeps a tuple of
// its length, it calls nothing.
QELD_HANDLER_CONVENTION void MakeShortTuple(QELD_HANDLER_PARAMETERS) {
    PyTuple* tuple = PyTuple::Shelved(ip->c, step.machine.heap.SmallObjects());
    if (!tuple) [[unlikely]]
        QELD_TAIL_CALL(MakeSequence<PyTuple>, ip);
    Value* elements = registers + ip->b;
    step.released.Take(registers[ip->a], PyTuple::Fill(*tuple, ip->c, [elements](std::size_t i) {
                           return std::move(elements[i]);
                       }));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `(x, y)` of variables and constants: the first of the moves that lay them side by side for the display
// makes the container from them where they are. The moves may enter nodes, so the display is left to them
// while any of them has something to show, and so is a drone that is to stop after the first.
template <typename Container, int Count>
Value MadeOfMoved(Step& step, const Instruction* firstMove, const Value* registers) {
    const auto element = [&](std::size_t i) -> const Value& {
        return OperandOf(firstMove + i, registers, firstMove[i].b);
    };
    if constexpr (std::same_as<Container, PyTuple>) {
        return PyTuple::Build(Count, step.machine.heap.SmallObjects(), element);
    } else {
        std::array<Value, Count> elements;
        for (int i = 0; i < Count; ++i)
            elements[i] = element(i);
        return Container::From(elements, step.machine.heap.SmallObjects());
    }
}

// The display of MakeSequenceOfMoved made in memory of its own, which calls the allocator.
template <typename Container, int Count>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void MakeSequenceOfMovedSlowly(QELD_HANDLER_PARAMETERS) {
    Instruction* display = ip + Count;
    PrepareSlowWork(step, display, opCount);
    registers[display->a] = MadeOfMoved<Container, Count>(step, ip, registers);
    opCount += (std::same_as<Container, PyList> ? Count : 1) * step.operationOps;
    ip = display;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A tuple takes a shelved one where the pool has it, which calls nothing, so the handler needs no stack
// frame; anything else is made by MakeSequenceOfMovedSlowly.
template <typename Container, int Count>
QELD_HANDLER_CONVENTION void MakeSequenceOfMoved(QELD_HANDLER_PARAMETERS) {
    bool isQuick = opCount <= step.targetOpCount;
    for (int i = 1; i <= Count; ++i)
        isQuick &= ip[i].handlers[lane] != TraceAndRun;
    if (!isQuick) [[unlikely]] {
        step.released.Store(registers[ip->a], OperandOf(ip, registers, ip->b));
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    PyTuple* shelved = nullptr;
    if constexpr (std::same_as<Container, PyTuple>)
        shelved = PyTuple::Shelved(Count, step.machine.heap.SmallObjects());
    if (!shelved)
        QELD_TAIL_CALL((MakeSequenceOfMovedSlowly<Container, Count>), ip);
    Instruction* display = ip + Count;
    step.released.Take(registers[display->a], PyTuple::Fill(*shelved, Count, [&](std::size_t i) {
                           return OperandOf(ip + i, registers, ip[i].b);
                       }));
    opCount += step.operationOps;
    ip = display;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

QELD_HANDLER_CONVENTION void Unpack(QELD_HANDLER_PARAMETERS) {
    const Value& source = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasArray(source) && std::ssize(ArrayOf(source)) == ip->c);
    Value* target = registers + ip->a;
    for (const Value& element : ArrayOf(source))
        step.released.Store(*target++, element);
    QELD_GO_TO(ip + 1);
}

// `x, y = pair` into local variables: the elements go straight to them, which the moves from the unpacked
// registers that follow would do. The moves enter the names' nodes, so they are left to themselves while any
// of them has something to show, and so is a drone that is to stop after the first of them.
template <int Count>
QELD_HANDLER_CONVENTION void UnpackIntoVariables(QELD_HANDLER_PARAMETERS) {
    bool areMovesQuick = opCount <= step.targetOpCount;
    for (int i = 1; i <= Count; ++i)
        areMovesQuick &= ip[i].handlers[lane] != TraceAndRun;
    const Value& source = OperandOf(ip, registers, ip->b);
    std::span<const Value> elements;
    if (source.Is<PyTuple>()) [[likely]]
        elements = source.Get<PyTuple>().Elements();
    else if (source.Is<PyList>())
        elements = source.Get<PyList>().list;
    if (!areMovesQuick || elements.size() != Count) [[unlikely]]
        QELD_TAIL_CALL(Unpack, ip);
    const Value* element = elements.data();
    for (int i = 1; i <= Count; ++i)
        step.released.Store(registers[ip[i].a], element[i - 1]);
    QELD_GO_TO(ip + Count + 1);
}

} // namespace

// Whether the move begins the moves of the elements of a display, from elsewhere, in order.
bool BeginsDisplay(const CodeBlock& code, const Instruction& move, int count) {
    const auto rest = std::span(&move, std::to_address(code.instructions.end()));
    if (std::ssize(rest) <= count)
        return false;
    const Instruction& display = rest[count];
    if ((display.op != Op::MakeTuple && display.op != Op::MakeList) || display.c != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const bool isFromElsewhere = rest[i].b < display.b || rest[i].b >= display.b + count;
        if (rest[i].op != Op::Move || rest[i].a != display.b + i || !isFromElsewhere)
            return false;
    }
    return true;
}

// Whether the unpacking is followed by the moves of its registers in order into other ones.
bool MovesOnAtOnce(const CodeBlock& code, const Instruction& unpack) {
    const auto moves = std::span(&unpack + 1, std::to_address(code.instructions.end()));
    if (std::ssize(moves) < unpack.c)
        return false;
    for (int i = 0; i < unpack.c; ++i) {
        const Instruction& move = moves[i];
        const bool isIntoOther = move.a < unpack.a || move.a >= unpack.a + unpack.c;
        if (move.op != Op::Move || move.b != unpack.a + i || !isIntoOther)
            return false;
    }
    return true;
}

Handler QuickSequenceHandler(const CodeBlock& code, const Instruction& in) {
    switch (in.op) {
    case Op::Slice: return IsJoinedOn(code, in) ? JoinSlice : SliceList;
    case Op::MakeList: return MakeShortList;
    case Op::MakeTuple: return MakeShortTuple;
    case Op::Move:
        if (BeginsDisplay(code, in, 2))
            return (&in)[2].op == Op::MakeTuple ? MakeSequenceOfMoved<PyTuple, 2>
                                                : MakeSequenceOfMoved<PyList, 2>;
        return nullptr;
    case Op::Unpack:
        if (MovesOnAtOnce(code, in) && in.c == 2)
            return UnpackIntoVariables<2>;
        return MovesOnAtOnce(code, in) && in.c == 3 ? UnpackIntoVariables<3> : Unpack;
    default: return nullptr;
    }
}

} // namespace qeld
