// The second phase of a pass: the research that the drones used, their requests carried out in drone
// order, and where the drones stand for the next pass.
#include "content/catalogue/resource_manager.h"
#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/base/profiler.h"
#include "script/code_file.h"
#include "script/machine/machine.h"
#include "script/runtime/logger.h"
#include "sim/farm.h"
#include "sim/run/drone_turns.h"
#include "sim/run/execution.h"
#include "sim/run/pass_under_way.h"
#include "sim/run/slice_cuts.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <limits>

namespace qeld {
namespace {

// A pass that runs more drones than this, or finds more at the lowest count of the rest, walks them all: in
// step, as most swarms are, that costs no more.
constexpr std::size_t FEW_DRONES = 4;

} // namespace

// The second phase. Returns whether another pass follows. With `alone`, only its runner has run since
// the last pass, and the others' lowest count is known.
bool Execution::Settle(double target, double startOpCount, const PassUnderWay* alone) {
    const engine::ProfileSection section("Sim.SideEffects");
    if (alone) {
        if (!alone->runner->currentDependencies.empty())
            CheckResearch(*alone->runner);
    } else if (std::exchange(researchToCheck, false)) {
        for (const std::unique_ptr<ProgramState>& state : states) {
            if (state && !state->currentDependencies.empty())
                CheckResearch(*state);
        }
    }

    const double reached = std::min(target, GlobalOpCount);
    // No operations take no time; a read that follows another at once has none before it.
    if (reached != startOpCount)
        sim.AddOpsToCurrentTime(reached - startOpCount);
    appliedAmongFew = false;
    if (!sim.paused)
        ApplyRequests(target, alone ? alone->runner : nullptr);
    if (stopped)
        return false;

    nextPass.known = false;
    GlobalOpCount = alone ? std::min(alone->runner->OpCount, *alone->othersFrom) : SurveyNextPass(target);
    NextExecutionTime = sim.CurrentTime() + sim.GetActionTime(GlobalOpCount - reached);
    if (const double ahead = std::min(GlobalOpCount, target) - reached; ahead != 0)
        sim.AddOpsToCurrentTime(ahead);
    return GlobalOpCount <= target && !sim.paused && !(sim.stepByStepMode && activeDroneExecutedStep);
}

void Execution::CheckResearch(ProgramState& state) {
    try {
        for (const auto& [feature, span, builtin] : state.currentDependencies) {
            if (sim.farm->IsUnlocked(feature)) {
                if (builtin)
                    machine->NoteResearched(*builtin);
            } else if (!OptionHolder::IsEnabled("allow locked features") ||
                       ResourceManager::IsKeyHiddenOnPlatform(feature)) {
                sim.farm->AssertUnlocked(feature, span.start, span.end);
            }
        }
        state.currentDependencies.clear();
    } catch (const ExecuteException& error) {
        // What failed stays, to be checked again, as every pass did before it failed.
        researchToCheck = true;
        state.Fail(error);
        ReportError(state);
    }
}

// A request may add, move or remove states, so the list is read afresh for each drone. With `alone`, or
// with few drones due, the others have neither operations to consume nor requests due, until a request
// that may change another drone has been carried out. Skipping them adds and applies the same.
void Execution::ApplyRequests(double target, ProgramState* alone) {
    constexpr std::size_t NO_WALK = std::numeric_limits<std::size_t>::max();
    double consumed = 0;
    const auto consume = [&](std::size_t id) {
        ProgramState* const state = id < states.size() ? states[id].get() : nullptr;
        if (state && state->OpCount != state->LastConsumedOpCount)
            consumed += state->ConsumeOps();
    };
    std::size_t walkFrom = 0;
    if (alone) {
        const int id = alone->DroneId;
        consume(id);
        walkFrom = GlobalOpCount > target || Stays(ApplyIfDue(id, consumed)) ? NO_WALK : id + 1;
        appliedAmongFew = false;
    } else if (fewDueKnown) {
        for (const int id : fewDue)
            consume(id);
        walkFrom = NO_WALK;
        for (const int id : fewDue) {
            if (GlobalOpCount > target)
                break;
            if (!Stays(ApplyIfDue(id, consumed))) {
                walkFrom = id + 1;
                break;
            }
        }
        appliedAmongFew = walkFrom == NO_WALK;
    } else {
        for (std::size_t id = 0; id < states.size(); ++id)
            consume(id);
        appliedAmongFew = false;
    }
    for (std::size_t id = walkFrom; id < states.size() && GlobalOpCount <= target; ++id)
        ApplyIfDue(id, consumed);
    // Passes mostly consume as many operations as the one before, and a division takes longer than a look.
    if (consumed != powerOfConsumed.first)
        powerOfConsumed = {consumed, PowerOfOps(consumed)};
    sim.farm->usedPower += powerOfConsumed.second;
    heap.NoteWork(consumed);
}

// Gives the request that it carried out, if any.
[[gnu::always_inline]] inline SideEffect Execution::ApplyIfDue(std::size_t droneId, double& consumed) {
    if (droneId >= states.size() || !IsActive(states[droneId]))
        return SideEffect::None;
    ProgramState& state = *states[droneId];
    if (state.hitBreakpoint) {
        state.hitBreakpoint = false;
        sim.simRunner->SetStepByStepMode(true);
        MakeMainDrone(state);
    } else if (state.currentSideEffect != SideEffect::None && state.OpCount <= GlobalOpCount) {
        const SideEffect effect = state.currentSideEffect;
        consumed += ApplyRequest(state);
        return effect;
    }
    return SideEffect::None;
}

// The lowest count of the drones that run, as MinActiveOpCount, and what the next pass needs to know.
double Execution::SurveyNextPass(double target) {
    if (standingKnown && fewDueKnown && appliedAmongFew)
        return SurveyFewDue(target);
    std::vector<int>& runners = nextPass.runners;
    std::vector<int>& lowestStill = nextPass.lowestStill;
    runners.clear();
    lowestStill.clear();
    // Every drone that the walk reaches has its place set, which is all of them where it goes to the end.
    standing.Resize(states.size());
    // In locals, which the walk's reads of the drones cannot alias.
    double stillFrom = std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    bool anyActive = false;
    bool anyBreakpoint = false;
    int numStates = 0;
    std::size_t id = 0;
    for (; id < states.size(); ++id) {
        const ProgramState* const state = states[id].get();
        if (!state) {
            standing.Set(static_cast<int>(id), std::nullopt);
            continue;
        }
        ++numStates;
        anyBreakpoint |= state->hitBreakpoint;
        if (state->IsWaiting()) {
            standing.Set(static_cast<int>(id), std::nullopt);
            continue;
        }
        const double count = state->OpCount;
        lowest = std::min(lowest, count);
        anyActive = true;
        if (!WaitsForSecondPhase(*state) && count <= target) {
            if (runners.size() == FEW_DRONES)
                break;
            runners.push_back(static_cast<int>(id));
            standing.Set(static_cast<int>(id), std::nullopt);
        } else {
            standing.Set(static_cast<int>(id), count);
            if (count <= stillFrom) {
                if (count < stillFrom) {
                    lowestStill.clear();
                    stillFrom = count;
                } else if (lowestStill.size() == FEW_DRONES) {
                    break;
                }
                lowestStill.push_back(static_cast<int>(id));
            }
        }
    }
    nextPass.known = id == states.size();
    standingKnown = nextPass.known;
    nextPass.stillFrom = stillFrom;
    nextPass.anyBreakpoint = anyBreakpoint;
    nextPass.numStates = numStates;
    // Many run: the next pass walks them all, and only the lowest count is left to find.
    for (; id < states.size(); ++id) {
        if (IsActive(states[id])) {
            lowest = std::min(lowest, states[id]->OpCount);
            anyActive = true;
        }
    }
    return anyActive ? lowest : target;
}

// As SurveyNextPass, where only the drones of `fewDue` have run or had requests carried out since the last
// survey: the others stand as `standing` has them.
double Execution::SurveyFewDue(double target) {
    std::vector<int>& runners = nextPass.runners;
    std::vector<int>& lowestStill = nextPass.lowestStill;
    runners.clear();
    lowestStill.clear();
    double lowest = std::numeric_limits<double>::infinity();
    bool anyBreakpoint = false;
    for (const int id : fewDue) {
        const ProgramState* const state = states[id].get();
        if (!state || state->IsWaiting()) {
            standing.Set(id, std::nullopt);
            continue;
        }
        anyBreakpoint |= state->hitBreakpoint;
        const double count = state->OpCount;
        lowest = std::min(lowest, count);
        if (!WaitsForSecondPhase(*state) && count <= target) {
            runners.push_back(id);
            standing.Set(id, std::nullopt);
        } else {
            standing.Set(id, count);
        }
    }
    nextPass.stillFrom = standing.LowestCount();
    standing.AppendAt(nextPass.stillFrom, FEW_DRONES, lowestStill);
    nextPass.known = runners.size() <= FEW_DRONES && lowestStill.size() <= FEW_DRONES;
    nextPass.anyBreakpoint = anyBreakpoint;
    // A drone that runs or stands is one of the two.
    return runners.empty() && lowestStill.empty() ? target : std::min(lowest, nextPass.stillFrom);
}

// Returns the operations that it used power for.
double Execution::ApplyRequest(ProgramState& state) {
    sim.MarkEntitiesChanged();
    if (state.currentSideEffect == SideEffect::Terminated) {
        ApplySideEffect(state);
        return 0;
    }
    try {
        if (state.currentSideEffect != SideEffect::Error)
            ApplySideEffect(state);
    } catch (const ExecuteException& error) {
        state.Fail(error);
    } catch (const std::bad_alloc&) {
        state.Fail(ExecuteException("error_sequence_too_large"));
    }
    if (state.currentSideEffect == SideEffect::Error)
        ReportError(state);
    state.ClearRequest();
    return state.ConsumeOps();
}

void Execution::ReportError(ProgramState& state) {
    ExecuteException& error = *state.currentExecuteException;
    if (const Node* node = state.CurrentExecutingNode) {
        if (error.startIndex < 0)
            error.startIndex = node->Span().start;
        if (error.endIndex < 0)
            error.endIndex = node->Span().end;
        if (const std::shared_ptr<CodeFile> file = node->File())
            file->SetErrorMessage(error);
    }
    if (Logger* logger = sim.GetLogger())
        engine::CallLogged([&] { logger->LogError(error.message, state); });
    sim.Error();
    IsPerformingAStep = false;
    MakeMainDrone(state);
    sim.UnlockAchievement("CAUSE_A_RUNTIME_ERROR");
}

void Execution::MakeMainDrone(ProgramState& state) {
    sim.farm->mainDroneId = state.DroneId;
    MainState = &state;
}
} // namespace qeld
