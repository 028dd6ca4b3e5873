#pragma once

#include <atomic>
#include <concepts>
#include <memory>
#include <stdexcept>

namespace qeld::engine {

// The base of whatever a Ref can point at.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { Expire(); }

protected:
    // From here on every Ref to this reads as none.
    void Expire() { *alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

// A weak handle that reads as null once its target is destroyed, and throws when it is then dereferenced.
//
// It converts to and from a plain pointer, so it tests and compares as one. T may be an interface, as long
// as the object behind it is Referable. Any thread may copy a Ref; only the target's own may follow it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* pointer)
        : target(pointer), alive(pointer ? dynamic_cast<const Referable&>(*pointer).alive : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& object) : Ref(&object) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive && *alive ? target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!Get())
            throw std::logic_error("A Ref was followed although it has no target.");
        return target;
    }

private:
    T* target = nullptr;
    std::shared_ptr<const std::atomic<bool>> alive;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Referable> T>
Ref(T&) -> Ref<T>;

} // namespace qeld::engine
