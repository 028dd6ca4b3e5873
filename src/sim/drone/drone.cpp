/*
 * Carries out a drone's actions on the farm grid and keeps its animation, hat and bamboo in step
 * with them. Move and Hover first test whether the action is possible, then change the logical
 * position or height at once, and finally call UpdatePosition, which starts the animation that
 * catches up over the action's ops. The logical state is thus ahead of what AnimatedPosition and
 * GetTransform show. Game rules must read pos and fleightHeight, while drawing reads the
 * animation. Parts that need a runner, such as effects and sounds, are skipped in a sim without
 * one.
 */
#include "sim/drone/drone.h"

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/entities/crops/bamboo.h"
#include "content/hats/hat.h"
#include "script/values/execute_exception.h"
#include "sim/farm.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <set>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3;
using State = DroneAnimation::DroneState;

constexpr float LONGEST_ANIMATED_MOVE = 8; // across the edge of a wider farm the drone just appears
constexpr double SINKING_SLOWDOWN = 7;
constexpr Duration GESTURE_DURATION = Duration::FromSeconds(1);
constexpr std::size_t FASHION_SHOW_HATS = 5;

// Counts distinct hat assets by pointer, so two drones with the same kind of hat count once. Slots
// in the drone list can be null and are skipped.
std::size_t NumHatKinds(const Farm& farm) {
    std::set<const HatSO*> kinds;
    for (const auto& drone : farm.drones) {
        if (drone)
            kinds.insert(drone->hat->hatSO);
    }
    return kinds.size();
}

} // namespace

// Grid() and Depth() read sim and pos, and members are initialized in the order of their
// declaration, so those two must stay declared before animation and shownDepth. The hat comes last
// because it is given the drone itself.
Drone::Drone(Simulation& sim, Vec2i pos, int droneId)
    : pos(pos), droneId(droneId), sim(sim), animation(Grid().CellToLocal(pos)), shownDepth(Depth()) {
    hat = Hat::CreateDefaultHat(sim, *this);
    hat->OnEquip(nullptr);
}

GridManager& Drone::Grid() const {
    return sim.farm->grid;
}

// The result is not wrapped, so it can lie outside the farm; CanMove needs that to notice a step
// across the edge.
Vec2i Drone::Neighbor(GridDirection direction) const {
    return pos + GridDirectionMethods::GetDirectionVector(direction);
}

bool Drone::CanMove(GridDirection direction) const {
    const Vec2i unwrapped = Neighbor(direction);
    // The edge test uses the unwrapped cell, because after wrapping every target would look as if
    // it were inside.
    if ((hat->hatSO->preventWrapping && !Grid().IsWithinBounds(unwrapped)) || !hat->CanMoveTo(direction))
        return false;
    const Entity* here = EntityUnderDrone();
    const Entity* there = Grid().CellAt(Grid().Wrap(unwrapped)).entity.get();
    // Both cells must agree. The entity ahead is asked about the side the drone comes from, so a
    // move east asks it about west, while the one here is asked about east.
    return (!there || there->CanDroneMoveToFrom(GridDirectionMethods::Reverse(direction))) &&
           (!here || here->CanDroneMoveAwayTo(direction));
}

Drone::Attempt Drone::Move(GridDirection direction, ProgramState* programState) {
    // A refused move changes nothing and costs operationOps instead of the price of a move.
    if (!CanMove(direction))
        return {false, sim.operationOps};

    GridManager& grid = Grid();
    const Vec2i target = grid.Wrap(Neighbor(direction));
    // Must run before pos changes: the hat and the ground being left are told of the move while
    // the drone still stands on the old cell.
    const double ops = MoveOps(direction, target, programState);
    if (hat->hatSO->rotateDroneToMove)
        animation.TurnTo(GridDirectionMethods::GetQuaternion(direction));

    // Fetched before pos changes and held until the end, so the bamboo left behind can be told
    // after the drone has set off.
    const auto bambooBehind = grid.GetSharedEntity<Bamboo>(pos);
    const Vec2i oldPos = std::exchange(pos, target);
    if (const auto bamboo = grid.GetSharedEntity<Bamboo>(pos))
        bamboo->OnDroneEntered(fleightHeight);
    // Passing 0 ops makes the drone appear at once, but the move still costs its full ops. On a
    // farm 10 wide, going from x = 9 to 0 is a distance of 9 and jumps; at 9 wide it is 8 and is
    // still animated.
    UpdatePosition(glm::length(engine::Vec2(pos - oldPos)) > LONGEST_ANIMATED_MOVE ? 0 : ops);
    if (bambooBehind)
        bambooBehind->OnDroneLeft(droneId);
    return {true, ops};
}

