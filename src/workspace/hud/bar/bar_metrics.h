// The measures of the main buttons on a phone or tablet, and of what stands on them. All are screen pixels.
#pragma once

#include "engine/base/math/math.h"

namespace qeld {

// The height of a main button, and of the bars above the row, in their own units.
inline constexpr float BAR_HEIGHT = 60;

// A row of seven buttons fits the screen's short side, but no button is larger than 7.5 mm at a size
// setting of 1.
float RowPixelsPerUnit(float shortSidePixels, float dpi, float sizeSetting);

// Where the execution bar stands, and the height from below which it slides up.
struct ExecutionBarRest {
    engine::Rect rect;
    float hideLine = 0;
};

struct BarMetrics {
    static BarMetrics OfThisScreen();

    bool landscape = true;
    engine::Rect safeArea;
    // Pixels per unit of the row, and of the execution bar.
    float rowScale = 1;
    float popupScale = 1;

    // Between two buttons.
    float Gap() const;
    // The lower edge of whatever stands at the bottom of the screen. It may reach halfway into the inset.
    float Bottom() const;
    // In portrait: the top of the row, and the room above it that the execution bar takes.
    float RowTop() const { return Bottom() + BAR_HEIGHT * rowScale; }
    float ExecutionSlotHeight() const { return Gap() + BAR_HEIGHT * popupScale; }
    // Above whatever stands at the bottom of the screen, the execution bar included.
    float StackTop() const { return (landscape ? Bottom() : RowTop()) + ExecutionSlotHeight(); }

    // Centred and as wide as the buttons: above them in portrait, else at the bottom of the screen.
    ExecutionBarRest Rest(float buttonsWidth) const;
};

} // namespace qeld
