#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/layout/layout_element.h"

#include <optional>

namespace qeld::engine {

class Scrollbar;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// Moves a content rectangle inside a viewport, by drag, wheel and scrollbars. It does not clip: give the
// viewport a RectClip, and a ray target if the content has gaps.
//
// Released content coasts and slows down; pulled past an edge it resists more and more, and springs back.
// A press on coasting content only stops it. Positions and speeds are in the units of the content's parent,
// so the content may lie under a zoom; bounds are always current. All times are unscaled.
class ScrollView : public Widget, public IDragHandler, public IWheelHandler, public ILayoutElement {
public:
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    bool inertia = true;
    // Units per wheel notch.
    float wheelSensitivity = 60;
    // Units per second.
    Vec2 velocity{0};

    // Raised at most once a frame with the normalized position, after the content moved or a size changed.
    Event<Vec2> scrolled;

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    // The view's own rectangle unless another was set.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* value) { viewport = value; }

    Scrollbar* GetScrollbar(Axis axis) const;
    // The bar's object is active only while the content overflows along that axis.
    void SetScrollbar(Axis axis, Scrollbar* bar);

    Vec2 ContentPosition() const;
    // Leaves an axis that does not scroll as it is.
    void SetContentPosition(Vec2 position);

    // 0 shows the content's left or bottom end, 1 its right or top end.
    Vec2 NormalizedPosition() const;
    // Brings the scrollbars and the listeners up to the content's size and place. The view does so late in
    // each frame; content that is sized after that calls it, so that no frame shows stale scrollbars.
    void AnnounceScroll();
    void SetNormalizedPosition(Axis axis, float value);

    void StopMovement() { velocity = Vec2(0); }
    bool IsDragging() const { return drag.has_value(); }

    // Both in the space of the content's parent. Content smaller than the view counts as grown to the view's
    // size about its pivot, so it rests where its pivot says.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // The movement that would bring the content back inside its edges, after it had moved by `delta`.
    Vec2 EdgeOffset(Vec2 delta = Vec2(0)) const;

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;

    LayoutSizes Sizes(Axis) override { return {}; }
    int LayoutPriority() const override { return -1; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Drag {
        int pointerId;
        Vec2 lastPointer;
        Vec2 positionLastFrame;
    };
    struct Bar {
        Ref<Scrollbar> bar;
        Subscription moved;
    };

    bool Scrolls(Axis axis) const { return axis == X ? horizontal : vertical; }
    RectTransform& ContentSpace() const;
    Vec2 Overflow() const;
    // How far the content follows a pointer that moves by `delta`.
    Vec2 Resisted(Vec2 delta) const;
    void TrackDragSpeed(float deltaTime);
    void Settle(float deltaTime);
    void UpdateScrollbars();

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Bar bars[2];
    std::optional<Drag> drag;
    Rect announcedView;
    Rect announcedContent;
};

} // namespace qeld::engine
