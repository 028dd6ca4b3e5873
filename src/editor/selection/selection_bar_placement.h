// Where the selection menu stands: above the selection, else below it, else beside it, else in the middle
// of its window, always inside the free space. World units, which are screen pixels, y up.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

enum class TipDirection { Down, Up, Left, Right };

struct BarPlacement {
    // The bar's lower left corner.
    engine::Vec2 corner{0};
    TipDirection tip = TipDirection::Down;
    // Where along its edge the tip aims: an x for Down and Up, a y for Left and Right.
    float along = 0;
};

struct BarPlacementInput {
    engine::Vec2 size{0};
    engine::Rect selection{};
    engine::Rect window{};
    engine::Rect space{};
    float gap = 0;
    float margin = 0;
};

inline constexpr float LAST_RESORT_RAISE = 0.1f;

BarPlacement PlaceSelectionBar(const BarPlacementInput& in);

} // namespace qeld
