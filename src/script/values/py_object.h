#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qeld {

class PyTuple;
class Value;

// The kinds from Tuple on can refer to other objects.
enum class ObjectKind : std::uint8_t {
    String,
    Range,
    ConstBag,
    Tuple,
    List,
    Dict,
    Set,
    Function,
    Scope,
    Module,
    DroneHandle,
};

// The part of a script value that does not fit into a Value. The Values that point at it count
// their references, and the last one frees it.
class IPyObject {
public:
    explicit IPyObject(ObjectKind kind) : kind(kind) {}
    IPyObject(const IPyObject&) = delete;
    IPyObject& operator=(const IPyObject&) = delete;
    virtual ~IPyObject() = default;

    ObjectKind Kind() const { return kind; }
    // Whether one value alone refers to the object, so that changing it cannot be seen elsewhere.
    bool IsHeldOnce() const { return referenceCount == 1; }
    // The same for two values, such as a register and the slot of a loop that reads it.
    bool IsHeldTwice() const { return referenceCount == 2; }

    // Every value that the object holds, for the collector.
    virtual std::span<Value> References() { return {}; }

private:
    friend class Value;
    friend class Heap;
    friend class ReleaseQueue;
    friend class SmallObjectPool;

    enum class Mark : std::uint8_t { None, Suspect, Alive };

    // Takes constant native stack however deeply the object's contents nest.
    static void Destroy(IPyObject* object) noexcept;
    static void FreeWithContents(IPyObject* object) noexcept;
    // What deleting the tuple does, without a virtual call, and with the tuples of numbers among its
    // elements that die with it shelved at once.
    static void FreeTuple(PyTuple* tuple) noexcept;
    static void FreeTupleFrom(PyTuple* tuple, std::size_t dead) noexcept;
    // Lets go of an element of a tuple that dies, and gives whether its object has died and needs more than a
    // shelf.
    static bool LetGoOf(const Value& element) noexcept;

    IPyObject* nextToFree = nullptr;
    std::uint32_t referenceCount = 0;
    ObjectKind kind;
    Mark mark = Mark::None;
};

// An object that can be changed after it was made. Only such a change can close a cycle, so these
// are the objects that a Heap watches.
class MutableObject : public IPyObject {
public:
    using IPyObject::IPyObject;
    ~MutableObject() override { Unlink(); }

    bool IsTracked() const { return link != nullptr; }

    // Lets go of everything that it holds, which opens any cycle through it.
    virtual void Clear() = 0;

protected:
    // Leaves the heap's watch, as an object that has died does.
    void Unlink() {
        if (!link)
            return;
        *link = next;
        if (next)
            next->link = link;
        link = nullptr;
    }

private:
    friend class Heap;

    MutableObject** link = nullptr; // The pointer that leads here in the heap's list.
    MutableObject* next = nullptr;
};

} // namespace qeld
