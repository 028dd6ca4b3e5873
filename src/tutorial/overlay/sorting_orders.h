#pragma once

namespace qeld {

// The drawing layers of the tutorial overlay, as offsets above the overlay's own order O or as floors.
//
// A control raised to be seen sits at O + 1 + 2 per raised ancestor, one raised to be used at O + 2 + 2 per
// raised ancestor, so a raised child always draws above its raised parent. A raised tooltip is capped at
// 1000, which keeps it under the outlines and the bubble.
struct SortingOrders {
    static constexpr int VISIBLE = 1;
    static constexpr int INTERACTIVE = 2;
    static constexpr int OUTLINES = 1001;
    static constexpr int BUBBLE = 1002;
    static constexpr int TOOLTIP_CAP = 1000;

    // The overlay itself: above the game screen, its HUD and its tooltip, well under the menus. The code
    // keyboard and the completion list sort above it, so their keys are never dimmed or raised.
    static constexpr int OVERLAY = 950;

    static constexpr int Outlines(int overlayOrder) {
        return overlayOrder + 3 > OUTLINES ? overlayOrder + 3 : OUTLINES;
    }
    static constexpr int Bubble(int overlayOrder) {
        return overlayOrder + 4 > BUBBLE ? overlayOrder + 4 : BUBBLE;
    }
};

} // namespace qeld
