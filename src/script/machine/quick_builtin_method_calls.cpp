// Quick handlers for the builtin methods that the machine knows by name, `append` and `pop` of a list and
// `add` and `remove` of a set: their calls, and the calls fused with the preparation or the calculation
// before them.
#include "script/machine/operations.h"
#include "script/machine/quick_call_parts.h"
#include "script/values/operations/keys.h"

namespace qeld {

// `items.pop()` of a list that has elements, which costs one operation for the last of them.
QELD_HANDLER_CONVENTION void CallPop(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 1 || !arguments[0].Is<PyList>() || arguments[0].Get<PyList>().list.empty())
        [[unlikely]]
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    std::vector<Value>& list = arguments[0].Get<PyList>().list;
    step.released.MoveOut(registers[ip->a], list.back());
    // The element has been moved out: saying so lets dropping its place call nothing.
    ReleaseQueue::OverwriteUncounted(list.back(), Value::None());
    list.pop_back();
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

namespace {

// Adds a key that cannot fail to hash and that the set does not hold. It goes into a set with room without a
// call, where the heap already watches the set or has no need to hear of the key; only growing, or a key
// that the heap has to hear of, takes the slow way.
[[gnu::always_inline]] inline void AddNewToSet(Step& step, Instruction* ip, double opCount, PySet& set,
                                               const Value& key, std::uint32_t hash) {
    const bool isHeard = set.IsTracked() || !key.CanHoldReferences();
    if (isHeard && set.AddNewInRoom(key, hash) != KeyTable::NO_PLACE)
        return;
    PrepareSlowWork(step, ip, opCount);
    step.machine.heap.NoteStore(set, key);
    set.AddNew(key, hash);
}

// `add` and `remove` with a number, and with the other keys that cannot fail to hash.
template <bool Adds>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallSetMethodWithKey(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const std::optional<QuickKey> key = AsQuickKey(arguments[1]);
    if (!key)
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    PySet& set = arguments[0].Get<PySet>();
    if constexpr (Adds) {
        if (set.Find(arguments[1], key->hash) == KeyTable::NO_PLACE)
            AddNewToSet(step, ip, opCount, set, arguments[1], key->hash);
    } else {
        const int place = set.Find(arguments[1], key->hash);
        QELD_REQUIRE(place != KeyTable::NO_PLACE);
        set.RemoveAt(place);
    }
    step.released.StoreUncounted(registers[ip->a], Value::None());
    opCount += (key->weight - 1) * step.operationOps; // and one more as the builtin finishes
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

} // namespace

template <bool Adds>
QELD_HANDLER_CONVENTION void CallSetMethod(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 2 || !arguments[0].Is<PySet>())
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    if (!arguments[1].IsDouble())
        QELD_TAIL_CALL(CallSetMethodWithKey<Adds>, ip);
    PySet& set = arguments[0].Get<PySet>();
    if constexpr (Adds) {
        if (set.FindNumber(arguments[1].AsDouble()) == KeyTable::NO_PLACE)
            AddNewToSet(step, ip, opCount, set, arguments[1], HashNumber(arguments[1].AsDouble()));
    } else {
        const int place = set.FindNumber(arguments[1].AsDouble());
        QELD_REQUIRE(place != KeyTable::NO_PLACE);
        set.RemoveAt(place);
    }
    step.released.StoreUncounted(registers[ip->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

namespace {

// `set.add(number)` with room for a new key, which the set then takes without a call, or `set.remove(number)`
// of a key that it holds among others. False, with nothing changed, for anything else.
template <bool Adds>
[[gnu::always_inline]] inline bool ChangeSetAtOnce(const Value& receiver, double key) {
    if (!receiver.Is<PySet>())
        return false;
    PySet& set = receiver.Get<PySet>();
    // A number is nothing that the heap has to hear of.
    return Adds ? set.AddNumberInRoom(key) : set.RemoveNumberAmongOthers(key);
}

template <bool Adds>
[[gnu::always_inline]] inline bool ChangeSetAtOnce(const Value& receiver, const Value& key) {
    return key.IsDouble() && ChangeSetAtOnce<Adds>(receiver, key.AsDouble());
}

constexpr SiteBuiltin SetMethod(bool adds) {
    return adds ? SiteBuiltin::Add : SiteBuiltin::Remove;
}

// A full list grows as the builtin would have it grow.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void AppendToFullList(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    std::vector<Value>& list = arguments[0].Get<PyList>().list;
    PrepareSlowWork(step, ip, opCount);
    list.reserve(std::max(PyList::FIRST_CAPACITY, 2 * list.capacity()));
    list.push_back(arguments[1]);
    registers[ip->a] = Value::None();
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

} // namespace

QELD_HANDLER_CONVENTION void CallAppend(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(arguments.size() == 2 && arguments[0].Is<PyList>() &&
                 !IsFirstHigherOrderCall(step, arguments));
    PyList& target = arguments[0].Get<PyList>();
    if (target.list.size() >= SIZE_LIMIT || (arguments[1].IsObject() && !target.IsTracked()))
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    if (target.list.size() == target.list.capacity())
        QELD_TAIL_CALL(AppendToFullList, ip);
    PushWithRoom(target.list, arguments[1]);
    step.released.StoreUncounted(registers[ip->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// Where the move of the one argument of a method call (METHOD_CALL) lies.
constexpr int MOVE_AT = static_cast<int>(METHOD_CALL.size());

// What the method call of METHOD_CALL, the move of the element and CallAppend do, without the slots that
// only they would read.
QELD_HANDLER_CONVENTION void AppendAtOnce(QELD_HANDLER_PARAMETERS) {
    Instruction* call = ip + MOVE_AT + 1;
    step.stack.isExpressionStatic = step.frame->globals->IsStatic(ip[1].b);
    const Value& element = OperandOf(ip + MOVE_AT, registers, ip[MOVE_AT].b);
    PushWithRoom(OperandOf(ip, registers, ip->b).Get<PyList>().list, element);
    step.released.StoreUncounted(registers[call->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, call);
}

// Whether the method call of one argument moved into place that begins at `ip` may run in one step: none of
// its instructions from the preparation on is armed, the global that it names holds the researched builtin,
// and the count has not passed the target.
// Settled, the handler has found them disarmed already; unsettled, it settles once it does.
template <bool IsSettled>
[[gnu::always_inline]] inline bool RunsMovedMethodCallOf(const Step& step, Instruction* ip, Lane lane,
                                                         double opCount, SiteBuiltin which, Handler unsettled,
                                                         Handler settled) {
    if constexpr (!IsSettled) {
        if (IsAnyArmed(ip + MOVE_AT - 1, ip + MOVE_AT + 1, lane))
            return false;
        Settle(ip, lane, unsettled, settled);
    }
    return IsSiteBuiltin(step, step.frame->globals->At(ip[1].b), which) && opCount <= step.targetOpCount;
}

// What is left of that call once the builtin has done its work: it gives None. Gives the call.
template <bool ClearsMark>
[[gnu::always_inline]] inline Instruction* LeaveMovedMethodCall(Step& step, Instruction* ip, Value* registers,
                                                                double& opCount) {
    Instruction* call = ip + MOVE_AT + 1;
    step.released.StoreUncounted(registers[call->a], Value::None());
    LeavePreparedCall<ClearsMark>(step, *call, step.frame->globals->IsStatic(ip[1].b), opCount);
    return call;
}

// Member, LoadGlobal, Bind and PrepareCall of `items.append(` with the items in a local, at a site whose call
// has a handler of its own (CallAppendAtSite), for a list and the researched builtin: what PrepareMethodCall
// does, told by one look at each, without whether the builtin is static, which that call never reads.
// Anything else takes its way.
QELD_HANDLER_CONVENTION void PrepareAppendCall(QELD_HANDLER_PARAMETERS) {
    const Value& receiver = registers[ip->b];
    const Scope& globals = *step.frame->globals;
    const int slot = ip[1].b;
    const Value& callee = globals.At(slot);
    // A list is neither a module nor a bag, whose member the method call would read instead.
    if (!receiver.Is<PyList>() || !IsSiteBuiltin(step, callee, SiteBuiltin::Append) ||
        opCount > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL(PrepareMethodCall, ip);
    step.stack.isExpressionStatic = globals.IsStatic(slot);
    Value* slots = registers + ip->a;
    step.released.StoreObject(slots[RECEIVER], receiver);
    // A builtin has no references to count.
    if (!slots[CALLEE].IsSame(callee))
        step.released.StoreUncounted(slots[CALLEE], callee);
    QELD_GO_TO(ip + METHOD_CALL.size());
}

namespace {

// `items.append(element)` where the list has to grow, or the heap to hear of it, first: what the builtin does
// for it, without the call slots. A list that is about to pass its limit, and the first call that passes a
// function, take the general way, as does any call while other threads wait for the run.
template <bool ClearsMark>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void AppendMovedElementSlowly(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Method, 1>;
    const Value& receiver = OperandOf(ip, registers, ip->b);
    const Value& element = OperandOf(ip + MOVE_AT, registers, ip[MOVE_AT].b);
    if (!receiver.Is<PyList>() || receiver.Get<PyList>().list.size() >= SIZE_LIMIT ||
        IsFirstHigherOrderCall(step, std::span(&element, 1)) ||
        step.machine.interruptions.load(std::memory_order_relaxed) != 0)
        QELD_TAIL_CALL(GENERAL, ip);
    PyList& list = receiver.Get<PyList>();
    PrepareSlowWork(step, ip + MOVE_AT + 1, opCount);
    step.machine.heap.NoteStore(list, element);
    // A list made of one or two elements, as a display often makes one, grows to the first capacity at once.
    if (list.list.capacity() < PyList::FIRST_CAPACITY)
        list.list.reserve(PyList::FIRST_CAPACITY);
    list.list.push_back(element);
    ip = LeaveMovedMethodCall<ClearsMark>(step, ip, registers, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace

// `items.append(element)` with the list in a local and the element in a local or a constant, where the
// global that the method call names is the builtin `append` when the program starts: the checks of
// CallWithMovedArguments that its usual case needs, and the work of AppendAtOnce with the operands already
// at hand. A list without room, or one that takes its first object, grows or is watched on a way of its own;
// anything else takes the general way.
template <bool ClearsMark, bool IsElementConstant, bool IsSettled>
QELD_HANDLER_CONVENTION void AppendMovedElement(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Method, 1>;
    const Value& receiver = registers[ip->b];
    const Value& element = (IsElementConstant ? ip[MOVE_AT].constants : registers)[ip[MOVE_AT].b];
    if (!RunsMovedMethodCallOf<IsSettled>(step, ip, lane, opCount, SiteBuiltin::Append,
                                          AppendMovedElement<ClearsMark, IsElementConstant, false>,
                                          AppendMovedElement<ClearsMark, IsElementConstant, true>))
        [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    if (!CanAppendAtOnce(step, receiver, element)) [[unlikely]]
        QELD_TAIL_CALL(AppendMovedElementSlowly<ClearsMark>, ip);
    PushWithRoom(receiver.Get<PyList>().list, element);
    ip = LeaveMovedMethodCall<ClearsMark>(step, ip, registers, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items.append(row[i])` with the list in a local and the row, a list or a tuple, in a register: what the
// method call, the indexing and the call of the builtin do, as AppendMovedElement has it, with the element
// read where it lies rather than put in the argument's slot. The indexing is charged before the call, and no
// stop may come between them. An element outside the row, a list without room and anything else take the
// general way.
template <bool ClearsMark, bool IsSettled>
QELD_HANDLER_CONVENTION void AppendIndexedElement(QELD_HANDLER_PARAMETERS) {
    const Instruction* index = ip + MOVE_AT;
    const Value& row = registers[index->b];
    std::span<const Value> elements;
    if (row.Is<PyList>()) [[likely]]
        elements = row.Get<PyList>().list;
    else if (row.Is<PyTuple>())
        elements = row.Get<PyTuple>().Elements();
    const std::size_t position = PositionOf(OperandOf(index, registers, index->c), elements.size());
    const double indexed = opCount + step.operationOps;
    if (position >= elements.size() ||
        !RunsMovedMethodCallOf<IsSettled>(step, ip, lane, indexed, SiteBuiltin::Append,
                                          AppendIndexedElement<ClearsMark, false>,
                                          AppendIndexedElement<ClearsMark, true>)) [[unlikely]]
        QELD_TAIL_CALL(PrepareMethodCall, ip);
    const Value& receiver = registers[ip->b];
    const Value& element = elements[position];
    if (!CanAppendAtOnce(step, receiver, element)) [[unlikely]]
        QELD_TAIL_CALL(PrepareMethodCall, ip);
    PushWithRoom(receiver.Get<PyList>().list, element);
    opCount = indexed;
    ip = LeaveMovedMethodCall<ClearsMark>(step, ip, registers, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items.add(key)` and `items.remove(key)` with the key in a local or a constant, where the global that the
// method call names is the builtin when the program starts: as AppendMovedElement has it, for a set and a
// number that ChangeSetAtOnce takes. Anything else takes the general way.
template <bool Adds, bool ClearsMark, bool InRegisters, bool IsSettled = false>
QELD_HANDLER_CONVENTION void SetMethodOfMovedKey(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Method, 1>;
    const auto operand = [registers](const Instruction* in, int index) -> const Value& {
        return InRegisters ? registers[index] : OperandOf(in, registers, index);
    };
    if (!RunsMovedMethodCallOf<IsSettled>(step, ip, lane, opCount, SetMethod(Adds),
                                          SetMethodOfMovedKey<Adds, ClearsMark, InRegisters, false>,
                                          SetMethodOfMovedKey<Adds, ClearsMark, InRegisters, true>) ||
        !ChangeSetAtOnce<Adds>(operand(ip, ip->b), operand(ip + MOVE_AT, ip[MOVE_AT].b))) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    ip = LeaveMovedMethodCall<ClearsMark>(step, ip, registers, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items.pop()`, where the global that the method call names is the builtin when the program starts: for a
// list that has elements, what the method call and CallPop do, without the call slots. Anything else takes
// the general way.
template <bool ClearsMark, bool IsSettled>
QELD_HANDLER_CONVENTION void PopAtOnce(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Method, 0>;
    Instruction* call = ip + METHOD_CALL.size();
    if constexpr (!IsSettled) {
        if (call->handlers[lane] == TraceAndRun) [[unlikely]]
            QELD_TAIL_CALL(GENERAL, ip);
        Settle(ip, lane, PopAtOnce<ClearsMark, false>, PopAtOnce<ClearsMark, true>);
    }
    const Value& receiver = OperandOf(ip, registers, ip->b);
    if (!IsSiteBuiltin(step, step.frame->globals->At(ip[1].b), SiteBuiltin::Pop) ||
        opCount > step.targetOpCount || !receiver.Is<PyList>() || receiver.Get<PyList>().list.empty())
        [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    std::vector<Value>& list = receiver.Get<PyList>().list;
    // What the result's register held is released only when the queue is flushed, which keeps the list alive
    // here even where that was its last reference.
    step.released.MoveOut(registers[call->a], list.back());
    // The element has been moved out: saying so lets dropping its place call nothing.
    ReleaseQueue::OverwriteUncounted(list.back(), Value::None());
    list.pop_back();
    LeavePreparedCall<ClearsMark>(step, *call, step.frame->globals->IsStatic(ip[1].b), opCount);
    QELD_PAUSE_OR_GO_TO(call + 1);
}

namespace {

// `items.add(row + column)` and `items.remove(row - column)`, with the key worked out from locals or
// constants into its slot just before the call: as SetMethodOfMovedKey has it, with the charge of the
// arithmetic, for a key that is a number. A charge that might end the turn before the call, like anything
// else, takes the general way.
template <bool Adds, bool ClearsMark, Operator Oper, bool InRegisters, bool IsSettled = false>
QELD_HANDLER_CONVENTION void SetMethodOfCalculatedKey(QELD_HANDLER_PARAMETERS) {
    const Instruction* calculation = ip + MOVE_AT;
    const auto operand = [registers](const Instruction* in, int index) -> const Value& {
        return InRegisters ? registers[index] : OperandOf(in, registers, index);
    };
    const double left = operand(calculation, calculation->b).AsDouble();
    const double right = operand(calculation, calculation->c).AsDouble();
    const double key = Calculate(Oper, left, right); // NaN unless both are numbers
    const double charged = opCount + step.operationOps;
    if (!RunsMovedMethodCallOf<IsSettled>(
            step, ip, lane, charged, SetMethod(Adds),
            SetMethodOfCalculatedKey<Adds, ClearsMark, Oper, InRegisters, false>,
            SetMethodOfCalculatedKey<Adds, ClearsMark, Oper, InRegisters, true>) ||
        std::isnan(key) || !ChangeSetAtOnce<Adds>(operand(ip, ip->b), key)) [[unlikely]]
        QELD_TAIL_CALL(PrepareMethodCall, ip);
    opCount = charged;
    ip = LeaveMovedMethodCall<ClearsMark>(step, ip, registers, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace

// The call of `items.append(...)` at a site whose preparation is a method call of the global `append` when
// the program starts: what CallByKind and CallAppend do, in one handler, for a list with room. The callee is
// looked at as the call runs, so that a method bound to anything else, or a list that has to grow, takes the
// general way.
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallAppendAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    const Value& receiver = slots[RECEIVER];
    const Value& element = slots[FIRST_ARGUMENT];
    if (!CallsBuiltinOfOne(step, slots, SiteBuiltin::Append) || !CanAppendAtOnce(step, receiver, element))
        [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    PushWithRoom(receiver.Get<PyList>().list, element);
    step.released.StoreUncounted(registers[ip->a], Value::None());
    LeaveCall<ClearsMark>(step, *ip, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The call of `items.add(...)` or `items.remove(...)` at a site whose preparation is a method call of the
// global builtin when the program starts: what CallByKind and CallSetMethod do for a set and a number that
// ChangeSetAtOnce takes.
template <bool Adds, bool ClearsMark>
QELD_HANDLER_CONVENTION void CallSetMethodAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    if (!CallsBuiltinOfOne(step, slots, SetMethod(Adds)) ||
        !ChangeSetAtOnce<Adds>(slots[RECEIVER], slots[FIRST_ARGUMENT])) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    step.released.StoreUncounted(registers[ip->a], Value::None());
    LeaveCall<ClearsMark>(step, *ip, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

Handler SetMethodOfMovedKeyFor(bool adds, bool clearsMark, bool inRegisters) {
    const auto pick = [=]<bool InRegisters>() -> Handler {
        if (adds)
            return clearsMark ? SetMethodOfMovedKey<true, true, InRegisters>
                              : SetMethodOfMovedKey<true, false, InRegisters>;
        return clearsMark ? SetMethodOfMovedKey<false, true, InRegisters>
                          : SetMethodOfMovedKey<false, false, InRegisters>;
    };
    return inRegisters ? pick.template operator()<true>() : pick.template operator()<false>();
}

Handler SetMethodOfCalculatedKeyFor(bool adds, bool clearsMark, Operator oper, bool inRegisters) {
    return ForOperator<Operator::Add, Operator::Subtract>(oper, [=]<Operator Oper>() -> Handler {
        const auto pick = [=]<bool InRegisters>() -> Handler {
            if (adds)
                return clearsMark ? SetMethodOfCalculatedKey<true, true, Oper, InRegisters>
                                  : SetMethodOfCalculatedKey<true, false, Oper, InRegisters>;
            return clearsMark ? SetMethodOfCalculatedKey<false, true, Oper, InRegisters>
                              : SetMethodOfCalculatedKey<false, false, Oper, InRegisters>;
        };
        return inRegisters ? pick.template operator()<true>() : pick.template operator()<false>();
    });
}

template QELD_HANDLER_CONVENTION void CallSetMethod<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallSetMethod<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendMovedElement<false, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendMovedElement<false, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendMovedElement<true, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendMovedElement<true, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendIndexedElement<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void AppendIndexedElement<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallAppendAtSite<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallAppendAtSite<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void PopAtOnce<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void PopAtOnce<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallSetMethodAtSite<false, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallSetMethodAtSite<false, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallSetMethodAtSite<true, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallSetMethodAtSite<true, true>(QELD_HANDLER_PARAMETERS);

} // namespace qeld
