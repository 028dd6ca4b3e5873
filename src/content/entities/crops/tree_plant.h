#pragma once

#include "content/entities/growable.h"

namespace qeld {

// Every tree right beside it doubles its grow time.
class TreePlant : public Growable {
public:
    using Growable::Growable;

    void OnRestart() override;
    void OnFree() override;

protected:
    double GrowTimeFactor() const override;
};

} // namespace qeld
