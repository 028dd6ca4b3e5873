// The builtins that compute on script values alone. Each returns its cost in ordinary operations.
#include "script/builtins/builtin_functions.h"
#include "script/machine/script_host.h"
#include "script/runtime/program_state.h"
#include "script/values/heap.h"
#include "script/values/operations/code_utilities.h"
#include "script/values/operations/comparison.h"
#include "script/values/operations/iteration.h"
#include "script/values/py_number.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

using Kind = ArgumentKind;

// The most that `list` and `set` take from a sequence.
constexpr std::size_t MAX_CONVERTED_ELEMENTS = 100'000;

// Lets a call without arguments go through the same type tests as others: None matches no
// container, so `len()` ends in the count error and `pop()` in the error for a wrong container.
const Value& FirstOrNone(const BuiltinCall& call) {
    static const Value none;
    return call.parameters.empty() ? none : call.parameters.front();
}

std::size_t Range(const BuiltinCall& call) {
    const std::size_t count = call.parameters.size();
    const auto number = [&](std::size_t index) { return call.parameters[index].AsNumber(); };
    // A call without arguments comes here too, so that the error names 1 as the expected count;
    // four or more arguments fall to the last branch, which expects 3. The numbers are read only
    // after the check has passed.
    if (count <= 1) {
        call.CorrectParams({Kind::Number});
        call.Return(Value::Make<PyRange>(0, number(0), 1));
    } else if (count == 2) {
        call.CorrectParams({Kind::Number, Kind::Number});
        call.Return(Value::Make<PyRange>(number(0), number(1), 1));
    } else {
        call.CorrectParams({Kind::Number, Kind::Number, Kind::Number});
        call.Return(Value::Make<PyRange>(number(0), number(1), number(2)));
    }
    return 1;
}

std::size_t CountElements(const BuiltinCall& call) {
    const Value& container = FirstOrNone(call);
    if (const auto* list = container.As<PyList>())
        return list->list.size();
    if (const KeyTable* table = AsKeyTable(container))
        return table->Count();
    // Whatever is neither a list nor a key table must pass as a sequence, which guarantees that
    // Of() below has a value.
    call.CorrectParams({Kind::Sequence});
    return IPySequence::Of(container)->Count();
}

std::size_t Len(const BuiltinCall& call) {
    call.Return(Value::Number(static_cast<double>(CountElements(call))));
    return 1;
}

// `wantedOrder` is what comparing a better candidate with the best so far gives.
std::size_t MinOrMax(const BuiltinCall& call, int wantedOrder) {
    std::optional<Value> best;
    int steps = 0;
    const auto consider = [&](const Value& candidate) {
        if (!best)
            best = candidate;
        // Only the wanted order replaces the best, so the earlier of two equal candidates stays.
        // For `max(1, 3, 2)` the best goes from 1 to 3, and 2 does not replace it.
        if (CodeUtilities::DeepCompare(candidate, *best, call.name, steps) == wantedOrder)
            best = candidate;
    };

    // A single argument is the collection to walk, so `max([3, 5])` looks inside the list, while
    // `max(3, 5)` compares the arguments themselves.
    if (call.parameters.size() == 1) {
        call.CorrectParams({Kind::Iterable});
        Cursor cursor = StartWalk(call.parameters.front());
        while (const std::optional<Value> candidate = Advance(call.parameters.front(), cursor))
            consider(*candidate);
    } else {
        std::ranges::for_each(call.parameters, consider);
    }
    // Reached with no arguments or with an empty iterable. The error carries that iterable, or an
    // empty list where there was no argument.
    if (!best) {
        throw ExecuteException(wantedOrder > 0 ? "error_wrong_use_of_max" : "error_wrong_use_of_min",
                               {call.parameters.empty() ? Value::Make<PyList>() : call.parameters.front()});
    }
    call.Return(*std::move(best));
    // The comparisons' steps are the cost, with at least 1 charged when they counted none.
    return std::max(1, steps);
}

std::size_t Min(const BuiltinCall& call) {
    return MinOrMax(call, -1);
}
std::size_t Max(const BuiltinCall& call) {
    return MinOrMax(call, 1);
}

std::size_t Abs(const BuiltinCall& call) {
    call.CorrectParams({Kind::Number});
    call.Return(Value::Number(std::abs(call.parameters.front().AsNumber())));
    return 1;
}

std::size_t StringConstructor(const BuiltinCall& call) {
    if (!call.parameters.empty())
        call.CorrectParams({Kind::Any});
    std::u16string text =
        call.parameters.empty() ? u"" : CodeUtilities::ToNiceString(call.parameters.front());
    // The heap is told the text's length, while the charge below stays at one operation however
    // long the text is.
    call.heap.NoteWork(static_cast<double>(text.size()));
    call.Return(PyString::Make(std::move(text), call.heap.SmallObjects()));
    return 1;
}

