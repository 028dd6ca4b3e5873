#pragma once

#include "engine/canvas/node.h"

#include <optional>
#include <span>

namespace qeld {

class PinchAwareScrollRect;

// The full-screen backdrop on which the research tree is dragged and zoomed:
//
//     Tree (this, the scroll view) > Zoom > Area, which scrolls > Container, a point at the top of the tree
class TreeView : public engine::Widget {
public:
    static constexpr float MIN_ZOOM_SCALE = 0.1f;
    static constexpr float MAX_ZOOM_SCALE = 2;

    // A box and where it stands in the view, as shares of the view's width and height from its centre.
    struct Landmark {
        engine::Ref<engine::RectTransform> box;
        engine::Vec2 place{0};
    };

    engine::RectTransform& Container() const { return *container; }
    PinchAwareScrollRect& Scroller() const { return *scroller; }

    // How far the tree can be dragged. The container's point is the top centre of that area.
    void SetAreaSize(engine::Vec2 size);

    float Zoom() const;
    // About the middle of the screen, and about a point of it. Both keep within the limits.
    void SetZoom(float target);
    void ApplyZoom(float target, engine::Vec2 anchorScreen);

    // Boxes are cut off, and take no touches, below the first screen height and above the second: the buttons
    // at the bottom and the farm's items at the top keep clear of them. 0 and none for no cut.
    void Cut(float belowScreenY, std::optional<float> aboveScreenY);

    // The part of the view that the cuts leave, in its own units.
    engine::Rect UncutRect() const;
    // Brings the top of the container to that of the view, with this box in the middle and wholly below the
    // cut at the top.
    void ShowTop(const engine::RectTransform& root);

    // The box nearest to the centre, placed within the view as the player last saw it: this still holds in
    // the frame in which the screen has turned.
    Landmark NearestToCenter(std::span<engine::RectTransform* const> boxes) const;
    // Where that view reaches past an edge the area grows, or the tree would spring back.
    void Show(const Landmark& landmark);

protected:
    void OnCreated() override;
    void LateUpdate() override { lastSeenSize = GetRect().Size(); }

private:
    void ApplyViewportSliding();
    // In the container's space.
    void SetArea(const engine::Rect& bounds);
    // Both are points of the screen.
    void MoveContent(engine::Vec2 from, engine::Vec2 to);

    engine::RectClip* clip = nullptr;
    engine::RectTransform* zoom = nullptr;
    engine::RectTransform* area = nullptr;
    engine::RectTransform* container = nullptr;
    PinchAwareScrollRect* scroller = nullptr;
    std::optional<engine::Vec2> lastSeenSize;
};

} // namespace qeld
