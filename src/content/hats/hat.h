#pragma once

#include "content/catalogue/hat_so.h"
#include "core/grid_direction.h"
#include "engine/base/math/math.h"

#include <memory>

namespace qeld {

class Drone;
class ProgramState;
class Simulation;

// What a drone wears. Most hats only change its look; a derived class changes the rules.
//
// A hook may replace the very hat it runs on, so the drone shares the hat's ownership and holds a copy
// of the pointer for the length of each call.
class Hat : public std::enable_shared_from_this<Hat> {
public:
    struct Fitting {
        const HatSO& hatSO;
        Simulation& sim;
        Drone& drone;
        bool isDefault;
    };

    // What OnMove answers to leave the cost of a move to others.
    static constexpr int NO_MOVE_COST = -1;

    explicit Hat(const Fitting& fitting);
    virtual ~Hat() = default;

    static bool IsHatClass(std::string_view className);
    static std::shared_ptr<Hat> CreateHat(const HatSO& hatSO, Simulation& sim, Drone& drone, bool isDefault);
    static std::shared_ptr<Hat> CreateDefaultHat(Simulation& sim, Drone& drone);

    const HatSO* const hatSO;
    const bool defaultHat; // Put on by the game, not chosen by a script.

    virtual bool CanMoveTo(GridDirection /*direction*/) const { return true; }

    // The drone is about to leave `oldPos`; `newPos` is not wrapped yet. Answers the move's cost in ops.
    virtual int OnMove(engine::Vec2i /*oldPos*/, engine::Vec2i /*newPos*/, ProgramState* /*programState*/) {
        return NO_MOVE_COST;
    }

    // The drone already wears this hat. `programState` is null when no program put it on.
    virtual void OnEquip(ProgramState* /*programState*/) {}
    virtual void OnUnequip() {}
    virtual void OnDig(engine::Vec2i /*dugPosition*/, double& /*ops*/) {}

protected:
    // For hats of which a farm may have only one: when another drone wears it too, this drone gets the
    // default hat instead and its program gets the error.
    void RequireOnlyWearer(std::string_view errorKey);

    Simulation& sim;
    Drone& drone;
};

} // namespace qeld
