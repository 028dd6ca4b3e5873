// Counting items, asking prices and buying research.
#include "content/catalogue/entity_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "script/values/py_number.h"
#include "script/values/tables.h"
#include "sim/builtins/farm_builtin.h"

namespace qeld {
namespace {

constexpr int CURRENT_LEVEL = -1;

Outcome NumItems(const Request& request) {
    return request.QueryNumber(request.farm.items.GetNumber(request.argument.As<ItemSO>()->itemId));
}

// The first parameter decides which signature holds. A research alone needs no further check and
// keeps CURRENT_LEVEL; a research with more parameters must be followed by one number; everything
// else is checked as a single entity.
double RequestGetCost(const BuiltinCall& call) {
    int level = CURRENT_LEVEL;
    // The test for empty parameters must come first, since the second test reads parameters[0].
    if (call.parameters.empty() || !call.parameters[0].As<UnlockSO>()) {
        call.CorrectParams({ArgumentKind::Entity});
    } else if (call.parameters.size() > 1) {
        call.CorrectParams({ArgumentKind::Unlock, ArgumentKind::Number});
        level = PyNumber::ToInt32(call.parameters[1].AsNumber());
    }
    return call.Request(SideEffect::GetCost, call.parameters[0], level);
}

// Mirrors the two shapes that RequestGetCost lets through: the level is read only for a research,
// and an argument that is not a research is taken to be an entity.
Outcome GetCost(const Request& request) {
    const UnlockSO* research = request.argument.As<UnlockSO>();
    const ItemBlock cost = research ? request.farm.GetUnlockCost(*research, request.Argument2<int>())
                                    : request.farm.GetSeedCost(*request.argument.As<EntitySO>());
    return request.Query(BuiltinFunctions::ItemsToNewDict(cost));
}

Outcome Unlock(const Request& request) {
    return request.Success(request.farm.UnlockOrUpgrade(*request.argument.As<UnlockSO>(), false));
}

// A single research, item or hat passes directly. CorrectParams handles the rest, so it accepts an
// entity and reports wrong counts and kinds.
double RequestNumUnlocked(const BuiltinCall& call) {
    const auto isOtherKey = [](const Value& key) {
        return key.As<UnlockSO>() || key.As<ItemSO>() || key.As<HatSO>();
    };
    if (call.parameters.size() != 1 || !isOtherKey(call.parameters[0]))
        call.CorrectParams({ArgumentKind::Entity});
    return call.Request(SideEffect::NumUnlocked, call.parameters[0]);
}

// Looks the asset up by its script name, which lets one call serve all the kinds of key that
// RequestNumUnlocked accepts.
Outcome NumUnlocked(const Request& request) {
    return request.QueryNumber(request.farm.NumUnlocked(request.argument.AsAsset()->ScriptName()));
}

constexpr FarmBuiltin BUILTINS[] = {
    Reading<NumItems>(Requesting<SideEffect::NumItems, ArgumentKind::Item>("num_items")),
    {{"get_cost", RequestGetCost}, SideEffect::GetCost, GetCost},
    Requesting<SideEffect::Unlock, ArgumentKind::Unlock>("unlock", Unlock),
    {{"num_unlocked", RequestNumUnlocked}, SideEffect::NumUnlocked, NumUnlocked},
};

} // namespace

std::span<const FarmBuiltin> ResearchBuiltins() {
    return BUILTINS;
}

// Builds a fresh dict on each call, with item assets as keys and amounts as values, so a script
// can alter the result without changing the block it came from.
Value BuiltinFunctions::ItemsToNewDict(const ItemBlock& items) {
    Value dict = Value::Make<PyDict>();
    for (int itemId : items.ItemIds())
        dict.Get<PyDict>().Set(Value::Asset(ResourceManager::GetItem(itemId)),
                               Value::Number(items.GetNumber(itemId)));
    return dict;
}

} // namespace qeld
