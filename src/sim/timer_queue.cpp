#include "sim/timer_queue.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace qeld {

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
    ++pacingTimers;
    Push({due, slot});
    return {this, slot, lastSerial};
}

TimerHandle TimerQueue::StartRepeating(Duration due, RepeatingCallback&& callback) {
    return StartRepeatingIn(due, std::move(callback), {}, ClockScope::Run);
}

TimerHandle TimerQueue::StartClock(Duration due, RepeatingCallback&& callback, IdleRuns&& idle,
                                   ClockScope scope) {
    return StartRepeatingIn(due, std::move(callback), std::move(idle), scope);
}

TimerHandle TimerQueue::StartRepeatingIn(Duration due, RepeatingCallback&& callback, IdleRuns&& idle,
                                         ClockScope scope) {
    const std::uint32_t slot = TakeSlot();
    Slot& started = slots[slot];
    started.repeating.swap(callback);
    started.farmOnly = scope == ClockScope::Farm;
    pacingTimers += started.farmOnly ? 0 : 1;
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

// Where only clocks are left, whole rounds and parts of one pass over at once, as SkipIdleRounds
// passes them; the runs that it cannot pass go one by one.
void TimerQueue::PassIdleRunsTo(Duration until) {
    const bool byRounds = HoldsOnlyClocks();
    for (DropStoppedHead(); !heap.empty() && heap.front().due <= until; DropStoppedHead()) {
        if (byRounds) {
            ApplyPassedRuns(); // a clock counts its idle runs from what the runs before them left
            if (SkipIdleRounds(until))
                continue;
        }
        const Entry head = heap.front();
        Slot& slot = slots[head.slot];
        if (slot.passedRuns++ == 0)
            passedClocks.push_back(head.slot);
        ++slot.roundRuns;
        // The moves of RemoveHead and Push, without resizing the heap in between.
        const Entry next{head.due + slot.lastDelay, head.slot};
        const std::size_t last = heap.size() - 1;
        if (last > 0)
            SiftDown(heap[last], last);
        if (last > 0 && slots[heap.front().slot].serial == 0) {
            heap.pop_back();
            DropStoppedHead();
            Push(next);
        } else {
            SiftUp(next, last);
        }
        RecordRun(head.slot, head.due);
        if (!slot.farmOnly)
            NotePassedPacingRun(next.due);
    }
    ApplyPassedRuns();
}

void TimerQueue::ApplyPassedRuns() {
    for (const std::uint32_t passed : passedClocks)
        slots[passed].idle.apply(std::exchange(slots[passed].passedRuns, 0));
    passedClocks.clear();
}

// What RemoveHead and RunRepeating know of the pacing timers after such a run.
void TimerQueue::NotePassedPacingRun(Duration next) {
    pacingKnown = pacingTimers == 1 && heap.size() <= MOST_PACING_VISITS;
    pacingDue = next;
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
    RecordRun(head.slot, head.due);
    // The search would find the only pacing timer, having no more nodes to visit than it may.
    if (pacingTimers == 1 && !slot.farmOnly && heap.size() <= MOST_PACING_VISITS) {
        pacingDue = head.due + interval;
        pacingKnown = true;
    }
}

void TimerQueue::StopAll() {
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot)
        TakeCallback(slot);
}

// Most timers are neither clocks nor repeating, and have nothing else to let go of.
TimerQueue::Callback TimerQueue::TakeCallback(std::uint32_t slot) {
    ForgetRound();
    pacingKnown = false;
    Slot& taken = slots[slot];
    if (taken.serial != 0) {
        clocks -= taken.idle.count ? 1 : 0;
        pacingTimers -= taken.farmOnly ? 0 : 1;
    }
    if (taken.idle.count || taken.idle.apply)
        taken.idle = {};
    if (taken.repeating)
        taken.repeating = nullptr;
    taken.farmOnly = false;
    taken.serial = 0;
    Callback callback;
    callback.swap(taken.callback);
    return callback;
}

