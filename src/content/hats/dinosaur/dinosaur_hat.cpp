/*
 * Plays a game of snake with the drone as the head. Equipping buys an apple under the drone;
 * OnMove then checks that the ground is unchanged, eats the apple if the drone has left its cell,
 * and pulls the tail along. FindFreeCells fills freeCells, from which ChooseTarget draws, so it
 * has to run before an apple is bought. OnUnequip pays for the tail, then clears tail and apple.
 */
#include "content/hats/dinosaur/dinosaur_hat.h"

#include "content/catalogue/resource_manager.h"
#include "content/feedback.h"
#include "content/hats/dinosaur/apple.h"
#include "content/hats/dinosaur/dinosaur.h"
#include "content/level_factor.h"
#include "script/runtime/logger.h"
#include "script/values/operations/code_utilities.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

using engine::Vec2i;

namespace {

constexpr double SPEEDUP_PER_APPLE = 0.03;
constexpr std::size_t SIZE_MATTERS_LENGTH = 1000;

const EntitySO* AppleKind() {
    return ResourceManager::GetEntity("apple");
}

const EntitySO* TailKind() {
    return ResourceManager::GetEntity("dinosaur");
}

} // namespace

void DinosaurHat::OnEquip(ProgramState* programState) {
    equipTime = sim.CurrentTime();
    sim.UnlockAchievement("EQUIP_DINO_HAT");
    RequireOnlyWearer("error_dino_hat_already_used");
    if (!CanPlaceAppleAt(drone.pos))
        return;
    // Serves twice: it fills freeCells for the purchase below, and its result is what OnMove
    // compares later surfaces with.
    snakeSurface = FindFreeCells();
    if (!TryBuyApple(drone.pos))
        WarnOfMissingApple(programState);
}

void DinosaurHat::OnUnequip() {
    if (!tail.empty()) {
        PlaySound(sim, SoundEffectType::DinosaurDie, drone.pos);
        // Has to come before the pieces go, since BoneCount counts those still on the grid.
        sim.farm->CollectItem(StringIds::BoneItemId, BoneCount(), tail.front()->LocalPosition(),
                              sim.CurrentTime() - equipTime);
    }
    // The exchange empties the member first, so anything that the removals set off finds no tail.
    for (const auto& piece : std::exchange(tail, {})) {
        piece->HarvestEffects(false);
        RemovePiece(*piece);
    }
    RemoveApple();
}

void DinosaurHat::EndGame() {
    // A piece may be freed after the drone has changed hats; then there is nothing to end.
    if (drone.hat.get() == this)
        drone.ChangeHat(CreateDefaultHat(sim, drone), nullptr);
}

double DinosaurHat::BoneCount() const {
    const GridManager& grid = sim.farm->grid;
    // Pieces that something else has replaced do not count. Ten standing pieces give 100 bones
    // times the level factor.
    const auto length = static_cast<double>(std::ranges::count_if(
        tail, [&](const auto& piece) { return grid.GetEntity(piece->Pos()) == piece.get(); }));
    return length * length * LevelFactor(sim.farm->NumUnlocked("dinosaurs"));
}

bool DinosaurHat::CanMoveTo(GridDirection direction) const {
    const GridManager& grid = sim.farm->grid;
    const Vec2i next = grid.Wrap(drone.pos + GridDirectionMethods::GetDirectionVector(direction));
    return grid.CellAt(next).depth == grid.CellAt(drone.pos).depth;
}

