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
class TimerQueue {
public:
    using Callback = std::function<void()>;
    // Returns the time from this run to the next. The farm's clocks tick this way, so that a tick
    // builds, moves and drops no callback.
    using RepeatingCallback = std::function<Duration()>;

    TimerQueue() = default;
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    TimerHandle Start(Duration due, Callback&& callback);
    // Falls due in the same order as a timer that starts itself again at the end of its callback.
    TimerHandle StartRepeating(Duration due, RepeatingCallback&& callback);

    // None when only stopped timers are left.
    std::optional<Duration> NextDue();

    // Removes the earliest timer and runs it, and answers whether it was a repeating one. NextDue must
    // have found one.
    bool RunNext();

    void StopAll();

private:
    friend class TimerHandle;

    struct Entry {
        Duration due;
        std::uint32_t slot;
    };
    struct Slot {
        Callback callback;
        RepeatingCallback repeating;
        std::uint64_t serial = 0; // 0 once the timer has run or was stopped
    };

    std::uint32_t TakeSlot();
    Callback TakeCallback(std::uint32_t slot);
    void RunRepeating(Entry head);
    void DropStoppedHead();
    void Push(Entry entry);
    void PopHead();
    void RemoveHead();

    std::vector<Entry> heap;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t lastSerial = 0;
};

} // namespace qeld
