/*
 * Returns tuple memory to the general allocator, and deletes an abandoned pool once nothing is
 * lent.
 */
#include "script/values/tuple_pool.h"

#include <new>

namespace qeld {

void TuplePool::Abandon() {
    isAbandoned = true;
    for (Block*& first : free) {
        while (Block* block = first) {
            first = block->next;
            ::operator delete(block);
        }
    }
    if (lent == 0)
        delete this;
}

void TuplePool::FreeElsewhere(void* memory) {
    ::operator delete(memory);
    // A full free list leads here too, while the pool is still owned.
    if (isAbandoned && lent == 0)
        delete this;
}

} // namespace qeld
