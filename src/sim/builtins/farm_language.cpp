/*
 * Assembles the farm's language from two lists of names, functions first and methods behind them.
 * Implementation finds the builtin for each name, among the pure ones or those of the farm, so the
 * order in which the families list theirs does not matter. Get builds the table on the first call
 * and returns the same language from then on, and Install passes that one to the rest of the
 * program. A name that has no builtin stops the first Get with an exception.
 */
#include "sim/builtins/farm_language.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

// The order here is the order of the table: harvest has index 0, can_harvest 1 and swap 2. A name
// put in the middle moves those behind it. A builtin that a family implements but neither list
// names does not reach the table.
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

// These follow the functions, so append has the index that equals the number of functions. A new
// method belongs here and not above, or it would be counted as a function.
constexpr std::string_view METHOD_NAMES[] = {"append", "add", "remove", "pop", "insert"};

// The pure builtins are searched first, so a name found in both halves would resolve to the pure
// one. The search is linear, which matters little as it runs only while the table is built.
Builtin Implementation(std::string_view name) {
    for (const std::span<const Builtin> half :
         {BuiltinFunctions::PureBuiltins(), BuiltinFunctions::FarmBuiltins()}) {
        if (const auto builtin = std::ranges::find(half, name, &Builtin::functionName); builtin != half.end())
            return *builtin;
    }
    // Thrown while the static in Get is being initialised, which leaves it uninitialised, so a
    // later call would try again and fail the same way.
    throw std::logic_error("No builtin is named " + std::string(name));
}

std::vector<Builtin> MakeTable() {
    std::vector<Builtin> table;
    // Functions have to go in before methods, because Get passes the number of functions as the
    // border between the two.
    std::ranges::transform(FUNCTION_NAMES, std::back_inserter(table), Implementation);
    std::ranges::transform(METHOD_NAMES, std::back_inserter(table), Implementation);
    return table;
}

} // namespace

const Language& FarmLanguage::Get() {
    // A static of its own, declared before the language made from it: it is ready when that is
    // constructed, and is destroyed after it.
    static const std::vector<Builtin> table = MakeTable();
    // The constants are handed over as a function that is asked by name, not as finished bags.
    static const Language farm{table, std::size(FUNCTION_NAMES), CatalogueConstant};
    return farm;
}

void FarmLanguage::Install() {
    Languages::Install(Get());
}

} // namespace qeld
