#pragma once

#include "engine/base/math/curve.h"

namespace qeld {

// How the drone moves while it acts. Each curve maps the elapsed fraction of an animation to how far
// along that motion the drone is.
struct DroneSO {
    engine::Curve actionZCurve;
    engine::Curve flipZCuve;
    engine::Curve printZCurve;
    engine::Curve printXCurve;
    engine::Curve printRotationCurve;
    engine::Curve petMoveXYCurve;
    engine::Curve petMoveZCurve;
    float extraPrintWidth = 0;
    float characterPrintWidth = 0;
    int charactersAtMaxPrintWidth = 0;
};

} // namespace qeld
