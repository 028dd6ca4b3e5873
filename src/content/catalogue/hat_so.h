#pragma once

#include "core/mesh_id.h"
#include "script/values/py_asset.h"

#include <string>
#include <vector>

namespace qeld {

// A hat for drones. `className` names the Hat class that holds its rules.
struct HatSO : PyAssetOf<AssetKind::Hat> {
    std::string className;
    std::string hatName;
    MeshId hatMesh;
    std::vector<std::string> subMeshMaterials; // Material names; an empty one means the usual material.
    bool isGolden = false;
    bool preventWrapping = false;
    bool preventHover = false;
    bool rotateDroneToMove = false;
    float droneFlyHeight = 0;
    bool hidden = false; // Not listed in `Hats`, but anyone who knows its name may wear it.

    std::string_view ScriptName() const override { return hatName; }
};

} // namespace qeld
