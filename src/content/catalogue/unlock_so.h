#pragma once

#include "content/catalogue/content_group.h"
#include "core/item_block.h"
#include "core/mesh_id.h"
#include "core/platform_kind.h"
#include "engine/base/math/math.h"
#include "script/values/py_asset.h"

#include <string>
#include <vector>

namespace qeld {

// How the research tree words the effect of one more level.
enum class MultiUnlockDescrMode { None, AdditivePercent, GridSize, Megafarm, Per10Seconds, Additive };

// A second research that must have reached `level`. There is none when the name is empty.
struct AdditionalUnlockRequirement {
    std::string unlockName;
    int level = 0;
};

// One entry of the research tree.
struct UnlockSO : PyAssetOf<AssetKind::Unlock> {
    std::string unlockName;  // Also the localisation key of its title.
    std::string description; // A localisation key.
    std::string docs;
    MeshId mesh; // The icon's model. Entries without one show `displayCode`.
    engine::Vec3 iconRotation{0};
    std::string gainResource;
    std::u16string displayCode;
    // The builtins, keywords, entities, grounds, items and hats that it grants. A leading digit is the
    // level that brings the key.
    std::vector<std::string> unlocks;
    std::string parentUnlock; // Empty for the root.
    AdditionalUnlockRequirement additionalUnlockRequirement;
    std::string unlockedHat;
    int order = 0; // Among its siblings.
    ItemBlock unlockCost;
    std::vector<ItemBlock> multiUnlockCost; // Levels 2, 3, ...
    float multiUnlockFactor = 2;            // Per level beyond that list.
    std::string multiUnlockDescr;
    MultiUnlockDescrMode multiUnlockDescrMode = MultiUnlockDescrMode::None;
    float additivePercentStart = 0;
    float additivePercentFactor = 2;
    int maxUnlockLevel = 1;
    std::vector<EPlatform> unwantedPlatforms;
    ContentGroup contentGroup = ContentGroup::base;
    bool enabled = true;

    bool IsMultiUnlock() const { return maxUnlockLevel > 1; }

    std::string_view ScriptName() const override { return unlockName; }
};

} // namespace qeld
