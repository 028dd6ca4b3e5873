#pragma once

#include "core/duration.h"
#include "core/grid_direction.h"
#include "core/item_block.h"
#include "core/sound_effect_type.h"
#include "engine/base/math/math.h"
#include "sim/drone/drone_animation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

class Entity;
class GridManager;
class Growable;
class Hat;
class ProgramState;
class Simulation;
struct EntitySO;
struct GroundSO;
struct HatSO;

// One flying robot, and everything that it can do to the farm.
//
// An action takes effect at once; the caller charges its time. What cannot be done gives false or
// none, for some actions with a warning in the output. Missing research throws a script error.
class Drone {
public:
    static constexpr int NORMAL_FLIGHT_HEIGHT = 1;
    static constexpr int MAX_FLIGHT_HEIGHT = 18;

    // For the actions that know best what they cost.
    struct Attempt {
        bool succeeded;
        double ops;
    };

    struct SpeedAndPos {
        float speed;
        engine::Vec3 localPosition;
    };

    Drone(Simulation& sim, engine::Vec2i pos, int droneId);
    Drone(const Drone&) = delete;

    // Flying and gestures (drone.cpp).
    Attempt Move(GridDirection direction, ProgramState* programState);
    bool CanMove(GridDirection direction) const;
    Attempt Hover(int height);
    // Back to the south-west corner, at normal height and in the default hat.
    void ResetPos();
    void DoAFlip();
    void PetThePiggy();
    void PrintToAir(const std::u16string& text);
    void ChangeHat(const HatSO& hatSO, ProgramState* programState, bool isDefault);
    void ChangeHat(std::shared_ptr<Hat> newHat, ProgramState* programState);

    // Farming (drone_farming.cpp).
    bool Harvest();
    bool Plant(const EntitySO& growable, ProgramState& programState);
    // Turns tillable ground into `ground`, and that back into grassland.
    void ChangeGround(std::string_view ground);
    bool Swap(GridDirection direction, ProgramState& programState);
    // The caller takes the items for these two.
    void Water(int n);
    bool Fertilize(int n);
    double GetWater() const;

    // Mining and building (drone_mining.cpp).
    // Collects the drops of the block below and returns the dig's ops. The caller removes the block.
    double Dig();
    // The ops that the hardness of the block below asks for.
    double DiggingOps() const;
    void PlaceBlock(const GroundSO& block);
    bool CanPush(GridDirection direction) const;
    Attempt Push(GridDirection direction);
    // Where to fly to come nearer to the closest iron.
    std::optional<GridDirection> ProspectIron(ProgramState& programState);
    // How far away the closest quartz is.
    std::optional<float> ProspectQuartz(ProgramState& programState);
    Duration GetDiggingDurationRemaining() const;

    // The level of the top block below the drone.
    int Depth() const;
    Entity* EntityUnderDrone() const;
    Growable* GrowableUnderDrone() const;
    const GroundSO& GroundUnderDrone() const;
    bool IsOver(std::string_view objName) const;

    // Lets the picture fly to where the drone is now, in the time of `ops`.
    void UpdatePosition(double ops);
    // The same for an idle drone whose ground has risen or sunk.
    void TryUpdateHeight();
    // Back to normal height, or as low as a bamboo allows.
    void ResetFlightHeight(bool updatePosition);
    engine::Vec3 AnimatedPosition() const;
    engine::Mat4 GetTransform() const;
    // The speed is measured since the previous call.
    SpeedAndPos GetSpeedAndPos(double realTime);

    engine::Vec2i pos;
    int droneId;
    int fleightHeight = NORMAL_FLIGHT_HEIGHT;
    std::shared_ptr<Hat> hat; // never null

private:
    struct Measurement {
        double realTime;
        engine::Vec3 position;
    };

    GridManager& Grid() const;
    engine::Vec2i Neighbor(GridDirection direction) const;
    // `target` is the cell in that direction, wrapped around the edges.
    double MoveOps(GridDirection direction, engine::Vec2i target, ProgramState* programState);
    void ActionTween();
    void PlaySound(SoundEffectType sound) const;
    void CelebratePlanting(const EntitySO& growable) const;
    void DressForDigging();
    bool PayForProspecting(std::span<const SerializableItem> cost, std::string_view warningKey,
                           ProgramState& programState);

    Simulation& sim;
    DroneAnimation animation;
    int shownDepth; // the depth that the animation last aimed at
    Duration diggingEndTime;
    std::optional<Measurement> lastMeasurement;
};

} // namespace qeld