// Tells the hat and the grounds of the move. The highest cost that they name holds.
double Drone::MoveOps(GridDirection direction, Vec2i target, ProgramState* programState) {
    GridManager& grid = Grid();
    // The copied pointer keeps the hat alive until its OnMove returns, even if that call makes the
    // drone change hats.
    int ops = std::shared_ptr(hat)->OnMove(pos, Neighbor(direction), programState);

    GridController* left = GroundUnderDrone().GetController(grid);
    if (left)
        ops = std::max(ops, left->OnMove(*this, target));
    // Neighbouring grounds can share a controller, which is then told of the move only once, as
    // the one being left.
    if (GridController* entered = grid.GroundAt(target).groundSo->GetController(grid);
        entered && entered != left)
        ops = std::max(ops, entered->OnMove(*this, target));
    // Zero means that nobody named a price, so the normal action cost applies. With 0 from the
    // hat, 200 from the ground left and 400 from the one entered, the move costs 400.
    return ops > 0 ? ops : sim.actionOps;
}

Drone::Attempt Drone::Hover(int height) {
    const auto bamboo = Grid().GetSharedEntity<Bamboo>(pos);
    // The drone cannot sink into bamboo: over a stalk of height 4, hovering at 3 is refused and at
    // 4 is allowed.
    if (height < 0 || height > MAX_FLIGHT_HEIGHT || hat->hatSO->preventHover ||
        (bamboo && bamboo->Height() > height))
        return {false, sim.operationOps};

    const int oldHeight = std::exchange(fleightHeight, height);
    // Rising counts as leaving the bamboo, although the drone stays on the same cell.
    if (bamboo && oldHeight < height)
        bamboo->OnDroneLeft(droneId);
    UpdatePosition(sim.actionOps);
    return {true, sim.actionOps};
}

void Drone::ResetPos() {
    fleightHeight = NORMAL_FLIGHT_HEIGHT;
    // Bamboo is only touched if the drone really moves: the old stalk is told that it left, and
    // one at the origin is cut to the normal height so that it does not stand taller than the
    // arriving drone flies. A drone already at the origin changes neither.
    if (const Vec2i oldPos = std::exchange(pos, Vec2i(0)); oldPos != pos) {
        if (const auto bamboo = Grid().GetSharedEntity<Bamboo>(oldPos))
            bamboo->OnDroneLeft(droneId);
        if (const auto bamboo = Grid().GetSharedEntity<Bamboo>(pos))
            bamboo->CutToHeight(NORMAL_FLIGHT_HEIGHT, true);
    }
    UpdatePosition(sim.actionOps);
    ChangeHat(Hat::CreateDefaultHat(sim, *this), nullptr);
}

void Drone::DoAFlip() {
    // Hats that turn the drone as it moves skip both the flip and the statistic. DoAFlip in the
    // builtins still charges the time of the gesture.
    if (hat->hatSO->rotateDroneToMove)
        return;
    animation.Play(State::flipping, sim.CurrentTime(), GESTURE_DURATION);
    sim.IncrementAchievementStat("flips", 1);
}

void Drone::PetThePiggy() {
    // The piggy bank's position comes from the runner, so without one there is nothing to pet and
    // no achievement.
    if (hat->hatSO->rotateDroneToMove || !sim.simRunner)
        return;
    const Vec3 piggyBank = sim.simRunner->PiggyBankPosition();
    animation.Pet(Grid().CellToLocal(pos), piggyBank, sim.CurrentTime(), GESTURE_DURATION);
    sim.simRunner->PlayEffect({.effect = VFXType::hearts, .localPos = piggyBank});
    sim.UnlockAchievement("PET_THE_PIGGY");
}

void Drone::PrintToAir(const std::u16string& text) {
    if (!hat->hatSO->rotateDroneToMove)
        animation.Play(State::printing, sim.CurrentTime(), GESTURE_DURATION);
    if (sim.simRunner)
        sim.simRunner->PlayEffect(
            {.effect = VFXType::print_sign, .localPos = AnimatedPosition(), .text = text});
    animation.FitPrintWidth(text.size());
}

void Drone::ChangeHat(const HatSO& hatSO, ProgramState* programState, bool isDefault) {
    // Hidden hats need no unlock. The check throws before a new hat is created, so the drone keeps
    // the one it wears.
    if (!hatSO.hidden && !sim.farm->IsUnlocked(hatSO.hatName))
        throw ExecuteException("error_missing_x_unlock", {&hatSO});
    ChangeHat(Hat::CreateHat(hatSO, sim, *this, isDefault), programState);
}

