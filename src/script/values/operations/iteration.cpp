/*
 * Walks any iterable value with a small Cursor that the caller keeps. StartWalk places it one step
 * before the first element, and each Advance moves it and returns an element, or none at the end.
 * The cursor does not hold the iterable, so the same value must be passed to each call. ElementsOf
 * runs such a walk to its end and collects the result.
 */
#include "script/values/operations/iteration.h"

#include "script/values/py_const_bag.h"
#include "script/values/sequences.h"
#include "script/values/stop_poll.h"
#include "script/values/tables.h"

namespace qeld {

bool IsIterable(const Value& value) {
    return IPySequence::Of(value) || AsKeyTable(value) || value.Is<PyConstBag>();
}

Cursor StartWalk(const Value& iterable) {
    // Advance adds the step before it looks, so a range from 2 by 3 starts at -1 and yields 2
    // first.
    if (const auto* range = iterable.As<PyRange>())
        return {
            .position = range->start - range->step, .version = range->WalkMark(), .end = range->WalkEnd()};
    const KeyTable* table = AsKeyTable(iterable);
    return {.position = -1, .version = table ? table->Version() : 0.0};
}

bool HasChangedSize(const Value& iterable, Cursor cursor) {
    const KeyTable* table = AsKeyTable(iterable);
    // Only dicts and sets can report a change here. Advance does not ask, so a caller that cares
    // must do so between its steps.
    return table && table->Version() != cursor.version;
}

std::optional<Value> Advance(const Value& iterable, Cursor& cursor) {
    if (const auto* range = iterable.As<PyRange>()) {
        cursor.position += range->step;
        return range->IsBeforeEnd(cursor.position) ? std::optional(Value::Number(cursor.position))
                                                   : std::nullopt;
    }
    if (const KeyTable* table = AsKeyTable(iterable)) {
        const int place = table->NextPlace(static_cast<int>(cursor.position));
        // At the end the cursor holds NO_PLACE, from which NextPlace begins again at the first
        // key. A walk that returned none must therefore not be advanced further. Dicts yield their
        // keys only.
        cursor.position = place;
        return place != KeyTable::NO_PLACE ? std::optional(table->KeyAt(place)) : std::nullopt;
    }
    const auto index = static_cast<std::size_t>(++cursor.position);
    if (const auto* bag = iterable.As<PyConstBag>())
        return index < bag->elements.size() ? std::optional(Value::Asset(bag->elements[index]))
                                            : std::nullopt;
    const IPySequence sequence = *IPySequence::Of(iterable);
    // The count is read anew each time, so a list that grows during the walk is followed to its
    // new end.
    return index < sequence.Count() ? std::optional(sequence[index]) : std::nullopt;
}

std::vector<Value> ElementsOf(const Value& iterable) {
    if (iterable.Is<PyList>() || iterable.Is<PyTuple>()) {
        const std::span<Value> elements = iterable.AsObject()->References();
        return {elements.begin(), elements.end()};
    }
    if (const auto* range = iterable.As<PyRange>())
        CheckSizeLimit(range->Count());

    std::vector<Value> elements;
    Cursor cursor = StartWalk(iterable);
    StopPoll poll;
    while (std::optional<Value> element = Advance(iterable, cursor)) {
        poll.Count();
        // Far from zero a range's step may no longer change its value, and then it never ends.
        if (iterable.Is<PyRange>() && !elements.empty() && element->IsSame(elements.back()))
            FailSequenceTooLarge();
        CheckSizeLimit(elements.size() + 1);
        elements.push_back(*std::move(element));
    }
    return elements;
}

} // namespace qeld
