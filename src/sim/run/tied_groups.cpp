// Passes run as groups of tied requests.
//
// A pass carries out the requests of the drones at the lowest count, in drone order, and the next pass
// runs those drones, and only those, up to their next requests: every other drone still stands at its
// request, or has run past the target. While the requests of a group change nothing but the farm and
// their own drones, the call makes its passes here, one group after another: the same steps in the
// same order, on the clock, the power, the counts and the collector. The drones that stand are kept in
// the order in which they fall due, so that a group is found without a walk over the drones. A drone
// whose read is due alone, below every other drone's, has it carried out from inside its turn, which
// then goes on. Anything else leaves the pass to the call, which makes it as ever. The simulation's
// lock is only tried, since the turns hold the run's lock, which is taken after it; where another thread
// holds or wants it, the call makes the pass.
#include "script/machine/machine.h"
#include "sim/farm.h"
#include "sim/run/answer_at_once.h"
#include "sim/run/drone_turns.h"
#include "sim/run/execution.h"
#include "sim/run/pass_ends.h"
#include "sim/run/pass_under_way.h"
#include "sim/simulation.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>

namespace qeld {
namespace {

constexpr double NOT_PARKED = std::numeric_limits<double>::infinity();

// The drones that a group's pass runs; where the caller knows that there is `lone` one, a row of one, whose
// loops take one step.
template <bool lone>
[[gnu::always_inline]] inline std::span<const int> RunnersOf(const std::vector<int>& runners) {
    return lone ? std::span<const int>(runners.data(), 1) : std::span<const int>(runners);
}

} // namespace

// The end of a group's second phase, which has carried out its requests: where the drones stand, and
// whether the next pass runs as a group. `othersRun` says that more drones than one run.
[[gnu::always_inline]] inline bool Execution::EndGroup(PassUnderWay& under, double reached, double next,
                                                       bool othersRun) {
    const double target = *under.target;
    const double lowest = next == NOT_PARKED ? target : next;
    if (lowest <= target)
        return GoOnAt(under, reached, lowest, othersRun);
    if (!stopped) {
        GlobalOpCount = lowest;
        NextExecutionTime = sim.CurrentTime() + sim.GetActionTime(lowest - reached);
        if (target != reached)
            sim.AddOpsToCurrentTime(target - reached);
    }
    under.endsCall = true;
    return false;
}

// EndGroup where the lowest count is not past the target: the next pass begins there.
[[gnu::always_inline]] inline bool Execution::GoOnAt(PassUnderWay& under, double reached, double lowest,
                                                     bool othersRun) {
    if (stopped) {
        under.endsCall = true;
        return false;
    }
    return GoOnUnstopped(under, reached, lowest, othersRun);
}

// Whether a second phase may be made here: nothing but the farm's requests is due, and the simulation's
// lock is held, with no other thread that waits for it. It is tried once for the passes of a call, and
// given up as soon as the frame or another thread waits for it. A stop is seen in `attention`, which is
// raised before the machine is asked to stop. The machine answers reads within a turn only while no other
// thread waits for the run, which it has just looked at: `asked` says that it has.
//
// While the lock is held, only this thread pauses the simulation, which it does only in carrying out a
// request, and every group's end looks at that after its requests; it changes the step mode only in a pass
// that the call makes. So once the lock is taken, with both found off, a group's pass only looks for what
// other threads change and for research to check, which are all in one word.
template <bool asked>
[[gnu::always_inline]] inline bool Execution::MayCarryOut(PassUnderWay& under) {
    constexpr std::uint32_t looked = asked ? STOPPING | RESEARCH_TO_CHECK : ~std::uint32_t{0};
    if (under.holdsSimulationLock) [[likely]]
        return (attention.load() & looked) == 0 && !under.simulationLock.IsAwaited();
    if (under.endsCall || (attention.load() & looked) != 0 || sim.stepByStepMode ||
        !under.simulationLock.try_lock())
        return false;
    under.holdsSimulationLock = true;
    // The step mode may have changed before the lock was taken.
    return !sim.paused && !sim.stepByStepMode;
}

// MayCarryOut for a pass in which no drone ran, after a group's that went on: the lock is held, and since
// that group looked, only another thread can have changed what the pass looks at.
[[gnu::always_inline]] inline bool Execution::MayCarryOutOfStanding(PassUnderWay& under) {
    if (!under.holdsSimulationLock) [[unlikely]]
        return MayCarryOut<false>(under);
    return (attention.load(std::memory_order_relaxed) & ~(STOPPING | RESEARCH_TO_CHECK)) == 0 &&
           !under.simulationLock.IsAwaited();
}

// The second phase of the pass whose first phase has just ended, where it is a group's. Returns whether
// the next pass runs as a group, whose runners it has set. False leaves the second phase to the call,
// unless `under` says that it has been made. The `first` group of a call stands its drones out of line.
// Without `ran`, no drone ran in the pass, and the group is only drones that stood. With `lone`, one drone
// ran.
template <bool first, bool ran, bool lone>
[[gnu::always_inline]] inline bool Execution::CarryOutGroup(PassUnderWay& under) {
    const double target = *under.target;
    const double lowest = GlobalOpCount;
    const bool due = lowest <= target;
    std::vector<int>& runners = *under.runners;
    const std::span<const int> ranDrones = RunnersOf<lone>(runners);
    // The drones at the lowest count, in drone order; the others stand. A drone that ran is left with a
    // request, or past the target, unless it stops for the debugger or has gone round too often. Where the
    // pass is left to the call, the drones that stand are forgotten. From the last, since a drone later in
    // drone order has mostly run less far, and so takes its place at the back of those that stand.
    int* const ids = group.data();
    int* last = ids;
    if constexpr (ran) {
        for (auto drone = ranDrones.rbegin(); drone != ranDrones.rend(); ++drone) {
            const int id = *drone;
            const double count = parkedAt[id];
            if (count == NOT_PARKED)
                continue;
            const ProgramState& state = *states[id];
            if (state.hitBreakpoint || (state.currentSideEffect == SideEffect::None && count <= target))
                return false;
            if (due && count == lowest) {
                if (!CarriedInGroups(state.currentSideEffect))
                    return false;
                *last++ = id;
            } else {
                standing.Add(id, count, target, [&] { return CarriedInGroups(state.currentSideEffect); });
            }
        }
        std::reverse(ids, last);
    }
    if (due && standing.From() == lowest) {
        // Drones that stood are due as well.
        // Each stands at the request that it was added with, whose way is kept with it.
        bool inGroups = true;
        last = standing.TakeFirst(ids, last, inGroups);
        if (!inGroups)
            return false;
    }
    // Where no drone ran, the group's end before has just looked for a stop, and no turn has used research
    // since: only other threads can have asked for the run.
    if (ran ? !MayCarryOut<false>(under) : !MayCarryOutOfStanding(under))
        return false;

    // As Settle, with nothing to check. Where no drone ran, the pass begins where the group before ended.
    under.settled = true;
    const double reached = ran ? std::min(target, lowest) : lowest;
    if (ran && reached != under.startOpCount)
        sim.AddOpsToCurrentTime(reached - under.startOpCount);
    double consumed = 0;
    if constexpr (ran) {
        for (const int id : ranDrones) {
            ProgramState* const state = states[id].get();
            if (state && state->OpCount != state->LastConsumedOpCount)
                consumed += state->ConsumeOps();
        }
        runners.clear();
    }
    // Those of the group that run past the target then stand with the others; the rest run in the next pass.
    // Those that stand are kept at the front of the group, and only stand once it is known that the passes
    // go on as groups: often every drone has run past the target.
    const double rest = standing.From();
    double next = rest;
    int* stand = ids;
    for (const int* drone = ids; drone != last; ++drone) {
        const int id = *drone;
        ProgramState& state = *states[id];
        consumed += ApplyRequest(state);
        const double count = state.OpCount;
        parkedAt[id] = count;
        next = std::min(next, count);
        if (!WaitsForSecondPhase(state) && count <= target)
            runners.push_back(id);
        else
            *stand++ = id;
    }
    UsePowerOf(consumed);
    // After the first group, mostly some drone is due again within the call, and the next pass begins there.
    const bool othersRun = last - ids > 1 || rest != NOT_PARKED;
    if (!(!first && next <= target ? GoOnAt(under, reached, next, othersRun)
                                   : EndGroup(under, reached, next, othersRun)))
        return false;
    // Out of line, the loop over the requests of the first group, with a drone or more for each, keeps
    // its values in registers.
    if constexpr (first) {
        standing.AddEach(ids, stand, parkedAt.data(), target, InGroups());
    } else {
        for (const int* drone = ids; drone != stand; ++drone)
            standing.Add(*drone, parkedAt[*drone], target, [&] { return InGroups()(*drone); });
    }
    return true;
}

// The first phase of a group's pass: its drones, in drone order. With `lone`, the group's one drone, which
// stays alone: only a turn after the first can make the runners another.
template <bool lone>
[[gnu::always_inline]] inline void Execution::RunGroup(PassUnderWay& under) {
    const double target = *under.target;
    const std::vector<int>& runners = *under.runners;
    // The groups before have found the step mode off with the lock held.
    machine->tracer.Refresh(false);
    // The group's end has just looked for a stop and gone on, so only the turns after the first look again.
    for (under.turn = 0;;) {
        ProgramState& state = *states[runners[under.turn]];
        activeDroneExecutedStep |= machine->PerformExecutionStep(state, target, &state == MainState);
        NoteResearchToCheck(state);
        parkedAt[state.DroneId] = state.OpCount;
        if (under.settled)
            return;
        if (lone || ++under.turn >= runners.size())
            break;
        if (stopped || under.endsCall)
            return;
    }
    double lowest = standing.From();
    for (const int id : RunnersOf<lone>(runners))
        lowest = std::min(lowest, parkedAt[id]);
    EndFirstPhase(lowest == NOT_PARKED ? target : lowest);
}

// Called once the first phase of a pass that walked every drone is over. The passes that follow run here, in
// one loop.
void Execution::RunGroups(PassUnderWay& under) {
    if (!takesShortcuts || !under.target)
        return;
    std::vector<int>& runners = runnersOfGroup;
    runners.resize(states.size());
    std::iota(runners.begin(), runners.end(), 0);
    under.runners = &runners;
    under.reads = Reads();
    machine->mayAnswer = true;
    group.resize(states.size());
    standing.Clear(states.size());
    if (!CarryOutFirstGroup(under))
        return LeaveGroups(under);
    for (;;) {
        if (runners.empty()) {
            // No drone runs: the pass only ends where the next drones stand, and the next group follows. The
            // group's end has left the count there, as every drone of the group now stands.
            CheckValuesAfterFirstPhase();
            if (!CarryOutGroup<false, false, false>(under))
                break;
            continue;
        }
        // Mostly one drone runs, in the passes that a sensing swarm makes between its reads.
        if (runners.size() == 1) {
            RunGroup<true>(under);
            if (stopped || under.endsCall || under.settled || !CarryOutGroup<false, true, true>(under))
                break;
            continue;
        }
        RunGroup<false>(under);
        if (stopped || under.endsCall || under.settled || !CarryOutGroup<false, true, false>(under))
            break;
    }
    LeaveGroups(under);
}

// The group that follows a pass over every drone, which mostly has every drone run past the target and
// ends the call. The groups after it, mostly of a drone or two, are carried out within the loop over them.
bool Execution::CarryOutFirstGroup(PassUnderWay& under) {
    return CarryOutGroup<true, true, false>(under);
}

void Execution::LeaveGroups(PassUnderWay& under) {
    under.runners = nullptr;
    machine->mayAnswer = false;
    if (std::exchange(under.holdsSimulationLock, false))
        under.simulationLock.unlock();
}

// AnswerAlone where the read has taken the drone past the target: it stands there, and the call ends.
// `others` is the lowest count of the drones that stood before the read.
bool Execution::AnswerPastTarget(PassUnderWay& under, ProgramState& state, double others) {
    const double after = state.OpCount;
    standing.Add(state.DroneId, after, *under.target,
                 [&] { return CarriedInGroups(state.currentSideEffect); });
    under.runners->clear();
    EndGroup(under, GlobalOpCount, std::min(others, after), others != NOT_PARKED);
    return false;
}

// AnswerAtOnce where other drones have run before this one in the pass.
bool Execution::AnswerAfterOthers(PassUnderWay& under, ProgramState& state) {
    std::vector<int>& runners = *under.runners;
    const std::size_t turn = under.turn;
    if (turn + 1 != runners.size())
        return false;
    const double target = *under.target;
    const double count = state.OpCount;
    double others = standing.From();
    if (!(count < others) || !(count <= target))
        return false;
    for (std::size_t earlier = 0; earlier < turn; ++earlier) {
        const ProgramState& other = *states[runners[earlier]];
        if (!(count < other.OpCount) || other.hitBreakpoint || other.currentSideEffect == SideEffect::None)
            return false;
        others = std::min(others, other.OpCount);
    }
    if (heap.IsDueOrOverBudget() || !MayCarryOut<true>(under))
        return false;

    SecondPhaseOfReadAt(under, count);
    double consumed = 0;
    for (std::size_t ran = 0; ran <= turn; ++ran) {
        ProgramState& drone = *states[runners[ran]];
        if (drone.OpCount != drone.LastConsumedOpCount)
            consumed += drone.ConsumeOps();
    }
    consumed += ApplyRead(under.reads[static_cast<std::size_t>(state.currentSideEffect)], state);
    UsePowerOf(consumed);
    const double after = state.OpCount;
    parkedAt[state.DroneId] = after;
    const bool goesOn = !WaitsForSecondPhase(state) && after <= target;
    for (std::size_t earlier = 0; earlier < turn; ++earlier)
        standing.Add(runners[earlier], parkedAt[runners[earlier]], target,
                     [&] { return InGroups()(runners[earlier]); });
    runners.front() = state.DroneId;
    runners.resize(1);
    if (!goesOn) {
        standing.Add(state.DroneId, after, target, [&] { return CarriedInGroups(state.currentSideEffect); });
        runners.clear();
    }
    if (!EndGroup(under, count, std::min(others, after), others != NOT_PARKED) || !goesOn)
        return false;
    under.turn = 0;
    machine->tracer.Refresh(sim.stepByStepMode.load(std::memory_order_relaxed));
    return true;
}

} // namespace qeld