int DinosaurHat::OnMove(Vec2i oldPos, Vec2i newPos, ProgramState* programState) {
    // Digging or raising ground changes the surface and costs the player the apple. The call also
    // refreshes freeCells for this move.
    if (FindFreeCells() != snakeSurface)
        RemoveApple();
    // The meal happens on leaving the apple's cell, which is where the new piece of tail then
    // goes.
    const bool eating = IsTargetAt(oldPos);
    if (eating)
        EatApple(newPos, programState);
    if (eating || !tail.empty())
        AdvanceTail(oldPos, newPos, eating);
    // The tail has just covered the place of the next apple. The apple's own cell counts as free if
    // another drone has removed it.
    if (target && target->NextPos() == oldPos) {
        // If no other cell is left, the apple keeps its covered target, and Apple::Measure looks
        // for the last free cell.
        if (const auto next = ChooseTarget(target->Pos()))
            target->SetNextTarget(*next);
    }
    return ops;
}

// Flood fill from the drone over ground of the same depth. Entities do not stop it: plants count
// as free, while the apple, the tail and the drone's own cell are left out of freeCells.
DinosaurHat::Surface DinosaurHat::FindFreeCells() {
    const GridManager& grid = sim.farm->grid;
    const EntitySO* const appleKind = AppleKind();
    const EntitySO* const tailKind = TailKind();
    const int width = grid.WorldSize().x;
    Surface surface{grid.CellAtOrDefault(drone.pos).depth, std::vector<bool>(grid.Cells().size())};

    freeCells.clear();
    std::vector<Vec2i> pending{drone.pos};
    while (!pending.empty()) {
        const Vec2i pos = pending.back();
        pending.pop_back();
        if (!grid.IsWithinBounds(pos))
            continue;
        const auto index = static_cast<std::size_t>(pos.x + pos.y * width);
        const GridManager::Cell& cell = grid.Cells()[index];
        // A cell can be pending several times, as it is marked when taken out; the later copies
        // end here.
        if (surface.cells[index] || cell.depth != surface.depth)
            continue;
        surface.cells[index] = true;
        for (Vec2i neighbor : Neighboring4Positions(pos))
            pending.push_back(neighbor);
        const EntitySO* kind = cell.entity ? cell.entity->objectSO : nullptr;
        if (pos != drone.pos && kind != appleKind && kind != tailKind)
            freeCells.push_back(pos);
    }
    return surface;
}

std::optional<Vec2i> DinosaurHat::ChooseTarget(Vec2i currentTargetPos) {
    const bool noneLeft =
        freeCells.empty() || (freeCells.size() == 1 && freeCells.front() == currentTargetPos);
    if (noneLeft || sim.farm->grid.WorldSize().y < 2)
        return std::nullopt;
    // Ends because the list holds no cell twice, so after the check above at least one entry
    // differs from the current target.
    while (true) {
        const Vec2i pos =
            freeCells[static_cast<std::size_t>(sim.randomSnake.Next(static_cast<int>(freeCells.size())))];
        if (pos != currentTargetPos)
            return pos;
    }
}

ItemBlock DinosaurHat::GetAppleCost() const {
    return sim.farm->GetSeedCost(*AppleKind());
}

bool DinosaurHat::CanPlaceAppleAt(Vec2i pos) const {
    const GridManager& grid = sim.farm->grid;
    const Entity* occupant = grid.GetEntity(pos);
    return grid.IsWithinBounds(pos) && (!occupant || occupant->objectSO->canBeOverplanted);
}

// An apple is only placed while there is room for one more after it.
bool DinosaurHat::TryBuyApple(Vec2i pos) {
    Farm& farm = *sim.farm;
    const ItemBlock cost = GetAppleCost();
    // The target is drawn once cost and place are settled, and nothing is paid until it is known,
    // so a failed attempt costs no items.
    const auto next = farm.items.Contains(cost) && CanPlaceAppleAt(pos) ? ChooseTarget(pos) : std::nullopt;
    if (!next)
        return false;
    farm.items.Remove(cost);
    target = std::static_pointer_cast<Apple>(farm.grid.SetEntity(pos, *AppleKind()));
    target->SetNextTarget(*next);
    return true;
}

bool DinosaurHat::IsTargetAt(Vec2i pos) const {
    // Compares the entity itself, so another apple on that cell is not taken for the target.
    return target && sim.farm->grid.GetEntity(pos) == target.get();
}

