// Reads of the farm answered within a drone's turn.
//
// A pass carries out the requests of the drones at the lowest count, in drone order, and then runs
// every drone that has none up to its next request. When one drone's read is the only request due at
// the lowest count, and every other drone waits for a request of its own at a higher count or has run
// past the target, the pass carries out that read alone and the next pass runs that drone alone. Those
// passes are made here as the drone asks, from inside its turn: the same steps in the same order, on
// the clock, the power, the counts and the collector, but no walk over the drones that stand still and
// no end and start of the drone's turn. The simulation's lock is only tried, since the turn holds the
// run's lock, which is taken after it; where another thread holds or wants it, the read waits for its
// pass as any request does.
#include "script/machine/machine.h"
#include "sim/run/execution.h"
#include "sim/run/pass_under_way.h"
#include "sim/simulation.h"

#include <limits>
#include <ranges>

namespace qeld {

bool Execution::AnswerAtOnce(ProgramState& state) {
    PassUnderWay* const under = pass;
    if (!takesShortcuts || !under || !under->target || !Reads(state.currentSideEffect))
        return false;
    const double target = *under->target;
    under->AskedBy(state);
    if (!under->othersFrom)
        under->othersFrom = under->othersIfAlone ? *under->othersIfAlone : OthersFrom(state, target);
    // A read that costs nothing would make passes that never reach the target, which the call counts.
    if (!(state.OpCount < *under->othersFrom) || !(sim.operationOps > 0) || sim.stepByStepMode ||
        heap.IsCollectionDue() || heap.IsOverBudget())
        return false;
    const std::unique_lock lock(under->simulationLock, std::try_to_lock);
    if (!lock.owns_lock() || stopped || sim.paused)
        return false;

    // As the first phase ends, with this drone the lowest, and then the second.
    GlobalOpCount = state.OpCount;
    researchToCheck |= !state.currentDependencies.empty();
    // A drone that the pass runs alone has left the others nothing to settle: the last second phase
    // consumed their operations and checked their research, and none of them has run since.
    const bool othersLeftNothing = under->othersSettled || under->othersIfAlone;
    const bool goesOn = Settle(target, under->startOpCount, othersLeftNothing ? under : nullptr);
    under->othersSettled = true;
    under->startOpCount = GlobalOpCount;
    under->answered = true;
    if (!goesOn) {
        under->endsCall = true;
        return false;
    }
    // As the next pass begins, which runs this drone alone, if at all.
    machine->tracer.Refresh();
    return state.currentSideEffect == SideEffect::None && state.OpCount <= target;
}

// Minus infinity where another drone stops for the debugger or may run in this pass, and where there is no
// other drone, since a lone drone's slices are cut otherwise.
double Execution::OthersFrom(const ProgramState& runner, double target) const {
    constexpr double KEPT_WAITING = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    // False where the other keeps the runner's reads waiting.
    const auto look = [&](const ProgramState& other) {
        if (other.hitBreakpoint)
            return false;
        if (other.IsWaiting())
            return true;
        if (other.currentSideEffect == SideEffect::None && other.OpCount <= target)
            return false;
        lowest = std::min(lowest, other.OpCount);
        return true;
    };
    // Of a pass that runs a few drones, the others stand as the last survey found them.
    if (fewDueKnown && standingKnown) {
        lowest = standing.LowestCount();
        for (const int id : runnersOfPass) {
            const ProgramState* const other = states[id].get();
            if (other && other != &runner && !look(*other))
                return KEPT_WAITING;
        }
        return nextPass.numStates > 1 ? lowest : KEPT_WAITING;
    }
    // Those after it first: in a pass that walks every drone, the next one is mostly still to run.
    bool anyOther = false;
    const auto from = states.begin() + runner.DroneId;
    for (const auto& part :
         {std::ranges::subrange(from + 1, states.end()), std::ranges::subrange(states.begin(), from)}) {
        for (const std::unique_ptr<ProgramState>& state : part) {
            if (!state)
                continue;
            anyOther = true;
            if (!look(*state))
                return KEPT_WAITING;
        }
    }
    return anyOther ? lowest : KEPT_WAITING;
}

} // namespace qeld
