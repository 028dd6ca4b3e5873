#pragma once

#include "content/entities/growable.h"

namespace qeld {

// Floods the clay that it is planted on, and leaves whatever it stands on dry once it is ripe.
class Rice : public Growable {
public:
    using Growable::Growable;

    void OnPlanted(Drone& drone) override;

protected:
    void OnFullyGrown() override;
};

} // namespace qeld
