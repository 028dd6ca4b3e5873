/*
 * Turns the class name that an asset carries into an object of that C++ class. One constant table
 * pairs each name with its factory function, its mesh count and whether it grows; FindEntityClass
 * searches the table, and CreateEntity calls the factory of the entry.
 */
#include "content/entities/entity_classes.h"

#include "content/entities/crops/bamboo.h"
#include "content/entities/crops/cactus.h"
#include "content/entities/crops/pumpkin.h"
#include "content/entities/crops/rice.h"
#include "content/entities/crops/sunflower.h"
#include "content/entities/crops/tree_plant.h"
#include "content/entities/dynamite.h"
#include "content/entities/maze/bush_plant.h"
#include "content/entities/maze/treasure.h"
#include "content/entities/underground_treasure.h"
#include "content/hats/dinosaur/apple.h"
#include "content/hats/dinosaur/dinosaur.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

// Gives the constructors one common function type, so that the table can hold plain pointers to
// them.
template <class T>
std::shared_ptr<Entity> Make(const Entity::Placement& placement) {
    return std::make_shared<T>(placement);
}

template <class T>
constexpr EntityClass Describe(std::string_view name, std::size_t meshCount = 1) {
    // std::derived_from also holds for Growable itself, so its own entry counts as growing.
    return {name, &Make<T>, meshCount, std::derived_from<T, Growable>};
}

// FindEntityClass knows only the classes with an entry here. Names are compared exactly, and the
// order has no effect as long as they are distinct.
constexpr std::array CLASSES{
    Describe<Growable>("Growable"),
    Describe<Entity>("Entity"),
    Describe<Apple>("Apple"),
    Describe<TreePlant>("TreePlant"),
    Describe<Sunflower>("Sunflower", Sunflower::MESH_COUNT),
    Describe<DeadPumpkin>("DeadPumpkin"),
    Describe<Rice>("Rice"),
    Describe<Cactus>("Cactus", Cactus::MESH_COUNT),
    Describe<Bamboo>("Bamboo", Bamboo::MESH_COUNT),
    Describe<Dynamite>("Dynamite"),
    Describe<BushPlant>("BushPlant"),
    Describe<HedgePlant>("HedgePlant"),
    Describe<Treasure>("Treasure", Treasure::MESH_COUNT),
    Describe<Pumpkin>("Pumpkin", Pumpkin::MESH_COUNT),
    Describe<Dinosaur>("Dinosaur"),
    Describe<UndergroundTreasure>("UndergroundTreasure"),
};

} // namespace

const EntityClass* FindEntityClass(std::string_view className) {
    const auto found = std::ranges::find(CLASSES, className, &EntityClass::name);
    // The pointer leads into the constant table, so it stays valid and the caller owns nothing.
    return found == CLASSES.end() ? nullptr : &*found;
}

std::shared_ptr<Entity> CreateEntity(const EntitySO& objectSO, Simulation& sim, engine::Vec3i pos3) {
    // A kind made up outside the catalogue has its class looked up by name.
    const EntityClass* entityClass =
        objectSO.entityClass ? objectSO.entityClass : FindEntityClass(objectSO.className);
    if (!entityClass)
        throw std::invalid_argument("There is no entity class named '" + objectSO.className + "'");
    return entityClass->create({objectSO, sim, pos3});
}

} // namespace qeld
