/*
 * Reads and writes elements through square brackets. At sends dicts to DictAt, a single index to
 * PositionOf and two or three parts to SliceOf, where Slice first works out the bounds and Take
 * then collects the elements. SetAt accepts a single index and stores only into dicts and lists.
 * Positions stay doubles until the final access, so fractions and out-of-range values can be
 * judged before the cast. `steps` is set only on success; when an access throws, it keeps its old
 * value.
 */
#include "script/values/operations/indexing.h"

#include "script/values/execute_exception.h"
#include "script/values/heap.h"
#include "script/values/py_number.h"
#include "script/values/sequences.h"
#include "script/values/stop_poll.h"
#include "script/values/tables.h"

#include <algorithm>
#include <limits>

namespace qeld {
namespace {

int KeyCost(const Value& key) {
    // The minimum of 1 means that even an empty string as key costs a step, while a long string
    // costs its length.
    return static_cast<int>(std::max<std::size_t>(1, Size(key)));
}

// A negative position counts from the end. It is not clamped.
double FromEitherEnd(double position, double count) {
    // With 5 elements, -1 gives 4 and -7 gives -2, which the callers reject or clamp.
    return position >= 0 ? position : position + count;
}

std::size_t PositionOf(const Value& container, const Value& index) {
    if (!index.IsNumber())
        throw ExecuteException("error_index", {index, container});
    const auto count = static_cast<double>(IPySequence::Of(container)->Count());
    const double position = FromEitherEnd(index.AsNumber(), count);
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well.
    // The error shows the position after the count was added. A valid fraction is cut off: 1.7
    // reads element 1.
    if (!(position >= 0 && position < count))
        throw ExecuteException("error_index_out_of_bounds", {position, container});
    return static_cast<std::size_t>(position);
}

// The positions that a slice takes. Bounds and steps may be fractions.
struct Slice {
    Slice(const Value& container, std::span<const Value> parts)
        : count(static_cast<double>(IPySequence::Of(container)->Count())) {
        const auto isBound = [](const Value& part) { return part.IsNumber() || part.IsNone(); };
        // An omitted bound may be None, but a step that is given has to be a number. The error
        // names the first part, whichever one was wrong.
        if (!isBound(parts[0]) || !isBound(parts[1]) || (parts.size() > 2 && !parts[2].IsNumber()))
            throw ExecuteException("error_index", {parts[0], container});
        step = parts.size() > 2 ? parts[2].AsNumber() : 1;
        if (step == 0)
            throw ExecuteException("error_zero_step");

        // IndexFromDoubleOrNone reads `step`, so it has to be set by now. With 5 elements, no
        // bounds and step -1, the start is 5, clamped to 4, and the end is -1, which takes 4, 3,
        // 2, 1, 0. An end written as -1 becomes 4 instead, and the slice is empty.
        const double first = IndexFromDoubleOrNone(parts[0], true);
        const double end = IndexFromDoubleOrNone(parts[1], false);
        from = step > 0 ? std::max(first, 0.0) : std::min(first, count - 1);
        to = step > 0 ? std::min(end, count) : std::max(end, -1.0);
    }

    double IndexFromDoubleOrNone(const Value& part, bool isStartIndex) const {
        if (part.IsNumber())
            return FromEitherEnd(part.AsNumber(), count);
        const bool isBackward = PyNumber::ToInt32(step) < 0;
        return isStartIndex == isBackward ? count : -1;
    }

    template <typename Elements, typename Sequence>
    Elements Take(const Sequence& sequence) const {
        // An estimate that refuses an oversized slice before memory is reserved. A fractional step
        // repeats elements, so a slice can outgrow its source: from 0 to 2 by 0.5 visits 0, 0.5,
        // 1, 1.5 and takes elements 0, 0, 1, 1.
        const double expected = std::ceil((to - from) / step);
        if (expected > SIZE_LIMIT)
            FailSequenceTooLarge();
        Elements taken;
        if (expected > 0)
            taken.reserve(static_cast<std::size_t>(expected));
        StopPoll poll;
        // The test against 0 and count is needed besides `to`, because `from` is clamped on one
        // side only: a forward slice that starts at 7 of 5 elements takes nothing.
        for (double p = from; p >= 0 && p < count && (step > 0 ? p < to : p > to); p += step) {
            poll.Count();
            CheckSizeLimit(taken.size() + 1);
            taken.push_back(sequence[static_cast<std::size_t>(p)]);
        }
        return taken;
    }

    double count;
    double from = 0;
    double to = 0;
    double step = 1;
};

Value SliceOf(const Value& container, std::span<const Value> parts) {
    const Slice slice(container, parts);
    if (const auto* string = container.As<PyString>())
        return Value::String(slice.Take<std::u16string>(string->str));
    auto elements = HasArray(container) ? slice.Take<std::vector<Value>>(ArrayOf(container))
                                        : slice.Take<std::vector<Value>>(*IPySequence::Of(container));
    // A slice of a range becomes a list; strings and tuples keep their kind.
    return container.Is<PyTuple>() ? PyTuple::From(elements) : Value::Make<PyList>(std::move(elements));
}

Value DictAt(const PyDict& dict, std::span<const Value> indices, int& steps) {
    if (indices.size() != 1)
        throw ExecuteException("error_slice_dict");
    const Value& key = indices.front();
    CheckKey(key);
    const int place = dict.Find(key);
    if (place == KeyTable::NO_PLACE)
        throw ExecuteException("error_key", {key});
    steps = KeyCost(key);
    return dict.ValueAt(place);
}

} // namespace

bool IPyIndexable::IsIndexable(const Value& value) {
    return value.Is<PyDict>() || IPySequence::Of(value);
}

Value IPyIndexable::At(const Value& container, std::span<const Value> indices, int& steps) {
    if (const auto* dict = container.As<PyDict>())
        return DictAt(*dict, indices, steps);
    if (indices.size() == 1) {
        steps = 1;
        return (*IPySequence::Of(container))[PositionOf(container, indices.front())];
    }
    Value slice = SliceOf(container, indices);
    // A slice costs one step for each element taken, and an empty one still costs 1.
    steps = static_cast<int>(
        std::clamp<std::size_t>(IPySequence::Of(slice)->Count(), 1, std::numeric_limits<int>::max()));
    return slice;
}

void IPyIndexable::SetAt(const Value& container, const Value& index, const Value& valueToSet, Heap& heap,
                         int& steps) {
    if (auto* dict = container.As<PyDict>()) {
        CheckKey(index);
        // The heap is told of both the key and the value before the dict takes them.
        heap.NoteStore(*dict, index);
        heap.NoteStore(*dict, valueToSet);
        dict->Set(index, valueToSet);
        steps = KeyCost(index);
        return;
    }
    // The position is checked before the kind, so a bad index on a tuple reports the index and not
    // the tuple. Strings and ranges pass this check too and are refused further down.
    const std::size_t position = PositionOf(container, index);
    if (container.Is<PyTuple>())
        throw ExecuteException("error_index_on_tuple");
    auto* list = container.As<PyList>();
    if (!list)
        throw ExecuteException("error_index", {index, container});
    heap.NoteStore(*list, valueToSet);
    list->list[position] = valueToSet;
    steps = 1;
}

} // namespace qeld