void DinosaurHat::EatApple(Vec2i newPos, ProgramState* programState) {
    // Keeps the old apple alive for its position and colour, while TryBuyApple puts the new one
    // into target.
    const std::shared_ptr<Apple> eaten = std::exchange(target, nullptr);
    if (TryBuyApple(*eaten->NextPos())) {
        PlaySound(sim, SoundEffectType::DinosaurEatApple, newPos);
        PlayHitEffect(sim, eaten->LocalPosition(), eaten->objectSO->color);
        // The cut is rounded down: 400 falls by 12 to 388, then by 11 to 377. At 33 it is 0.99, so
        // ops falls no further.
        ops -= static_cast<int>(ops * SPEEDUP_PER_APPLE);
    } else if (!sim.farm->items.Contains(GetAppleCost())) {
        // Stays silent when the purchase failed for want of room.
        WarnOfMissingApple(programState);
    }
}

void DinosaurHat::RemoveApple() {
    // The apple may have been removed or replaced already, and whatever stands there now is left
    // alone.
    if (target && IsTargetAt(target->Pos()))
        sim.farm->grid.RemoveEntity(target->Pos(), true);
    target.reset();
}

void DinosaurHat::WarnOfMissingApple(const ProgramState* programState) const {
    if (Logger* logger = sim.GetLogger(); logger && programState)
        logger->LogWarning(CodeUtilities::LocalizeAndFormat("warning_missing_seed", {AppleKind()}),
                           *programState);
}

void DinosaurHat::AdvanceTail(Vec2i oldPos, Vec2i newPos, bool grow) {
    GridManager& grid = sim.farm->grid;
    // Worked out before the tip goes, as a tail of one piece would be empty by then. The first
    // piece has none behind it and takes the direction of the move.
    const Vec2i heading = tail.empty() ? newPos - oldPos : oldPos - tail.front()->Pos();
    if (!grow) {
        // Without a meal the tail is not empty, since OnMove checks that first.
        RemovePiece(*tail.back());
        tail.pop_back();
    }
    const auto piece = std::static_pointer_cast<Dinosaur>(grid.SetEntity(oldPos, *TailKind()));
    piece->SetOrientation(GridDirectionMethods::FromVector(heading));
    piece->snake = std::static_pointer_cast<DinosaurHat>(shared_from_this());
    tail.push_front(piece);

    // On a field of 100 cells this is 98 pieces, which leaves the drone's cell and one more.
    if (tail.size() + 2 == grid.Cells().size())
        sim.UnlockAchievement("LONG_DINOSAUR");
    else if (tail.size() >= SIZE_MATTERS_LENGTH)
        sim.UnlockAchievement("SIZE_MATTERS");

    // The tip leaves with the next move, unless that move is a meal.
    if (!freeCells.empty() && tail.size() >= 2 && !IsTargetAt(grid.Wrap(newPos)))
        tail.back()->canMoveTo = true;
    AnimateTail(grow);
}

void DinosaurHat::RemovePiece(Dinosaur& piece) {
    // Cut first, or the piece's OnFree would end the game over an ordinary move.
    piece.snake.reset();
    GridManager& grid = sim.farm->grid;
    if (grid.GetEntity(piece.Pos()) == &piece)
        grid.RemoveEntity(piece.Pos(), true);
}

void DinosaurHat::AnimateTail(bool grow) {
    if (tail.size() == 1) {
        // A single piece is newest and tip in one, and the two animations would overwrite each
        // other.
        tail.front()->DoubleTailAnim();
        return;
    }
    // EatApple has run by now, so a meal already shortens this animation.
    const Duration duration = sim.GetActionTime(ops);
    tail.front()->FirstTailAnim(duration);
    // After a meal the tip stays where it is, so it must not shrink.
    if (!grow)
        tail.back()->LastTailAnim(duration);
}

} // namespace qeld
