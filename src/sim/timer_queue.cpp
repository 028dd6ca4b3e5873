#include "sim/timer_queue.h"

#include <algorithm>
#include <utility>

namespace qeld {
namespace {

constexpr std::size_t CHILDREN_PER_NODE = 4;

} // namespace

void TimerHandle::Stop() {
    if (IsPending())
        queue->TakeCallback(slot);
}

bool TimerHandle::IsPending() const {
    return queue && queue->slots[slot].serial == serial;
}

TimerHandle TimerQueue::Start(Duration due, Callback&& callback) {
    const std::uint32_t slot = TakeSlot();
    Slot& started = slots[slot];
    started.callback.swap(callback); // a free slot's callbacks are empty
    started.serial = ++lastSerial;
    Push({due, slot});
    return {this, slot, lastSerial};
}

TimerHandle TimerQueue::StartRepeating(Duration due, RepeatingCallback&& callback) {
    const std::uint32_t slot = TakeSlot();
    Slot& started = slots[slot];
    started.repeating.swap(callback);
    started.serial = ++lastSerial;
    Push({due, slot});
    return {this, slot, lastSerial};
}

std::uint32_t TimerQueue::TakeSlot() {
    // Otherwise the heap's shape, and with it the order of ties, would depend on how often the
    // scheduler looked at the queue in between, and so on the frame rate.
    DropStoppedHead();

    if (freeSlots.empty()) {
        freeSlots.push_back(static_cast<std::uint32_t>(slots.size()));
        slots.emplace_back();
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

std::optional<Duration> TimerQueue::NextDue() {
    DropStoppedHead();
    return heap.empty() ? std::nullopt : std::optional(heap.front().due);
}

bool TimerQueue::RunNext() {
    const Entry head = heap.front();
    if (slots[head.slot].repeating) {
        RunRepeating(head);
        return true;
    }
    const Callback callback = TakeCallback(head.slot);
    PopHead();
    callback();
    return false;
}

// The callback may start timers, which can move the slots, so it runs from outside them.
void TimerQueue::RunRepeating(Entry head) {
    RemoveHead();
    RepeatingCallback callback;
    callback.swap(slots[head.slot].repeating);
    const std::uint64_t serial = slots[head.slot].serial;
    const Duration interval = callback();

    Slot& slot = slots[head.slot];
    if (slot.serial != serial) { // stopped by its own callback
        freeSlots.push_back(head.slot);
        return;
    }
    slot.repeating.swap(callback);
    DropStoppedHead();
    Push({head.due + interval, head.slot});
}

void TimerQueue::StopAll() {
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot)
        TakeCallback(slot);
}

TimerQueue::Callback TimerQueue::TakeCallback(std::uint32_t slot) {
    slots[slot].serial = 0;
    slots[slot].repeating = nullptr;
    Callback taken;
    taken.swap(slots[slot].callback);
    return taken;
}

void TimerQueue::DropStoppedHead() {
    while (!heap.empty() && slots[heap.front().slot].serial == 0)
        PopHead();
}

void TimerQueue::Push(Entry entry) {
    std::size_t index = heap.size();
    heap.push_back(entry);
    while (index > 0) {
        const std::size_t parent = (index - 1) / CHILDREN_PER_NODE;
        if (entry.due >= heap[parent].due)
            break;
        heap[index] = heap[parent];
        index = parent;
    }
    heap[index] = entry;
}

void TimerQueue::PopHead() {
    freeSlots.push_back(heap.front().slot);
    RemoveHead();
}

void TimerQueue::RemoveHead() {
    const Entry last = heap.back();
    heap.pop_back();
    if (heap.empty())
        return;

    std::size_t index = 0;
    for (std::size_t first = 1; first < heap.size(); first = index * CHILDREN_PER_NODE + 1) {
        const std::size_t end = std::min(first + CHILDREN_PER_NODE, heap.size());
        std::size_t earliest = first;
        for (std::size_t child = first + 1; child < end; ++child) {
            if (heap[child].due < heap[earliest].due)
                earliest = child;
        }
        if (heap[earliest].due >= last.due)
            break;
        heap[index] = heap[earliest];
        index = earliest;
    }
    heap[index] = last;
}

} // namespace qeld
