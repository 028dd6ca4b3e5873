#pragma once

#include "engine/base/math/math.h"

// The arithmetic of fitting the title screen, in units of the player's UI size.
namespace qeld {

struct TitleMeasures {
    // The safe area.
    engine::Vec2 room{};
    // The column with its margins, and with the code window's room under the buttons.
    engine::Vec2 column{};
    float topMargin = 0;
    float bottomMargin = 0;
    // How far above the middle the column is meant to stand.
    float authoredLift = 0;
    // The height that the social buttons take at the bottom, and the gap above them.
    float socialsTop = 0;
    float gap = 30;
};

struct TitleLayout {
    enum class Fit { Stacked, CodeWindowAboveSocials };

    Fit fit = Fit::Stacked;
    // Below 1 when the canvas must shrink.
    float size = 1;
    float lift = 0;
    // Else the social buttons line up with the menu's right edge.
    bool socialsInCorner = true;
};

TitleLayout FitTitle(const TitleMeasures& measures, bool mayShrink);

// Where the code window stands above the social buttons: its bottom centre and how much it shrinks.
struct TitleWindowSpot {
    engine::Vec2 bottomCentre{};
    float scale = 1;
};

// A window standing on `bottomCentre` that would cover the menu's buttons moves beside them, to the side
// with more room, `gap` from the menu and from the safe area's edge, and shrinks when that side is narrower
// than the window. All in one space.
TitleWindowSpot KeepClearOfMenu(engine::Vec2 bottomCentre, engine::Vec2 windowSize, const engine::Rect& menu,
                                const engine::Rect& safe, float gap);

} // namespace qeld
