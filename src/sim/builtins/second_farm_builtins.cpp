// Asking the runner for a run on a second farm: `simulate` and `leaderboard_run`.
#include "content/catalogue/item_so.h"
#include "content/catalogue/leaderboard_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "engine/base/text/unicode.h"
#include "script/values/operations/iteration.h"
#include "script/values/py_number.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"
#include "sim/builtins/farm_builtin.h"
#include "sim/leaderboard_start_args.h"
#include "sim/sim_runner.h"

#include <cmath>

namespace qeld {
namespace {

// clang-format off
constexpr std::string_view RESET_UNLOCKS[] = {
    "loops", "for", "range", "if", "else", "elif", "debug", "debug_2", "timing", "lists", "dictionaries",
    "costs", "auto_unlock", "operators", "variables", "Items", "clear", "senses", "utilities", "can_harvest",
    "Entities", "get_world_size", "till", "use_item", "trade", "move", "multi_trade", "get_active_power",
    "North", "East", "South", "West", "functions", "import", "simulation", "get_water", "measure",
    "max_drones", "num_drones", "get_drone_id", "spawn_drone", "send", "receive", "underground_senses"};
// clang-format on

constexpr int SINGLE_DRONE_EXPAND_LEVEL = 5;

// The research of a second farm, in the form of a save.
struct ResearchList {
    // The plain name stands for level 1, and a higher level adds a second string: level 3 adds the
    // name and then WithLevel(name, 3). A level of 0 would still add the name, so callers must
    // leave such entries out themselves.
    void Add(const UnlockSO& research, int level) {
        strings.push_back(research.unlockName);
        if (level > 1)
            strings.push_back(SavedResearch::WithLevel(research.unlockName, level));
    }

