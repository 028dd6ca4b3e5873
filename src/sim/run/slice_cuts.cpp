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
    if (next > start.freeUntil)
        return std::nullopt;

    const double consumed = state.ConsumeOps();
    start.usedPower += PowerOfOps(consumed);
    heap.NoteWork(consumed);
    start.time = next;
    start.opCount = reached;
    start.target = SliceTarget(reached, start.freeUntil - next, start.opDuration);
    ++passed;
    return start.target;
}

} // namespace qeld
