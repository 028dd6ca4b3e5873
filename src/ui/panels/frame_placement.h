#pragma once

#include "engine/canvas/edges.h"
#include "ui/scale/ui_scale.h"

#include <limits>

namespace qeld {

// Where the frames of full-screen panels and popups go. All lengths are canvas units.

inline constexpr float UNLIMITED = std::numeric_limits<float>::max();

struct PanelMetrics {
    engine::Edges portraitMargins{5, 10, 5, 13};
    engine::Edges landscapeMargins{51, 20, 51, 33};
    engine::Edges squareMargins{20, 15, 20, 23};
    float landscapeMaxWidth = 1590;
    float squareMaxWidth = 974;
    float maxHeight = 0; // applies only while the width is capped; 0 for none
    float wideFrom = 0;  // the inner width from which the wide layout is used; 0 for never
    bool fitsContent = false;

    const engine::Edges& Margins(EShape shape) const;
    float MaxWidth(EShape shape) const;
};

// Lifts the bottom margin above something that covers the lowest `cover` units of the area.
engine::Edges AboveCover(engine::Edges margins, float cover, float areaHeight);

// Both centre the frame within its margins when it would be larger than the limit.
engine::Edges LimitWidth(engine::Edges margins, float areaWidth, float limit);
engine::Edges LimitHeight(engine::Edges margins, float areaHeight, float limit);

struct PopupMetrics {
    float portraitMargin = 18;
    float landscapeWidth = 520; // on a phone or tablet also the widest frame in any shape
    float landscapeMaxFraction = 0.72f;
    float squareWidth = 602;

    // A content width other than UNLIMITED replaces the shape's own.
    // The frame is never wider than the landscape width times `maxWidthFactor`.
    float FrameWidth(EShape shape, float areaWidth, float contentWidth, float maxWidthFactor) const;
};

} // namespace qeld
