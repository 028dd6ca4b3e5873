#pragma once

#include "core/duration.h"
#include "engine/base/threads/monitor.h"
#include "script/machine/script_host.h"
#include "script/runtime/program_state.h"
#include "script/values/heap.h"
#include "sim/run/pass_under_way.h"
#include "sim/run/standing_drones.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace qeld {

class CodeFiles;
class Machine;
class SliceCuts;
class Simulation;
struct SliceBounds;

// One run of a program: the programs of all its drones, kept in step by operation count.
//
// Execute alternates two phases. The first runs script code under lockExecution and touches only
// script values; the second takes the simulation's lock instead and applies the drones' requests to
// the farm. Unless a method says otherwise, its caller holds the simulation's lock. Whoever needs
// both locks takes the simulation's first.
class Execution final : public IScriptHost {
public:
    // Imports look in `files`; without them every import fails.
    Execution(Simulation& sim, std::shared_ptr<const Program> program,
              std::shared_ptr<const CodeFiles> files = nullptr);
    ~Execution();

    // Runs one slice of at most that much simulated time. The caller holds the lock, which this gives up
    // while script code runs, and keeps the run and its simulation alive until the call returns.
    void Execute(Duration targetRunTime, std::unique_lock<engine::Monitor>& lockSimulation) {
        RunSlices(targetRunTime, targetRunTime, std::nullopt, lockSimulation);
    }

    // The simulation's step: one slice within `bounds`, as Execute. Up to `bounds.freeUntil`, no longer
    // than that, only farm clocks fall due. A lone drone that only computes may run on to there, as the
    // slices between those clocks would have; a request to the farm that it makes past `bounds.until`
    // waits for the next call, after those clocks have run. Where no request comes between, the slices
    // that the next steps would run up to the goal follow in the same call, and the farm clocks that
    // they pass run at the end, as those steps would have run them. With no power on the farm, such a
    // call also runs past the power ticks, for at most a few simulated seconds.
    void Execute(const SliceBounds& bounds, Duration goalTime,
                 std::unique_lock<engine::Monitor>& lockSimulation);

    // Ends the run and has the simulation detach it.
    void StopExecution();

    // Makes Execute return soon, also from inside a long operation, and do nothing more. Needs no lock.
    void Abandon();

    // Carries out a request other than None and Error, stores its result in ReturnValue, charges the
    // drone and returns the cost. It leaves the request in place.
    double ApplySideEffect(ProgramState& state);

    // Starts a drone on a deep copy of `call`, a user function followed by its arguments, and gives
    // the new PyDroneHandle.
    Value AddProgramState(int droneId, int generation, std::span<const Value> call, double opCount,
                          const ProgramState& spawner);

    // Hands an ended program's result to its handle and to the drones that wait for it, and empties
    // its slot.
    void RemoveProgramState(int droneId);

    // Drops every other program; this one goes on as the main drone, number 0.
    void KeepOnlyProgramState(ProgramState& state);

    // Whether the next slice may run past the farm clocks: only one drone runs, in whole operations.
    bool MayRunPastFarmClocks() const;

    // Null for a drone that runs no program.
    ProgramState* StateOf(int droneId) const;
    int NumProgramStates() const;

    double MinActiveOpCount(double fallback) const;

    // After a change of speed: lets the other drones' digs end at the time they would have.
    void RescheduleOngoingDigs(int executionSpeedDroneId);

    // Binds a global of the main program before it starts.
    void SetGlobal(std::u16string_view name, Value value);

    // The main drone's variable, printed; none when it has no value.
    std::optional<std::u16string> EvaluateName(std::u16string_view name);
    std::vector<CallStackEntry> GetCallStack();

    // Null when there is no main drone, or before it has started.
    NodeRef MainExecutingNode() const;

    // Hands the runner's BlinkEffect every node that the main drone has run since the last call.
    // Call it once per frame: in between, only the first execution of a node costs anything. Steps
    // and the end of the run flush by themselves.
    void FlushHighlights();

    // The value of the program's last statement, printed, once the first drone has come to its end.
    std::optional<std::u16string> LastResult() const;

    double OperationOps() const override;
    bool StepByStepMode() const override;
    bool IsWatched() const override;
    void BlinkEffect(std::shared_ptr<const Node> node) const override;
    void UnlockAchievement(std::string_view name) const override;
    bool IsForgottenCallAnError() const override;
    // The machine's answer to a read that is due alone, at the end of a pass's first phase: the passes that
    // would only carry it out and run this drone on are made at once. `read` is the whole of the read
    // (PassUnderWay::Read), which the answer takes in.
    template <PassUnderWay::Read read>
    static bool AnswerAtOnce(IScriptHost& host, ProgramState& state);

