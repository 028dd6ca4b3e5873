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
    return StartRepeatingIn(due, std::move(callback), {});
}

TimerHandle TimerQueue::StartClock(Duration due, RepeatingCallback&& callback, IdleRuns&& idle) {
    return StartRepeatingIn(due, std::move(callback), std::move(idle));
}

TimerHandle TimerQueue::StartRepeatingIn(Duration due, RepeatingCallback&& callback, IdleRuns&& idle) {
    const std::uint32_t slot = TakeSlot();
    Slot& started = slots[slot];
    started.repeating.swap(callback);
    if (idle.count && idle.apply) {
        started.idle = std::move(idle);
        ++clocks;
    }
    started.serial = ++lastSerial;
    Push({due, slot});
    return {this, slot, lastSerial};
}

std::uint32_t TimerQueue::TakeSlot() {
    ForgetRound(); // a round is of the same timers all along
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
    ++slot.roundRuns;
    if (std::exchange(slot.lastDelay, interval) != interval)
        ForgetRound();
    DropStoppedHead();
    Push({head.due + interval, head.slot});
}

void TimerQueue::StopAll() {
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot)
        TakeCallback(slot);
}

TimerQueue::Callback TimerQueue::TakeCallback(std::uint32_t slot) {
    ForgetRound();
    if (slots[slot].serial != 0 && slots[slot].idle.count)
        --clocks;
    slots[slot].idle = {};
    slots[slot].serial = 0;
    slots[slot].repeating = nullptr;
    Callback taken;
    taken.swap(slots[slot].callback);
    return taken;
}

Duration TimerQueue::SkipIdleRounds(Duration until) {
    if (!HoldsOnlyClocks() || heap.empty()) {
        roundStart.clear();
        return {};
    }
    if (roundStart.empty())
        StartRound();
    const Duration shift = heap.front().due - roundStart.front().due;
    if (shift <= Duration{} || !IsBackAtRoundStart(shift))
        return {};

    const Duration head = heap.front().due;
    const std::uint64_t wanted =
        until < head ? 0 : static_cast<std::uint64_t>((until - head).nanoseconds / shift.nanoseconds);
    const std::uint64_t rounds = RoundsAllowed(wanted);
    const Duration skipped{shift.nanoseconds * static_cast<std::int64_t>(rounds)};
    if (rounds > 0) {
        // Each due moves on by the same span, so the heap keeps its order.
        for (Entry& entry : heap) {
            const Slot& clock = slots[entry.slot];
            clock.idle.apply(clock.roundRuns * rounds);
            entry.due += skipped;
        }
    }
    StartRound();
    return skipped;
}

bool TimerQueue::IsBackAtRoundStart(Duration shift) const {
    if (roundStart.size() != heap.size())
        return false;
    for (std::size_t i = 0; i < heap.size(); ++i) {
        if (heap[i].slot != roundStart[i].slot || heap[i].due - roundStart[i].due != shift)
            return false;
    }
    return true;
}

// The last round's runs, `wanted` times over, as far as every clock can pass over its share.
std::uint64_t TimerQueue::RoundsAllowed(std::uint64_t wanted) const {
    std::uint64_t rounds = wanted;
    for (const Entry& entry : heap) {
        const Slot& clock = slots[entry.slot];
        if (rounds > 0 && clock.roundRuns > 0)
            rounds = std::min(rounds, clock.idle.count(clock.roundRuns * rounds) / clock.roundRuns);
    }
    return rounds;
}

void TimerQueue::StartRound() {
    roundStart.clear();
    for (const Entry& entry : heap) {
        roundStart.push_back(entry);
        slots[entry.slot].roundRuns = 0;
    }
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