std::optional<Duration> TimerQueue::SkipIdleRounds(Duration until) {
    if (!HoldsOnlyClocks() || heap.empty()) {
        ForgetRound();
        return std::nullopt;
    }
    if (roundStart.empty()) {
        StartRound();
        return std::nullopt;
    }
    std::optional<Duration> passedTo;
    if (roundKnown) {
        passedTo = SkipWithinRound(until);
        if (roundPosition > 0)
            return passedTo;
    } else {
        const Duration shift = heap.front().due - roundStart.front().due;
        if (shift <= Duration{} || !IsBackAtRoundStart(shift)) {
            // The heap at the start may have been one that never comes back, as the first after the
            // clocks started together. A later one is looked for, and one as long again after that.
            if (roundPosition >= roundPatience) {
                roundPatience *= 2;
                StartRound();
            }
            return std::nullopt;
        }
        roundShift = shift;
        for (const Entry& entry : heap)
            slots[entry.slot].runsPerRound = slots[entry.slot].roundRuns;
        roundKnown = roundSlots.size() == roundPosition;
        if (roundKnown)
            EndRound();
        else
            StartRound();
    }

    if (const std::optional<Duration> whole = SkipWholeRounds(until))
        passedTo = whole;
    if (roundKnown) {
        if (const std::optional<Duration> within = SkipWithinRound(until))
            passedTo = within;
    }
    return passedTo;
}

