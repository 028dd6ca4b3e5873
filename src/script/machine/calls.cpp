/*
 * Runs calls, returns and imports by pushing and popping frames on the drone's own stack and
 * pointing `next` at the instruction to go on with. PrepareCall fills the slots that Call later
 * reads; Call then either enters a script function or runs a builtin on the spot. Return and
 * EndModule pop the frame and use the instruction that made it to find where the outcome belongs.
 * Call and Return can pause halfway, and `resumesInside` tells them on the second run that the
 * first half is done.
 */
#include "script/machine/calls.h"

#include "engine/base/text/unicode.h"
#include "script/builtins/builtin_functions.h"
#include "script/code_file.h"
#include "script/compiler/loaded_program.h"
#include "script/machine/names.h"
#include "script/values/sequences.h"

#include <algorithm>

namespace qeld {
namespace {

// Either vector may move when it grows, so pointers and references into registers or frames,
// `step.frame` among them, must be fetched again afterwards. If 40 registers are needed and there
// are 30, the new size is 60.
void PushFrame(CallStack& stack, const Frame& frame) {
    const std::size_t needed = frame.base + frame.code->registerCount;
    if (needed > stack.registers.size())
        stack.registers.resize(std::max(needed, 2 * stack.registers.size()));
    if (stack.frameCount == stack.frames.size())
        stack.frames.resize(2 * stack.frameCount + 1);
    stack.frames[stack.frameCount++] = frame;
}

// The arguments are in place from the register `base` on.
void EnterFunction(Step& step, const PyFunction& function, std::size_t base, int argumentCount) {
    // The new frame begins at the arguments, inside the caller's registers, so they become the
    // first parameters without being copied.
    const CodeBlock& code = *function.code;
    CallStack& stack = step.stack;
    Scope& parent = function.ParentScope();
    // The globals lie as many scopes above the parent as there are enclosing functions; for a
    // function defined at the top level that is 0, the parent itself.
    PushFrame(stack, {.code = &code,
                      .caller = step.executing,
                      .base = static_cast<std::uint32_t>(base),
                      .scope = &parent,
                      .globals = &ScopeAbove(parent, code.enclosingFunctions)});
    step.frame = &stack.Innermost();

    Value* registers = step.Registers();
    // These registers may still hold values of earlier frames, which would pass for assigned
    // variables.
    for (int local = argumentCount; local < code.localCount; ++local)
        registers[local] = Value::Unassigned();
    // `entries` is indexed by the number of arguments left out. With 3 parameters and 3 entries,
    // one argument starts at entries[2]; none gives 3 and fails, as do four, which give -1.
    const int missing = code.parameterCount - argumentCount;
    if (missing < 0 || missing >= std::ssize(code.entries)) {
        throw ExecuteException("error_wrong_number_args",
                               {*function.functionName, static_cast<double>(code.parameterCount),
                                PyTuple::From(std::span(registers, argumentCount))});
    }
    if (code.usesScope) {
        // The register after the parameters owns the scope and keeps it alive; the frame has just
        // a plain pointer to it.
        Value& scope = registers[code.parameterCount] = Value::Make<Scope>(code.names, Value::Of(parent));
        step.frame->scope = &scope.Get<Scope>();
        step.machine.heap.Track(*step.frame->scope);
    }
    stack.next = code.entries[missing];
}

void CallFunction(Step& step, const Instruction& in, const PyFunction& function,
                  std::span<const Value> arguments) {
    // Reading the flag also clears it. A call that paused after its charge comes through here
    // again and must not be charged twice.
    if (!std::exchange(step.stack.resumesInside, false)) {
        // This one operation is not scaled like the others.
        step.state.OpCount += ChargeOfCall(&step.Register(in.b));
        if (step.MustPause())
            return step.PauseInside();
    }
    // With 1100 calls running, the next one fails before its frame is pushed.
    if (step.stack.callCount == CallStack::MAX_CALLS)
        FailStackOverflow(step.machine.host);
    ++step.stack.callCount;
    // Passed on as an index, since pushing the frame may move the registers and leave `arguments`
    // dangling.
    EnterFunction(step, function, arguments.data() - step.stack.registers.data(),
                  static_cast<int>(arguments.size()));
    step.CountRound();
}

// Returns the instruction that made the frame; null when the drone's program has ended.
const Instruction* PopFrame(Step& step) {
    CallStack& stack = step.stack;
    Instruction* caller = step.frame->caller;
    --stack.frameCount;
    if (!caller) {
        stack.hasEnded = step.isOver = true;
        return nullptr;
    }
    step.frame = &stack.Innermost();
    // The outer frame goes on just after the call or import that it was waiting for.
    stack.next = caller + 1;
    return caller;
}

void ReportBuiltin(Step& step, const Builtin& builtin) {
    std::vector<Dependency>& dependencies = step.state.currentDependencies;
    // A builtin already in the list is not added again, so its entry keeps the place of the first
    // call reported.
    if (std::ranges::find(dependencies, &builtin, &Dependency::builtin) == dependencies.end())
        dependencies.push_back({builtin.functionName, step.executing->owner->Span(), &builtin});
}

LoadedProgram& LoadModule(Machine& machine, const std::u16string& name) {
    const std::shared_ptr<CodeFile> file =
        machine.files ? machine.files->Find(engine::ToUtf8(name)) : nullptr;
    if (!file)
        throw ExecuteException("error_module_not_found");
    std::shared_ptr<const Program> program = file->Parse();
    if (!program)
        throw ExecuteException("error_syntax_error_in_import");
    return machine.Load(std::move(program));
}

} // namespace

Value DefineFunction(Step& step, const Instruction& in) {
    // The function keeps the scope of the frame that runs the definition, and finds its outer
    // variables there.
    return step.frame->code->program->NewFunction(in.b, *step.frame->scope);
}

void PrepareCall(Step& step, const Instruction& in) {
    const Value& callee = step.Operand(in.b);
    if (!callee.IsFunction())
        step.FailAtOwner(ExecuteException("error_not_a_function"));
    const auto* function = callee.As<PyFunction>();
    Value* slots = &step.Register(in.a);
    slots[CALLEE] = callee;
    // The mark speaks of the last value alone, so it is saved before later instructions change it.
    slots[CALLEE_IS_STATIC] = Value::Bool(step.stack.isExpressionStatic);
    // An unassigned receiver makes ArgumentsOf start at the first written argument. Otherwise the
    // object goes in front, so a method called with one argument gets two.
    slots[RECEIVER] = function ? function->MethodObject() : Value::Unassigned();
}

void Call(Step& step, const Instruction& in) {
    const std::span<const Value> arguments = ArgumentsOf(in, step.Registers());
    if (HasFunction(arguments))
        step.machine.NoteHigherOrderCall();

    const Value& callee = step.Register(in.b + CALLEE);
    const auto* function = callee.As<PyFunction>();
    if (function && function->code)
        return CallFunction(step, in, *function, arguments);

    // A PyFunction without code stands for a builtin; any other callee that passed PrepareCall is
    // a builtin value itself.
    const Builtin& builtin = function ? *function->builtin : *callee.AsBuiltin();
    if (!step.machine.IsResearched(builtin))
        ReportBuiltin(step, builtin);
    CallBuiltin(step, builtin, arguments);
}

void CallBuiltin(Step& step, const Builtin& builtin, std::span<const Value> arguments) {
    ProgramState& state = step.state;
    // The binding does its work first and returns the cost, so the charge comes after the effect.
    const double cost =
        builtin.binding({builtin.functionName, arguments, step.machine.host, step.machine.heap, state});
    state.OpCount += cost;

    Value& result = step.Register(step.executing->a);
    if (state.currentSideEffect == SideEffect::None) {
        result = std::move(state.ReturnValue);
    } else {
        // The result comes later, through this address. It points into the register vector, so no
        // frame may be pushed before then.
        step.stack.awaitsResult = &result;
        step.PauseSoon();
    }
}

void Return(Step& step, const Instruction& in) {
    // Only a `return` that is written out is a place to stop.
    if (!std::exchange(step.stack.resumesInside, false) && in.owner->kind == NodeKind::Return &&
        step.MustPause())
        return step.PauseInside();

    // Nothing reads the frame's registers again.
    Value result = in.b < 0 ? step.Operand(in.b) : std::move(step.Register(in.b));
    if (const Instruction* call = PopFrame(step)) {
        // A spawned drone's first function has no caller and was not counted on entry, so it is
        // not counted off either.
        --step.stack.callCount;
        step.Register(call->a) = std::move(result);
    } else {
        step.state.ReturnValue = std::move(result);
    }
}

void StartFirstCall(Step& step) {
    // The registers must hold exactly the function and its arguments here: three values mean two
    // arguments, starting at register 1.
    const std::vector<Value>& call = step.stack.registers;
    EnterFunction(step, call.front().Get<PyFunction>(), 1, static_cast<int>(call.size()) - 1);
}

// `globals` must not refer to a register, as pushing the frame may move them all before it is
// stored.
void PushModuleFrame(CallStack& stack, const CodeBlock& code, const Value& globals, Instruction* caller) {
    Frame frame{
        .code = &code, .caller = caller, .scope = &globals.Get<Scope>(), .globals = &globals.Get<Scope>()};
    if (caller) {
        const Frame& importer = stack.Innermost();
        // Unlike a function's, a module's registers start behind all those of the importer: base
        // 10 with 6 registers gives 16.
        frame.base = importer.base + importer.code->registerCount;
        frame.depthBase = importer.depthBase + caller->c;
    }
    PushFrame(stack, frame);
    stack.registers[frame.base] = globals;
    stack.next = code.entries.front();
}

void Import(Step& step, const Instruction& in) {
    const std::u16string& name = step.Operand(in.b).Get<PyString>().str;
    auto& cache = step.state.ModuleCache;
    if (const auto cached = cache.find(name); cached != cache.end()) {
        // A cached module that is still running has been imported again from within its own
        // import; the importer gets it as far as it is filled.
        if (!cached->second.Get<PyModule>().fullyInitialized)
            step.machine.host.UnlockAchievement("CIRCULAR_IMPORT");
        step.Register(in.a) = cached->second;
        return;
    }

    LoadedProgram& program = LoadModule(step.machine, name);
    const Value globals = program.NewGlobals(name);
    step.machine.heap.Track(globals.Get<Scope>());
    // Cached before its code runs, so that a circular import finds it instead of loading it over
    // and over.
    step.Register(in.a) = cache[name] = Value::Make<PyModule>(name, globals);

    // The code may have passed the nesting limit before, at another depth.
    step.machine.tracer.Arm(program.TopLevel());
    PushModuleFrame(step.stack, program.TopLevel(), globals, step.executing);
    step.frame = &step.stack.Innermost();
}

void EndModule(Step& step, const Instruction& in) {
    Value lastValue = step.Operand(in.b);
    // The import's register has held the module since before its code ran. The last value matters
    // only for a file that nothing imported.
    if (const Instruction* import = PopFrame(step))
        step.Register(import->a).Get<PyModule>().fullyInitialized = true;
    else
        step.machine.lastResult = std::move(lastValue);
}

} // namespace qeld
