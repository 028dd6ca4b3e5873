#include "sim/timer_queue.h"

#include <algorithm>
#include <array>

// How a program's turn finds the timers that it may run past.

namespace qeld {

std::optional<Duration> TimerQueue::NextPacingDue() {
    if (!pacingKnown) {
        pacingDue = FindPacingDue();
        pacingKnown = true;
    }
    return pacingDue;
}

// A node's children fall due no earlier than it, so a search for the timers due first visits few nodes.
// Answers false when it gave up after many.
template <typename Visit>
bool TimerQueue::WalkFromRoot(Visit visit) const {
    std::array<std::size_t, MOST_PACING_VISITS * CHILDREN_PER_NODE> pending;
    std::size_t count = 0;
    if (!heap.empty())
        pending[count++] = 0;
    for (std::size_t visits = 0; count > 0; ++visits) {
        if (visits == MOST_PACING_VISITS)
            return false;
        const std::size_t index = pending[--count];
        const Walk next = visit(heap[index]);
        if (next == Walk::Stop)
            return true;
        if (next == Walk::Past)
            continue;
        const std::size_t first = index * CHILDREN_PER_NODE + 1;
        for (std::size_t child = first; child < std::min(first + CHILDREN_PER_NODE, heap.size()); ++child)
            pending[count++] = child;
    }
    return true;
}

// The search goes below farm clocks and stopped timers alone. Where they are many, the earliest due of
// all is a bound that is safe, if tight.
std::optional<Duration> TimerQueue::FindPacingDue() const {
    std::optional<Duration> earliest;
    const bool searched = WalkFromRoot([&](const Entry& entry) {
        if (earliest && entry.due >= *earliest)
            return Walk::Past;
        if (IsPacing(entry.slot)) {
            earliest = entry.due;
            return Walk::Past;
        }
        return Walk::Below;
    });
    return searched ? earliest : std::optional(heap.front().due);
}

bool TimerQueue::FarmClocksIdleThrough(Duration until) const {
    return IdleThrough(until, NO_SLOT);
}

// The search goes below the timers due by `until` alone, and gives up where they are many. The
// `passable` clock's runs are the caller's to mirror.
bool TimerQueue::IdleThrough(Duration until, std::uint32_t passable) const {
    bool idle = true;
    const bool searched = WalkFromRoot([&](const Entry& entry) {
        const Slot& slot = slots[entry.slot];
        if (entry.due > until)
            return Walk::Past;
        if (slot.serial == 0 || entry.slot == passable)
            return Walk::Below;
        if (!slot.farmOnly || !slot.idle.count || slot.lastDelay <= Duration{}) {
            idle = false;
            return Walk::Stop;
        }
        const auto runs =
            static_cast<std::uint64_t>(1 + (until - entry.due).nanoseconds / slot.lastDelay.nanoseconds);
        idle = slot.idle.count(runs) >= runs;
        return idle ? Walk::Below : Walk::Stop;
    });
    return searched && idle;
}

// The search goes below the clock and the farm clocks due by `limit`, and stops the stretch just before
// the first other timer that it meets, whose children fall due no earlier.
std::optional<TimerQueue::PassableTicks> TimerQueue::TicksPassableBy(const TimerHandle& clock,
                                                                     Duration limit) const {
    if (clock.queue != this || !clock.IsPending() || slots[clock.slot].lastDelay <= Duration{})
        return std::nullopt;
    std::optional<Duration> first;
    Duration until = limit;
    const bool searched = WalkFromRoot([&](const Entry& entry) {
        if (entry.due > until)
            return Walk::Past;
        if (entry.slot == clock.slot) {
            first = entry.due;
            return Walk::Below;
        }
        if (IsPacing(entry.slot)) {
            until = entry.due - Duration{1};
            return Walk::Past;
        }
        return Walk::Below;
    });
    if (!searched || !first || *first > until || !IdleThrough(until, clock.slot))
        return std::nullopt;
    return PassableTicks{*first, slots[clock.slot].lastDelay, until};
}

} // namespace qeld