    Simulation& sim;
    Heap heap;
    ProgramState* MainState = nullptr;
    double GlobalOpCount = 0;
    std::atomic<bool> IsPerformingAStep = false;
    Duration NextExecutionTime;
    bool hasJumped = false;
    // Off, every pass walks every drone and every read waits for its own pass, as any request does; the
    // results are the same.
    bool takesShortcuts = true;
    mutable engine::Monitor lockExecution;

private:
    // Takes lockExecution without waiting for a long turn to end.
    std::unique_lock<engine::Monitor> Interrupt() const;
    void PauseAfterStep();
    void RunSlices(Duration targetRunTime, Duration freeRunTime, std::optional<Duration> goalTime,
                   std::unique_lock<engine::Monitor>& lockSimulation);
    double TargetAfter(Duration runTime, double from) const;
    bool AnyWaitsForSecondPhase() const;
    std::optional<SliceCuts> CutsFrom(double opCount, double reach, Duration freeUntil, Duration goalTime);
    void SettlePassedSlices(const SliceCuts& cuts);
    void Interpret(double target, SliceCuts* cuts, PassUnderWay& under);
    bool RunPass(double target, SliceCuts* cuts, PassUnderWay& under);
    void EndFirstPhase(double lowest);
    // EndFirstPhase where the count already stands at the lowest.
    void CheckValuesAfterFirstPhase();
    // What EndFirstPhase does where a collection is due or the values are over the budget.
    void CollectAfterFirstPhase();
    void RunGroups(PassUnderWay& under);
    template <bool asked>
    bool MayCarryOut(PassUnderWay& under);
    bool MayCarryOutOfStanding(PassUnderWay& under);
    template <bool first, bool ran, bool lone>
    bool CarryOutGroup(PassUnderWay& under);
    bool CarryOutFirstGroup(PassUnderWay& under);
    void LeaveGroups(PassUnderWay& under);
    bool EndGroup(PassUnderWay& under, double reached, double next, bool othersRun);
    bool GoOnAt(PassUnderWay& under, double reached, double lowest, bool othersRun);
    bool GoOnUnstopped(PassUnderWay& under, double reached, double lowest, bool othersRun);
    template <bool lone>
    void RunGroup(PassUnderWay& under);
    template <PassUnderWay::Read read>
    bool AnswerAlone(PassUnderWay& under, ProgramState& state);
    bool AnswerPastTarget(PassUnderWay& under, ProgramState& state, double others);
    void SecondPhaseOfReadAt(PassUnderWay& under, double count);
    bool AnswerAfterOthers(PassUnderWay& under, ProgramState& state);
    bool Settle(double target, double startOpCount);
    void CheckResearch(ProgramState& state);
    void ApplyRequests(double target);
    void UsePowerOf(double consumed);
    static bool StaysWithItsDrone(SideEffect effect);
    // One bit for each request that StaysWithItsDrone.
    static std::uint64_t StayingRequests();
    // A request that a group carries out: one that stays with its drone.
    bool CarriedInGroups(SideEffect effect) const {
        return (groupedRequests >> static_cast<unsigned>(effect) & 1) != 0;
    }
    // Whether the request of a drone, by id, is carried out in groups.
    auto InGroups() const {
        return [this](int id) { return CarriedInGroups(states[id]->currentSideEffect); };
    }
    static bool OnlyReads(SideEffect effect);
    // One bit for each request that OnlyReads.
    static std::uint64_t ReadingRequests();
    // By request, the whole of a read (OnlyReads), with its handler compiled in; null for any other request.
    static const PassUnderWay::Read* Reads();
    // By request, AnswerAtOnce for a read; null for any other request.
    static const AnswerWithinTurn* Answers();
    double ApplyRequest(ProgramState& state);
    double ApplyRead(PassUnderWay::Read read, ProgramState& state);
    void ReportError(ProgramState& state);
    void MakeMainDrone(ProgramState& state);
    ProgramState& CreateState(int droneId, double opCount);

    const std::uint64_t groupedRequests =
        StayingRequests() & ~(std::uint64_t{1} << static_cast<unsigned>(SideEffect::None));
    std::unique_ptr<Machine> machine;
    std::vector<std::unique_ptr<ProgramState>> states; // By drone id.
    std::atomic<bool> stopped = false;
    bool activeDroneExecutedStep = false;
    // What a group's pass leaves off for, rare events all, in one word that it looks at once: STOPPING,
    // raised as `stopped` is; RESEARCH_TO_CHECK, where some drone has used features since the research was
    // last checked or kept one that failed it; and one AN_INTERRUPTION for each other thread that waits for
    // the run. Each is raised where it comes and cleared where it is handled; other threads write the word
    // too.
    mutable std::atomic<std::uint32_t> attention = 0;
    static constexpr std::uint32_t STOPPING = 1;
    static constexpr std::uint32_t RESEARCH_TO_CHECK = 2;
    static constexpr std::uint32_t AN_INTERRUPTION = 4;
    void NoteResearchToCheck(const ProgramState& state) {
        if (!state.currentDependencies.empty()) [[unlikely]]
            attention.fetch_or(RESEARCH_TO_CHECK, std::memory_order_relaxed);
    }
    PassUnderWay* pass = nullptr; // During the first phase.
    // By drone id, the count at which each drone that runs stands between two turns, and infinity for one
    // that waits or has no program: as the last first phase left them, and, while passes run as groups,
    // as they are.
    std::vector<double> parkedAt;
    // Room for the drones of the group in hand, one place for each drone; and the drones that the pass after
    // it runs, in drone order.
    std::vector<int> group;
    std::vector<int> runnersOfGroup;
    // While passes run as groups, the drones that the pass in hand does not run.
    StandingDrones standing;
    // The operations that the last second phase consumed, and the power that they used.
    std::pair<double, double> powerOfConsumed{0, 0};
};

} // namespace qeld
