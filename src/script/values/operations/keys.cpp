/*
 * Hashes, compares and weighs the values that the inline paths of HashKey and KeysEqual pass on.
 * Keys that count as equal must hash alike, so a change to HashOtherKey has to be matched in
 * OtherKeysEqual. A tuple's hash, depth, weight and NaN mark are worked out together and kept in
 * its keyFacts, which later comparisons and Size read; that is why keys must be hashed before they
 * are compared. For a container without such facts, Size walks the contents.
 */
#include "script/values/operations/keys.h"

#include "script/values/execute_exception.h"
#include "script/values/operations/comparison.h"
#include "script/values/py_const_bag.h"
#include "script/values/py_drone_handle.h"
#include "script/values/scope.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace qeld {
namespace {

constexpr int MAX_KEY_DEPTH = 1000;

bool IsContainer(const Value& value) {
    return value.Is<PyTuple>() || value.Is<PyList>() || AsKeyTable(value);
}

std::size_t LeafSize(const Value& value) {
    if (const auto* string = value.As<PyString>())
        return WeightOfText(string->str.size());
    if (const auto* module = value.As<PyModule>())
        return module->Globals().CountAssigned();
    return 1;
}

// Recurses no deeper than MAX_KEY_DEPTH.
const PyTuple::KeyFacts& FactsOf(const Value& key, int level) {
    const PyTuple& tuple = key.Get<PyTuple>();
    // Depth 0 marks facts that are not worked out yet. A tuple with a NaN, a truth or another
    // tuple in it gets no facts from TryHashNumbers and takes the loop below.
    if (tuple.keyFacts.depth != 0 || TryHashNumbers(tuple))
        return tuple.keyFacts;
    if (level > MAX_KEY_DEPTH)
        FailComparisonDepth();

    PyTuple::KeyFacts facts;
    std::uint64_t state = tuple.Elements().size();
    std::size_t weight = 0;
    std::size_t parts = tuple.Elements().size();
    for (const Value& element : tuple.Elements()) {
        // For (1, (2, 3)) the inner facts have depth 1, weight 2 and parts 2, so the outer tuple
        // ends with depth 2, weight 3 and parts 4.
        if (element.Is<PyTuple>()) {
            const PyTuple::KeyFacts& inner = FactsOf(element, level + 1);
            state = AddTuplePart(state, inner.hash);
            facts.depth = std::max(facts.depth, inner.depth);
            facts.holdsNaN |= inner.holdsNaN;
            weight += inner.weight;
            parts += inner.parts;
        } else if (IsUnhashable(element)) {
            // Thrown before anything is stored, so the tuple keeps depth 0 and fails again at the
            // next attempt.
            throw ExecuteException("error_bad_key", {key});
        } else {
            // As TryHashNumbers adds them, so that (1, 2) and (True, 2.0) hash alike.
            state =
                AddTuplePart(state, element.IsNumber() ? NumberPart(element.AsNumber()) : HashKey(element));
            facts.holdsNaN |= element.IsDouble() && std::isnan(element.AsDouble());
            weight += LeafSize(element);
        }
    }
    // An inner tuple with stored facts ends the recursion early, so the level alone would miss
    // depth built up one hash at a time. Parts count repeats: from t = (1, 2), each step t = (t,
    // t) gives 6, then 14, though few objects exist.
    if (++facts.depth > MAX_KEY_DEPTH || parts > SIZE_LIMIT)
        FailComparisonDepth();
    facts.hash = MixBits(state);
    facts.weight = static_cast<std::uint32_t>(std::min(weight, SIZE_LIMIT));
    facts.parts = static_cast<std::uint32_t>(parts);
    return tuple.keyFacts = facts;
}

// Takes only the count and both ends, so ranges that give the same values hash alike: range(0, 5,
// 2) and range(0, 6, 2) both use 3, 0 and 4.
std::uint32_t HashRange(const PyRange& range) {
    const std::size_t count = range.Count();
    if (count == 0)
        return 0;
    return MixBits(
        AddTuplePart(AddTuplePart(count, NumberPart(range.At(0))), NumberPart(range.At(count - 1))));
}

// Sums the weights below a container with a stack of its own, and visits each container once.
class Scale {
public:
    std::size_t Weigh(const Value& container) {
        Open(container);
        while (true) {
            Visit& visit = path.back();
            if (visit.next < visit.elements.size() && visit.sum < SIZE_LIMIT) {
                // The place moves on before Add runs, because Add may push onto the path and leave
                // this reference dangling.
                Add(visit.elements[std::exchange(visit.next, visit.next + visit.stride)]);
                continue;
            }
            // Replaces the 0 that Open stored. With a = [1, 2], the list [a, a] walks a once,
            // finds its 2 here the second time, and weighs 4.
            const std::size_t weight = weights[visit.container] = std::min(visit.sum, SIZE_LIMIT);
            path.pop_back();
            if (path.empty())
                return weight;
            path.back().sum += weight;
        }
    }

private:
    struct Visit {
        IPyObject* container;
        std::span<const Value> elements;
        std::size_t stride;
        std::size_t next = 0;
        std::size_t sum = 0;
    };

