// The values whose elements have positions: strings, lists, tuples and ranges.
#pragma once

#include "script/values/small_object_pool.h"
#include "script/values/value.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace qeld {

class PyString final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::String;

    explicit PyString(std::u16string text) : IPyObject(KIND), str(std::move(text)) {}
    explicit PyString(std::u16string_view text) : IPyObject(KIND), str(text) {}
    PyString(std::u16string_view head, std::u16string_view tail);

    // The string object takes its memory from the run's pool.
    static Value Make(std::u16string text, SmallObjectPool& pool);
    static Value Make(std::u16string_view text, SmallObjectPool& pool);
    static Value Make(std::u16string_view head, std::u16string_view tail, SmallObjectPool& pool);

    // A string that has died with room of its own for a short text keeps it on its pool's shelf, for the next
    // string made there.
    static void operator delete(PyString* string, std::destroying_delete_t);

    // A script never changes a string: only Extend does, for a string that one value alone holds.
    std::u16string str;
    mutable std::optional<std::uint32_t> hash; // Known once it has served as a key.

    // Joins the tail on, as the one holder of the string would have it replaced by the joined one.
    void Extend(std::u16string_view tail) {
        str.append(tail);
        hash.reset();
    }

    // Joins one code unit on in place while one value alone holds the string and it has room; calls nothing.
    [[gnu::always_inline]] bool PushIntoRoom(char16_t unit) {
        const std::size_t size = str.size();
        if (!IsHeldOnce() || size >= str.capacity() || size >= SIZE_LIMIT) [[unlikely]]
            return false;
        if (size >= str.capacity()) // as checked above; this lets push_back leave out growing
            __builtin_unreachable();
        str.push_back(unit);
        hash = std::optional<std::uint32_t>(); // one store, where reset would test first
        return true;
    }

private:
    // Makes the text right inside the new object.
    template <typename... Parts>
    static Value MakeInPlace(SmallObjectPool& pool, Parts... parts);

    SmallObjectPool* pool = nullptr; // Null for memory of the general allocator.
};

class PyList final : public MutableObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::List;
    // The room that an empty list gets for its first element, which spares a list built by appending its
    // first few moves.
    static constexpr std::size_t FIRST_CAPACITY = 4;

    explicit PyList(std::vector<Value> elements = {}) : MutableObject(KIND), list(std::move(elements)) {}

    static Value From(std::span<const Value> elements) {
        return Value::Make<PyList>(std::vector(elements.begin(), elements.end()));
    }

    // The list object takes its memory from the run's pool.
    static Value Make(std::vector<Value> elements, SmallObjectPool& pool);
    // A short list that has died lends its object and the room for its elements.
    static Value From(std::span<const Value> elements, SmallObjectPool& pool);

    // A short list that has died, empty but with room for `count` elements; null when the pool keeps none
    // with that much room. Taking one calls nothing.
    static PyList* Shelved(std::size_t count, SmallObjectPool& pool) {
        PyList* list = static_cast<PyList*>(pool.Peek(SmallObjectPool::LIST_SHELF));
        if (!list || list->list.capacity() < count)
            return nullptr;
        pool.Unshelve(SmallObjectPool::LIST_SHELF);
        return list;
    }

    // Lets go of the elements, then of the list, which a short one leaves on its pool's shelf.
    static void operator delete(PyList* list, std::destroying_delete_t);

    std::span<Value> References() override { return list; }
    void Clear() override { list.clear(); }

    // Whoever stores into a list that a script can already see tells Heap::NoteStore.
    std::vector<Value> list;

private:
    SmallObjectPool* pool = nullptr; // Null for memory of the general allocator.
};

