// The steps that end the phases of a pass, which the passes of a group take many times in a call.
#pragma once

#include "sim/farm.h"
#include "sim/run/execution.h"
#include "sim/run/pass_under_way.h"
#include "sim/run/slice_cuts.h"
#include "sim/simulation.h"

namespace qeld {

inline void Execution::EndFirstPhase(double lowest) {
    GlobalOpCount = lowest;
    CheckValuesAfterFirstPhase();
}

inline void Execution::CheckValuesAfterFirstPhase() {
    // Mostly no collection is due, and the values fit the device.
    if (heap.IsDueOrOverBudget()) [[unlikely]]
        CollectAfterFirstPhase();
}

inline void Execution::UsePowerOf(double consumed) {
    // Passes mostly consume as many operations as the one before, and a division takes longer than a look.
    if (consumed != powerOfConsumed.first)
        powerOfConsumed = {consumed, PowerOfOps(consumed)};
    sim.farm->usedPower += powerOfConsumed.second;
    heap.NoteWork(consumed);
}

// A read answered within its drone's turn at `count`: the pass's first phase ends there, and its second
// begins with the clock at that count.
[[gnu::always_inline]] inline void Execution::SecondPhaseOfReadAt(PassUnderWay& under, double count) {
    GlobalOpCount = count;
    under.settled = true;
    if (count != under.startOpCount)
        sim.AddOpsToCurrentTime(count - under.startOpCount);
}

// GoOnAt where a stop has just been looked for, with nothing between that this thread could stop the run by.
// A stop that another thread makes meanwhile is seen by the next look, in the turn or where it ends.
[[gnu::always_inline]] inline bool Execution::GoOnUnstopped(PassUnderWay& under, double reached,
                                                            double lowest, bool othersRun) {
    GlobalOpCount = lowest;
    // The clock goes on to the next count, which is when the next pass begins: one rounding, as Settle's.
    if (lowest != reached)
        sim.AddOpsToCurrentTime(lowest - reached);
    NextExecutionTime = sim.CurrentTime();
    // Where a group ends, MayCarryOut has found the step mode off with the lock held, so only a pause is
    // left.
    if (sim.paused) {
        under.endsCall = true;
        return false;
    }
    // Mostly the pass has got on.
    if (lowest > under.startOpCount) [[likely]] {
        under.idlePasses = 0;
    } else if (++under.idlePasses >= PassUnderWay::MAX_IDLE_PASSES) {
        under.startOpCount = lowest;
        under.endsCall = true;
        return false;
    }
    under.startOpCount = lowest;
    // A lone drone's slices are cut by the call itself.
    if (!othersRun && MayRunPastFarmClocks())
        return false;
    under.settled = false;
    return true;
}

} // namespace qeld
