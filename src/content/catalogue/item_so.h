#pragma once

#include "core/mesh_id.h"
#include "engine/base/math/math.h"
#include "script/values/py_asset.h"

#include <string>

namespace qeld {

// One kind of item in the catalogue.
struct ItemSO : PyAssetOf<AssetKind::Item> {
    std::string itemName;
    std::string description; // a localisation key
    std::string docs;
    MeshId mesh;
    engine::Vec3 iconRotation{0};
    bool trackStats = false;      // its best harvest per minute is recorded
    bool trackTotalStats = false; // its total is recorded
    bool enabled = true;
    float priority = 0; // orders the catalogue
    int itemId = 0;     // its place in that order

    std::string_view ScriptName() const override { return itemName; }
};

} // namespace qeld
