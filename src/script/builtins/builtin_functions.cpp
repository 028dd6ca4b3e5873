/*
 * Checks the arguments of builtin calls, leaves their results and requests in the program's state,
 * and looks builtins up in the installed language. A binding gets a BuiltinCall, tests its
 * arguments with CorrectParams or NoParams, and hands its outcome over through Return or Request,
 * which write to the ProgramState that the call refers to. The table queries ask
 * Languages::Current() anew each time, so they follow whatever language is installed at that
 * moment.
 */
#include "script/builtins/builtin_functions.h"

#include "script/builtins/language.h"
#include "script/runtime/program_state.h"
#include "script/values/operations/iteration.h"
#include "script/values/py_drone_handle.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

bool IsAssetOf(const Value& value, AssetKind kind) {
    return value.AsAsset() && value.AsAsset()->Kind() == kind;
}

// Inline where the arguments of every call are checked.
[[gnu::always_inline]] inline bool IsValueOfKind(const Value& value, ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::Number: return value.IsNumber();
    case ArgumentKind::Direction: return value.IsDirection();
    case ArgumentKind::Entity: return IsAssetOf(value, AssetKind::Entity);
    case ArgumentKind::Item: return IsAssetOf(value, AssetKind::Item);
    case ArgumentKind::Ground: return IsAssetOf(value, AssetKind::Ground);
    case ArgumentKind::Hat: return IsAssetOf(value, AssetKind::Hat);
    case ArgumentKind::Unlock: return IsAssetOf(value, AssetKind::Unlock);
    case ArgumentKind::Leaderboard: return IsAssetOf(value, AssetKind::Leaderboard);
    case ArgumentKind::DroneHandle: return value.Is<PyDroneHandle>();
    case ArgumentKind::Function: return value.IsFunction();
    case ArgumentKind::String: return value.Is<PyString>();
    case ArgumentKind::List: return value.Is<PyList>();
    case ArgumentKind::Set: return value.Is<PySet>();
    case ArgumentKind::Dict: return value.Is<PyDict>();
    case ArgumentKind::Iterable: return IsIterable(value);
    case ArgumentKind::Sequence: return IPySequence::Of(value).has_value();
    // Leaves the switch for the final `return true`, so this kind accepts whatever value comes,
    // None included.
    case ArgumentKind::Any: break;
    }
    return true;
}

} // namespace

bool IsOfKind(const Value& value, ArgumentKind kind) {
    return IsValueOfKind(value, kind);
}

namespace {

std::string AsCall(std::string_view name) {
    return std::string(name) + "()";
}

// Kept out of line so that building the exception adds nothing to the checks that CorrectParams
// makes on a call that fits.
[[noreturn, gnu::noinline]] void FailCount(const BuiltinCall& call, std::size_t expected) {
    throw ExecuteException("error_wrong_number_args", {AsCall(call.name), static_cast<double>(expected),
                                                       PyTuple::From(call.parameters)});
}

[[noreturn, gnu::noinline]] void FailArgument(const BuiltinCall& call, std::size_t index) {
    // The message counts arguments from 1, so a misfit at index 1 is reported as 2. For a method
    // the receiver is argument 1.
    throw ExecuteException("error_wrong_args",
                           {static_cast<double>(index + 1), AsCall(call.name), call.parameters[index]});
}

} // namespace

void BuiltinCall::CorrectParams(std::initializer_list<ArgumentKind> kinds) const {
    if (parameters.size() != kinds.size())
        FailCount(*this, kinds.size());
    // The counts are equal by now, so one index serves both lists. The first misfit ends the
    // check, and later ones go unreported.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!IsValueOfKind(parameters[i], kinds.begin()[i]))
            FailArgument(*this, i);
    }
}

void BuiltinCall::NoParams() const {
    if (!parameters.empty())
        throw ExecuteException("error_expected_no_args", {AsCall(name)});
}

void BuiltinCall::Return(Value result) const {
    state.ReturnValue = std::move(result);
}

double BuiltinCall::Request(SideEffect effect, Value argument) const {
    state.currentSideEffect = effect;
    state.currentSideEffectArgument = std::move(argument);
    // An earlier request may have left a second argument behind, which would otherwise seem to
    // belong to this one.
    if (state.currentSideEffectArgument2.has_value()) [[unlikely]]
        state.currentSideEffectArgument2.reset();
    return 0;
}

double BuiltinCall::Request(SideEffect effect, Value argument, std::any argument2) const {
    state.currentSideEffect = effect;
    state.currentSideEffectArgument = std::move(argument);
    state.currentSideEffectArgument2 = std::move(argument2);
    return 0;
}

std::span<const Builtin> BuiltinFunctions::All() {
    return Languages::Current().builtins;
}

std::span<const Builtin> BuiltinFunctions::Functions() {
    const Language& language = Languages::Current();
    // The split relies on functions coming first and on numFunctions not exceeding the table's
    // size. The pure table has 15 entries and numFunctions 10, so this gives the first 10 and
    // Methods() the last 5.
    return language.builtins.first(language.numFunctions);
}

std::span<const Builtin> BuiltinFunctions::Methods() {
    const Language& language = Languages::Current();
    return language.builtins.subspan(language.numFunctions);
}

const Builtin* BuiltinFunctions::Find(std::u16string_view name) {
    const std::span<const Builtin> table = All();
    // The table's names are narrow and the program's are UTF-16, so they are compared character by
    // character, which suits ASCII names. The pointer returned leads into the installed table
    // itself.
    const auto builtin = std::ranges::find_if(
        table, [&](const Builtin& entry) { return std::ranges::equal(entry.functionName, name); });
    return builtin == table.end() ? nullptr : &*builtin;
}

} // namespace qeld
