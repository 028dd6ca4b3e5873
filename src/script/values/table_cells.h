// The keys and values of a dict or set, side by side.
#pragma once

#include "script/values/value.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace qeld {

// A growing array of values that lies inside its owner while it is small. No value points at itself, so
// growing moves the values as plain bits, which keeps a table that grows from its first key cheap.
template <std::size_t InlineCount>
class TableCells {
public:
    TableCells() = default;
    TableCells(const TableCells&) = delete;
    TableCells& operator=(const TableCells&) = delete;

    ~TableCells() {
        clear();
        if (start != Inline())
            ::operator delete(start);
    }

    std::size_t size() const { return count; }
    Value* data() { return start; }
    const Value* data() const { return start; }
    Value& operator[](std::size_t index) { return start[index]; }
    const Value& operator[](std::size_t index) const { return start[index]; }

    // Fails without a change when the memory cannot be had.
    void reserve(std::size_t wanted) {
        if (wanted <= capacity)
            return;
        auto* grown = static_cast<Value*>(::operator new(wanted * sizeof(Value)));
        std::memcpy(static_cast<void*>(grown), start, count * sizeof(Value));
        if (start != Inline())
            ::operator delete(start);
        start = grown;
        capacity = wanted;
    }

    void push_back(const Value& value) {
        if (count == capacity)
            reserve(std::max<std::size_t>(InlineCount, 2 * capacity));
        new (start + count) Value(value);
        ++count;
    }

    // The same where there is room, which needs no memory.
    void PushIntoRoom(Value value) {
        new (start + count) Value(std::move(value));
        ++count;
    }

    void emplace_back() {
        if (count == capacity)
            reserve(std::max<std::size_t>(InlineCount, 2 * capacity));
        new (start + count) Value();
        ++count;
    }

    // The same for an array that is known to have room, which needs no test for growing and calls nothing.
    void push_back_in_room(const Value& value) {
        if (count == capacity)
            __builtin_unreachable();
        push_back(value);
    }

    // Keeps the memory. The values are released after the array has been emptied, so that whatever
    // their release frees finds it empty.
    void clear() {
        const std::span<Value> released(start, std::exchange(count, 0));
        std::destroy(released.begin(), released.end());
    }

private:
    Value* Inline() { return std::launder(reinterpret_cast<Value*>(storage)); }

    alignas(Value) std::byte storage[InlineCount * sizeof(Value)];
    Value* start = Inline();
    std::size_t count = 0;
    std::size_t capacity = InlineCount;
};

} // namespace qeld
