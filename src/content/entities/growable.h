#pragma once

#include "content/entities/entity.h"
#include "sim/timer_queue.h"

#include <array>
#include <string_view>

namespace qeld {

// A plant: it ripens on a timer, faster on wet ground, may be weird and may wish for a companion.
//
// Growing costs nothing while it goes on. Whenever the conditions change, the progress so far is
// banked and a new timer is started for the rest.
class Growable : public Entity {
public:
    static constexpr EntityKinds KIND = EntityKind::Growable;
    EntityKinds Kinds() const override { return Entity::Kinds() | KIND; }

    static constexpr std::array<std::string_view, 4> COMPANION_KINDS{"grass", "bush", "carrot", "tree"};

    using Entity::Entity;
    ~Growable() override;

    bool Harvestable() const override { return isGrown; }
    bool IsGrown() const { return isGrown; }
    void GetMeshes(std::vector<MeshInstance>& output) const override;
    ItemBlock GetYield() const override;
    // An unripe plant is destroyed for nothing.
    HarvestResult Harvest() override;
    void OnRestart() override;
    void OnFree() override;
    void UpdateFarmObject() override;
    std::string ToSerializeString() const override;
    void SetValues(const Values& values) override;

    // From seed to ripe, under the present conditions.
    Duration GrowTime() const { return growTime; }
    // From 0 to 1.
    double GrownPercent() const;
    void Instagrow();

    // Each unit saves two seconds of growing. The plant becomes weird.
    void Fertilize(int number);
    // Flips this plant and its neighbours between weird and healthy.
    void ToggleWeird();
    bool IsWeird() const { return weird; }

    // The tuple (kind, (x, y)), or None for a kind that wishes for none.
    Value GetCompanion() const;

protected:
    virtual float InitialGrowthScale() const;
    virtual double GrowTimeFactor() const;
    virtual void OnFullyGrown() {}
    // What a harvest of the ripe plant pays, where that can differ from what GetYield shows.
    virtual ItemBlock GetHarvestYield() const { return GetYield(); }
    double YieldFactor() const override;

    // The yield at that factor; a weird plant gives half of it as weird substance.
    ItemBlock YieldAt(double factor) const;
    // `amount` of the drop item, of which `weirdAmount` comes as weird substance instead.
    ItemBlock DropsWithWeird(double amount, double weirdAmount) const;

    void RestartGrowth();
    bool HasCompanion() const;
    // Both add nothing to a healthy plant.
    void AddGooOnCell(std::vector<MeshInstance>& output) const;
    void AddGoo(std::vector<MeshInstance>& output, const engine::Mat4& transform) const;

private:
    void ChooseGoo();
    void ChooseCompanion();
    void UpdateGrowTime();
    void TryScheduleGrow();
    // Starts the timer for what is left to grow at the present grow time.
    void ScheduleGrow();
    void StopGrowing();
    void Grow();

    bool isGrown = false;
    Duration growTime;
    double prevGrowTimeFactor = 1;
    Duration growStart;      // Of the running stretch,
    double grownPercent = 0; // and what had grown before it.
    float randomFactor = 1;
    TimerHandle growTimer;

    const EntitySO* companionType = nullptr;
    engine::Vec2i companionPos{0};

    bool weird = false;
    int gooIndex = 0;
};

} // namespace qeld
