// The steps that end the phases of a pass, which the passes of a group take many times in a call.
#pragma once

#include "sim/farm.h"
#include "sim/run/execution.h"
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

} // namespace qeld
