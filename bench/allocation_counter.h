#pragma once

// Replaces the program's operator new, so only one source file of a benchmark may include it.

#include <algorithm>
#include <cstdlib>
#include <new>

// How often this thread has allocated.
inline thread_local size_t heapAllocations = 0;

void* operator new(size_t size) {
    ++heapAllocations;
    if (void* memory = std::malloc(std::max<size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
