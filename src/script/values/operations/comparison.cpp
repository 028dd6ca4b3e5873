/*
 * Decides equality, order, membership and truth for script values. PyEquals settles numbers itself
 * and hands objects to ObjectEquals, which calls PyEquals again for the elements of containers;
 * DeepCompare uses PyEquals to find the first differing pair and descends into that pair alone.
 * They pass one `steps` counter along by reference, and AssertMaxComparisonDepth checks it on the
 * way down, which is what ends a comparison of lists that contain themselves. SetsEqual keeps
 * counters of its own.
 */
#include "script/values/operations/comparison.h"

#include "engine/base/text/unicode.h"
#include "script/values/execute_exception.h"
#include "script/values/operations/iteration.h"
#include "script/values/py_const_bag.h"
#include "script/values/py_drone_handle.h"
#include "script/values/scope.h"
#include "script/values/sequences.h"
#include "script/values/stop_poll.h"
#include "script/values/tables.h"

#include <algorithm>
#include <functional>

namespace qeld {
namespace {

constexpr int MAX_COMPARISON_STEPS = 1000;
constexpr int RANGE_SEARCH_STEPS = 8;

template <typename T>
int Sign(const T& one, const T& two) {
    return (one > two) - (one < two);
}

// Saturates, because a chain of searches can add any number of long strings.
void AddSteps(int& steps, std::size_t count) {
    // This adds without checking: a long search itself succeeds, and the next
    // AssertMaxComparisonDepth on the same counter fails.
    steps = static_cast<int>(std::min<std::size_t>(steps + count, std::numeric_limits<int>::max()));
}

bool PySequenceDeepEquals(const Value& one, const Value& other, int& steps) {
    // `one` must be a sequence, and ObjectEquals calls this only for strings, ranges, lists and
    // tuples. `other` may be anything; a value that is no sequence is just unequal. Different
    // lengths are settled before a step is spent on elements.
    const IPySequence left = *IPySequence::Of(one);
    const std::optional<IPySequence> right = IPySequence::Of(other);
    const std::size_t count = left.Count();
    if (!right || count != right->Count())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!PyEquals(left[i], (*right)[i], steps))
            return false;
    }
    return true;
}

bool RangesEqual(const PyRange& one, const PyRange& other) {
    // The step is not compared, because the count and the first and last elements fix the rest:
    // range(0,5,2) and range(0,6,2) both hold 0, 2, 4 and are equal. Two empty ranges are equal
    // whatever their bounds, and At is not called on them.
    const std::size_t count = one.Count();
    return count == other.Count() &&
           (count == 0 || (one.At(0) == other.At(0) && one.At(count - 1) == other.At(count - 1)));
}

bool DictsEqual(const PyDict& one, const PyDict& other, int& steps) {
    if (one.Count() != other.Count())
        return false;
    // With equal counts it is enough to find each key of `one` in `other`; a pass the other way
    // could add nothing. NO_PLACE both starts the walk and ends it.
    for (int place = one.NextPlace(KeyTable::NO_PLACE); place != KeyTable::NO_PLACE;
         place = one.NextPlace(place)) {
        const int otherPlace = other.Find(one.KeyAt(place));
        if (otherPlace == KeyTable::NO_PLACE ||
            !PyEquals(one.ValueAt(place), other.ValueAt(otherPlace), steps))
            return false;
    }
    return true;
}

// Elements are matched by ==, which joins sequences that are different keys, such as a string and
// the tuple of its letters. Only those need a search.
bool SetsEqual(const PySet& one, const PySet& other) {
    if (one.Count() != other.Count())
        return false;
    // The total over all searches of this call, bounded by SIZE_LIMIT. Each candidate gets a fresh
    // `steps` below, so the limit of 1000 applies to one comparison at a time, and the caller's
    // counter is not charged.
    std::size_t searchSteps = 0;
    StopPoll poll;
    const auto search = [&](const Value& element) {
        return std::ranges::any_of(other.Keys(), [&](const Value& candidate) {
            poll.Count();
            int steps = 0;
            const bool isEqual = PyEquals(candidate, element, steps);
            if ((searchSteps += steps) > SIZE_LIMIT)
                FailComparisonDepth();
            return isEqual;
        });
    };
    return std::ranges::all_of(one.Keys(), [&](const Value& element) {
        return other.Find(element) != KeyTable::NO_PLACE || (IPySequence::Of(element) && search(element));
    });
}

