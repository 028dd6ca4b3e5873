#pragma once

#include "content/entities/growable.h"
#include "content/grid_square.h"

namespace qeld {

// Dies now and then as it ripens, and otherwise merges with its neighbours into a giant pumpkin (see
// PumpkinController). Whatever removes one piece of a giant removes all of it.
class Pumpkin : public Growable {
public:
    static constexpr EntityKinds KIND = EntityKind::Pumpkin;
    EntityKinds Kinds() const override { return Growable::Kinds() | KIND; }

    static constexpr std::size_t MESH_COUNT = 11;

    using Growable::Growable;

    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override;
    HarvestResult Harvest() override;
    Value Measure() const override { return Value::Number(mysteriousNumber); }
    void OnRestart() override;
    void OnFree() override;

    // Makes this a piece of the giant that fills `square`, with the mesh for its place there.
    void Join(GridSquare square, int sharedNumber);

    std::optional<GridSquare> group; // None until it is ripe.
    int mysteriousNumber = 0;        // Random, and the same for all pieces of a giant.

protected:
    void OnFullyGrown() override;

private:
    std::size_t meshIndex = 0;
};

// What a pumpkin leaves when it dies.
class DeadPumpkin : public Entity {
public:
    using Entity::Entity;

    bool Harvestable() const override { return false; }
    HarvestResult Harvest() override;
};

} // namespace qeld
