// How the tutorial splits the screen between the stage (the farm, and mostly the main code window) and the
// room where the speech bubble rests, and how it measures UI elements in the space it draws in.
//
// The splits are plain arithmetic on a ScreenShape, so they are tested without a screen; Measure reads the
// live device and HUD once per call.
#pragma once

#include "tutorial/step/step_records.h"

#include <optional>

namespace qeld {

class Tooltip;
class Workspace;

// What the regions depend on, in screen pixels from the lower left corner.
struct ScreenShape {
    engine::Vec2 screenPx{1};
    engine::Rect safeAreaPx{{0, 0}, {1, 1}};
    // The portrait bottom bar's stack; 0 sideways or without a bar.
    float bottomStackPx = 0;
    bool phone = false;
};

class ScreenRegions {
public:
    // Shares of the band that the bubble gets.
    static constexpr float BUBBLE_SHARE_TALL = 1.0f / 3;
    static constexpr float BUBBLE_SHARE_PHONE_UPRIGHT = 0.42f;
    static constexpr float BUBBLE_SHARE_WIDE = 0.4f;

    // The device's screen and safe area, and the bar of that workspace's HUD when there is one.
    static ScreenShape Measure(const Workspace* workspace);

    static bool Wide(const ScreenShape& shape);
    static bool PhoneUpright(const ScreenShape& shape);
    static float TallShare(const ScreenShape& shape);

    // The safe area above the bottom bar's stack, never less than a pixel high.
    static engine::Rect BandPx(const ScreenShape& shape);
    // Where the bubble rests; a missing context counts as any context but FarmHalf, Docs and TechTree.
    static engine::Rect BubbleRegionPx(const ScreenShape& shape, std::optional<BubbleContext> context);
    // Where the stage is framed: the rest of the band.
    static engine::Rect StageRegionPx(const ScreenShape& shape, bool farmOnlyStage);

    // A screen rectangle in the local coordinates of `space`.
    static engine::Rect ScreenToLocal(const engine::Rect& px, const engine::RectTransform& space);
    // What `target` covers, in the local coordinates of `space`. Inside the element that the tooltip
    // pulses, the element is measured at rest, so outlines and the bubble never follow the pulse.
    static engine::Rect LocalRect(const engine::RectTransform& target, const engine::RectTransform& space,
                                  Tooltip* tooltip = nullptr);

    // Each corner moves linearly; t is clamped to [0, 1].
    static engine::Rect Lerp(const engine::Rect& a, const engine::Rect& b, float t);
    // Whether any edge moved by more than `distance`.
    static bool Apart(const engine::Rect& a, const engine::Rect& b, float distance);
};

// What a target list entry must be for the overlay to measure it: alive and active in the scene.
bool IsShown(const engine::RectTransform* element);

} // namespace qeld