void TimerQueue::ForgetRound() {
    if (roundStart.empty()) // nothing of a round is left once its start is gone
        return;
    roundPatience = MAX_RECORDED_RUNS;
    roundStart.clear();
    roundHeaps.clear();
    roundSlots.clear();
    roundPosition = 0;
    roundKnown = false;
    roundBlocked = false;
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

// From the start of a round, as many whole ones as all fall due by `until` and every clock can pass over.
std::optional<Duration> TimerQueue::SkipWholeRounds(Duration until) {
    const Duration head = heap.front().due;
    std::uint64_t rounds =
        until < head ? 0 : static_cast<std::uint64_t>((until - head).nanoseconds / roundShift.nanoseconds);
    for (const Entry& entry : heap) {
        const Slot& clock = slots[entry.slot];
        if (rounds > 0 && clock.runsPerRound > 0)
            rounds = std::min(rounds, clock.idle.count(clock.runsPerRound * rounds) / clock.runsPerRound);
    }
    if (rounds == 0)
        return std::nullopt;

    const Duration skipped{roundShift.nanoseconds * static_cast<std::int64_t>(rounds)};
    pacingKnown = false;
    // Each due moves on by the same span, so the heap keeps its order.
    for (Entry& entry : heap) {
        const Slot& clock = slots[entry.slot];
        clock.idle.apply(clock.runsPerRound * rounds);
        entry.due += skipped;
    }
    for (Entry& entry : roundStart)
        entry.due += skipped;
    lastRunDue += skipped;
    return lastRunDue;
}

// Records the round that starts here.
void TimerQueue::StartRound() {
    roundStart = heap;
    for (const Entry& entry : heap)
        slots[entry.slot].roundRuns = 0;
    roundHeaps.clear();
    roundSlots.clear();
    roundPosition = 0;
    roundKnown = false;
    roundBlocked = false;
}

// A known round is followed by one that goes through the same heaps, every due moved on.
void TimerQueue::EndRound() {
    for (Entry& entry : roundStart)
        entry.due += roundShift;
    roundPosition = 0;
    roundBlocked = false;
}

void TimerQueue::RecordRunOfRound(std::uint32_t slot) {
    ++roundPosition;
    if (roundKnown) {
        if (roundPosition == roundSlots.size())
            EndRound();
        return;
    }
    if (roundSlots.size() + 1 != roundPosition || roundSlots.size() >= MAX_RECORDED_RUNS)
        return;
    roundSlots.push_back(slot);
    for (const Entry& entry : heap)
        roundHeaps.push_back({entry.due - roundStart.front().due, entry.slot});
}

// The due of the known round's run `run`, counted from 1: the earliest due of the heap before it.
Duration TimerQueue::DueOfRoundRun(std::size_t run) const {
    const Duration base = roundStart.front().due;
    return run == 1 ? base : base + roundHeaps[(run - 2) * roundStart.size()].due;
}

// Moves on to the last run of the known round that falls due by `until`, if each clock can pass over
// its runs on the way.
std::optional<Duration> TimerQueue::SkipWithinRound(Duration until) {
    if (roundBlocked)
        return std::nullopt;
    // The runs of a round fall due in order, so the last one due by `until` is found by halving.
    const auto runs = std::views::iota(roundPosition + 1, roundSlots.size() + 1);
    const auto firstLate =
        std::ranges::partition_point(runs, [&](std::size_t run) { return DueOfRoundRun(run) <= until; });
    const std::size_t target = roundPosition + static_cast<std::size_t>(firstLate - runs.begin());
    if (target == roundPosition)
        return std::nullopt;

    for (const Entry& entry : heap)
        slots[entry.slot].pendingRuns = 0;
    for (std::size_t run = roundPosition; run < target; ++run)
        ++slots[roundSlots[run]].pendingRuns;
    for (const Entry& entry : heap) {
        const Slot& clock = slots[entry.slot];
        if (clock.pendingRuns > 0 && clock.idle.count(clock.pendingRuns) < clock.pendingRuns) {
            roundBlocked = true; // the rest of this round runs one by one
            return std::nullopt;
        }
    }
    for (const Entry& entry : heap) {
        const Slot& clock = slots[entry.slot];
        if (clock.pendingRuns > 0)
            clock.idle.apply(clock.pendingRuns);
    }
    pacingKnown = false;
    const Duration base = roundStart.front().due;
    const std::size_t stride = roundStart.size();
    for (std::size_t i = 0; i < stride; ++i) {
        const Entry& recorded = roundHeaps[(target - 1) * stride + i];
        heap[i] = {base + recorded.due, recorded.slot};
    }
    lastRunDue = DueOfRoundRun(target);
    roundPosition = target;
    if (roundPosition == roundSlots.size())
        EndRound();
    return lastRunDue;
}

void TimerQueue::DropStoppedHead() {
    while (!heap.empty() && slots[heap.front().slot].serial == 0)
        PopHead();
}

void TimerQueue::Push(Entry entry) {
    if (pacingKnown && IsPacing(entry.slot) && (!pacingDue || entry.due < *pacingDue))
        pacingDue = entry.due;
    heap.push_back(entry);
    SiftUp(entry, heap.size() - 1);
}

void TimerQueue::PopHead() {
    freeSlots.push_back(heap.front().slot);
    RemoveHead();
}

void TimerQueue::RemoveHead() {
    if (!slots[heap.front().slot].farmOnly)
        pacingKnown = false;
    const Entry last = heap.back();
    heap.pop_back();
    if (!heap.empty())
        SiftDown(last, heap.size());
}

// Puts the entry where it belongs on the way from `index` to the root.
void TimerQueue::SiftUp(Entry entry, std::size_t index) {
    Entry* const entries = heap.data();
    while (index > 0) {
        const std::size_t parent = (index - 1) / CHILDREN_PER_NODE;
        if (entry.due >= entries[parent].due)
            break;
        entries[index] = entries[parent];
        index = parent;
    }
    entries[index] = entry;
}

// Puts the entry where it belongs on the way from the root down, among the first `size` entries. Of
// children that tie, the first comes up.
void TimerQueue::SiftDown(Entry entry, std::size_t size) {
    Entry* const entries = heap.data();
    std::size_t index = 0;
    for (std::size_t first = 1; first < size; first = index * CHILDREN_PER_NODE + 1) {
        const Entry* const children = entries + first;
        const Earliest earliest = first + CHILDREN_PER_NODE <= size ? EarliestOfFour(children)
                                                                    : EarliestOfFew(children, size - first);
        if (earliest.due >= entry.due)
            break;
        entries[index] = children[earliest.offset];
        index = first + earliest.offset;
    }
    entries[index] = entry;
}

// Two pairs and then their winners, the earlier of a tie from the left. Each due is read once.
TimerQueue::Earliest TimerQueue::EarliestOfFour(const Entry* children) {
    static_assert(CHILDREN_PER_NODE == 4);
    const Duration first = children[0].due;
    const Duration second = children[1].due;
    const Duration third = children[2].due;
    const Duration fourth = children[3].due;
    const bool secondOfLeft = second < first;
    const bool fourthOfRight = fourth < third;
    const Earliest left{secondOfLeft ? 1u : 0u, secondOfLeft ? second : first};
    const Earliest right{fourthOfRight ? 3u : 2u, fourthOfRight ? fourth : third};
    return right.due < left.due ? right : left;
}

TimerQueue::Earliest TimerQueue::EarliestOfFew(const Entry* children, std::size_t count) {
    Earliest earliest{0, children[0].due};
    for (std::size_t child = 1; child < count; ++child) {
        if (children[child].due < earliest.due)
            earliest = {child, children[child].due};
    }
    return earliest;
}

} // namespace qeld
