#pragma once

#include <atomic>

namespace qeld::engine {

// For a class of which one instance lives at a time, owned by a scene or by the host like any other object.
// `T::Inst()` finds it from its construction to its destruction, and is null otherwise.
template <class T>
class Singleton {
public:
    static T* Inst() { return static_cast<T*>(instance.load()); }

protected:
    Singleton() { instance = this; }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() {
        if (instance == this)
            instance = nullptr;
    }

private:
    static inline std::atomic<Singleton*> instance = nullptr;
};

} // namespace qeld::engine
