#pragma once

#include "content/catalogue/entity_so.h"
#include "core/duration.h"
#include "core/grid_direction.h"
#include "core/item_block.h"
#include "core/mesh_id.h"
#include "engine/base/math/math.h"
#include "script/values/value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace qeld {

class Drone;
class GridManager;
class Simulation;

struct HarvestResult {
    ItemBlock items;
    Duration collectionDuration; // How long the items took to produce, for the rate statistics.
};

// The kinds that the grid looks entities up by, a bit each, so that a lookup costs no dynamic_cast. A
// class with a `KIND` adds it to the `Kinds` of its base.
using EntityKinds = std::uint32_t;
namespace EntityKind {
constexpr EntityKinds Growable = 1 << 0;
constexpr EntityKinds Bamboo = 1 << 1;
constexpr EntityKinds Dynamite = 1 << 2;
constexpr EntityKinds Pumpkin = 1 << 3;
constexpr EntityKinds Sunflower = 1 << 4;
constexpr EntityKinds HedgePlant = 1 << 5;
constexpr EntityKinds Dinosaur = 1 << 6;
} // namespace EntityKind

// Anything that stands on a cell: a plant, a hedge, a piece of the dinosaur.
//
// An entity is often taken off its cell by one of its own methods, so cells share its ownership:
// whoever calls Harvest, OnDig or OnFree holds a copy of the pointer for the length of the call.
// Animations are only end points and end times on the simulation's clock; nothing runs per frame.
class Entity : public std::enable_shared_from_this<Entity> {
public:
    // Where an entity is made and what kind it is.
    struct Placement {
        const EntitySO& objectSO;
        Simulation& sim;
        engine::Vec3i pos3;
    };

    using Values = std::map<std::string, std::string, std::less<>>;

    explicit Entity(const Placement& placement);
    virtual ~Entity() = default;

    const EntitySO* const objectSO;
    engine::Vec3i pos3; // Its cell, and the depth at which it was placed.

    engine::Vec2i Pos() const { return {pos3.x, pos3.y}; }

    virtual EntityKinds Kinds() const { return 0; }
    virtual bool Harvestable() const { return true; }
    virtual void GetMeshes(std::vector<MeshInstance>& output) const;

    // What a harvest would give now; empty for things that give nothing.
    virtual ItemBlock GetYield() const { return {}; }

    // Called whether or not the entity is Harvestable.
    virtual HarvestResult Harvest() { return {}; }

    // What `measure()` answers.
    virtual Value Measure() const { return {}; }

    // `side` is the side of this cell through which the drone would enter or leave.
    virtual bool CanDroneMoveToFrom(GridDirection /*side*/) const { return true; }
    virtual bool CanDroneMoveAwayTo(GridDirection /*side*/) const { return true; }

    // Once its cell holds it. Every kind draws its random state here.
    virtual void OnRestart();
    virtual void OnPlanted(Drone& /*drone*/) {}
    // Once its cell no longer holds it.
    virtual void OnFree() {}
    virtual void OnSwapped() {}
    // The block beneath is about to be dug, for `drops` at a cost of `ops`.
    virtual void OnDig(Drone& /*drone*/, ItemBlock& /*drops*/, double& /*ops*/) {}
    // Its water or one of its neighbours has changed.
    virtual void UpdateFarmObject() {}

    // The entity's state as "key = value" pairs between commas, for developers.
    virtual std::string ToSerializeString() const;
    // Takes such pairs back, skipping those that it does not know or cannot read.
    virtual void SetValues(const Values& /*values*/) {}

    void UpdateNeighbors();
    void HarvestEffects(bool addStars) const;

    GridDirection Orientation() const { return orientation; }
    void SetOrientation(GridDirection direction) { orientation = direction; }

    engine::Vec3 LocalPosition() const;
    void AnimateMove(engine::Vec3 destination, Duration duration);
    engine::Mat4 GetTransform() const;
    // Whether its meshes still change with time alone. Once an animation is over they stand still
    // until the entity is changed.
    bool IsAnimatingAt(Duration now) const { return movement.endTime > now || scaling.endTime > now; }

protected:
    // A straight run from `start` to `end` that is over at `endTime`.
    struct Animation {
        engine::Vec3 start;
        engine::Vec3 end;
        Duration duration{};
        Duration endTime{};

        engine::Vec3 At(Duration now) const;
    };

    // What research, and the developers' harvest factor, multiply the yield by.
    virtual double YieldFactor() const;

    // `amount` of the kind's drop item; empty for a kind without one.
    ItemBlock DropsOf(double amount) const;

    GridManager& Grid() const;
    static engine::Mat4 Transform(engine::Vec3 position, GridDirection facing,
                                  engine::Vec3 scale = engine::Vec3(1));

    // None when the key is missing or its value is no number.
    static std::optional<double> NumberIn(const Values& values, std::string_view key);

    Simulation& sim;
    Animation movement;
    Animation scaling{engine::Vec3(1), engine::Vec3(1)};

private:
    GridDirection orientation = GridDirection::North;
};

// The entity as a T, or null when it is none.
template <class T>
T* EntityAs(Entity* entity) {
    using Class = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Class, Entity>)
        return entity;
    else if constexpr (requires { Class::KIND; })
        return entity && (entity->Kinds() & Class::KIND) ? static_cast<T*>(entity) : nullptr;
    else
        return dynamic_cast<T*>(entity);
}

template <class T>
std::shared_ptr<T> SharedEntityAs(const std::shared_ptr<Entity>& entity) {
    T* const as = EntityAs<T>(entity.get());
    return as ? std::shared_ptr<T>(entity, as) : nullptr;
}

// Makes an entity of the class that the asset names. The caller puts it on its cell and then calls
// OnRestart.
std::shared_ptr<Entity> CreateEntity(const EntitySO& objectSO, Simulation& sim, engine::Vec3i pos3);

} // namespace qeld
