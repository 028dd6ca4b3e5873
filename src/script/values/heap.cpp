#include "script/values/heap.h"

#include "script/values/sequences.h"

#include <algorithm>
#include <limits>

namespace qeld {
namespace {

// What a watched object counts for, in elements.
constexpr double OBJECT_WEIGHT = 64;

// How much work may pass for each element that a collection found alive.
constexpr double WORK_PER_LIVE_ELEMENT = 32;

// Close to the budget, a collection still waits for this much work, so that it never runs all the time.
constexpr double LEAST_HEADROOM = VALUE_BUDGET / 16.0;

constexpr std::size_t CHARACTERS_PER_ELEMENT = sizeof(Value) / sizeof(char16_t);

template <typename Visit>
void ForEachHeld(IPyObject& object, Visit visit) {
    for (const Value& value : object.References()) {
        if (value.CanHoldReferences())
            visit(*value.AsObject());
    }
}

} // namespace

Heap::~Heap() {
    while (MutableObject* object = tracked) {
        const Value keptWhileClearing = Value::Of(*object);
        object->Unlink();
        object->Clear();
    }
}

void Heap::Track(MutableObject& object) {
    object.next = std::exchange(tracked, &object);
    object.link = &tracked;
    if (object.next)
        object.next->link = &object.next;
    SetDueAt(std::min(threshold, headroom));
    pressure += OBJECT_WEIGHT;
}

void Heap::Collect() {
    std::vector<IPyObject*> suspects;
    std::vector<IPyObject*> pending;
    std::vector<Value> garbage;
    const auto forgetMarks = [&] {
        for (IPyObject* object : suspects)
            object->mark = IPyObject::Mark::None;
    };

    // All memory is taken before the counts are tampered with, or they are given back.
    try {
        garbage.reserve(TrackedCount());
        FindSuspects(suspects);
    } catch (const std::bad_alloc&) {
        forgetMarks();
        throw;
    }
    try {
        pending.reserve(suspects.size());
    } catch (const std::bad_alloc&) {
        GiveBackCounts(suspects);
        forgetMarks();
        throw;
    }

    liveElements = MarkAlive(suspects, pending);
    std::vector<IPyObject*> strings;
    try {
        liveElements += CountStrings(suspects, strings);
    } catch (const std::bad_alloc&) {
        // Counted without the strings, then.
    }
    for (IPyObject* string : strings)
        string->mark = IPyObject::Mark::None;
    GiveBackCounts(suspects);

    for (MutableObject* object = tracked; object; object = object->next) {
        if (object->mark == IPyObject::Mark::Suspect)
            garbage.push_back(Value::Of(*object));
    }
    forgetMarks();
    for (const Value& value : garbage)
        static_cast<MutableObject*>(value.AsObject())->Clear();

    pressure = 0;
    threshold = std::max(MIN_THRESHOLD, WORK_PER_LIVE_ELEMENT * static_cast<double>(liveElements));
    // Building an element costs at least one operation, so no more can grow before the next look.
    headroom =
        std::max(LEAST_HEADROOM, static_cast<double>(VALUE_BUDGET) - static_cast<double>(liveElements));
    SetDueAt(headroom);
}

void Heap::SetDueAt(double limit) {
    dueAt = limit;
    attentionAt = IsOverBudget() ? -std::numeric_limits<double>::infinity() : limit;
}

// Takes away the references that the suspects hold as it comes to them. Out of memory, it gives those
// that it took back before it throws.
void Heap::FindSuspects(std::vector<IPyObject*>& suspects) const {
    const auto suspect = [&](IPyObject& object) {
        if (object.mark == IPyObject::Mark::None) {
            suspects.push_back(&object);
            object.mark = IPyObject::Mark::Suspect;
        }
    };
    for (MutableObject* object = tracked; object; object = object->next)
        suspect(*object);
    std::size_t visited = 0;
    try {
        for (; visited < suspects.size(); ++visited) {
            const std::span<Value> held = suspects[visited]->References();
            // Room for all that it holds first, so that no push throws once its references are counted down.
            const std::size_t room = suspects.size() + held.size();
            if (room > suspects.capacity())
                suspects.reserve(std::max(room, 2 * suspects.capacity()));
            for (const Value& value : held) {
                if (value.CanHoldReferences()) {
                    IPyObject& object = *value.AsObject();
                    --object.referenceCount;
                    suspect(object);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        GiveBackCounts({suspects.data(), visited});
        throw;
    }
}

void Heap::GiveBackCounts(std::span<IPyObject* const> suspects) {
    for (IPyObject* object : suspects)
        ForEachHeld(*object, [](IPyObject& held) { ++held.referenceCount; });
}

std::size_t Heap::MarkAlive(std::span<IPyObject* const> suspects, std::vector<IPyObject*>& pending) {
    const auto revive = [&](IPyObject& object) {
        if (std::exchange(object.mark, IPyObject::Mark::Alive) != IPyObject::Mark::Alive)
            pending.push_back(&object);
    };
    for (IPyObject* object : suspects) {
        if (object->referenceCount > 0)
            revive(*object);
    }
    std::size_t elements = 0;
    while (!pending.empty()) {
        IPyObject& object = *pending.back();
        pending.pop_back();
        elements += 1 + object.References().size();
        ForEachHeld(object, revive);
    }
    return elements;
}

// The strings that the live containers among the suspects hold, each once however often it is held. A
// string holds nothing, so it is never a suspect itself.
std::size_t Heap::CountStrings(std::span<IPyObject* const> suspects, std::vector<IPyObject*>& counted) {
    std::size_t elements = 0;
    for (IPyObject* object : suspects) {
        if (object->mark != IPyObject::Mark::Alive)
            continue;
        for (const Value& value : object->References()) {
            auto* string = const_cast<PyString*>(value.As<PyString>());
            if (string && string->mark == IPyObject::Mark::None) {
                counted.push_back(string);
                string->mark = IPyObject::Mark::Alive;
                elements += 1 + string->str.size() / CHARACTERS_PER_ELEMENT;
            }
        }
    }
    return elements;
}

std::size_t Heap::TrackedCount() const {
    std::size_t count = 0;
    for (const MutableObject* object = tracked; object; object = object->next)
        ++count;
    return count;
}

} // namespace qeld
