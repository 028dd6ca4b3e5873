#pragma once

#include "script/compiler/instruction.h"
#include "script/machine/script_host.h"

#include <boost/unordered/unordered_flat_set.hpp>

namespace qeld {

// Does for armed instructions what the language promises for every node: the nesting limit, research,
// breakpoints, steps and highlights. It disarms an instruction that has nothing more to show, and
// arms it again when that changes.
class Tracer {
public:
    // Deeper nodes fail. Calls are counted apart from this.
    static constexpr int MAX_DEPTH = 1100;

    explicit Tracer(const IScriptHost& host) : host(host) {}

    // Takes up a change of step mode or of breakpoints. Call it before the drones' turns.
    void Refresh() { Refresh(host.StepByStepMode()); }
    // The same, where the step mode has just been read. Mostly nothing has changed, and one program is
    // watched, which the check sees at once.
    [[gnu::always_inline]] void Refresh(bool stepping) {
        if (stepping != isStepping || !soleSource || soleSource->BreakpointRevision() != soleRevision)
            TakeUpChanges(stepping);
    }

    void Trace(Step& step, Instruction& instruction, Lane lane);

    // Hands the runner the nodes that the main drone has run, and watches for them again.
    void FlushHighlights();

    void Arm(const CodeBlock& code);

private:
    struct WatchedProgram {
        std::shared_ptr<LoadedProgram> program;
        // The program's own text, whose breakpoints the revision counts.
        const Program* source;
        int breakpointRevision;
    };

    void TakeUpChanges(bool stepping);

    // Returns whether the node has a breakpoint.
    bool ErrorsAndBreakpoints(Step& step, const TraceEvent& event, Lane lane);
    void Blink(const Node& node, Lane lane);
    void Watch(LoadedProgram& program);
    void Arm(Lane lane);

    const IScriptHost& host;
    bool isStepping = false;
    bool hasSeenConstantCondition = false;
    std::vector<WatchedProgram> watched;
    // While one program is watched, its text and the revision of its breakpoints that has been taken up.
    const Program* soleSource = nullptr;
    int soleRevision = 0;
    std::array<std::vector<Instruction*>, LANE_COUNT> disarmed;
    boost::unordered_flat_set<const Node*> nodesWithReportedResearch;
    std::vector<const Node*> highlights;
};

// Records the achievement, and fails with "error_max_stack_size_reached".
[[noreturn]] void FailStackOverflow(const IScriptHost& host);

} // namespace qeld
