#include "script/values/value.h"

#include "script/values/sequences.h"

namespace qeld {

Value Value::String(std::u16string text) {
    return Make<PyString>(std::move(text));
}

void IPyObject::Destroy(IPyObject* object) noexcept {
    if (object->kind != ObjectKind::Tuple)
        return FreeWithContents(object);
    // Positions and the like, the most common garbage, free nothing else.
    auto* tuple = static_cast<PyTuple*>(object);
    if (!tuple->TryShelve())
        FreeTuple(tuple);
}

// Apart from Destroy, whose common case then needs no stack frame.
[[gnu::noinline]] void IPyObject::FreeWithContents(IPyObject* object) noexcept {
    constexpr int MAX_DEPTH = 32;
    thread_local int depth = 0;
    thread_local IPyObject* postponed = nullptr;

    if (depth == MAX_DEPTH) {
        object->nextToFree = std::exchange(postponed, object);
        return;
    }
    ++depth;
    if (object->kind == ObjectKind::Tuple)
        FreeTuple(static_cast<PyTuple*>(object));
    else
        delete object;
    while (depth == 1 && postponed) {
        object = postponed;
        postponed = object->nextToFree;
        delete object;
    }
    --depth;
}

[[gnu::always_inline]] inline bool IPyObject::LetGoOf(const Value& element) noexcept {
    if (!element.IsObject())
        return false;
    IPyObject& inner = element.Get<IPyObject>();
    if (--inner.referenceCount != 0)
        return false;
    return inner.Kind() != ObjectKind::Tuple || !static_cast<PyTuple&>(inner).TryShelve();
}

// The rest of FreeTuple from an element that has died with more to free, apart so that the usual case, which
// frees nothing else, needs no stack frame.
[[gnu::noinline]] void IPyObject::FreeTupleFrom(PyTuple* tuple, std::size_t dead) noexcept {
    const std::span<const Value> elements = tuple->Elements();
    FreeWithContents(elements[dead].AsObject());
    for (const Value& element : elements.subspan(dead + 1)) {
        if (LetGoOf(element))
            FreeWithContents(element.AsObject());
    }
    PyTuple::FreeLetGo(tuple);
}

void IPyObject::FreeTuple(PyTuple* tuple) noexcept {
    // The values are let go of here, so their memory is left as it is. Whatever an element frees goes by way
    // of FreeWithContents, which bounds the depth of the calls.
    const std::span<const Value> elements = tuple->Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (LetGoOf(elements[i]))
            return FreeTupleFrom(tuple, i);
    }
    PyTuple::FreeLetGo(tuple);
}

std::string_view BagName(AssetKind kind) {
    constexpr std::array<std::string_view, 6> NAMES{"Items", "Entities", "Grounds",
                                                    "Hats",  "Unlocks",  "Leaderboards"};
    return NAMES[static_cast<std::size_t>(kind)];
}

} // namespace qeld
