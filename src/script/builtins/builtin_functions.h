// The table of builtins, and how one is called.
//
// A builtin runs without the simulation's lock and may touch only script values. One that needs the
// world records a request instead, which the world carries out between the drones' turns.
#pragma once

#include "script/runtime/side_effect.h"
#include "script/values/value.h"

#include <any>
#include <string_view>

namespace qeld {

class Heap;
class IScriptHost;
class ProgramState;

// What an argument may be. None is only Any.
enum class ArgumentKind {
    Number,
    Direction,
    Entity,
    Item,
    Ground,
    Hat,
    Unlock,
    Leaderboard,
    DroneHandle,
    Function,
    String,
    List,
    Set,
    Dict,
    Iterable,
    Sequence,
    Any,
};

struct BuiltinCall {
    std::string_view name;
    std::span<const Value> parameters; // A method's receiver comes first.
    IScriptHost& host;                 // The farm's builtins know it as the run on their farm.
    Heap& heap;
    ProgramState& state;

    // Fails with "error_wrong_number_args" or "error_wrong_args".
    void CorrectParams(std::initializer_list<ArgumentKind> kinds) const;

    // Fails with "error_expected_no_args".
    void NoParams() const;

    // The result is None unless the builtin or its request sets one.
    void Return(Value result) const;

    // Returns 0, which is what a requesting builtin costs at once.
    double Request(SideEffect effect, Value argument = {}) const;
    // The same, for a request that carries a second argument.
    double Request(SideEffect effect, Value argument, std::any argument2) const;
};

// Whether the value is of the kind; None is only Any.
bool IsOfKind(const Value& value, ArgumentKind kind);

// How a builtin whose binding does nothing but check its arguments and record a request takes them. The
// machine records such a request itself where the arguments fit, and leaves every other call, with its
// errors, to the binding.
struct RequestForm {
    SideEffect effect = SideEffect::None; // None for every other builtin
    // One argument of `kind`, which the request passes on.
    bool takesArgument = false;
    ArgumentKind kind = ArgumentKind::Any;
    // Whether the argument may be left out, which passes None on.
    bool mayOmitArgument = false;

    // Whether the binding would record the request, with the first argument, or None where there is none.
    [[gnu::always_inline]] bool Fits(std::span<const Value> arguments) const {
        if (arguments.empty())
            return !takesArgument || mayOmitArgument;
        return arguments.size() == 1 && takesArgument &&
               (kind == ArgumentKind::Direction ? arguments[0].IsDirection() : IsOfKind(arguments[0], kind));
    }
};

struct Builtin {
    // Returns the operations to charge.
    using Binding = double (*)(const BuiltinCall& call);

    std::string_view functionName;
    Binding binding = nullptr;
    RequestForm request{};
};

namespace BuiltinFunctions {

// The functions followed by the methods of the installed language; every program starts with all of them
// as globals.
std::span<const Builtin> All();
std::span<const Builtin> Functions();
std::span<const Builtin> Methods();

// Null for another name.
const Builtin* Find(std::u16string_view name);

// Those that compute on values alone, functions and methods in any order.
std::span<const Builtin> PureBuiltins();

} // namespace BuiltinFunctions
} // namespace qeld
