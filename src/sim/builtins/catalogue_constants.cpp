/*
 * Answers a name in a script with a bag of catalogue assets, where that name belongs to one of the
 * kinds. CatalogueConstant finds the kind, MembersOf picks the assets to show, and BagOf joins
 * them with the hats held back. Nothing is kept between calls, so each match filters the catalogue
 * again and makes a new bag.
 */
#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/leaderboard_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "script/values/py_const_bag.h"
#include "sim/builtins/farm_language.h"

#include <algorithm>

namespace qeld {
namespace {

template <typename Asset, typename Test>
PyConstBag::Members Those(std::span<const Asset* const> assets, Test test) {
    // Members keep the order of the catalogue's own list.
    PyConstBag::Members members;
    std::ranges::copy_if(assets, std::back_inserter(members),
                         [&](const Asset* asset) { return test(*asset); });
    return members;
}

PyConstBag::Members MembersOf(AssetKind kind) {
    const auto all = [](const PyAsset&) { return true; };
    switch (kind) {
    case AssetKind::Item: return Those(ResourceManager::GetAllItems(), std::mem_fn(&ItemSO::enabled));
    case AssetKind::Entity: return Those(ResourceManager::GetAllEntitites(), all);
    case AssetKind::Ground: return Those(ResourceManager::GetAllGrounds(), all);
    case AssetKind::Hat: return Those(ResourceManager::GetAllHats(), std::not_fn(&HatSO::hidden));
    case AssetKind::Unlock:
        return Those(ResourceManager::GetAllUnlocks(), [](const UnlockSO& unlock) {
            return unlock.enabled && !ResourceManager::IsKeyHiddenOnPlatform(unlock.unlockName);
        });
    case AssetKind::Leaderboard: break;
    }
    // The platform hides leaderboards as a whole: the bag is then empty, but its name is still
    // known to scripts.
    return ResourceManager::IsKeyHiddenOnPlatform("Leaderboards")
               ? PyConstBag::Members()
               : Those(ResourceManager::GetAllLeaderboards(), all);
}

// Only the bag of hats carries hidden members. An unlock that is disabled or hidden on the
// platform is left out without a trace.
Value BagOf(AssetKind kind) {
    PyConstBag::Members hidden;
    if (kind == AssetKind::Hat)
        hidden = Those(ResourceManager::GetAllHats(), std::mem_fn(&HatSO::hidden));
    return Value::Make<PyConstBag>(kind, MembersOf(kind), std::move(hidden));
}

} // namespace

std::optional<Value> FarmLanguage::CatalogueConstant(std::u16string_view name) {
    using enum AssetKind;
    for (const AssetKind kind : {Item, Entity, Ground, Hat, Unlock, Leaderboard}) {
        if (std::ranges::equal(name, BagName(kind)))
            return BagOf(kind);
    }
    return std::nullopt;
}

} // namespace qeld
