// Keeps the memory of a run's small tuples for the next ones. Programs that work with positions and
// records make and drop millions of them, and a free list hands the memory back in a few steps
// where the general allocator has to search and merge.
//
// A tuple remembers the pool that it came from, and may outlive the pool's owner: a pool that is
// abandoned frees what it keeps at once and itself with its last tuple. Like the tuples' counts, a
// pool belongs to the thread of its run.
#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace qeld {

class TuplePool {
public:
    // Tuples with more elements take their memory from the general allocator.
    static constexpr std::size_t MAX_ELEMENTS = 4;

    static TuplePool& Create() { return *new TuplePool; }
    TuplePool(const TuplePool&) = delete;
    TuplePool& operator=(const TuplePool&) = delete;

    // For the owner, which uses the pool no more.
    void Abandon();

    // The size is that of a tuple with this many elements, at most MAX_ELEMENTS.
    void* Allocate(std::size_t bytes, std::size_t elements) {
        ++lent;
        if (Block* block = free[elements]) {
            free[elements] = block->next;
            --kept[elements];
            return block;
        }
        return ::operator new(bytes);
    }

    void Free(void* memory, std::size_t elements) {
        --lent;
        if (isAbandoned || kept[elements] == MAX_KEPT) [[unlikely]]
            return FreeElsewhere(memory);
        free[elements] = new (memory) Block{free[elements]};
        ++kept[elements];
    }

private:
    // Enough for the tuples that a program replaces in one sweep over its records.
    static constexpr std::size_t MAX_KEPT = 1 << 14;

    struct Block {
        Block* next;
    };

    TuplePool() = default;
    ~TuplePool() = default;

    void FreeElsewhere(void* memory);

    std::array<Block*, MAX_ELEMENTS + 1> free{};
    std::array<std::size_t, MAX_ELEMENTS + 1> kept{};
    std::size_t lent = 0;
    bool isAbandoned = false;
};

} // namespace qeld
