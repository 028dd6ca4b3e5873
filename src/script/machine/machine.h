// Runs the lowered code of all drones of one run.
//
// Each instruction has one complete, plain implementation (instructions.h), and the frequent ones
// also have a quick handler for their usual case (quick_handlers.h). An instruction starts out armed:
// its handler first has the Tracer deal with its events, and then runs the plain implementation. When
// nothing more is to be seen there the Tracer swaps in the quick handler, so research, breakpoints,
// steps and highlights cost the running program nothing.
#pragma once

#include "script/builtins/builtin_functions.h"
#include "script/machine/tracer.h"
#include "script/values/heap.h"

#include <array>
#include <atomic>
#include <map>
#include <optional>

namespace qeld {

class CodeFiles;
class ProgramState;
struct Step;

// Lets a lone drone's turn go on where it stopped only because its count passed the target, as the
// next turn would begin there, when nothing but the count tells the two apart.
class ISliceCuts {
public:
    // Settles the turn as if it had ended here, and gives the next turn's target; none ends the turn.
    virtual std::optional<double> PassCut(ProgramState& state) = 0;

protected:
    ~ISliceCuts() = default;
};

// The builtins whose handlers a call site runs without a call, after one look at its callee.
enum class SiteBuiltin : std::uint8_t { Len, Abs, Append, Add, Remove, Pop, Range };
inline constexpr std::size_t SITE_BUILTIN_COUNT = 7;

// Which of them the builtin is, if any.
std::optional<SiteBuiltin> SiteBuiltinOf(const Builtin& builtin);

class Machine {
public:
    Machine(IScriptHost& host, Heap& heap, std::shared_ptr<const CodeFiles> files);

    // Both set up a new drone, which starts at its first PerformExecutionStep.
    void StartProgram(ProgramState& state, std::shared_ptr<const Program> program);
    void StartFunction(ProgramState& state, std::span<const Value> call);

    // Runs the drone until its count is above the target, it has a request, it fails, it stops for
    // the debugger, or it has gone round many times. Returns whether it stopped for the debugger. Only
    // the main drone is highlighted. With `cuts`, a count above the target may go on to the next one.
    bool PerformExecutionStep(ProgramState& state, double targetOpCount, bool isMainDrone,
                              ISliceCuts* cuts = nullptr);

    LoadedProgram& Load(std::shared_ptr<const Program> program);

    // Research is never lost during a run, so a builtin that has passed the check is not reported
    // again, and gets a quick handler for its calls.
    void NoteResearched(const Builtin& builtin);
    bool IsResearched(const Builtin& builtin) const;
    Handler HandlerFor(const Builtin& builtin) const { return builtinHandlers[&builtin - firstBuiltin]; }
    // Whether the builtin is researched, and a call of it without arguments records its request, which the
    // host may answer within the turn. A request is made by one builtin alone, so it tells the builtin.
    bool IsAnsweredWithoutArguments(const Builtin& builtin) const {
        return (answeredWithoutArguments >> static_cast<unsigned>(builtin.request.effect) & 1) != 0;
    }
    // The bits of the value of a builtin that a call site runs at once, which the site compares with its
    // callee: once the builtin is researched; before, bits that no value has.
    std::uint64_t SiteBuiltinBits(SiteBuiltin which) const {
        return siteBuiltinBits[static_cast<std::size_t>(which)];
    }

    // The string of one code unit; null unless it is ASCII. Sharing them saves an allocation for each letter.
    const Value* Letter(char16_t unit) const { return unit < letters.size() ? &letters[unit] : nullptr; }

    void NoteHigherOrderCall();
    // Once a call has passed a function, the next ones have nothing to report and may be quick.
    bool HasSeenHigherOrderCall() const { return hasSeenHigherOrderCall; }

    IScriptHost& host;
    // The host's, which stays the same for the run.
    const double operationOps;
    Heap& heap;
    const std::shared_ptr<const CodeFiles> files;
    Tracer tracer;

    // How many other threads wait for the run. While any does, a drone stops after each slow operation.
    std::atomic<int> interruptions = 0;

    // Set once the run is to end. Long operations on values look at it as they go, and give up.
    std::atomic<bool> stopRequested = false;

    // The requests, one bit each, that the host may answer within a turn (AnswerWithinTurn). Set
    // before the run starts: the handlers of researched builtins are chosen by it.
    std::uint64_t answerable = 0;
    // By request, how the host answers one that `answerable` names; set with it.
    const AnswerWithinTurn* answers = nullptr;
    // Whether the host may answer any of them in the turns that run now. While it may not, a turn that ends
    // on such a request does not ask it, as it would be told no.
    bool mayAnswer = true;

    // Of the first program's last statement; unassigned while there is none.
    Value lastResult = Value::Unassigned();

    // For a turn that stops between two instructions and may pass cuts: settles the slice as the turn's
    // end would, and readies the step for the next one, as PerformExecutionStep would go on. False leaves
    // the turn to end as ever.
    bool GoesOnPastCut(Step& step);

    // For a turn that stops at a request that `answerable` names, at the call that made it: asks the host as
    // the turn's end and PerformExecutionStep would, and where it answers, puts the result in place and
    // readies the step to go on as the next turn would begin. False leaves the turn to end as ever, with the
    // result still to come, and the host is not asked again.
    [[gnu::always_inline]] bool AnswersWithinTurn(Step& step, ProgramState& state, Value& result);

    // For a read that fails while the host answers it within the turn: makes the stack's counts agree with
    // the turn's frames, for the error's trace. Nothing to do for a read asked about where a turn ended.
    void SettleFramesOfRead() const;

private:
    bool RunTurn(ProgramState& state, double targetOpCount, bool isMainDrone);
    bool IsAnsweredAtOnce(ProgramState& state);
    bool MayGoOnPast(const ProgramState& state, double targetOpCount) const;
    bool PassCut(ProgramState& state);

    // Of the turn under way: the cuts that it may still go on past, and the target of its slice.
    ISliceCuts* cuts = nullptr;
    double cutTarget = 0;
    // The turn has asked the host about the request that it ends on, which was left for the pass. The loop
    // of PerformExecutionStep takes it up at once, as it looks at that request.
    bool isRequestAsked = false;
    // Of the read that the host answers within the turn under way; null for one asked about where a turn
    // ended, whose frames the turn's end has settled.
    Step* answering = nullptr;

    std::map<const Program*, std::shared_ptr<LoadedProgram>> programs;
    const Builtin* firstBuiltin;
    std::vector<Handler> builtinHandlers;
    std::array<std::uint64_t, SITE_BUILTIN_COUNT> siteBuiltinBits;
    // One bit for each request for which IsAnsweredWithoutArguments holds.
    std::uint64_t answeredWithoutArguments = 0;
    std::array<Value, 128> letters;
    bool hasSeenHigherOrderCall = false;
};

} // namespace qeld
