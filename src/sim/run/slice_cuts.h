#pragma once

#include "core/duration.h"
#include "script/machine/machine.h"
#include "sim/timer_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {

class Heap;

// Drones in lock-step take turns of at most this many operations, so that each meets its requests in
// the order of the others'.
constexpr double MAX_SLICE_OPS = 199;

// The count that a slice of at most `runTime` runs to, from `from`. After a change of speed the count
// can have a fraction, and a target below it would run nothing.
inline double SliceTarget(double from, Duration runTime, Duration opDuration) {
    return std::max(std::floor(from + std::min(MAX_SLICE_OPS, runTime / opDuration)), from);
}

// The power that so many operations use.
inline double PowerOfOps(double ops) {
    constexpr double ACTION_OPS = 200;
    constexpr double ACTIONS_PER_POWER = 30;
    return ops / ACTION_OPS / ACTIONS_PER_POWER;
}

// The slices of a lone drone that only computes, run as one turn.
//
// Between two such slices the farm runs only its clocks, which the drone does not see, so the drone may
// go on at once. Each slice still ends where it would have, and is settled there as it would have been:
// the clock moves on by the same nanoseconds, the power is summed in the same steps and the values'
// collector looks at the same moments. A slice that would end in a collection, or a next one that would
// begin past `freeUntil`, ends the turn. The caller applies the time and the power once the turn is
// over, and runs the farm clocks that the slices went past.
//
// Where `freeUntil` is just before a power tick that only zeroes the power used, the turn may also run
// past that tick, and past the next ones up to `ticks.until`: the slices on either side of each are cut
// as the turns between the ticks would cut them, and the count of power starts afresh behind it.
class SliceCuts final : public ISliceCuts {
public:
    struct Start {
        Duration time;      // where the first slice begins
        Duration freeUntil; // no slice may begin later
        Duration opDuration;
        double opCount;
        double target;
        double usedPower;
        std::optional<TimerQueue::PassableTicks> ticks; // the first of them is just after freeUntil
    };

    SliceCuts(Heap& heap, const Start& start);

    std::optional<double> PassCut(ProgramState& state) override;

    // The slices settled so far, and where the one after them begins.
    int Passed() const { return passed; }
    Duration Time() const { return start.time; }
    double OpCount() const { return start.opCount; }
    double Target() const { return start.target; }
    double UsedPower() const { return start.usedPower; }

private:
    [[gnu::always_inline]] Duration TimeAt(double reached) const;
    bool PassTicksBefore(Duration next);
    void TakeUpFreeTime();
    double PowerOf(double ops);

    Heap& heap;
    Start start; // of the slice under way
    int passed = 0;
    // Whether whole operations take whole nanoseconds that may simply be added up, the turn's times being
    // far from the bounds, and whether the slice under way begins and ends at whole counts.
    bool hasExactTime = false;
    bool hasWholeCounts = false;
    // Up to when a slice that begins has room to run in full.
    Duration fullSlicesUntil;
    // The operations that the last slice consumed, and their power.
    double lastOps = std::numeric_limits<double>::quiet_NaN();
    double lastPower = PowerOfOps(lastOps);
};

} // namespace qeld
