#pragma once

#include "content/entities/entity.h"

namespace qeld {

class DinosaurHat;

// One piece of a dinosaur's tail. It blocks drones, and if anything but its own dinosaur removes it,
// that dinosaur's game is over.
class Dinosaur : public Entity {
public:
    static constexpr EntityKinds KIND = EntityKind::Dinosaur;
    EntityKinds Kinds() const override { return Entity::Kinds() | KIND; }

    using Entity::Entity;

    ItemBlock GetYield() const override;
    bool CanDroneMoveToFrom(GridDirection /*side*/) const override { return canMoveTo; }
    void OnRestart() override;
    void OnFree() override;

    // The newest piece stretches out of the one behind it, while the tip shrinks into the one ahead.
    void FirstTailAnim(Duration duration);
    void LastTailAnim(Duration duration);
    // A piece that is both at once is not drawn.
    void DoubleTailAnim() { scaling.end = engine::Vec3(0); }

    std::weak_ptr<DinosaurHat> snake; // Empty once the piece has left it.
    bool canMoveTo = false;           // The tip makes way for the head.

private:
    // A point on the line from the centre of its cell to the cell ahead, which is at 1.
    engine::Vec3 PointAhead(float fraction) const;
};

} // namespace qeld