    // Each list starts from the reset research, so even an empty dict or list from a script yields
    // a farm with these basics.
    std::vector<std::string> strings{std::begin(RESET_UNLOCKS), std::end(RESET_UNLOCKS)};
};

// Being noreturn, it lets the callers use the checked pointers straight after the test without
// another branch.
[[noreturn]] void FailResearch() {
    throw ExecuteException("error_invalid_sim_unlocks");
}

// In a dict, 0 leaves the research out and a level that is out of range means the highest.
void AddDictEntry(ResearchList& list, const Value& key, const Value& value) {
    const UnlockSO* research = key.As<UnlockSO>();
    // NaN needs its own test because it fails every comparison below and would otherwise drop the
    // research silently.
    if (!research || !value.IsNumber() || std::isnan(value.AsNumber()))
        FailResearch();
    const double level = value.AsNumber();
    // With a highest level of 5, both 9 and -1 give 5, while 2.7 is cut to 2. A value from 0 up to
    // but not including 1 matches neither branch, so the research is left out.
    if (level < 0 || level > research->maxUnlockLevel)
        list.Add(*research, research->maxUnlockLevel);
    else if (level >= 1)
        list.Add(*research, static_cast<int>(level));
}

// An element is a research, at its highest level, or a pair of a research and one of its levels.
void AddElement(ResearchList& list, const Value& element) {
    if (const UnlockSO* research = element.As<UnlockSO>())
        return list.Add(*research, research->maxUnlockLevel);

    const PyTuple* tuple = element.As<PyTuple>();
    // The size is tested before the elements are read, so the two index accesses below stay in
    // range.
    if (!tuple || tuple->Elements().size() != 2)
        FailResearch();
    const UnlockSO* research = tuple->Elements()[0].As<UnlockSO>();
    const Value& level = tuple->Elements()[1];
    // Stricter than the dict form: with a highest level of 5, a 6 fails here instead of meaning 5,
    // and so does 0. The range test is negated as a whole so that NaN fails it too.
    if (!research || !level.IsNumber() ||
        !(level.AsNumber() >= 1 && level.AsNumber() <= research->maxUnlockLevel))
        FailResearch();
    list.Add(*research, static_cast<int>(level.AsNumber()));
}

// A dict gets its own branch because its values carry the levels. Anything else is walked element
// by element, which relies on RequestSimulate having checked that the parameter is iterable.
std::vector<std::string> GetUnlockStrings(const Value& research) {
    ResearchList list;
    if (const PyDict* levels = research.As<PyDict>()) {
        for (const auto& [key, value] : levels->Entries())
            AddDictEntry(list, key, value);
    } else {
        for (const Value& element : ElementsOf(research))
            AddElement(list, element);
    }
    return list.strings;
}

// Without everythingUnlocked the run gets just the reset research. Otherwise each research goes in
// at its highest level, except in single drone runs, where megafarm is left out and expand is set
// to SINGLE_DRONE_EXPAND_LEVEL.
std::vector<std::string> GetUnlockStrings(const LeaderboardSO& leaderboard) {
    ResearchList list;
    if (!leaderboard.everythingUnlocked)
        return list.strings;
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks()) {
        if (leaderboard.singleDrone && research->unlockName == "megafarm")
            continue;
        const bool keptSmall = leaderboard.singleDrone && research->unlockName == "expand";
        list.Add(*research, keptSmall ? SINGLE_DRONE_EXPAND_LEVEL : research->maxUnlockLevel);
    }
    return list.strings;
}

// One bad key or count throws and discards the whole block, so a farm never starts with part of
// the items asked for.
ItemBlock GetItemBlock(const PyDict& counts) {
    ItemBlock items;
    for (const auto& [key, count] : counts.Entries()) {
        const ItemSO* item = key.As<ItemSO>();
        if (!item || !count.IsNumber())
            throw ExecuteException("error_invalid_sim_items");
        items.SetNumber(item->itemId, count.AsNumber());
    }
    return items;
}

auto GetGlobals(const PyDict& values) {
    // The type is taken from the field itself, so this function keeps matching
    // LeaderboardStartArgs if the container there changes.
    decltype(LeaderboardStartArgs::globals) globals;
    for (const auto& [key, value] : values.Entries()) {
        if (!key.Is<PyString>())
            throw ExecuteException("error_invalid_sim_globals");
        globals.emplace_back(key.Get<PyString>().str, SealedValue(value));
    }
    return globals;
}

// Converts all parameters while the request is being made, so bad input throws before StartRun is
// reached. In order they are file name, research, items, globals, seed and time factor. The time
// factor becomes the request's first argument and the rest travel in args as its second.
double RequestSimulate(const BuiltinCall& call) {
    // Compares identity with the run's main state, so a call from another program state is refused
    // before its parameters are looked at.
    if (&call.state != RunOf(call).MainState)
        throw ExecuteException("simulate can only be called from the main execution");
    using enum ArgumentKind;
    call.CorrectParams({String, Iterable, Dict, Dict, Number, Number});

    LeaderboardStartArgs args;
    args.fileName = engine::ToUtf8(call.parameters[0].Get<PyString>().str);
    args.farm.unlocks = GetUnlockStrings(call.parameters[1]);
    args.farm.items = GetItemBlock(call.parameters[2].Get<PyDict>());
    args.globals = GetGlobals(call.parameters[3].Get<PyDict>());
    args.farm.seed = PyNumber::ToInt32(call.parameters[4].AsNumber());
    args.farm.leaderboardType = LeaderboardType::simulation;
    return call.Request(SideEffect::Simulate, call.parameters[5], std::move(args));
}

// Copies the leaderboard's rules into a setup. The seed is not named here, so it keeps its
// default, unlike in RequestSimulate, where the script chooses it.
SimulationSetup FarmOf(const LeaderboardSO& leaderboard) {
    return {.unlocks = GetUnlockStrings(leaderboard),
            .items = leaderboard.startItems,
            .world = {.fullyGenerateUnderground = leaderboard.fullyGenerateUnderground,
                      .whitelistedGroundFeatureUnlocks = leaderboard.whitelistedGroundFeatureUnlocks,
                      .pretendedFeatureChunks = leaderboard.pretendedFeatureChunks,
                      .pretendedChunkDepths = leaderboard.pretendedChunkDepths},
            .leaderboardType = leaderboard.leaderboardType,
            .leaderboardName = leaderboard.leaderboardName,
            .singleDrone = leaderboard.singleDrone};
}

// Sends the same argument shapes as RequestSimulate, time factor first and start args second,
// because StartRun serves both builtins.
double RequestLeaderboardRun(const BuiltinCall& call) {
    call.CorrectParams({ArgumentKind::Leaderboard, ArgumentKind::String, ArgumentKind::Number});
    const LeaderboardSO& leaderboard = *call.parameters[0].As<LeaderboardSO>();

    LeaderboardStartArgs args;
    args.fileName = engine::ToUtf8(call.parameters[1].Get<PyString>().str);
    args.farm = FarmOf(leaderboard);
    args.steamLeaderboardName = leaderboard.steamLeaderboardName;
    args.contentGroup = leaderboard.contentGroup;
    return call.Request(SideEffect::RunLeaderboard, call.parameters[2], std::move(args));
}

// The request's argument is the time factor at which to watch the run.
Outcome StartRun(const Request& request) {
    Simulation& sim = request.sim;
    // A type other than none means that this sim is itself such a run; RequestSimulate sets the
    // type for that reason. Nesting only logs a warning and costs an action, so the script carries
    // on.
    if (sim.leaderboardType != LeaderboardType::none) {
        sim.LogWarning(request.state, "warning_recursive_simulation");
        return request.Action();
    }

    const auto& args = request.Argument2<LeaderboardStartArgs>();
    // The side effect tells the two builtins apart here: only a leaderboard run needs its research
    // unlocked, and the content group decides which one.
    if (request.state.currentSideEffect == SideEffect::RunLeaderboard)
        request.farm.AssertUnlocked(args.contentGroup == ContentGroup::base ? "leaderboard"
                                                                            : "underground_leaderboard");
    // The runner is tested before it is used, and scheduling can still return false. The time
    // factor and the pause are set only after it succeeds, so a refused start leaves this sim
    // running at its old speed.
    if (sim.simRunner && sim.simRunner->ScheduleLeaderboardStart(args)) {
        sim.simRunner->SetTimeFactor(request.argument.AsNumber());
        sim.paused = true;
    } else {
        // Only the player's farm keeps a second farm to run them on.
        sim.LogWarning(request.state, "warning_no_second_farm");
    }
    return request.Action();
}

constexpr FarmBuiltin BUILTINS[] = {
    {{"simulate", RequestSimulate}, SideEffect::Simulate, StartRun},
    {{"leaderboard_run", RequestLeaderboardRun}, SideEffect::RunLeaderboard, StartRun},
};

} // namespace

std::span<const FarmBuiltin> SecondFarmBuiltins() {
    return BUILTINS;
}

std::span<const std::string_view> BuiltinFunctions::ResetUnlocks() {
    return RESET_UNLOCKS;
}

} // namespace qeld