// The elements lie right behind the object, so a tuple is one allocation.
class PyTuple final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::Tuple;

    // What hashing has found out. Keeping it makes shared nesting linear instead of exponential.
    struct KeyFacts {
        std::uint32_t hash = 0;
        std::uint32_t weight = 0;
        std::uint32_t parts = 0;
        std::uint16_t depth = 0; // 0 until the tuple has served as a key.
        bool holdsNaN = false;
    };

    static Value From(std::span<const Value> elements);
    static Value From(std::initializer_list<Value> elements) { return From(std::span(elements)); }
    // A small one takes its memory from the run's pool.
    static Value From(std::span<const Value> elements, SmallObjectPool& pool) {
        return Build(elements.size(), pool,
                     [elements](std::size_t i) -> const Value& { return elements[i]; });
    }

    // The same, with the elements that `element(i)` gives, which are copied straight into place.
    template <typename Element>
    static Value Build(std::size_t count, SmallObjectPool& pool, Element element) {
        PyTuple* tuple = Shelved(count, pool);
        PyTuple& made = tuple ? *tuple : count <= MAX_POOLED ? Pooled(count, pool) : Allocate(count, &pool);
        return Fill(made, count, element);
    }

    // A small tuple that has died, as it was but for its elements and what hashing found out; null when the
    // pool keeps none of this length. Taking one calls nothing. Its maker fills it at once.
    static PyTuple* Shelved(std::size_t count, SmallObjectPool& pool) {
        static_assert(MAX_POOLED < SmallObjectPool::STRING_SHELF);
        IPyObject* shelved = count <= MAX_POOLED ? pool.Unshelve(count) : nullptr;
        if (!shelved)
            return nullptr;
        auto* tuple = static_cast<PyTuple*>(shelved);
        tuple->keyFacts = {};
        return tuple;
    }

    // The same for Count tuples of `count` at once, from a shelf that ShelvedCount has found to hold them.
    template <std::size_t Count>
    static std::array<PyTuple*, Count> ShelvedSeveral(std::size_t count, SmallObjectPool& pool) {
        std::array<PyTuple*, Count> tuples;
        std::ranges::transform(pool.UnshelveSeveral<Count>(count), tuples.begin(), [](IPyObject* shelved) {
            auto* tuple = static_cast<PyTuple*>(shelved);
            tuple->keyFacts = {};
            return tuple;
        });
        return tuples;
    }

    // Puts the elements that `element(i)` gives into a tuple of `count` that has none yet.
    template <typename Element>
    static Value Fill(PyTuple& tuple, std::size_t count, Element element) {
        Value* target = reinterpret_cast<Value*>(&tuple + 1);
        for (std::size_t i = 0; i < count; ++i)
            new (target + i) Value(element(i));
        return Value::Of(tuple);
    }

    static Value From(engine::Vec2i position);
    static Value From(engine::Vec3i position);

    // Its maker fills it through References before anyone else sees it.
    static Value OfNones(std::size_t count);

    // Lets go of the elements, then of the tuple, whose memory a small one leaves on its pool's shelf.
    static void operator delete(PyTuple* tuple, std::destroying_delete_t);

    // A small tuple of numbers and constants, whose elements need not be let go of, goes to its pool's shelf
    // at once; false for others.
    bool TryShelve() {
        return pool && count <= MAX_POOLED &&
               std::ranges::none_of(Elements(), [](const Value& element) { return element.IsObject(); }) &&
               pool->Shelve(*this, count);
    }

    // Ends the life of a tuple whose elements have been let go of, as its delete would.
    static void FreeLetGo(PyTuple* tuple) noexcept {
        if (tuple->pool && tuple->count <= MAX_POOLED && tuple->pool->Shelve(*tuple, tuple->count))
            return;
        FreeMemory(tuple);
    }

    std::span<const Value> Elements() const { return {reinterpret_cast<const Value*>(this + 1), count}; }
    std::span<Value> References() override { return {reinterpret_cast<Value*>(this + 1), count}; }

    mutable KeyFacts keyFacts;

private:
    PyTuple(std::size_t count, SmallObjectPool* pool)
        : IPyObject(KIND), count(static_cast<std::uint32_t>(count)), pool(pool) {}

    // From the pool when one is given and the tuple is small enough.
    static PyTuple& Allocate(std::size_t count, SmallObjectPool* pool = nullptr);
    // Gives the memory back to where it came from.
    static void FreeMemory(PyTuple* tuple) noexcept;

    // The most elements that always fit the pool.
    static constexpr std::size_t MAX_POOLED = 4;

    static PyTuple& Pooled(std::size_t count, SmallObjectPool& pool) {
        static_assert(sizeof(PyTuple) + MAX_POOLED * sizeof(Value) <= SmallObjectPool::MAX_BYTES);
        return *new (pool.Allocate(sizeof(PyTuple) + count * sizeof(Value))) PyTuple(count, &pool);
    }

    std::uint32_t count;
    SmallObjectPool* pool; // Null for memory of the general allocator.
};

class PyRange final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::Range;

    // Fails for a step too close to zero.
    PyRange(double start, double end, double step);

    // Exact, and "error_sequence_too_large" past what a double counts exactly; a loop and `in` never ask.
    // A loop adds the step again and again instead of multiplying, so with a fractional step it can see
    // one value more or fewer than this.
    std::size_t Count() const;

    double At(std::size_t index) const { return start + step * static_cast<double>(index); }
    bool IsBeforeEnd(double value) const { return step >= 0 ? value < end : value > end; }
    bool Contains(double value) const;

    // What a walk over the range keeps as its version: the step negated when the range counts up, which no
    // dict or set ever has, so a loop tells such a walk from any other by that number alone; otherwise 0.
    double WalkMark() const { return step > 0 ? -step : 0; }
    // Where such a walk ends; any other walk has NO_WALK_END, below which no value lies, so a loop that
    // compares its next value with this number finds the end of any other walk too, and looks there why.
    double WalkEnd() const { return step > 0 ? end : NO_WALK_END; }
    static constexpr double NO_WALK_END = -std::numeric_limits<double>::infinity();

    // Only the loop that alone holds the range it walked last changes it, into the one that it walks next,
    // which no one can tell from a new range.
    double start;
    double end;
    double step;
};

// Lists and tuples have their elements in an array.
inline bool HasArray(const Value& value) {
    return value.Is<PyList>() || value.Is<PyTuple>();
}

inline std::span<const Value> ArrayOf(const Value& listOrTuple) {
    return listOrTuple.Is<PyList>() ? listOrTuple.Get<PyList>().list : listOrTuple.Get<PyTuple>().Elements();
}

// Any of the four sequences, read by position. It borrows the value.
class IPySequence {
public:
    // None for a value that is no sequence.
    static std::optional<IPySequence> Of(const Value& value);

    std::size_t Count() const;
    Value operator[](std::size_t index) const;

private:
    explicit IPySequence(const Value& value) : value(&value) {}

    const Value* value;
};

[[noreturn]] void FailSequenceTooLarge();

inline void CheckSizeLimit(std::size_t count) {
    if (count > SIZE_LIMIT)
        FailSequenceTooLarge();
}

} // namespace qeld
