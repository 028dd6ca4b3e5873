/*
 * Keeps a drone's operation counters and its failure, and reads its call stack for the debugger
 * and for error texts. The two counters move together here, so the difference that ConsumeOps will
 * report stays the same. Lookups and traces go no further out than the top level of the running
 * module.
 */
#include "script/runtime/program_state.h"

#include "script/compiler/instruction.h"
#include "script/syntax/nodes.h"

#include <algorithm>

namespace qeld {
namespace {

// The calls made since the top level of the running module, outermost first.
std::span<const Frame> FunctionFrames(const CallStack& stack) {
    const std::span<const Frame> frames = stack.Frames();
    // The search runs from the innermost frame outwards. The base of a reverse iterator lies just
    // after its element, so the span leaves out the top level itself; if there is none, it holds
    // all frames.
    const auto topLevel = std::find_if(frames.rbegin(), frames.rend(),
                                       [](const Frame& frame) { return !frame.code->function; });
    return {topLevel.base(), frames.end()};
}

// Null when the frame does not see the name. A local is seen even before it has a value.
const Value* FindVariable(const CallStack& stack, const Frame& frame, const std::u16string& name) {
    if (frame.code->function && !frame.code->usesScope) {
        if (const std::optional<int> local = frame.code->names->Find(name))
            return &stack.registers[frame.base + *local];
    }
    for (const Scope* scope = frame.scope; scope; scope = scope->Parent()) {
        const std::optional<int> slot = scope->names->Find(name);
        // The outermost scope must also pass Find. In an inner scope the slot is enough, so a
        // local without a value hides an outer variable of the same name.
        if (slot && (scope->Parent() || scope->Find(name)))
            return &scope->At(*slot);
    }
    return nullptr;
}

} // namespace

ProgramState::ProgramState(double startOpCount, int randomSeed, int droneId)
    : DroneId(droneId),
      OpCount(startOpCount),
      LastConsumedOpCount(startOpCount),
      StartOpCount(startOpCount),
      randomRandom(randomSeed) {}

void ProgramState::AddAndConsumeOps(double ops) {
    OpCount += ops;
    LastConsumedOpCount += ops;
}

// With OpCount 50, LastConsumedOpCount 47 and a new count of 80, the second becomes 77 and the
// difference stays 3. It is moved first because it needs the old OpCount.
void ProgramState::RescheduleConsumedOpCount(double newOpCount) {
    LastConsumedOpCount += newOpCount - OpCount;
    OpCount = newOpCount;
}

void ProgramState::Fail(ExecuteException error) {
    currentExecuteException = std::move(error);
    currentSideEffect = SideEffect::Error;
}

std::optional<Value> ProgramState::EvaluateVarAlongCallstack(std::u16string_view name) const {
    const std::u16string key(name);
    const std::span<const Frame> frames = executionStack.Frames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        // A name seen without a value ends the search; callers further out are not asked.
        if (const Value* value = FindVariable(executionStack, *frame, key))
            return value->IsUnassigned() ? std::nullopt : std::optional(*value);
        if (!frame->code->function)
            break;
    }
    return std::nullopt;
}

std::vector<CallStackEntry> ProgramState::GetCallStack() const {
    std::vector<CallStackEntry> entries;
    for (const Frame& frame : FunctionFrames(executionStack))
        entries.push_back(
            {frame.code->function->Share(), frame.caller ? frame.caller->owner->Share() : nullptr});
    std::ranges::reverse(entries);
    return entries;
}

std::u16string ProgramState::GetTrace() const {
    constexpr std::size_t MAX_NAMES = 5;
    const std::span<const Frame> calls = FunctionFrames(executionStack);
    std::u16string trace;
    // The frames come outermost first, so a deep recursion is named by its outer five calls.
    for (const Frame& frame : calls.first(std::min(calls.size(), MAX_NAMES)))
        trace += (trace.empty() ? u"" : u" <- ") + frame.code->function->funcName;
    if (calls.size() >= MAX_NAMES)
        trace += u" <- ...";
    trace += u'\n';
    if (CurrentExecutingNode && CurrentExecutingNode->File())
        AppendLineWithIndicatorAtIndex(CurrentExecutingNode->boxedParams.program->source,
                                       CurrentExecutingNode->Span(), trace);
    return trace;
}

void AppendLineWithIndicatorAtIndex(std::u16string_view text, SourceSpan span, std::u16string& output) {
    std::u16string_view line = text.substr(GetLineStart(text, span.start + 1));
    line = line.substr(0, line.find(u'\n'));
    // A blank line gives npos, which the minimum turns into the whole line.
    line.remove_prefix(std::min(line.find_first_not_of(u" \t"), line.size()));
    output.append(line).push_back(u'\n');

    const auto column = [&](int index) {
        return std::clamp<std::ptrdiff_t>(index - (line.data() - text.data()), 0, std::ssize(line));
    };
    // In "x = foo" a span from 4 to 6 gives four spaces and three carets. Positions outside the
    // line are clamped, and an empty span still gets one caret.
    const auto [first, last] = std::minmax({column(span.start), column(span.end)});
    output.append(first, u' ').append(last - first + 1, u'^');
    output.append(std::max<std::ptrdiff_t>(0, std::ssize(line) - last - 1), u' ');
}

} // namespace qeld
