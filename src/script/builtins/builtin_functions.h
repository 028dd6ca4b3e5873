// The table of builtins, and how one is called.
//
// A builtin runs without the simulation's lock and may touch only script values. One that needs the
// farm records a request instead, which Execution::ApplySideEffect carries out.
#pragma once

#include "script/runtime/side_effect.h"
#include "script/values/value.h"

#include <any>
#include <string_view>

namespace qeld {

class Execution;
class ItemBlock;
class ProgramState;
class Simulation;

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
    Simulation& sim;
    Execution& exec;
    ProgramState& state;

    // Fails with "error_wrong_number_args" or "error_wrong_args".
    void CorrectParams(std::initializer_list<ArgumentKind> kinds) const;

    // Fails with "error_expected_no_args".
    void NoParams() const;

    // The result is None unless the builtin or its request sets one.
    void Return(Value result) const;

    // Returns 0, which is what a requesting builtin costs at once.
    double Request(SideEffect effect, Value argument = {}, std::any argument2 = {}) const;
};

struct Builtin {
    // Returns the operations to charge.
    using Binding = double (*)(const BuiltinCall& call);

    std::string_view functionName;
    Binding binding = nullptr;
};

namespace BuiltinFunctions {

// The functions followed by the methods; every program starts with all of them as globals.
std::span<const Builtin> All();
std::span<const Builtin> Functions();
std::span<const Builtin> Methods();

// Null for another name.
const Builtin* Find(std::u16string_view name);

// The research that every simulated or leaderboard run starts with.
std::span<const std::string_view> ResetUnlocks();

// A new dict from item to count, without the items of which there are none.
Value ItemsToNewDict(const ItemBlock& items);

// The two halves of the table, in any order: those that compute on values alone, and the rest.
std::span<const Builtin> PureBuiltins();
std::span<const Builtin> FarmBuiltins();

} // namespace BuiltinFunctions
} // namespace qeld
