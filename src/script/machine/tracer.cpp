/*
 * Shows the trace events of an armed instruction and then gives it a quick handler, unless
 * stepping or a breakpoint keeps it armed. Each lane lists the instructions disarmed in it, so
 * arming puts TraceAndRun back into just those. A new breakpoint revision arms both lanes, while
 * the start of stepping and a flush of highlights arm the main one. Watched programs are held by
 * shared pointers, which keeps the listed instructions alive.
 */
#include "script/machine/tracer.h"

#include "script/compiler/loaded_program.h"
#include "script/machine/quick_handlers.h"
#include "script/machine/step.h"
#include "script/syntax/nodes.h"

#include <algorithm>

namespace qeld {

void Tracer::TakeUpChanges(bool stepping) {
    const bool wasStepping = std::exchange(isStepping, stepping);
    // The end of stepping arms nothing: what stepping kept armed is disarmed when it is next
    // traced, unless a breakpoint holds it.
    if (isStepping && !wasStepping)
        Arm(MAIN_LANE);
    for (auto& [program, source, seenRevision] : watched) {
        const int revision = source->BreakpointRevision();
        if (revision != std::exchange(seenRevision, revision)) {
            Arm(MAIN_LANE);
            Arm(OTHER_LANE);
        }
    }
    soleSource = watched.size() == 1 ? watched.front().source : nullptr;
    soleRevision = watched.size() == 1 ? watched.front().breakpointRevision : 0;
}

void Tracer::Trace(Step& step, Instruction& instruction, Lane lane) {
    const CodeBlock& code = *step.frame->code;
    Watch(*code.program);

    bool staysArmed = isStepping && lane == MAIN_LANE;
    for (const TraceEvent& event : code.EventsOf(instruction)) {
        switch (event.kind) {
        // `|=` calls ErrorsAndBreakpoints for each Enter event even once `staysArmed` is true,
        // where `||` would skip the checks of later nodes.
        case TraceEvent::Kind::Enter: staysArmed |= ErrorsAndBreakpoints(step, event, lane); break;
        case TraceEvent::Kind::Blink: Blink(*event.node, lane); break;
        case TraceEvent::Kind::MakeCurrent: step.state.CurrentExecutingNode = event.node; break;
        case TraceEvent::Kind::ConstantCondition:
            if (!std::exchange(hasSeenConstantCondition, true))
                host.UnlockAchievement("INFINITE_LOOP");
            break;
        }
    }
    if (!staysArmed) {
        disarmed[lane].push_back(&instruction);
        instruction.handlers[lane] = QuickHandlerFor(code, instruction);
    }
}

bool Tracer::ErrorsAndBreakpoints(Step& step, const TraceEvent& event, Lane lane) {
    const Node& node = *event.node;
    ProgramState& state = step.state;
    // With a `depthBase` of 1090, depth 10 makes 1100 and passes, and depth 11 fails. The blame
    // goes to the node entered before, as this one is not current yet.
    if (step.frame->depthBase + event.depth > MAX_DEPTH) {
        step.blamed = state.CurrentExecutingNode;
        FailStackOverflow(host);
    }

    const std::string_view feature = RequiredFeature(node);
    if (!feature.empty() && nodesWithReportedResearch.insert(&node).second)
        state.currentDependencies.push_back({feature, node.Span()});

    const bool isBreakpoint = node.boxedParams.isBreakpoint && host.IsWatched();
    // The line is compared with that of the node entered before, so this must come before
    // `CurrentExecutingNode` changes below. While stepping, a breakpoint alone stops no drone.
    const bool stops =
        isStepping ? lane == MAIN_LANE && !node.IsOnSameLine(state.CurrentExecutingNode) : isBreakpoint;
    if (stops) {
        Blink(node, lane);
        (isStepping ? state.hitStoppingPoint : state.hitBreakpoint) = true;
        step.PauseSoon();
    }
    state.CurrentExecutingNode = &node;
    return isBreakpoint;
}

void Tracer::Blink(const Node& node, Lane lane) {
    if (lane == MAIN_LANE && host.IsWatched())
        highlights.push_back(&node);
}

void Tracer::Watch(LoadedProgram& program) {
    if (std::ranges::none_of(watched,
                             [&](const WatchedProgram& entry) { return entry.program.get() == &program; })) {
        watched.push_back(
            {program.shared_from_this(), program.source.get(), program.source->BreakpointRevision()});
        // Makes the next Refresh call TakeUpChanges, which finds out anew whether just one program
        // is watched.
        soleSource = nullptr;
    }
}

void Tracer::FlushHighlights() {
    for (const Node* node : highlights)
        host.BlinkEffect(node->Share());
    highlights.clear();
    Arm(MAIN_LANE);
}

void Tracer::Arm(const CodeBlock& code) {
    for (const Lane lane : {MAIN_LANE, OTHER_LANE}) {
        std::erase_if(disarmed[lane], [&](Instruction* instruction) {
            // The list mixes instructions of different blocks, and std::less orders pointers into
            // separate arrays, for which `<` promises nothing. `back()` needs a block that is not
            // empty.
            const bool isInside = !std::less()(instruction, code.instructions.data()) &&
                                  !std::less()(&code.instructions.back(), instruction);
            if (isInside)
                instruction->handlers[lane] = TraceAndRun;
            return isInside;
        });
    }
}

void Tracer::Arm(Lane lane) {
    for (Instruction* instruction : disarmed[lane])
        instruction->handlers[lane] = TraceAndRun;
    disarmed[lane].clear();
}

void FailStackOverflow(const IScriptHost& host) {
    host.UnlockAchievement("STACK_OVERFLOW");
    throw ExecuteException("error_max_stack_size_reached");
}

} // namespace qeld
