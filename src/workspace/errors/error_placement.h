// Where an error's message stands, given the place of the error in the code. All in screen pixels.
#pragma once

#include "engine/base/math/math.h"

#include <functional>
#include <limits>

namespace qeld {

namespace ErrorPopupPlacement {

// How far to move a box that hangs under a line so that it stays in the room: not at all, or to the other
// side of the line, or else just inside on the roomier side. None when the line itself is out of the room.
std::optional<float> Place(const engine::Rect& line, const engine::Rect& body, const engine::Rect& room);

// The taller part of the room that lies above or below the cover.
engine::Rect Uncovered(engine::Rect room, const engine::Rect& cover);
// The part of the room above, below, left or right of the cover where a box of that size fits, the roomiest
// where several do, else the one where it comes closest to fitting.
engine::Rect RoomBeside(const engine::Rect& room, const engine::Rect& cover, engine::Vec2 size);

} // namespace ErrorPopupPlacement

// What a notice points at.
struct ErrorPopupTarget {
    engine::Rect line;
    bool lineInView = false;
    // All of the code, and the part of it that can be seen.
    engine::Rect room;
    engine::Rect view;
    // Pixels per unit of the window.
    float unit = 1;
    // The notice must stay inside the view, as in fullscreen, and may not hang out of a floating window.
    bool inView = false;
    // Out of the view, the most height that the screen leaves a notice between the fixed controls and what
    // covers the screen; a longer message scrolls.
    float tallest = std::numeric_limits<float>::infinity();
};

namespace ErrorPopupLayout {

// In the notice's own units, of which its header's height makes a window's header.
inline constexpr float HEADER_HEIGHT = 40;
inline constexpr float TIP_REACH = 7.071068f;

// Of the line.
enum class Side { Below, Above, Right, Left };

struct Placed {
    engine::Rect rect;
    Side side = Side::Below;
};

struct Wanted {
    float width = 0;
    // The least width that is worth standing beside the line for.
    float besideWidth = 0;
    std::function<float(float width)> heightAt;
};

// Pixels per unit of the notice.
float Scale(float unit);
// For a message that takes `oneLineWidth` unwrapped, under a header that needs `headerWidth`.
Wanted Widths(const ErrorPopupTarget& target, float oneLineWidth, float headerWidth);
// Below the line if it can; inside a view else above it, beside it, or below it and cut short.
Placed Place(const ErrorPopupTarget& target, const Wanted& wanted);

} // namespace ErrorPopupLayout

} // namespace qeld
