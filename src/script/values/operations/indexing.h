// What square brackets do. Each function sets `steps` to the cost of the access.
#pragma once

#include "script/values/value.h"

namespace qeld {

class Heap;

namespace IPyIndexable {

// Sequences and dicts. The functions below take only these.
bool IsIndexable(const Value& value);

// One part is an index or key; two or three are a slice, with None for an omitted bound.
Value At(const Value& container, std::span<const Value> indices, int& steps);

void SetAt(const Value& container, const Value& index, const Value& valueToSet, Heap& heap, int& steps);

} // namespace IPyIndexable
} // namespace qeld
