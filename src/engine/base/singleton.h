#pragma once

#include <atomic>
#include <cassert>

namespace qeld::engine {

// For a class of which one instance lives at a time, owned by a scene or by the host like any other object.
// `T::Inst()` finds it from the end of its construction to the start of its destruction, and is null
// otherwise: the most-derived constructor calls Register as its last statement and the destructor calls
// Unregister as its first, so that no one finds a half-built or half-destroyed object.
template <class T>
class Singleton {
public:
    static T* Inst() { return static_cast<T*>(instance.load()); }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() { assert(instance.load() != this && "the destructor did not call Unregister"); }

    void Register() {
        [[maybe_unused]] const Singleton* previous = instance.exchange(this);
        assert(previous == nullptr && "a second instance while one lives");
    }
    void Unregister() {
        Singleton* self = this;
        instance.compare_exchange_strong(self, nullptr);
    }

private:
    static inline std::atomic<Singleton*> instance = nullptr;
};

} // namespace qeld::engine
