// The answer to a read that a drone's turn meets while the passes of a call run as groups: where it is due
// alone, the passes that would only carry it out and run the drone on are made within the turn. The read is
// taken into the answer, one for each read, so that the farm is asked without a further call, and what the
// answer needs after the read is read again where it is kept rather than held across the farm's calls.
#pragma once

#include "script/machine/machine.h"
#include "sim/run/execution.h"
#include "sim/run/pass_ends.h"
#include "sim/run/pass_under_way.h"

namespace qeld {

// ApplyRequest for a request that only reads, which the machine asks to be answered within the turn: no
// entity changes, and the drone cannot end.
[[gnu::always_inline]] inline double Execution::ApplyRead(PassUnderWay::Read read, ProgramState& state) {
    read(*this, state);
    if (state.currentSideEffect == SideEffect::Error) [[unlikely]] {
        machine->SettleFramesOfRead();
        ReportError(state);
    }
    state.ClearRequest();
    return state.ConsumeOps();
}

// AnswerAtOnce for the pass's only drone. The pass began where MayCarryOut allowed a second phase, and GoOnAt
// the next pass, under the simulation's lock, which is held since: only the drone's turn has run, which
// raises no research to check and, asking no sooner than now, ends no call. So only a stop, and another
// thread that waits, can be new; the pause and the step mode change only under the lock. The read leaves no
// request and no breakpoint, so the drone goes on unless it has run past the target.
template <PassUnderWay::Read read>
[[gnu::always_inline]] inline bool Execution::AnswerAlone(PassUnderWay& under, ProgramState& state) {
    const double count = state.OpCount;
    if (!(count < standing.From()) || !(count <= *under.target) || heap.IsDueOrOverBudget() || stopped ||
        under.simulationLock.IsAwaited())
        return false;

    SecondPhaseOfReadAt(under, count);
    double consumed = 0;
    if (state.OpCount != state.LastConsumedOpCount)
        consumed = state.ConsumeOps();
    consumed += ApplyRead(read, state);
    UsePowerOf(consumed);
    // The read changes neither the count of the pass nor the drones that stand.
    const double after = state.OpCount;
    const double others = standing.From();
    parkedAt[state.DroneId] = after;
    if (!(after <= *under.target)) [[unlikely]]
        return AnswerPastTarget(under, state, others);
    // The stop was looked for before the read, which cannot make one.
    if (!GoOnUnstopped(under, GlobalOpCount, std::min(others, after), others != StandingDrones::NONE))
        return false;
    // While the lock is held, only this thread changes the step mode, which was found off where the pass
    // began.
    machine->tracer.Refresh(false);
    return true;
}

// The last drone of a group's pass has a request, below every other drone's count: the first phase ends
// here, its second carries out that request, and the next pass runs this drone alone. The same steps as
// CarryOutGroup, for one drone.
template <PassUnderWay::Read read>
bool Execution::AnswerAtOnce(IScriptHost& host, ProgramState& state) {
    Execution& exec = static_cast<Execution&>(host);
    PassUnderWay* const under = exec.pass;
    // Research that the turn has used is checked where the pass ends, before its request is carried out.
    if (!under || !under->runners || !state.currentDependencies.empty())
        return false;
    // Mostly the drone has run alone since the last read that it was answered, every other drone standing.
    if (under->turn == 0 && under->runners->size() == 1) [[likely]]
        return exec.AnswerAlone<read>(*under, state);
    return exec.AnswerAfterOthers(*under, state);
}

} // namespace qeld
