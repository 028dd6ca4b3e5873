#pragma once

#include "content/entities/crops/sunflower_tally.h"
#include "content/entities/growable.h"

namespace qeld {

// Gives power, and far more of it when no sunflower on the farm has more petals. A wrong choice also
// spoils the bonus of the harvest after it.
class Sunflower : public Growable {
public:
    static constexpr EntityKinds KIND = EntityKind::Sunflower;
    EntityKinds Kinds() const override { return Growable::Kinds() | KIND; }

    // One for each number of petals, then the flower of a pyramid.
    static constexpr std::size_t MESH_COUNT = SunflowerTally::MAX_PETALS - SunflowerTally::MIN_PETALS + 2;

    using Growable::Growable;

    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override;
    HarvestResult Harvest() override;
    Value Measure() const override { return Value::Number(number); }
    void OnRestart() override;
    void OnFree() override;

    // Makes this the ripe giant that rewards a restored pyramid. No factor applies to its yield.
    void BecomePyramidFlower(double yield, float sizeMultiplier);
    bool WasSpawnedFromPyramid() const { return pyramidYieldOverride.has_value(); }

protected:
    ItemBlock GetHarvestYield() const override { return YieldWith(getBoost); }

private:
    ItemBlock YieldWith(bool boost) const;

    int number = SunflowerTally::MIN_PETALS;
    bool isTallied = false;
    bool getBoost = false; // Of the harvest under way.
    std::optional<double> pyramidYieldOverride;
    float pyramidSizeMultiplier = 1;
};

} // namespace qeld
