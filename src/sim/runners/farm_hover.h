#pragma once

#include "core/item_block.h"
#include "engine/base/math/math.h"

#include <optional>
#include <string>

namespace qeld {

class Farm;

// What the pointer does in this frame, as far as pointing at the farm is concerned.
struct FarmPointer {
    engine::Ray ray;            // from the farm's camera through the pointer
    engine::Mat4 sceneScale{1}; // from the farm's local space to the world

    bool isTouch = false;
    // A mouse inside the focused window; or a finger that presses, or whose last touch was a tap or a hold
    // that did not move.
    bool usable = false;
    bool pressed = false; // the primary pointer, or the second mouse button
    bool previousTouchWasShortPress = false;
    // A control is under it now or was a frame ago, another tooltip shows, or a screen covers the farm.
    bool blocked = false;
};

// Which block the player points at, and when its tooltip is due. A mouse has to rest on the block;
// a tap shows it at once, and a second tap on the same block hides it.
class FarmHover {
public:
    enum class Result { Nothing, BlockChanged, TooltipDue };

    // `block` is the one under the pointer, and `now` the frame's time in seconds.
    Result Update(const FarmPointer& pointer, std::optional<engine::Vec3i> block, double now);

    std::optional<engine::Vec3i> hoveredBlock;

private:
    double lastHoveredTime = 0;
    bool prevPointerPressed = false;
    std::optional<engine::Vec3i> touchDeselectBlock; // the hovered block, when a press began on it
};

struct BlockTooltip {
    static constexpr float DELAY_SECONDS = 0.2f;

    std::u16string text;       // markdown
    ItemBlock itemBlock;       // what harvesting gives
    ItemBlock groundItemBlock; // what digging gives
};

// The live state of a block and of what grows on it. None where there is no block.
std::optional<BlockTooltip> DescribeBlock(Farm& farm, engine::Vec3i block);

} // namespace qeld