bool ObjectEquals(const Value& one, const Value& other, int& steps) {
    // The kind of `one` picks the rule, so swapping the sides can change the result. Get on
    // `other` is reached only when isSameKind holds. Kinds without a case of their own fall back
    // to IsSame.
    const bool isSameKind = other.IsObject() && other.AsObject()->Kind() == one.AsObject()->Kind();
    switch (one.AsObject()->Kind()) {
    case ObjectKind::String:
        return isSameKind ? one.Get<PyString>().str == other.Get<PyString>().str
                          : PySequenceDeepEquals(one, other, steps);
    case ObjectKind::Range:
        return isSameKind ? RangesEqual(one.Get<PyRange>(), other.Get<PyRange>())
                          : PySequenceDeepEquals(one, other, steps);
    case ObjectKind::List: return PySequenceDeepEquals(one, other, steps);
    case ObjectKind::Tuple: return isSameKind && PySequenceDeepEquals(one, other, steps);
    case ObjectKind::Dict: return isSameKind && DictsEqual(one.Get<PyDict>(), other.Get<PyDict>(), steps);
    case ObjectKind::Set: return isSameKind && SetsEqual(one.Get<PySet>(), other.Get<PySet>());
    case ObjectKind::ConstBag:
        return isSameKind && one.Get<PyConstBag>().memberKind == other.Get<PyConstBag>().memberKind;
    case ObjectKind::DroneHandle:
        return isSameKind && one.Get<PyDroneHandle>().generation == other.Get<PyDroneHandle>().generation;
    default: return one.IsSame(other);
    }
}

// ASCII, the usual case, needs no look into the tables of Unicode.
constexpr char16_t FIRST_BEYOND_ASCII = 0x80;

char32_t LowerOf(char16_t unit) {
    if (unit >= FIRST_BEYOND_ASCII)
        return engine::ToLower(unit);
    return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

// Signs, then digits, then letters.
int KindOf(char16_t unit) {
    if (unit >= FIRST_BEYOND_ASCII)
        return engine::IsLetter(unit) ? 2 : engine::IsDigit(unit) ? 1 : 0;
    const char32_t lower = LowerOf(unit);
    return lower >= U'a' && lower <= U'z' ? 2 : unit >= u'0' && unit <= u'9' ? 1 : 0;
}

bool StringContains(const std::u16string& text, const Value& item, int& steps) {
    // The length of the whole text is charged whatever the outcome, even where the match comes
    // early. An empty part is found in any text.
    AddSteps(steps, text.size());
    const auto* part = item.As<PyString>();
    if (!part)
        throw ExecuteException("error_in_string", {item});

    // The plain search takes the product of the lengths on repetitive texts.
    constexpr std::size_t LONG_PART = 64;
    if (part->str.size() < LONG_PART)
        return text.find(part->str) != std::u16string::npos;
    return std::search(text.begin(), text.end(),
                       std::boyer_moore_searcher(part->str.begin(), part->str.end())) != text.end();
}

// Where a code unit stands among the others: its kind, then its small form.
std::uint32_t RankOf(char16_t unit) {
    // The lower 21 bits have room for every Unicode code point, so the kind above them always
    // outweighs the letter. '_' ranks 95, '7' ranks 2097152 + 55, and both 'A' and 'a' rank
    // 4194304 + 97.
    return static_cast<std::uint32_t>(KindOf(unit)) << 21 | static_cast<std::uint32_t>(LowerOf(unit));
}

} // namespace

// The ranks of the ASCII code units, which nearly all texts are made of.
const std::array<std::uint32_t, FIRST_BEYOND_ASCII> CodeUtilities::ASCII_TEXT_RANKS = [] {
    // Filled during static initialization, so initializers of statics in other source files must
    // not count on it.
    std::array<std::uint32_t, FIRST_BEYOND_ASCII> ranks{};
    for (char16_t unit = 0; unit < FIRST_BEYOND_ASCII; ++unit)
        ranks[unit] = RankOf(unit);
    return ranks;
}();

void FailComparisonDepth() {
    throw ExecuteException("error_max_comparison_depth");
}

void CodeUtilities::AssertMaxComparisonDepth(int& steps) {
    // The check comes before the increment: starting from 0, 1001 calls pass and the next one
    // fails.
    if (steps > MAX_COMPARISON_STEPS)
        FailComparisonDepth();
    ++steps;
}

