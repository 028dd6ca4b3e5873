// Decides every frame where the speech bubble stands: from its planned rest, moved to the nearest free
// height. Without a keyboard it stays in the bubble region; with one it stands just above it, or low on the
// fullscreen editor's window bar when that is free. The spot is written as the bubble's anchored position;
// BubbleMotion animates towards it.
//
// Coordinates are those of the bubble's parent, the area, which begins at the bottom of the safe area. The
// bubble is anchored at the middle of the area's bottom edge, so its anchored position is its centre's x
// from the area's centre and its bottom above the area's bottom.
#pragma once

#include "tutorial/bubble/obstacles.h"

namespace qeld {

class BubbleRest;
struct TutorialSettings;

class BubblePlacement {
public:
    BubblePlacement(const TutorialSettings& root, engine::RectTransform& bubble,
                    engine::Vec2 authoredPosition, BubbleRest& rest, Obstacles& obstacles,
                    const StepState& step, Workspace& workspace);

    // Every frame while the bubble shows; `canvasScale` is the overlay's scale factor.
    void Place(float canvasScale);

    engine::Vec2 InBubbleRegion();
    engine::Vec2 AboveKeyboard(bool preferred, float lowest, float beside);
    std::optional<float> HeldLow(float preferred, float lowest);
    bool RestCoversKeptClear(float bottom) const;
    float BottomBelowTargets(float preferred, float lowest, float centerX);
    bool CoversLooked(const engine::Rect& area, float centerX, float bottom) const;
    std::optional<float> ClearOfLooked(const engine::Rect& area, float centerX, float start, float lowest,
                                       float highest) const;
    float KeyboardCentreX(const engine::Rect& area, float halfWidth) const;
    float RightEdgeX(const engine::Rect& area, float halfWidth) const;

    float Padding() const;
    float Below() const;

private:
    engine::Rect Area() const;
    // The lowest bottom that leaves the upright bar of the main buttons clear; the area's bottom without one.
    float AboveTheBottomBar(const engine::RectTransform& space) const;
    float Gap() const { return 2 * Padding(); }
    bool Portrait() const;

    const TutorialSettings& _root;
    engine::RectTransform& _bubble;
    engine::Vec2 _authoredPosition;
    BubbleRest& _rest;
    Obstacles& _obstacles;
    const StepState& _step;
    Workspace& _workspace;
    // Reused by the searches of every frame.
    mutable std::vector<float> _candidates;
};

} // namespace qeld
