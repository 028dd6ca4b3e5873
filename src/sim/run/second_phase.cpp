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
#include "sim/run/pass_ends.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

// The second phase. Returns whether another pass follows.
bool Execution::Settle(double target, double startOpCount) {
    const engine::ProfileSection section("Sim.SideEffects");
    if (attention.load(std::memory_order_relaxed) & RESEARCH_TO_CHECK) {
        attention.fetch_and(~RESEARCH_TO_CHECK, std::memory_order_relaxed);
        for (const std::unique_ptr<ProgramState>& state : states) {
            if (state && !state->currentDependencies.empty())
                CheckResearch(*state);
        }
    }

    const double reached = std::min(target, GlobalOpCount);
    // No operations take no time; a request that follows another at once has none before it.
    if (reached != startOpCount)
        sim.AddOpsToCurrentTime(reached - startOpCount);
    if (!sim.paused)
        ApplyRequests(target);
    if (stopped)
        return false;

    GlobalOpCount = MinActiveOpCount(target);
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
        attention.fetch_or(RESEARCH_TO_CHECK, std::memory_order_relaxed);
        state.Fail(error);
        ReportError(state);
    }
}

// A request may add, move or remove states, so the list is read afresh for each drone.
void Execution::ApplyRequests(double target) {
    double consumed = 0;
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (state && state->OpCount != state->LastConsumedOpCount)
            consumed += state->ConsumeOps();
    }
    for (std::size_t id = 0; id < states.size() && GlobalOpCount <= target; ++id) {
        if (!IsActive(states[id]))
            continue;
        ProgramState& state = *states[id];
        if (state.hitBreakpoint) {
            state.hitBreakpoint = false;
            sim.simRunner->SetStepByStepMode(true);
            MakeMainDrone(state);
        } else if (state.currentSideEffect != SideEffect::None && state.OpCount <= GlobalOpCount) {
            consumed += ApplyRequest(state);
        }
    }
    UsePowerOf(consumed);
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