void Drone::ChangeHat(std::shared_ptr<Hat> newHat, ProgramState* programState) {
    // The new hat is already installed when the old one's OnUnequip runs, and the temporary keeps
    // the old one alive for that call. newHat is copied, not moved, so the lines below can go on
    // using it even if OnEquip changes the hat again.
    std::exchange(hat, newHat)->OnUnequip();
    newHat->OnEquip(programState);

    if (!newHat->hatSO->rotateDroneToMove)
        animation.ResetRotation();
    if (!newHat->defaultHat)
        sim.UnlockAchievement("EQUIP_A_NEW_HAT");
    if (NumHatKinds(*sim.farm) >= FASHION_SHOW_HATS)
        sim.UnlockAchievement("FASHION_SHOW");
}

int Drone::Depth() const {
    return Grid().CellAtOrDefault(pos).depth;
}

Entity* Drone::EntityUnderDrone() const {
    return Grid().CellAtOrDefault(pos).entity.get();
}

Growable* Drone::GrowableUnderDrone() const {
    return Grid().GetEntity<Growable>(pos);
}

const GroundSO& Drone::GroundUnderDrone() const {
    return *Grid().GroundAt(pos).groundSo;
}

bool Drone::IsOver(std::string_view objName) const {
    const Entity* entity = EntityUnderDrone();
    return (entity && entity->objectSO->objectName == objName) || GroundUnderDrone().objectName == objName;
}

// Storing the depth here is what lets TryUpdateHeight notice later changes of the ground. The
// flight height is added relative to normal, so a drone at NORMAL_FLIGHT_HEIGHT gets no offset.
void Drone::UpdatePosition(double ops) {
    shownDepth = Depth();
    const Vec3 destination =
        Grid().CellToLocalWithPlants(pos) + Vec3(0, 0, fleightHeight - NORMAL_FLIGHT_HEIGHT);
    animation.MoveTo(destination, sim.CurrentTime(), sim.GetActionTime(ops));
}

void Drone::TryUpdateHeight() {
    // Waits for a running animation to end so as not to cut it short; shownDepth stays old
    // meanwhile, so a later call still sees the difference. Sinking takes SINKING_SLOWDOWN times
    // as long as rising.
    if (Depth() != shownDepth && animation.IsIdle(sim.CurrentTime()))
        UpdatePosition(Depth() > shownDepth ? SINKING_SLOWDOWN * sim.actionOps : sim.actionOps);
}

void Drone::ResetFlightHeight(bool updatePosition) {
    const auto* bamboo = Grid().GetEntity<Bamboo>(pos);
    // Over bamboo the drone can only come down: at height 5 above a stalk of 3 it drops to 3,
    // above a stalk of 8 it stays at 5. Without bamboo it returns to normal.
    const int height = bamboo ? std::min(bamboo->Height(), fleightHeight) : NORMAL_FLIGHT_HEIGHT;
    // The height is set in any case; updatePosition only decides whether the animation follows
    // now.
    if (std::exchange(fleightHeight, height) != height && updatePosition)
        UpdatePosition(sim.actionOps);
}

void Drone::ActionTween() {
    animation.Play(State::action, sim.CurrentTime(), sim.GetActionTime(sim.actionOps));
}

void Drone::PlaySound(SoundEffectType sound) const {
    if (sim.simRunner)
        sim.simRunner->PlaySound(sound, pos);
}

Vec3 Drone::AnimatedPosition() const {
    return animation.PositionAt(sim.CurrentTime(), hat->hatSO->droneFlyHeight);
}

engine::Mat4 Drone::GetTransform() const {
    const DroneAnimation::Pose pose = animation.PoseAt(sim.CurrentTime(), hat->hatSO->droneFlyHeight);
    engine::Mat4 transform = glm::mat4_cast(pose.rotation);
    // GLM stores matrices by column, so index 3 is the translation; the rotation therefore applies
    // before the move to the position.
    transform[3] = engine::Vec4(pose.position, 1);
    return transform;
}

// Speed is the distance since the previous call over the time between them, so 3 units in 0.5 s
// give 6. Each call replaces the stored measurement, so a second caller would shorten the interval
// for the first.
Drone::SpeedAndPos Drone::GetSpeedAndPos(double realTime) {
    const Vec3 position = AnimatedPosition();
    const std::optional<Measurement> previous =
        std::exchange(lastMeasurement, Measurement{realTime, position});
    // The first call has nothing to compare with, and a clock that has not advanced would divide
    // by zero or give a negative speed, so both report 0.
    if (!previous || realTime <= previous->realTime)
        return {0, position};
    return {glm::distance(position, previous->position) / static_cast<float>(realTime - previous->realTime),
            position};
}

} // namespace qeld