bool PyEquals(const Value& one, const Value& other, int& steps) {
    CodeUtilities::AssertMaxComparisonDepth(steps);
    if (one.IsNumber())
        return other.IsNumber() && one.AsNumber() == other.AsNumber();
    return one.IsObject() ? ObjectEquals(one, other, steps) : one.IsSame(other);
}

int CodeUtilities::DeepCompare(const Value& obj1, const Value& obj2, std::string_view op, int& steps) {
    // Two None values rank as equal and cost no step. None against a number finds no sequence
    // below and fails.
    if (obj1.IsNone() && obj2.IsNone())
        return 0;
    AssertMaxComparisonDepth(steps);
    if (obj1.IsNumber() && obj2.IsNumber())
        return Sign(obj1.AsNumber(), obj2.AsNumber());
    if (obj1.Is<PyString>() && obj2.Is<PyString>())
        return CodeUtilities::CompareTexts(obj1.Get<PyString>().str, obj2.Get<PyString>().str);

    const std::optional<IPySequence> left = IPySequence::Of(obj1);
    const std::optional<IPySequence> right = IPySequence::Of(obj2);
    if (!left || !right)
        throw ExecuteException("error_bad_bin_operator", {op, obj1, obj2});
    // For [1,2] and [1,3] one step goes to this call, two to the PyEquals of both pairs and one to
    // DeepCompare(2, 3), which returns -1. If all common elements are equal, the shorter sequence
    // comes first.
    const std::size_t common = std::min(left->Count(), right->Count());
    for (std::size_t i = 0; i < common; ++i) {
        const Value leftElement = (*left)[i];
        const Value rightElement = (*right)[i];
        if (!PyEquals(leftElement, rightElement, steps))
            return DeepCompare(leftElement, rightElement, op, steps);
    }
    return Sign(left->Count(), right->Count());
}

// The same on every device: signs, then digits, then letters whatever their case; of two texts that
// differ only in case, the one with the first small letter comes first.
int CodeUtilities::CompareTexts(std::u16string_view one, std::u16string_view two) {
    const auto rank = [](char16_t unit) {
        return unit < FIRST_BEYOND_ASCII ? ASCII_TEXT_RANKS[unit] : RankOf(unit);
    };
    int caseOrder = 0;
    for (std::size_t i = 0; i < std::min(one.size(), two.size()); ++i) {
        if (one[i] == two[i])
            continue;
        if (const int order = Sign(rank(one[i]), rank(two[i])))
            return order;
        // Only the first difference in case is remembered, and it counts only if nothing else
        // differs: "aB" comes before "Ab", but "Ab" comes after "aa" because b ranks above a.
        if (caseOrder == 0)
            caseOrder = LowerOf(one[i]) == one[i] ? -1 : 1;
    }
    return one.size() == two.size() ? caseOrder : Sign(one.size(), two.size());
}

bool PyContains(const Value& container, const Value& item, int& steps) {
    if (const KeyTable* table = AsKeyTable(container)) {
        const bool isFound = table->Find(item) != KeyTable::NO_PLACE;
        // The cost is the size of the item looked up, not that of the table.
        AddSteps(steps, Size(item));
        return isFound;
    }
    if (const auto* string = container.As<PyString>())
        return StringContains(string->str, item, steps);
    // The cost is the same for a range of any length. An item that is no number is simply absent,
    // whereas a string container throws for an item that is no string.
    if (const auto* range = container.As<PyRange>()) {
        AddSteps(steps, RANGE_SEARCH_STEPS);
        return item.IsNumber() && range->Contains(item.AsNumber());
    }
    // The item is the left operand, so its rule decides: [1] is found in a list that holds (1,),
    // but (1,) is not found in one that holds [1]. The scan stops at the first match, so finding 3
    // in [1,2,3] takes three steps.
    return std::ranges::any_of(container.AsObject()->References(),
                               [&](const Value& element) { return PyEquals(item, element, steps); });
}

bool IsTrueValue(const Value& value) {
    if (value.IsNumber())
        return value.AsNumber() != 0;
    if (const KeyTable* table = AsKeyTable(value))
        return table->Count() > 0;
    if (const auto* string = value.As<PyString>())
        return !string->str.empty();
    // Taking one element is enough and avoids counting the rest. What is neither a number nor
    // iterable is true unless it is None.
    if (IsIterable(value)) {
        Cursor cursor = StartWalk(value);
        return Advance(value, cursor).has_value();
    }
    return !value.IsNone();
}

} // namespace qeld
