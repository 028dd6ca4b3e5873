// How values pass from one drone, or one run, to another.
#pragma once

#include "script/values/heap.h"

#include <memory>

namespace qeld {

// Copies the values with everything that they reach, a function's scopes included. What is shared
// or cyclic among them is shared or cyclic among the copies. Values that never change, and drone
// handles, are not copied.
std::vector<Value> DeepCopy(std::span<const Value> values, Heap& heap);
Value DeepCopy(const Value& value, Heap& heap);

// An equal value that shares no object with this one, which must hold no other values. It only reads
// the original, so any thread may call it on a literal.
Value CopyLeaf(const Value& value);

// A copy that shares nothing with any run, so it may outlive its maker and move between threads.
class SealedValue {
public:
    explicit SealedValue(const Value& value);

    // A fresh copy for the run that owns the heap.
    Value Open(Heap& heap) const;

private:
    struct Contents;
    std::shared_ptr<const Contents> contents;
};

} // namespace qeld
