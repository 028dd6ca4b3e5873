#include "sim/run/slice_cuts.h"

#include "script/runtime/program_state.h"
#include "script/values/heap.h"

namespace qeld {

// Each step mirrors one that a slice's end or the next slice's start takes on the farm's side.
std::optional<double> SliceCuts::PassCut(ProgramState& state) {
    const double reached = state.OpCount;
    if (reached != std::floor(reached) || !state.currentDependencies.empty() || heap.IsCollectionDue())
        return std::nullopt;
    const Duration settled = start.time + start.opDuration * (start.target - start.opCount);
    const Duration next = settled + start.opDuration * (reached - start.target);
    const bool passesTick = next > start.freeUntil;
    if (passesTick && !PassTicksBefore(next))
        return std::nullopt;

    const double consumed = state.ConsumeOps();
    // A tick that the slice went past comes after the slice's own power.
    start.usedPower = passesTick ? 0 : start.usedPower + PowerOfOps(consumed);
    heap.NoteWork(consumed);
    start.time = next;
    start.opCount = reached;
    start.target = SliceTarget(reached, start.freeUntil - next, start.opDuration);
    ++passed;
    return start.target;
}

// The ticks due by `next`, more than one after a long charge, run before the next slice begins, which
// then runs up to the tick after them, as a turn that began there would.
bool SliceCuts::PassTicksBefore(Duration next) {
    if (!start.ticks || next > start.ticks->until)
        return false;
    TimerQueue::PassableTicks& ticks = *start.ticks;
    const std::int64_t passed = (next - ticks.first).nanoseconds / ticks.interval.nanoseconds + 1;
    const Duration after{ticks.first.nanoseconds + passed * ticks.interval.nanoseconds};
    const Duration freeUntil = after - Duration{1};
    if (freeUntil > ticks.until)
        return false;
    ticks.first = after;
    start.freeUntil = freeUntil;
    return true;
}

} // namespace qeld
