#include "script/values/sequences.h"

#include "script/values/execute_exception.h"
#include "script/values/py_number.h"

#include <memory>

namespace qeld {

namespace {

std::u16string Joined(std::u16string_view head, std::u16string_view tail) {
    // Most joins onto an empty string begin a text that is built up letter by letter.
    if (head.empty())
        return std::u16string(tail);
    std::u16string text;
    if (head.size() + tail.size() > text.capacity())
        text.reserve(head.size() + tail.size());
    text.append(head).append(tail);
    return text;
}

// Ends the object's life and gives its memory back to where it came from: the pool, or else the general
// allocator.
template <typename Object>
void DestroyInto(SmallObjectPool* pool, Object* object, std::size_t bytes) {
    object->~Object();
    if (pool)
        pool->Free(object, bytes);
    else
        ::operator delete(object);
}

// Writes the parts into an empty text, which has room for them, without a call.
void PushInto(std::u16string& text, std::u16string_view part) {
    for (const char16_t unit : part) {
        if (text.size() >= text.capacity()) // as the caller checked; this lets push_back leave out growing
            __builtin_unreachable();
        text.push_back(unit);
    }
}

// The text of a string from the shelf, written into the room that it kept where it fits.
void Refill(std::u16string& text, std::u16string_view whole) {
    if (whole.size() > text.capacity())
        return text.assign(whole), void();
    PushInto(text, whole);
}

void Refill(std::u16string& text, std::u16string_view head, std::u16string_view tail) {
    if (head.size() + tail.size() > text.capacity()) {
        text.reserve(head.size() + tail.size());
        text.assign(head).append(tail);
        return;
    }
    PushInto(text, head);
    PushInto(text, tail);
}

void Refill(std::u16string& text, std::u16string&& whole) {
    text = std::move(whole);
}

} // namespace

PyString::PyString(std::u16string_view head, std::u16string_view tail)
    : IPyObject(KIND), str(Joined(head, tail)) {}

Value PyString::Make(std::u16string text, SmallObjectPool& pool) {
    return MakeInPlace<std::u16string&&>(pool, std::move(text));
}

template <typename... Parts>
Value PyString::MakeInPlace(SmallObjectPool& pool, Parts... parts) {
    static_assert(sizeof(PyString) <= SmallObjectPool::MAX_BYTES);
    if (IPyObject* shelved = pool.Unshelve(SmallObjectPool::STRING_SHELF)) {
        auto& made = static_cast<PyString&>(*shelved);
        try {
            Refill(made.str, std::forward<Parts>(parts)...);
        } catch (...) {
            delete &made;
            throw;
        }
        return Value::Of(made);
    }
    void* memory = pool.Allocate(sizeof(PyString));
    PyString* made = nullptr;
    try {
        made = new (memory) PyString(std::forward<Parts>(parts)...);
    } catch (...) {
        pool.Free(memory, sizeof(PyString));
        throw;
    }
    made->pool = &pool;
    return Value::Of(*made);
}

Value PyString::Make(std::u16string_view text, SmallObjectPool& pool) {
    return MakeInPlace(pool, text);
}

Value PyString::Make(std::u16string_view head, std::u16string_view tail, SmallObjectPool& pool) {
    return MakeInPlace(pool, head, tail);
}

void PyString::operator delete(PyString* string, std::destroying_delete_t) {
    // A short text lies inside the string and needs no room of its own. Room enough for the texts that a
    // program builds and drops in a loop, such as the lines of a report, is kept to spare their allocations.
    constexpr std::size_t MOST_KEPT_ROOM = 32; // code units
    const auto text = std::bit_cast<std::uintptr_t>(string->str.data());
    const auto inner = std::bit_cast<std::uintptr_t>(string);
    const bool isInner = text - inner < sizeof(PyString);
    if ((isInner || string->str.capacity() <= MOST_KEPT_ROOM) && string->pool) {
        string->str.clear();
        string->hash.reset();
        if (string->pool->Shelve(*string, SmallObjectPool::STRING_SHELF))
            return;
    }
    DestroyInto(string->pool, string, sizeof(PyString));
}

Value PyList::Make(std::vector<Value> elements, SmallObjectPool& pool) {
    static_assert(sizeof(PyList) <= SmallObjectPool::MAX_BYTES);
    auto* made = new (pool.Allocate(sizeof(PyList))) PyList(std::move(elements));
    made->pool = &pool;
    return Value::Of(*made);
}

Value PyList::From(std::span<const Value> elements, SmallObjectPool& pool) {
    IPyObject* shelved = pool.Unshelve(SmallObjectPool::LIST_SHELF);
    if (!shelved)
        return Make(std::vector(elements.begin(), elements.end()), pool);
    auto& made = static_cast<PyList&>(*shelved);
    made.list.assign(elements.begin(), elements.end());
    return Value::Of(made);
}

void PyList::operator delete(PyList* list, std::destroying_delete_t) {
    // Enough for the lists that a program makes and drops in a loop, such as the rows of a small grid.
    constexpr std::size_t MOST_KEPT_ROOM = 16; // elements
    if (list->pool && list->list.capacity() <= MOST_KEPT_ROOM) {
        list->list.clear();
        list->Unlink();
        if (list->pool->Shelve(*list, SmallObjectPool::LIST_SHELF))
            return;
    }
    DestroyInto(list->pool, list, sizeof(PyList));
}

PyTuple& PyTuple::Allocate(std::size_t count, SmallObjectPool* pool) {
    const std::size_t bytes = sizeof(PyTuple) + count * sizeof(Value);
    if (!pool || bytes > SmallObjectPool::MAX_BYTES)
        return *new (::operator new(bytes)) PyTuple(count, nullptr);
    return *new (pool->Allocate(bytes)) PyTuple(count, pool);
}

void PyTuple::operator delete(PyTuple* tuple, std::destroying_delete_t) {
    std::destroy_n(tuple->References().data(), tuple->count);
    FreeLetGo(tuple);
}

void PyTuple::FreeMemory(PyTuple* tuple) noexcept {
    DestroyInto(tuple->pool, tuple, sizeof(PyTuple) + tuple->count * sizeof(Value));
}

Value PyTuple::From(std::span<const Value> elements) {
    PyTuple& tuple = Allocate(elements.size());
    std::uninitialized_copy(elements.begin(), elements.end(), tuple.References().data());
    return Value::Of(tuple);
}

Value PyTuple::From(engine::Vec2i position) {
    return From({Value::Number(position.x), Value::Number(position.y)});
}

Value PyTuple::From(engine::Vec3i position) {
    return From({Value::Number(position.x), Value::Number(position.y), Value::Number(position.z)});
}

Value PyTuple::OfNones(std::size_t count) {
    PyTuple& tuple = Allocate(count);
    std::uninitialized_default_construct_n(tuple.References().data(), count);
    return Value::Of(tuple);
}

PyRange::PyRange(double start, double end, double step)
    : IPyObject(KIND), start(start), end(end), step(step) {
    constexpr double SMALLEST_STEP = 0.01;
    if (std::abs(step) < SMALLEST_STEP)
        throw ExecuteException("error_zero_step_size");
}

std::size_t PyRange::Count() const {
    // Past 2^53 a double no longer holds every whole number, so neither the count nor the last element
    // would be exact.
    constexpr double LARGEST_EXACT_COUNT = 9007199254740992.0;
    const double count = std::ceil((end - start) / step);
    if (!(count > 0))
        return 0;
    if (count > LARGEST_EXACT_COUNT)
        FailSequenceTooLarge();
    return static_cast<std::size_t>(count);
}

bool PyRange::Contains(double value) const {
    const bool isInside = step > 0 ? start <= value && value < end : end < value && value <= start;
    return isInside && std::fmod(value - start, step) == 0;
}

std::optional<IPySequence> IPySequence::Of(const Value& value) {
    if (value.Is<PyList>() || value.Is<PyTuple>() || value.Is<PyString>() || value.Is<PyRange>())
        return IPySequence(value);
    return std::nullopt;
}

std::size_t IPySequence::Count() const {
    if (const auto* string = value->As<PyString>())
        return string->str.size();
    if (const auto* range = value->As<PyRange>())
        return range->Count();
    return value->AsObject()->References().size();
}

Value IPySequence::operator[](std::size_t index) const {
    if (const auto* string = value->As<PyString>())
        return Value::String({string->str[index]});
    if (const auto* range = value->As<PyRange>())
        return Value::Number(range->At(index));
    return value->AsObject()->References()[index];
}

void FailSequenceTooLarge() {
    throw ExecuteException("error_sequence_too_large");
}

} // namespace qeld
