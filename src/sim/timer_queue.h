#pragma once

#include "core/duration.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qeld {

class TimerQueue;

// Refers to a started timer. A handle of a timer that has run or was stopped does nothing, and so
// does a new one. It must not be used once its simulation is gone.
class TimerHandle {
public:
    TimerHandle() = default;

    // The callback will not run, and whatever it captured is released at once.
    void Stop();
    bool IsPending() const;

private:
    friend class TimerQueue;
    TimerHandle(TimerQueue* queue, std::uint32_t slot, std::uint64_t serial)
        : queue(queue), slot(slot), serial(serial) {}

    TimerQueue* queue = nullptr;
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;
};

// Timed callbacks of one simulation, earliest first.
//
// Timers that fall due together leave in the order of a heap with four children per node, not in
// the order they were started. Seeded runs depend on that order, which is why this is not a
// std::priority_queue.
//
// An idle farm has only its clocks left, repeating timers that tick at fixed intervals and mostly
// change nothing. Once such a queue is back in an order it was in before, every due moved on by one
// stretch, it goes on repeating that round. The queue records the heap after each run of one round,
// and from then on SkipIdleRounds passes over whole rounds and parts of one at once: the heap ends up
// exactly as the runs one by one would have left it, so later ties still leave in the same order.
class TimerQueue {
public:
    using Callback = std::function<void()>;
    // Returns the time from this run to the next. The farm's clocks tick this way, so that a tick
    // builds, moves and drops no callback.
    using RepeatingCallback = std::function<Duration()>;

    // What makes a repeating timer a clock. `count(wanted)` answers how many of its next runs, at most
    // `wanted`, would each return the delay that its last run did and change nothing, or only what
    // `apply(runs)` then changes in one go. Neither may start or stop a timer.
    struct IdleRuns {
        std::function<std::uint64_t(std::uint64_t wanted)> count;
        std::function<void(std::uint64_t runs)> apply;
    };

    // What a clock's runs may change. Those of a farm clock change the farm alone, never the pace or the
    // state of a running program, whose operations see nothing of the farm: so a slice of the program
    // may pass them, as long as they run before the program's next request to the farm is carried out.
    enum class ClockScope { Run, Farm };

    TimerQueue() = default;
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    TimerHandle Start(Duration due, Callback&& callback);
    // Falls due in the same order as a timer that starts itself again at the end of its callback.
    TimerHandle StartRepeating(Duration due, RepeatingCallback&& callback);
    TimerHandle StartClock(Duration due, RepeatingCallback&& callback, IdleRuns&& idle,
                           ClockScope scope = ClockScope::Run);

    // None when only stopped timers are left.
    std::optional<Duration> NextDue();

    // The earliest due of a pending timer other than a farm clock, which a program's slice must not pass.
    std::optional<Duration> NextPacingDue();
    // Whether every pending timer due by `until` is a farm clock whose runs by then are all idle runs.
    bool FarmClocksIdleThrough(Duration until) const;

    // The ticks of a pacing clock that a program's turn may run past, as if it were a farm clock, up to
    // `until`: by then every other timer due is a farm clock in its idle runs.
    struct PassableTicks {
        Duration first; // the next tick
        Duration interval;
        Duration until;
    };
    // For a clock whose runs, as its owner has found, change nothing but what the turn sets itself.
    // Answers the clock's next tick, the delay that its last run asked for (as the interval), and
    // how far the turn may run past its ticks; none when no tick of it falls due by `limit` before another
    // timer that is no idle farm clock.
    std::optional<PassableTicks> TicksPassableBy(const TimerHandle& clock, Duration limit) const;

    // Runs the timers due by `until`, which FarmClocksIdleThrough or TicksPassableBy must have found
    // idle up to then or later: the heap goes through each run as RunNext would leave it, and each clock
    // then applies its runs at once.
    void PassIdleRunsTo(Duration until);
    // Removes the earliest timer and runs it, and answers whether it was a repeating one. NextDue must
    // have found one.
    bool RunNext();

    void StopAll();

    // Whether every timer left in the heap is a clock, stopped ones included.
    bool HoldsOnlyClocks() const { return heap.size() == clocks; }

