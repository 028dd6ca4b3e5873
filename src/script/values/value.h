// The values of the script language.
//
// A Value is eight bytes. A number is its own double; every other value hides in the bit patterns
// of a NaN that arithmetic never yields, as a tag and a 48-bit payload. None, booleans, directions,
// content assets and builtins need no memory; the rest point at a counted IPyObject. Counting frees
// almost everything at once and lets the farm make and keep values like any C++ object; the cycles
// that it misses are found by the Heap of the run.
//
// Pointers must fit the payload, so a build for a phone has to switch off the tagging of heap pointers.
//
// The counts are not atomic, so a value and all that it reaches belong to one run. A SealedValue
// carries one into another run.
#pragma once

#include "core/grid_direction.h"
#include "script/values/py_asset.h"
#include "script/values/py_object.h"

#include <bit>
#include <concepts>
#include <string>
#include <utility>

namespace qeld {

struct Builtin;

// No single operation builds a container or string with more elements than this.
inline constexpr std::size_t SIZE_LIMIT = std::size_t{1} << 24;

// All the values of one farm's program together may hold no more elements than this: 256 MB of them, which
// a phone can spare without ending the app. A string counts a quarter element for each character.
inline constexpr std::size_t VALUE_BUDGET = std::size_t{32} << 20;

class Value {
public:
    // None.
    constexpr Value() = default;

    static Value None() { return {}; }
    static Value Number(double number) { return Value(std::bit_cast<std::uint64_t>(number)); }
    static Value Bool(bool truth) { return Value(FALSE_BITS + truth); }
    static Value Direction(GridDirection dir) { return Value(NORTH_BITS + static_cast<std::uint64_t>(dir)); }
    static Value String(std::u16string text);

    // None for a null pointer.
    static Value Asset(const PyAsset* asset) { return asset ? Tagged(ASSET_TAG, asset) : Value(); }
    static Value Of(const Builtin& builtin) { return Tagged(BUILTIN_TAG, &builtin); }

    // What a variable holds before its first assignment. It never reaches an expression.
    static Value Unassigned() { return Value(UNASSIGNED_BITS); }

    // Another reference to an object, or the first to a new one.
    static Value Of(IPyObject& object) {
        ++object.referenceCount;
        return Tagged(TagOf(object.kind), &object);
    }

    // The same for an object whose class tells its kind.
    template <std::derived_from<IPyObject> T>
        requires requires { T::KIND; }
    static Value Of(T& object) {
        ++object.referenceCount;
        return Tagged(TagOf(T::KIND), &object);
    }

    template <std::derived_from<IPyObject> T, typename... Args>
    static Value Make(Args&&... args) {
        return Of(*new T(std::forward<Args>(args)...));
    }

    Value(const Value& other) : bits(other.bits) { Retain(bits); }
    Value(Value&& other) noexcept : bits(std::exchange(other.bits, NONE_BITS)) {}
    ~Value() { Release(bits); }

    Value& operator=(const Value& other) {
        Retain(other.bits);
        Release(std::exchange(bits, other.bits));
        return *this;
    }

    Value& operator=(Value&& other) noexcept {
        Release(std::exchange(bits, std::exchange(other.bits, NONE_BITS)));
        return *this;
    }

    // Each keeps its references, so nothing is counted.
    friend void swap(Value& one, Value& other) noexcept { std::swap(one.bits, other.bits); }

    bool IsNone() const { return bits == NONE_BITS; }
    bool IsUnassigned() const { return bits == UNASSIGNED_BITS; }
    bool IsBool() const { return bits - FALSE_BITS < 2; }
    bool IsDirection() const { return bits - NORTH_BITS < ALL_DIRECTIONS.size(); }
    bool IsObject() const { return bits >= FUNCTION_TAG; }

    // A builtin or a PyFunction.
    bool IsFunction() const { return bits - BUILTIN_TAG < 2 * TAG_STEP; }
    // A function or an object: a value that the heap or a first higher-order call may have to hear of.
    bool IsFunctionOrObject() const { return bits >= BUILTIN_TAG; }

    // Booleans count as the numbers 0 and 1 everywhere but in print.
    bool IsNumber() const { return IsDouble() || IsBool(); }
    double AsNumber() const { return IsDouble() ? AsDouble() : static_cast<double>(bits - FALSE_BITS); }

    // A number that is no boolean.
    bool IsDouble() const { return bits < CONSTANT_TAG; }
    double AsDouble() const { return std::bit_cast<double>(bits); }

    GridDirection AsDirection() const { return static_cast<GridDirection>(bits - NORTH_BITS); }

