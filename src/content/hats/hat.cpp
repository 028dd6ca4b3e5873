/*
 * Creates hats from the class name in their data, by way of a table of factory functions that also
 * answers whether a name is known. A hat keeps a pointer to its data and references to its
 * simulation and drone, so all three must outlive it.
 */
#include "content/hats/hat.h"

#include "content/catalogue/resource_manager.h"
#include "content/hats/dinosaur/dinosaur_hat.h"
#include "content/hats/dynamite_hat.h"
#include "engine/base/ranges.h"
#include "script/values/execute_exception.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

struct HatClass {
    std::string_view name;
    std::shared_ptr<Hat> (*create)(const Hat::Fitting&);
};

template <class T>
std::shared_ptr<Hat> Make(const Hat::Fitting& fitting) {
    return std::make_shared<T>(fitting);
}

// A new hat class needs a row here, or its name counts as unknown and CreateHat throws.
constexpr std::array HAT_TYPES{
    HatClass{"Hat", &Make<Hat>},
    HatClass{"DinosaurHat", &Make<DinosaurHat>},
    HatClass{"DynamiteHat", &Make<DynamiteHat>},
};

} // namespace

Hat::Hat(const Fitting& fitting)
    : hatSO(&fitting.hatSO), defaultHat(fitting.isDefault), sim(fitting.sim), drone(fitting.drone) {}

bool Hat::IsHatClass(std::string_view className) {
    return engine::Contains(HAT_TYPES, className, &HatClass::name);
}

std::shared_ptr<Hat> Hat::CreateHat(const HatSO& hatSO, Simulation& sim, Drone& drone, bool isDefault) {
    const auto found = std::ranges::find(HAT_TYPES, hatSO.className, &HatClass::name);
    if (found == HAT_TYPES.end())
        throw std::invalid_argument("There is no hat class named '" + hatSO.className + "'");
    return found->create({hatSO, sim, drone, isDefault});
}

std::shared_ptr<Hat> Hat::CreateDefaultHat(Simulation& sim, Drone& drone) {
    return CreateHat(*ResourceManager::GetHat("straw_hat"), sim, drone, true);
}

void Hat::RequireOnlyWearer(std::string_view errorKey) {
    // Hats are the same when they share one HatSO object. This drone wears the hat already and is
    // counted too, hence the limit of 1.
    const auto wearsThis = [&](const auto& other) { return other && other->hat->hatSO == hatSO; };
    if (std::ranges::count_if(sim.farm->drones, wearsThis) <= 1)
        return;
    // This drops the drone's own reference to the running hat, so the caller must hold another one
    // until the exception has left.
    drone.hat = CreateDefaultHat(sim, drone);
    throw ExecuteException(std::string(errorKey));
}

} // namespace qeld