    // Call it before a run. When only clocks are left and they have come round to an order that they
    // were in before, with no timer started or stopped since, it passes over as many of their runs as
    // their idle runs allow and as would all have run by `until`. Answers the due of the last run that
    // it passed over, if any.
    std::optional<Duration> SkipIdleRounds(Duration until);
    // Starts the search for a round anew. Call it when a clock's next run will return another delay
    // than its last.
    void ForgetRound();

private:
    friend class TimerHandle;

    // A longer round is passed over only whole.
    static constexpr std::size_t MAX_RECORDED_RUNS = 4096;
    // A search for the timers due first gives up after visiting this many nodes.
    static constexpr std::size_t MOST_PACING_VISITS = 16;
    static constexpr std::size_t CHILDREN_PER_NODE = 4;
    static constexpr std::uint32_t NO_SLOT = ~std::uint32_t{0};

    struct Entry {
        Duration due;
        std::uint32_t slot;
    };
    struct Slot {
        Callback callback;
        RepeatingCallback repeating;
        IdleRuns idle;
        std::uint64_t serial = 0;       // 0 once the timer has run or was stopped
        std::uint64_t roundRuns = 0;    // since the round that is recorded started
        std::uint64_t runsPerRound = 0; // in the last round found
        std::uint64_t pendingRuns = 0;
        std::uint64_t passedRuns = 0; // by PassIdleRunsTo, until it applies them
        Duration lastDelay;
        bool farmOnly = false;
    };

    enum class Walk { Below, Past, Stop }; // what WalkFromRoot does after a node
    template <typename Visit>
    bool WalkFromRoot(Visit visit) const;
    TimerHandle StartRepeatingIn(Duration due, RepeatingCallback&& callback, IdleRuns&& idle,
                                 ClockScope scope);
    std::uint32_t TakeSlot();
    std::optional<Duration> FindPacingDue() const;
    bool IdleThrough(Duration until, std::uint32_t passable) const;
    void NotePassedPacingRun(Duration next);
    void ApplyPassedRuns();
    bool IsPacing(std::uint32_t slot) const { return slots[slot].serial != 0 && !slots[slot].farmOnly; }
    bool IsBackAtRoundStart(Duration shift) const;
    void StartRound();
    void EndRound();
    void RecordRun(std::uint32_t slot, Duration due) {
        lastRunDue = due;
        if (!roundStart.empty()) // most runs are of no round that is being recorded
            RecordRunOfRound(slot);
    }
    void RecordRunOfRound(std::uint32_t slot);
    std::optional<Duration> SkipWholeRounds(Duration until);
    std::optional<Duration> SkipWithinRound(Duration until);
    Duration DueOfRoundRun(std::size_t run) const;
    Callback TakeCallback(std::uint32_t slot);
    void RunRepeating(Entry head);
    void DropStoppedHead();
    void Push(Entry entry);
    void PopHead();
    void RemoveHead();
    void SiftUp(Entry entry, std::size_t index);
    void SiftDown(Entry entry, std::size_t size);
    // The child that comes up, by its offset among its siblings.
    struct Earliest {
        std::size_t offset;
        Duration due;
    };
    static Earliest EarliestOfFour(const Entry* children);
    static Earliest EarliestOfFew(const Entry* children, std::size_t count);

    std::vector<Entry> heap;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> passedClocks; // of PassIdleRunsTo, kept for its room
    std::uint64_t lastSerial = 0;
    std::size_t clocks = 0;       // pending ones
    std::size_t pacingTimers = 0; // pending ones that are no farm clocks
    // The earliest pacing due, while pacingKnown. Farm clocks come and go far more often than the others.
    std::optional<Duration> pacingDue;
    bool pacingKnown = false;

    // The round under way: the heap at its start, empty when there is none, and until one whole round
    // is known, the heap after each run with dues counted from the start's earliest.
    std::vector<Entry> roundStart;
    std::vector<Entry> roundHeaps;
    std::vector<std::uint32_t> roundSlots;         // the clock of each run
    std::size_t roundPosition = 0;                 // runs since the round started
    std::size_t roundPatience = MAX_RECORDED_RUNS; // runs before the search starts from a later heap
    bool roundKnown = false;                       // the record holds one whole round
    bool roundBlocked = false;                     // a clock could not pass over the rest of this one
    Duration roundShift;                           // how far a round moves every due
    Duration lastRunDue;
};

} // namespace qeld