    // These are null for a value of another kind.
    const PyAsset* AsAsset() const { return HasTag(ASSET_TAG) ? Payload<const PyAsset>(bits) : nullptr; }
    // A builtin's value is made from the builtin itself, so where the tag is there the pointer is never null,
    // which spares its callers a second test.
    const Builtin* AsBuiltin() const {
        if (!HasTag(BUILTIN_TAG))
            return nullptr;
        const Builtin* builtin = Payload<const Builtin>(bits);
        __builtin_assume(builtin != nullptr);
        return builtin;
    }
    IPyObject* AsObject() const { return IsObject() ? Payload<IPyObject>(bits) : nullptr; }

    template <std::derived_from<PyAsset> T>
    const T* As() const {
        const PyAsset* asset = AsAsset();
        return asset && asset->Kind() == T::ASSET_KIND ? static_cast<const T*>(asset) : nullptr;
    }

    template <std::derived_from<IPyObject> T>
    T* As() const {
        return Is<T>() ? &Get<T>() : nullptr;
    }

    template <std::derived_from<IPyObject> T>
    bool Is() const {
        constexpr std::uint64_t TAG = TagOf(T::KIND);
        return HasTag(TAG) && (TAG != OBJECT_TAG || Payload<IPyObject>(bits)->kind == T::KIND);
    }

    // The value must be a T. For a function, a list or a tuple, which their tags tell, taking the tag off is
    // what telling them did.
    template <std::derived_from<IPyObject> T>
    T& Get() const {
        if constexpr (requires { T::KIND; }) {
            if constexpr (TagOf(T::KIND) != OBJECT_TAG)
                return *static_cast<T*>(
                    std::bit_cast<IPyObject*>(static_cast<std::uintptr_t>(bits ^ TagOf(T::KIND))));
        }
        return *static_cast<T*>(Payload<IPyObject>(bits));
    }

    bool CanHoldReferences() const {
        return IsObject() && Payload<IPyObject>(bits)->kind >= ObjectKind::Tuple;
    }

    // The very same object or constant. The language's equality is PyEquals.
    bool IsSame(const Value& other) const { return bits == other.bits; }
    std::uint64_t Bits() const { return bits; }

private:
    friend class ReleaseQueue;

    static constexpr std::uint64_t TAG_STEP = std::uint64_t{1} << 48;
    static constexpr std::uint64_t CONSTANT_TAG = 0xFFF9 * TAG_STEP;
    static constexpr std::uint64_t ASSET_TAG = 0xFFFA * TAG_STEP;
    static constexpr std::uint64_t BUILTIN_TAG = 0xFFFB * TAG_STEP;
    static constexpr std::uint64_t FUNCTION_TAG = 0xFFFC * TAG_STEP;
    static constexpr std::uint64_t OBJECT_TAG = 0xFFFD * TAG_STEP;
    static constexpr std::uint64_t LIST_TAG = 0xFFFE * TAG_STEP;
    static constexpr std::uint64_t TUPLE_TAG = 0xFFFF * TAG_STEP;

    static constexpr std::uint64_t FALSE_BITS = CONSTANT_TAG;
    static constexpr std::uint64_t NONE_BITS = CONSTANT_TAG + 2;
    static constexpr std::uint64_t UNASSIGNED_BITS = CONSTANT_TAG + 3;
    static constexpr std::uint64_t NORTH_BITS = CONSTANT_TAG + 4;

    explicit constexpr Value(std::uint64_t bits) : bits(bits) {}

    // The kinds that hot loops ask for most are told without reading the object.
    static constexpr std::uint64_t TagOf(ObjectKind kind) {
        switch (kind) {
        case ObjectKind::Function: return FUNCTION_TAG;
        case ObjectKind::List: return LIST_TAG;
        case ObjectKind::Tuple: return TUPLE_TAG;
        default: return OBJECT_TAG;
        }
    }

    bool HasTag(std::uint64_t tag) const { return bits / TAG_STEP == tag / TAG_STEP; }

    static Value Tagged(std::uint64_t tag, const void* pointer) {
        return Value(tag | std::bit_cast<std::uintptr_t>(pointer));
    }

    template <typename T>
    static T* Payload(std::uint64_t bits) {
        return std::bit_cast<T*>(static_cast<std::uintptr_t>(bits % TAG_STEP));
    }

    static void Retain(std::uint64_t bits) {
        if (bits >= FUNCTION_TAG)
            ++Payload<IPyObject>(bits)->referenceCount;
    }

    static void Release(std::uint64_t bits) {
        if (bits >= FUNCTION_TAG && --Payload<IPyObject>(bits)->referenceCount == 0)
            IPyObject::Destroy(Payload<IPyObject>(bits));
    }

    std::uint64_t bits = NONE_BITS;
};

} // namespace qeld