std::size_t Random(const BuiltinCall& call) {
    call.NoParams();
    // Draws from the generator in this program's own state, so the draw moves that generator on.
    call.Return(Value::Number(call.state.randomRandom.NextDouble()));
    return 1;
}

std::vector<Value> ElementsToConvert(const BuiltinCall& call) {
    if (call.parameters.empty())
        return {};
    call.CorrectParams({Kind::Iterable});
    const std::optional<IPySequence> sequence = IPySequence::Of(call.parameters.front());
    // Measured before the elements are copied out, so an oversized range fails without being
    // expanded: 100'000 elements pass and 100'001 do not.
    if (sequence && sequence->Count() > MAX_CONVERTED_ELEMENTS)
        FailSequenceTooLarge();
    return ElementsOf(call.parameters.front());
}

std::size_t ListConstructor(const BuiltinCall& call) {
    const Value list = Value::Make<PyList>(ElementsToConvert(call));
    call.Return(list);
    // One operation for the call and one for each element: `list()` costs 1, and a list of three
    // costs 4.
    return list.Get<PyList>().list.size() + 1;
}

std::size_t SetConstructor(const BuiltinCall& call) {
    const std::vector<Value> elements = ElementsToConvert(call);
    const Value set = Value::Make<PySet>();
    for (const Value& element : elements)
        set.Get<PySet>().Add(element);
    std::ranges::for_each(elements, CheckKey);
    call.Return(set);
    // Counts the set's elements, not those read: `set([1, 1, 2])` keeps two and costs 3.
    return set.Get<PySet>().Count() + 1;
}

std::size_t DictConstructor(const BuiltinCall& call) {
    if (call.parameters.empty()) {
        call.Return(Value::Make<PyDict>());
        return 1;
    }
    call.CorrectParams({Kind::Dict});
    const PyDict& original = call.parameters.front().Get<PyDict>();
    call.Return(original.ShallowCopy());
    // Each entry counts twice, for its key and its value, so copying a dict of 3 costs 7.
    return 2 * original.Count() + 1;
}

// The list that is about to get one more element.
std::vector<Value>& RoomFor(const BuiltinCall& call, const Value& element) {
    PyList& list = call.parameters.front().Get<PyList>();
    // Tests the size that the list is about to have, before the list or the heap's notes change.
    CheckSizeLimit(list.list.size() + 1);
    call.heap.NoteStore(list, element);
    // A list made of one or two elements, as a display often makes one, grows to the first capacity at once.
    if (list.list.capacity() < PyList::FIRST_CAPACITY)
        list.list.reserve(PyList::FIRST_CAPACITY);
    return list.list;
}

std::size_t Append(const BuiltinCall& call) {
    call.CorrectParams({Kind::List, Kind::Any});
    // Changes the caller's list in place and sets no result, so the call gives None.
    RoomFor(call, call.parameters[1]).push_back(call.parameters[1]);
    return 1;
}

std::size_t Add(const BuiltinCall& call) {
    call.CorrectParams({Kind::Set, Kind::Any});
    PySet& set = call.parameters[0].Get<PySet>();
    const Value& element = call.parameters[1];
    // The key is checked before the heap notes the store and before the set changes.
    CheckKey(element);
    call.heap.NoteStore(set, element);
    set.Add(element);
    // The cost follows the size of the element, not of the set, and is the same when the element
    // was already there.
    return Size(element);
}

// The second argument is the key.
int PlaceToRemove(const KeyTable& table, const BuiltinCall& call) {
    // The place holds for the table as it stands now, so callers use it before they change the
    // table. Sets and dicts share this lookup and its error.
    const int place = table.Find(call.parameters[1]);
    if (place == KeyTable::NO_PLACE)
        throw ExecuteException("error_set_element_not_found", {call.parameters[1]});
    return place;
}

std::size_t RemoveFromList(std::vector<Value>& list, const Value& value) {
    int steps = 0;
    const auto found =
        std::ranges::find_if(list, [&](const Value& element) { return PyEquals(element, value, steps); });
    if (found == list.end())
        throw ExecuteException("error_list_element_not_found", {value});
    const auto following = list.erase(found);
    // Adds the elements that moved up to the steps spent searching. Removing 5 from [4, 5, 6, 7]
    // moves two, 6 and 7. Only the first equal element goes.
    return steps + (list.end() - following);
}

