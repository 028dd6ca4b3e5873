/*
 * Winds down an abandoned pool: kept memory goes at once, the pool itself as soon as nothing is
 * lent.
 */
#include "script/values/small_object_pool.h"

namespace qeld {

void SmallObjectPool::Abandon() {
    isAbandoned = true;
    for (Block*& first : free) {
        while (Block* block = first) {
            first = block->next;
            ::operator delete(block);
        }
    }
    for (IPyObject*& first : ready) {
        while (IPyObject* object = first) {
            first = object->nextToFree;
            object->~IPyObject();
            ::operator delete(object);
        }
    }
    if (lent == 0)
        delete this;
}

void SmallObjectPool::FreeElsewhere(void* memory) {
    ::operator delete(memory);
    // A full size class also leads here, so zero lent alone must not delete a pool still in use.
    if (isAbandoned && lent == 0)
        delete this;
}

} // namespace qeld
