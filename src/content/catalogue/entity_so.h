#pragma once

#include "core/item_block.h"
#include "core/mesh_id.h"
#include "core/sound_effect_type.h"
#include "engine/base/math/color.h"
#include "script/values/py_asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace qeld {

struct EntityClass;

// One kind of thing that can stand on a cell. `className` names the Entity class that holds its rules.
struct EntitySO : PyAssetOf<AssetKind::Entity> {
    std::string className;
    // The class of that name, which the catalogue finds as it loads.
    const EntityClass* entityClass = nullptr;
    std::string objectName;
    std::string description; // A localisation key.
    std::string docs;
    engine::Color color; // Of the particles thrown by a harvest.
    std::vector<MeshId> meshes;
    std::vector<MeshId> gooMeshes; // One of them is drawn over a weird plant.
    bool canBeSwapped = false;
    // The grounds it can be planted on, or "all" followed by those on which it cannot.
    std::vector<std::string> placeableOn;
    SoundEffectType harvestSound{};
    bool verticalGrowth = false;
    float meanGrowTime = 0;             // Seconds.
    float growTimeDeviationPercent = 0; // A fraction: 0.2 is plus or minus a fifth.
    bool canHaveCompanion = false;
    bool randomRotation = true;
    bool canBePlanted = true;
    bool canBeOverplanted = false;
    bool canBeWeird = true;
    std::string dropItem;
    int dropItemId = -1;
    double dropAmount = 1;
    std::string yieldUpgradeName; // Each level after the first doubles both yield and cost.
    ItemBlock cost;

    bool CanBePlacedOn(std::string_view ground) const;
    bool IsBamboo() const;
    // The research whose level prices one: the yield's, except for the apple, which the dinosaur research
    // prices. `Cost` is the price at that research's level; a free kind stays free.
    std::string_view PriceResearch() const;
    ItemBlock Cost(int priceLevel) const;

    // The localised description; for plants also the grow time and the grounds.
    std::u16string GetDescription() const;

    std::string_view ScriptName() const override { return objectName; }
};

} // namespace qeld
