// Keeps the memory of a run's small tuples and lists for the next ones. Programs that work with
// positions, records and short lists make and drop millions of them, and a free list hands the memory
// back in a few steps where the general allocator has to search and merge.
//
// An object remembers the pool that it came from, and may outlive the pool's owner: a pool that is
// abandoned frees what it keeps at once, and itself with its last object. Like the objects' counts, a
// pool belongs to the thread of its run.
#pragma once

#include "script/values/py_object.h"

#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace qeld {

class SmallObjectPool {
public:
    // Larger objects take their memory from the general allocator.
    static constexpr std::size_t MAX_BYTES = 96;

    static SmallObjectPool& Create() { return *new SmallObjectPool; }
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // For the owner, which uses the pool no more.
    void Abandon();

    // At most MAX_BYTES.
    void* Allocate(std::size_t bytes) {
        ++lent;
        const std::size_t size = SizeClass(bytes);
        if (Block* block = free[size]) {
            free[size] = block->next;
            --kept[size];
            return block;
        }
        return ::operator new(size * GRAIN);
    }

    void Free(void* memory, std::size_t bytes) {
        --lent;
        const std::size_t size = SizeClass(bytes);
        if (isAbandoned || kept[size] == MAX_KEPT) [[unlikely]]
            return FreeElsewhere(memory);
        free[size] = new (memory) Block{free[size]};
        ++kept[size];
    }

    // Keeps an object that has died but keeps its header, to come back as the next one of its class and
    // size: `shelf` tells those apart (tuples take the one of their length, lists the last, strings the one
    // before). Whatever it held must have been let go of already. False when the pool keeps no more: the
    // caller frees it as usual.
    bool Shelve(IPyObject& object, std::size_t shelf) {
        if (isAbandoned || shelved[shelf] == MAX_KEPT) [[unlikely]]
            return false;
        --lent;
        object.nextToFree = std::exchange(ready[shelf], &object);
        ++shelved[shelf];
        return true;
    }

    // The object that Unshelve would give, left where it is.
    IPyObject* Peek(std::size_t shelf) const { return ready[shelf]; }

    std::size_t ShelvedCount(std::size_t shelf) const { return shelved[shelf]; }

    // The last objects put on a shelf that ShelvedCount has found to hold at least Count, as Unshelve would
    // give them one by one. Knowing that they are there spares the test of each.
    template <std::size_t Count>
    std::array<IPyObject*, Count> UnshelveSeveral(std::size_t shelf) {
        std::array<IPyObject*, Count> objects;
        IPyObject* next = ready[shelf];
        for (IPyObject*& object : objects) {
            object = next;
            next = object->nextToFree;
            object->mark = IPyObject::Mark::None;
        }
        ready[shelf] = next;
        shelved[shelf] -= Count;
        lent += Count;
        return objects;
    }

    // The last object put on the shelf, as it was then; null when the shelf is empty.
    IPyObject* Unshelve(std::size_t shelf) {
        IPyObject* object = ready[shelf];
        if (!object)
            return nullptr;
        ready[shelf] = object->nextToFree;
        --shelved[shelf];
        ++lent;
        object->mark = IPyObject::Mark::None;
        return object;
    }

    static constexpr std::size_t SHELVES = 8;
    static constexpr std::size_t LIST_SHELF = SHELVES - 1;
    static constexpr std::size_t STRING_SHELF = SHELVES - 2;

private:
    static constexpr std::size_t GRAIN = 8; // bytes
    static constexpr std::size_t SIZE_CLASSES = MAX_BYTES / GRAIN + 1;

    // Enough for the objects that a program replaces in one sweep over its records.
    static constexpr std::size_t MAX_KEPT = 1 << 14;

    struct Block {
        Block* next;
    };

    SmallObjectPool() = default;
    ~SmallObjectPool() = default;

    static std::size_t SizeClass(std::size_t bytes) { return (bytes + GRAIN - 1) / GRAIN; }
    void FreeElsewhere(void* memory);

    std::array<Block*, SIZE_CLASSES> free{};
    std::array<std::size_t, SIZE_CLASSES> kept{};
    std::array<IPyObject*, SHELVES> ready{};
    std::array<std::size_t, SHELVES> shelved{};
    std::size_t lent = 0;
    bool isAbandoned = false;
};

} // namespace qeld
