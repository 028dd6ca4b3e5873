#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "engine/scene/object.h"

namespace qeld::engine {

enum class PointerKind { Mouse, Pen, Touch };

// A finger or a pen's tip counts as the left button.
enum class PointerButton { Left, Right, Middle };
inline constexpr int POINTER_BUTTON_COUNT = 3;

// Touches have ids of zero and up.
inline constexpr int MOUSE_POINTER_ID = -1;

// What one button of one pointer is doing. The event system keeps each record for as long as its pointer
// exists and hands it to every handler, so keep a copy or the id, never its address.
struct PointerEvent {
    int pointerId = MOUSE_POINTER_ID;
    PointerKind kind = PointerKind::Mouse;
    PointerButton button = PointerButton::Left;

    // Screen pixels.
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    // Wheel notches of this frame times EventSystem::wheelScale; y is positive away from the player.
    Vec2 wheel{};

    // The frontmost ray target under the pointer, now and when the press began.
    Ref<Object> hit;
    Ref<Object> pressHit;
    // Who gets this press's release, click and drag.
    Ref<Object> pressTarget;
    Ref<Object> clickTarget;
    Ref<Object> dragTarget;

    bool held = false;
    bool dragging = false;
    // Clear it to withhold the click of this press.
    bool eligibleForClick = false;
    // Clear it in OnPotentialDrag to be dragged from the first pixel.
    bool useDragThreshold = true;
    // 2 for the second press of a double click on one target, and so on.
    int clickCount = 0;

    bool IsPrimary() const { return button == PointerButton::Left; }
};

} // namespace qeld::engine
