#pragma once

#include "content/entities/maze/hedge_plant.h"

namespace qeld {

// The cell of a maze that holds the chest. It pays for every cell of the maze, either when it is
// harvested, which ends the maze, or each time that weird substance moves it on.
class Treasure : public HedgePlant {
public:
    // The wall, then the chest.
    static constexpr std::size_t MESH_COUNT = 2;
    static constexpr int MAX_TREASURE_FACTOR = 301;

    struct Reposition {
        bool consumed;       // The weird substance is used up.
        bool useActionTicks; // The attempt costs an action.
    };

    using HedgePlant::HedgePlant;

    static void Place(GridManager& grid, engine::Vec2i pos, std::shared_ptr<Maze> maze, Walls walls);

    bool Harvestable() const override { return !repositioning; }
    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override;
    HarvestResult Harvest() override;
    std::string ToSerializeString() const override;
    void SetValues(const Values& values) override;

    // Pays at once, and moves the chest one action later. `desiredSize` is the side of the maze that
    // the weird substance would have sufficed for.
    Reposition RepositionTreasure(int desiredSize);

private:
    void ChooseNextPosition();
    void CompleteRepositioning();
    void OpenSomeWalls();

    engine::Vec2i nextPos{0};
    bool repositioning = false;
};

} // namespace qeld
