#include "script/builtins/builtin_functions.h"

#include "script/runtime/program_state.h"
#include "script/values/operations/iteration.h"
#include "script/values/py_drone_handle.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

constexpr std::string_view FUNCTION_NAMES[] = {"harvest",
                                               "can_harvest",
                                               "swap",
                                               "range",
                                               "plant",
                                               "move",
                                               "can_move",
                                               "till",
                                               "get_pos_x",
                                               "get_pos_y",
                                               "get_pos_z",
                                               "get_world_size",
                                               "get_entity_type",
                                               "get_ground_type",
                                               "get_time",
                                               "get_tick_count",
                                               "use_item",
                                               "place",
                                               "get_water",
                                               "do_a_flip",
                                               "change_hat",
                                               "print",
                                               "quick_print",
                                               "len",
                                               "num_items",
                                               "get_cost",
                                               "clear",
                                               "get_companion",
                                               "unlock",
                                               "num_unlocked",
                                               "leaderboard_run",
                                               "measure",
                                               "min",
                                               "max",
                                               "abs",
                                               "str",
                                               "random",
                                               "simulate",
                                               "list",
                                               "set",
                                               "dict",
                                               "set_execution_speed",
                                               "set_world_size",
                                               "spawn_drone",
                                               "num_drones",
                                               "max_drones",
                                               "wait_for",
                                               "has_finished",
                                               "pet_the_piggy",
                                               "tap",
                                               "dig",
                                               "get_hardness",
                                               "get_stability",
                                               "prospect_iron",
                                               "prospect_quartz",
                                               "push",
                                               "can_push",
                                               "jump",
                                               "hover",
                                               "get_hover"};

constexpr std::string_view METHOD_NAMES[] = {"append", "add", "remove", "pop", "insert"};

Builtin Implementation(std::string_view name) {
    for (const std::span<const Builtin> half :
         {BuiltinFunctions::PureBuiltins(), BuiltinFunctions::FarmBuiltins()}) {
        if (const auto builtin = std::ranges::find(half, name, &Builtin::functionName); builtin != half.end())
            return *builtin;
    }
    throw std::logic_error("No builtin is named " + std::string(name));
}

std::vector<Builtin> MakeTable() {
    std::vector<Builtin> table;
    std::ranges::transform(FUNCTION_NAMES, std::back_inserter(table), Implementation);
    std::ranges::transform(METHOD_NAMES, std::back_inserter(table), Implementation);
    return table;
}

bool IsAssetOf(const Value& value, AssetKind kind) {
    return value.AsAsset() && value.AsAsset()->Kind() == kind;
}

bool IsOfKind(const Value& value, ArgumentKind kind) {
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
    case ArgumentKind::Any: break;
    }
    return true;
}

std::string AsCall(std::string_view name) {
    return std::string(name) + "()";
}

[[noreturn, gnu::noinline]] void FailCount(const BuiltinCall& call, std::size_t expected) {
    throw ExecuteException("error_wrong_number_args", {AsCall(call.name), static_cast<double>(expected),
                                                       PyTuple::From(call.parameters)});
}

[[noreturn, gnu::noinline]] void FailArgument(const BuiltinCall& call, std::size_t index) {
    throw ExecuteException("error_wrong_args",
                           {static_cast<double>(index + 1), AsCall(call.name), call.parameters[index]});
}

} // namespace

void BuiltinCall::CorrectParams(std::initializer_list<ArgumentKind> kinds) const {
    if (parameters.size() != kinds.size())
        FailCount(*this, kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!IsOfKind(parameters[i], kinds.begin()[i]))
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

double BuiltinCall::Request(SideEffect effect, Value argument, std::any argument2) const {
    state.currentSideEffect = effect;
    state.currentSideEffectArgument = std::move(argument);
    state.currentSideEffectArgument2 = std::move(argument2);
    return 0;
}

std::span<const Builtin> BuiltinFunctions::All() {
    static const std::vector<Builtin> table = MakeTable();
    return table;
}

std::span<const Builtin> BuiltinFunctions::Functions() {
    return All().first(std::size(FUNCTION_NAMES));
}
std::span<const Builtin> BuiltinFunctions::Methods() {
    return All().last(std::size(METHOD_NAMES));
}

const Builtin* BuiltinFunctions::Find(std::u16string_view name) {
    const std::span<const Builtin> table = All();
    const auto builtin = std::ranges::find_if(
        table, [&](const Builtin& entry) { return std::ranges::equal(entry.functionName, name); });
    return builtin == table.end() ? nullptr : &*builtin;
}

} // namespace qeld
