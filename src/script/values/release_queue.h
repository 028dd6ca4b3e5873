#pragma once

#include "script/values/value.h"

namespace qeld {

// Overwrites values but frees nothing until it is flushed. Code that stores through it calls no
// function, which lets the machine's handlers run without a stack frame.
class ReleaseQueue {
public:
    ReleaseQueue() = default;
    ReleaseQueue(const ReleaseQueue&) = delete;
    ~ReleaseQueue() { Flush(); }

    [[gnu::always_inline]] void Store(Value& target, const Value& value) {
        const std::uint64_t bits = value.bits;
        const std::uint64_t objects = ObjectsBound();
        if (bits >= objects)
            ++Value::Payload<IPyObject>(bits)->referenceCount;
        const std::uint64_t old = std::exchange(target.bits, bits);
        if (old >= objects) [[unlikely]]
            Free(Value::Payload<IPyObject>(old));
    }

    // The same where the target often holds the object already, which is then left as it is, with its count
    // of references. Any other value is stored as Store stores it.
    [[gnu::always_inline]] void StoreUnlessHeld(Value& target, const Value& value) {
        const std::uint64_t bits = value.bits;
        const std::uint64_t objects = ObjectsBound();
        if (bits >= objects) {
            if (target.bits == bits)
                return;
            ++Value::Payload<IPyObject>(bits)->referenceCount;
        }
        const std::uint64_t old = std::exchange(target.bits, bits);
        if (old >= objects) [[unlikely]]
            Free(Value::Payload<IPyObject>(old));
    }

    [[gnu::always_inline]] void StoreNumber(Value& target, double number) {
        Replace(target, std::bit_cast<std::uint64_t>(number));
    }
    [[gnu::always_inline]] void StoreBool(Value& target, bool truth) {
        Replace(target, Value::FALSE_BITS + truth);
    }
    // The same for the only store on a handler's way, which has no other use for the tag in a register: with
    // the tag hidden from the optimizer, the old bits are compared as they stand, where its own test, a shift
    // of a copy of them, takes an instruction more.
    [[gnu::always_inline]] void StoreLoneNumber(Value& target, double number) {
        Replace<true>(target, std::bit_cast<std::uint64_t>(number));
    }
    [[gnu::always_inline]] void StoreLoneBool(Value& target, bool truth) {
        Replace<true>(target, Value::FALSE_BITS + truth);
    }
    [[gnu::always_inline]] void StoreUnassigned(Value& target) { Replace(target, Value::UNASSIGNED_BITS); }
    // For a value that is no object, which has no references to count.
    [[gnu::always_inline]] void StoreUncounted(Value& target, const Value& value) {
        Replace(target, value.bits);
    }
    // The same as the only store on a handler's way, as StoreLoneNumber is.
    [[gnu::always_inline]] void StoreLoneUncounted(Value& target, const Value& value) {
        Replace<true>(target, value.bits);
    }

    // For a target that is known to hold a number, which needs no release.
    [[gnu::always_inline]] static void OverwriteNumber(Value& target, double number) {
        target.bits = std::bit_cast<std::uint64_t>(number);
    }

    // The same for a value that is no object either.
    [[gnu::always_inline]] static void OverwriteUncounted(Value& target, const Value& value) {
        target.bits = value.bits;
    }

    // For a value that is known to point at an object, such as a shared letter.
    [[gnu::always_inline]] void StoreObject(Value& target, const Value& object) {
        ++Value::Payload<IPyObject>(object.bits)->referenceCount;
        Replace(target, object.bits);
    }

    // The same for a target that most likely holds an object too, such as the letter of the round before.
    [[gnu::always_inline]] void StoreObjectOverObject(Value& target, const Value& object) {
        ++Value::Payload<IPyObject>(object.bits)->referenceCount;
        const std::uint64_t old = std::exchange(target.bits, object.bits);
        if (old >= Value::FUNCTION_TAG) [[likely]] {
            IPyObject* released = Value::Payload<IPyObject>(old);
            if (--released->referenceCount == 0) [[unlikely]]
                released->nextToFree = std::exchange(first, released);
        }
    }

    // Moves the value into the target.
    [[gnu::always_inline]] void Take(Value& target, Value&& value) {
        Replace(target, std::exchange(value.bits, Value::NONE_BITS));
    }

    // The same for a source that is read for the last time, which is left as it is unless it holds an object:
    // a number costs what a store costs.
    [[gnu::always_inline]] void MoveOut(Value& target, Value& source) {
        const std::uint64_t bits = source.bits;
        const std::uint64_t objects = ObjectsBound();
        if (bits >= objects)
            source.bits = Value::NONE_BITS;
        const std::uint64_t old = std::exchange(target.bits, bits);
        if (old >= objects) [[unlikely]]
            Free(Value::Payload<IPyObject>(old));
    }

    bool IsEmpty() const { return first == nullptr; }

    // Must come before a heap collects.
    void Flush() {
        while (IPyObject* object = first) {
            first = object->nextToFree;
            IPyObject::Destroy(object);
        }
    }

private:
    template <bool IsLone = false>
    [[gnu::always_inline]] void Replace(Value& target, std::uint64_t bits) {
        const std::uint64_t old = std::exchange(target.bits, bits);
        if (old >= (IsLone ? ObjectsBound() : Value::FUNCTION_TAG)) [[unlikely]]
            Free(Value::Payload<IPyObject>(old));
    }

    // The bits from which values are objects, in a register. Left to itself, the compiler tells objects by a
    // shift of a copy, which takes an instruction more, and two more where one store tests two values.
    [[gnu::always_inline]] static std::uint64_t ObjectsBound() {
        std::uint64_t bound = Value::FUNCTION_TAG;
        asm("" : "+r"(bound));
        return bound;
    }

    [[gnu::always_inline]] void Free(IPyObject* object) {
        if (--object->referenceCount == 0)
            object->nextToFree = std::exchange(first, object);
    }

    IPyObject* first = nullptr;
};

} // namespace qeld
