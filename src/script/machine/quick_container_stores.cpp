// Quick handlers of the stores by index, which StoreByIndexHandler picks: the check that the container takes
// stores, the store into a list or a dict, and the two in one step.
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

namespace qeld {
namespace {

// A container in a register, the usual place, is read without a look at the constants.
template <bool IsInRegister>
QELD_HANDLER_CONVENTION void CheckIndexable(QELD_HANDLER_PARAMETERS) {
    const Value& container = IsInRegister ? registers[ip->b] : OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(container.Is<PyList>() || container.Is<PyDict>());
    QELD_GO_TO(ip + 1);
}

// The rest of SetDictEntry: a key that takes a call to be told from another of its hash, one for which the
// dict has to grow, or a value that the heap has to hear of.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void SetDictEntrySlowly(QELD_HANDLER_PARAMETERS) {
    PyDict& dict = OperandOf(ip, registers, ip->b).Get<PyDict>();
    const Value& index = OperandOf(ip, registers, ip->c);
    auto [place, weight, hash] = dict.FindQuickKey(index);
    if (place == KeyTable::NOT_SURE)
        place = dict.Find(index, hash);
    const Value& value = OperandOf(ip, registers, ip->a);
    PrepareSlowWork(step, ip, opCount);
    step.machine.heap.NoteStore(dict, index);
    step.machine.heap.NoteStore(dict, value);
    dict.ValueAt(place != KeyTable::NO_PLACE ? place : dict.AddNew(index, hash)) = value;
    opCount += weight * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `entries[key] = value` of a dict and a key that AsQuickKey takes, where the dict has room and the heap need
// not hear of the store. Anything else takes another way.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void SetDictEntry(QELD_HANDLER_PARAMETERS) {
    auto* dict = OperandOf(ip, registers, ip->b).As<PyDict>();
    QELD_REQUIRE(dict);
    const Value& index = OperandOf(ip, registers, ip->c);
    auto [place, weight, hash] = dict->FindQuickKey(index);
    QELD_REQUIRE(weight != 0);
    const Value& value = OperandOf(ip, registers, ip->a);
    // The heap hears of whatever a dict that it watches holds.
    const bool isHeard = dict->IsTracked() || !(value.CanHoldReferences() ||
                                                (place == KeyTable::NO_PLACE && index.CanHoldReferences()));
    if (place == KeyTable::NOT_SURE || !isHeard) [[unlikely]]
        QELD_TAIL_CALL(SetDictEntrySlowly, ip);
    if (place != KeyTable::NO_PLACE)
        step.released.Store(dict->ValueAt(place), value);
    else if (dict->AddEntryInRoom(index, hash, value) == KeyTable::NO_PLACE) [[unlikely]]
        QELD_TAIL_CALL(SetDictEntrySlowly, ip);
    opCount += weight * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Where the value of a store into a container lies. A constant that is no object (a number, a truth, None) is
// stored without counting references.
enum class Stored { Register, Uncounted, Constant };

// `items[i] = value` of the store instruction into a list, unless that takes the plain way.
template <Operands Where, Stored What>
[[gnu::always_inline]] inline bool StoreIntoList(Step& step, const Instruction* store, const Value* registers,
                                                 PyList& target) {
    const Value& value = (What == Stored::Register ? registers : store->constants)[store->a];
    Value* element = target.list.data() + PositionOf(OperandC<Where>(store, registers), target.list.size());
    if (element >= std::to_address(target.list.end()))
        return false;
    if constexpr (What == Stored::Uncounted) {
        step.released.StoreUncounted(*element, value);
        return true;
    }
    if (value.CanHoldReferences() && !target.IsTracked())
        return false;
    step.released.Store(*element, value);
    return true;
}

template <Operands Where, Stored What>
QELD_HANDLER_CONVENTION void SetIndex(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandB<Where>(ip, registers);
    if (!container.Is<PyList>())
        QELD_TAIL_CALL(SetDictEntry, ip);
    QELD_REQUIRE((StoreIntoList<Where, What>(step, ip, registers, container.Get<PyList>())));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items[i] = value` of a list, where nothing is computed between the check of the container and the store:
// both at once. A dict, which passes the check, goes on with the store into it; whatever else is left to the
// check on its own. Settled, it has found the store disarmed (Settle).
template <Operands Where, Stored What, bool IsSettled>
QELD_HANDLER_CONVENTION void CheckAndSetIndex(QELD_HANDLER_PARAMETERS) {
    Instruction* store = ip + 1;
    const Value& container = OperandB<Where>(store, registers);
    bool isArmed = false;
    if constexpr (!IsSettled) {
        isArmed = store->handlers[lane] == TraceAndRun;
        if (!isArmed)
            Settle(ip, lane, CheckAndSetIndex<Where, What, false>, CheckAndSetIndex<Where, What, true>);
    }
    if (!container.Is<PyList>() || isArmed) [[unlikely]] {
        if (!container.Is<PyDict>() || isArmed)
            QELD_TAIL_CALL(CheckIndexable<false>, ip);
        ip = store;
        QELD_TAIL_CALL(SetDictEntry, ip);
    }
    QELD_REQUIRE((StoreIntoList<Where, What>(step, store, registers, container.Get<PyList>())));
    opCount += step.operationOps;
    ip = store;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The handler of a store into a container by where its operands lie and what it stores.
template <template <Operands, Stored> typename Handle>
Handler StoreHandlerFor(const Instruction& store) {
    const bool isUncounted = store.a < 0 && !store.constants[store.a].IsObject();
    return ForOperands(store, [&]<Operands Where>() -> Handler {
        if (store.a >= 0)
            return Handle<Where, Stored::Register>::handler;
        return isUncounted ? Handle<Where, Stored::Uncounted>::handler
                           : Handle<Where, Stored::Constant>::handler;
    });
}

template <Operands Where, Stored What>
struct SetIndexHandler {
    static constexpr Handler handler = SetIndex<Where, What>;
};

template <Operands Where, Stored What>
struct CheckAndSetIndexHandler {
    static constexpr Handler handler = CheckAndSetIndex<Where, What, false>;
};

} // namespace

Handler StoreByIndexHandler(const Instruction& in) {
    if (in.op == Op::SetIndex)
        return StoreHandlerFor<SetIndexHandler>(in);
    const Instruction& next = *(&in + 1);
    if (next.op != Op::SetIndex || next.b != in.b)
        return in.b >= 0 ? CheckIndexable<true> : CheckIndexable<false>;
    return StoreHandlerFor<CheckAndSetIndexHandler>(next);
}

} // namespace qeld