std::size_t Remove(const BuiltinCall& call) {
    const Value& container = FirstOrNone(call);
    // The container's type is settled first, as it decides which kinds to check; the second
    // argument is read only after that check.
    if (auto* list = container.As<PyList>()) {
        call.CorrectParams({Kind::List, Kind::Any});
        return RemoveFromList(list->list, call.parameters[1]);
    }
    auto* set = container.As<PySet>();
    if (!set)
        throw ExecuteException("error_remove_on_non_list_or_set", {container});
    call.CorrectParams({Kind::Set, Kind::Any});
    set->RemoveAt(PlaceToRemove(*set, call));
    return Size(call.parameters[1]);
}

// A position below `limit` in the list that is the first argument; a negative index counts from its end.
std::size_t PositionIn(const BuiltinCall& call, double index, std::size_t limit) {
    const Value& list = call.parameters.front();
    // Rounds down before converting, so 1.7 means 1 and -0.5 means -1, the last element.
    std::int64_t position = PyNumber::ToInt32(std::floor(index));
    // Counts from the list's size, not from `limit`, which is one higher for an insertion. In a
    // list of three, -1 becomes 2, and -5 becomes -2, which fails below and is reported as -2.
    if (position < 0)
        position += std::ssize(list.Get<PyList>().list);
    if (position < 0 || std::cmp_greater_equal(position, limit))
        throw ExecuteException("error_index_out_of_bounds", {static_cast<double>(position), list});
    return position;
}

std::size_t PopFromList(const BuiltinCall& call, std::vector<Value>& list) {
    const bool hasIndex = call.parameters.size() > 1;
    if (hasIndex)
        call.CorrectParams({Kind::List, Kind::Number});
    const std::size_t count = list.size();
    // Without an index, -1 picks the last element. On an empty list it stays -1 and fails as out
    // of bounds.
    const std::size_t position = PositionIn(call, hasIndex ? call.parameters[1].AsNumber() : -1, count);
    // Moved out before the erase, which destroys the slot.
    call.Return(std::move(list[position]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    // The count from before the removal: popping the last of 4 costs 1, popping the first costs 4.
    return count - position;
}

std::size_t Pop(const BuiltinCall& call) {
    const Value& container = FirstOrNone(call);
    if (auto* list = container.As<PyList>())
        return PopFromList(call, list->list);
    auto* dict = container.As<PyDict>();
    if (!dict)
        throw ExecuteException("error_pop_on_non_dict_or_list", {container});
    call.CorrectParams({Kind::Dict, Kind::Any});
    const int place = PlaceToRemove(*dict, call);
    // The value must be read before RemoveAt takes its entry away.
    call.Return(dict->ValueAt(place));
    dict->RemoveAt(place);
    return Size(call.parameters[1]);
}

std::size_t Insert(const BuiltinCall& call) {
    call.CorrectParams({Kind::List, Kind::Number, Kind::Any});
    std::vector<Value>& list = RoomFor(call, call.parameters[2]);
    // The extra one allows a position just past the end, so inserting at 3 in a list of three
    // appends. RoomFor comes first because it may move the storage, which would invalidate an
    // iterator taken earlier.
    const std::size_t position = PositionIn(call, call.parameters[1].AsNumber(), list.size() + 1);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), call.parameters[2]);
    // The size now includes the new element: inserting at 0 into a list of three costs 4, at its
    // end 1.
    return list.size() - position;
}

// Makes a Binding from a function that counts operations, scaling the count by the host's rate: 3
// operations at a rate of 2 charge 6. The function is a template argument, so each instance is a
// plain function pointer that needs no captured state.
template <std::size_t (*Operation)(const BuiltinCall&)>
double Charged(const BuiltinCall& call) {
    return static_cast<double>(Operation(call)) * call.host.OperationOps();
}

} // namespace

std::span<const Builtin> BuiltinFunctions::PureBuiltins() {
    // Static, so the span returned stays valid. The order here need not separate methods from
    // functions, since language.cpp sorts them by its METHOD_NAMES; a method added here must be
    // named there too.
    static constexpr Builtin TABLE[] = {
        {"range", Charged<Range>},
        {"len", Charged<Len>},
        {"min", Charged<Min>},
        {"max", Charged<Max>},
        {"abs", Charged<Abs>},
        {"str", Charged<StringConstructor>},
        {"random", Charged<Random>},
        {"list", Charged<ListConstructor>},
        {"set", Charged<SetConstructor>},
        {"dict", Charged<DictConstructor>},
        {"append", Charged<Append>},
        {"add", Charged<Add>},
        {"remove", Charged<Remove>},
        {"pop", Charged<Pop>},
        {"insert", Charged<Insert>},
    };
    return TABLE;
}

} // namespace qeld
