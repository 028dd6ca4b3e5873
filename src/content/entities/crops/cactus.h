#pragma once

#include "content/entities/growable.h"

#include <span>

namespace qeld {

// Has a size from 0 to 9. A harvest spreads over all the cacti around that are sorted, with sizes
// never falling towards the north or the east, and pays the square of their number.
class Cactus : public Growable {
public:
    static constexpr int SIZE_COUNT = 10;
    // Each size, then each size again as it looks when it is out of order.
    static constexpr std::size_t MESH_COUNT = 2 * SIZE_COUNT;

    using Growable::Growable;

    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override;
    HarvestResult Harvest() override;
    Value Measure() const override { return Value::Number(number); }
    void OnRestart() override;
    void OnSwapped() override;

protected:
    void OnFullyGrown() override;

private:
    Cactus* CactusAt(engine::Vec2i pos) const;
    // North, east, south and west; null where there is no cactus at this one's depth.
    std::array<Cactus*, 4> LevelNeighbors() const;
    bool IsSorted() const;
    std::vector<Cactus*> Pop();
    ItemBlock GetDrops(std::span<const Cactus* const> cacti) const;
    bool IsFieldSortedBackwards() const;
    void CheckWrongOrderAchievement() const;

    int number = 0;
    bool isPopped = false;
    Duration plantTime;
};

} // namespace qeld
