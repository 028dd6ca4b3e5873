#pragma once

#include "core/item_block.h"
#include "core/mesh_id.h"
#include "core/sound_effect_type.h"
#include "engine/base/math/color.h"
#include "script/values/py_asset.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld {

class Farm;
class GridController;
class GridManager;

// The faces of a block that can be seen. East is x + 1, North is y + 1.
enum class FaceDirection { North, South, East, West, Top };

// The material of a block.
//
// Mechanics tell their blocks apart through variants: copies of a ground that keep its name but look
// different. Grounds are therefore equal when their names are. All of them, variants included, live as
// long as the process, so a render snapshot may point at them after its simulation is gone.
struct GroundSO : PyAssetOf<AssetKind::Ground> {
    // A small mesh scattered over the faces of blocks.
    struct GroundDecoration {
        MeshId mesh;
        std::vector<MeshId> wetMeshes; // For rising levels of water.
        float probability = 0;         // Per face.
        bool top = false;
        bool sides = false;
        bool randomRotation = true;
        float fixedRotation = 90; // Degrees.
        std::optional<FaceDirection> face;

        bool MatchesFace(FaceDirection direction) const { return !face || *face == direction; }

        // 0 for the dry mesh, i for wet mesh i - 1.
        int WaterVariantIndex(double waterVolume) const;
        MeshId MeshForWaterVolume(double waterVolume) const;
    };

    struct SampledDecoration {
        MeshId mesh;
        float rotation; // Degrees about the face's normal.
    };

    std::string objectName;
    std::string description; // A localisation key.
    std::string docs;
    std::string controller; // Empty for grounds without a mechanic.
    bool allowedToPlaceManually = false;
    int maxHardness = 0;
    int stability = 0;
    bool autodestroyWhenDugBeside = true;
    bool isTillable = false;
    bool isPushable = false;
    float yieldMultiplierForGrowables = 1;
    std::string dropItem;
    int dropItemId = -1;
    double dropAmount = 1;
    std::string yieldUpgradeName;
    bool matchSurroundingGroundColor = false;
    bool isWhitelistedToSpreadGroundColor = false;
    bool moreVisibleCavein = false;
    engine::Gradient colorGradient; // Read at hardness / 10.
    SoundEffectType digSound{};
    std::vector<GroundDecoration> decorations;

    // Null for grounds without a mechanic.
    GridController* GetController(GridManager& grid) const;

    // What digging one block gives. Drops take no time to collect.
    ItemBlock GetDrops(const Farm& farm) const;

    std::u16string GetDescription() const;

    // The decoration of one block face. It depends on nothing but the arguments.
    std::optional<SampledDecoration> SampleDecoration(int x, int y, int depth, FaceDirection side,
                                                      double waterVolume) const;

    // Whether the top face looks different at the two water volumes.
    bool CrossesWaterDecorationThreshold(double oldWaterVolume, double newWaterVolume) const;

    std::string_view ScriptName() const override { return objectName; }
};

// One colour of the mushroom ground, as used by one stratum.
struct MushroomGroundSO : GroundSO {
    int mushroomType = 0;
    int mushroomStratumIndex = 0;
};

} // namespace qeld
