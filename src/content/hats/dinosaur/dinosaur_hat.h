#pragma once

#include "content/hats/hat.h"
#include "core/duration.h"
#include "core/item_block.h"

#include <deque>
#include <optional>
#include <vector>

namespace qeld {

class Apple;
class Dinosaur;

// Makes the drone the head of a dinosaur. Moving off an apple eats it, which lengthens the tail, speeds
// the drone up and buys the next apple. Taking the hat off pays the tail's length squared in bones.
//
// The game is played on the level ground around the place where it began. Once that changes, or an
// apple cannot be had, no more apples come.
class DinosaurHat : public Hat {
public:
    using Hat::Hat;

    bool CanMoveTo(GridDirection direction) const override;
    int OnMove(engine::Vec2i oldPos, engine::Vec2i newPos, ProgramState* programState) override;
    void OnEquip(ProgramState* programState) override;
    void OnUnequip() override;

    double BoneCount() const;

    // Gives the drone its default hat back.
    void EndGame();

private:
    static constexpr int STARTING_OPS = 400;

    // The level ground that the drone can reach without crossing the farm's edge.
    struct Surface {
        int depth = 0;
        std::vector<bool> cells;

        friend bool operator==(const Surface&, const Surface&) = default;
    };

    // Also lists that ground's cells without drone, tail or apple in `freeCells`.
    Surface FindFreeCells();
    std::optional<engine::Vec2i> ChooseTarget(engine::Vec2i currentTargetPos);

    ItemBlock GetAppleCost() const;
    bool CanPlaceAppleAt(engine::Vec2i pos) const;
    bool TryBuyApple(engine::Vec2i pos);
    bool IsTargetAt(engine::Vec2i pos) const;
    void EatApple(engine::Vec2i newPos, ProgramState* programState);
    void RemoveApple();
    void WarnOfMissingApple(const ProgramState* programState) const;

    void AdvanceTail(engine::Vec2i oldPos, engine::Vec2i newPos, bool grow);
    void RemovePiece(Dinosaur& piece);
    void AnimateTail(bool grow);

    std::deque<std::shared_ptr<Dinosaur>> tail; // From the drone to the tip.
    std::shared_ptr<Apple> target;
    Surface snakeSurface;
    std::vector<engine::Vec2i> freeCells;
    int ops = STARTING_OPS; // Of one move.
    Duration equipTime;
};

} // namespace qeld