    void Open(const Value& container) {
        IPyObject* object = container.AsObject();
        weights[object] = 0;
        // In a dict's references a step of 2 meets the keys and skips the values.
        path.push_back({object, object->References(), container.Is<PyDict>() ? 2u : 1u});
    }

    void Add(const Value& element) {
        if (!IsContainer(element))
            path.back().sum += element.IsUnassigned() ? 0 : LeafSize(element);
        else if (const auto known = weights.find(element.AsObject()); known != weights.end())
            path.back().sum += known->second;
        else
            Open(element);
    }

    std::vector<Visit> path;
    boost::unordered_flat_map<IPyObject*, std::size_t> weights;
};

} // namespace

std::uint32_t HashOtherKey(const Value& key) {
    if (key.Is<PyTuple>())
        return FactsOf(key, 1).hash;
    if (const auto* string = key.As<PyString>()) {
        if (!string->hash)
            string->hash = HashText(string->str);
        return *string->hash;
    }
    if (key.IsBool())
        return HashNumber(key.AsNumber());
    if (const auto* range = key.As<PyRange>())
        return HashRange(*range);
    if (const auto* handle = key.As<PyDroneHandle>())
        return MixBits(handle->generation);
    if (const auto* bag = key.As<PyConstBag>())
        return MixBits(static_cast<std::uint64_t>(bag->memberKind));
    // Lists, dicts, sets and modules end here too, hashed by the bits that identify the object.
    return MixBits(key.Bits());
}

bool OtherKeysEqual(const Value& one, const Value& two) {
    // Words, the usual keys after numbers.
    if (one.Is<PyString>() && two.Is<PyString>())
        return one.Get<PyString>().str == two.Get<PyString>().str;
    if (one.Is<PyTuple>() && two.Is<PyTuple>()) {
        // A NaN differs even from itself, so a tuple that holds one is not equal to itself as a
        // key.
        if (one.IsSame(two))
            return !one.Get<PyTuple>().keyFacts.holdsNaN;
        return std::ranges::equal(
            one.Get<PyTuple>().Elements(), two.Get<PyTuple>().Elements(),
            [](const Value& left, const Value& right) { return KeysEqual(left, right); });
    }
    if (one.IsObject() && two.IsObject() && one.AsObject()->Kind() != two.AsObject()->Kind())
        return false;
    // Matches the hash by identity: two lists with equal contents stay different keys.
    if (IsUnhashable(one))
        return one.IsSame(two);
    int steps = 0;
    return PyEquals(one, two, steps);
}

bool IsUnhashable(const Value& value) {
    return value.Is<PyList>() || AsKeyTable(value) || value.Is<PyModule>();
}

// Looks at the value alone: (1, [2]) passes here and is refused once FactsOf hashes it.
void CheckKey(const Value& key) {
    if (IsUnhashable(key))
        throw ExecuteException("error_bad_key", {key});
}

std::size_t Size(const Value& value) {
    if (!value.IsObject())
        return 1;
    // An unhashed tuple is weighed without hashing, which would fail if it held a list.
    if (const auto* tuple = value.As<PyTuple>(); tuple && tuple->keyFacts.depth != 0)
        return tuple->keyFacts.weight;
    return IsContainer(value) ? Scale().Weigh(value) : LeafSize(value);
}

} // namespace qeld
