#pragma once

#include "content/hats/hat.h"

namespace qeld {

// The explosive drill: each dig spends one dynamite and collects all that the blast clears.
class DynamiteHat : public Hat {
public:
    using Hat::Hat;

    void OnEquip(ProgramState* programState) override;
    void OnDig(engine::Vec2i dugPosition, double& ops) override;
};

} // namespace qeld
