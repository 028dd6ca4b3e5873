#pragma once

#include "content/entities/growable.h"

namespace qeld {

// A column that grows one stage at a time and stops at each of its three flowers until that is cut.
// A drone that flies into it cuts off all stages above its flight height, for their number squared.
class Bamboo : public Growable {
public:
    static constexpr EntityKinds KIND = EntityKind::Bamboo;
    EntityKinds Kinds() const override { return Growable::Kinds() | KIND; }

    // The stages from the ground up, the last of them repeating, then the flower.
    static constexpr std::size_t MESH_COUNT = 2;

    using Growable::Growable;

    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override { return GetDrops(height); }
    HarvestResult Harvest() override;
    // The flight height that cuts off just the next flower.
    Value Measure() const override { return Value::Number(NextFlowerHeight() - 1); }
    void OnRestart() override;

    int Height() const { return height; }

    void OnDroneEntered(int fleightHeight) { CutToHeight(fleightHeight, true); }
    void OnDroneLeft(int droneId);
    // A cut to 0 removes the plant.
    void CutToHeight(int newHeight, bool collectDrops);

protected:
    float InitialGrowthScale() const override { return 0; }
    void OnFullyGrown() override;

private:
    static constexpr std::size_t FLOWERS = 3;

    int NextFlowerHeight() const { return flowerLocations[indexOfNextGrownFlower]; }
    void TryGrowOneStage(int ignoreDroneId);
    bool AnyDronesBlockingGrowth(int exceptId) const;
    void ShowFallingStages(int newHeight) const;
    void ChooseNextFlower(int newHeight);
    engine::Vec3 StagePosition(int stage) const;
    ItemBlock GetDrops(int numCut) const;

    std::array<int, FLOWERS> flowerLocations{}; // Heights, ascending.
    std::size_t indexOfNextGrownFlower = 0;
    int height = 1;
};

} // namespace qeld
