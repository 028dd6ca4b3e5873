#pragma once

#include "script/values/value.h"

#include <limits>
#include <optional>
#include <vector>

namespace qeld {

// Strings, lists, tuples, ranges, dicts (their keys), sets and constant bags.
bool IsIterable(const Value& value);

// How far a walk over an iterable has come. It is three numbers, so a loop keeps it in registers.
struct Cursor {
    double position = 0; // The last index or place; in a range, the last value.
    double version = 0;  // Of a dict or set, when the walk began; of a range, its PyRange::WalkMark.
    // Of a range, its PyRange::WalkEnd; of anything else, the same number as PyRange::NO_WALK_END.
    double end = -std::numeric_limits<double>::infinity();
};

Cursor StartWalk(const Value& iterable);

// Whether a dict or set has gained or lost an entry since the walk began.
bool HasChangedSize(const Value& iterable, Cursor cursor);

// None at the end. A list is read as it is now, so a walk meets what is appended meanwhile.
std::optional<Value> Advance(const Value& iterable, Cursor& cursor);

// All that a walk meets. Fails with "error_sequence_too_large" past SIZE_LIMIT.
std::vector<Value> ElementsOf(const Value& iterable);

} // namespace qeld
