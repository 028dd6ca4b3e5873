#pragma once

#include "engine/canvas/affine.h"
#include "engine/canvas/edges.h"
#include "engine/scene/object.h"

#include <array>

namespace qeld::engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectClip;

// Told of the changes to a rectangle that a record of where things stand must follow.
class RectWatcher {
public:
    // Its place, or its parent.
    virtual void OnRectMoved() {}
    // Its children came, went or changed order.
    virtual void OnChildrenChanged() {}

protected:
    ~RectWatcher() = default;
};

// The transform of everything on a canvas: a rectangle tied to its parent's.
//
// The two anchors mark a box in the parent, as fractions of it. The size is that box's size plus the size
// delta; the pivot sits at the same fraction of the box as of the rectangle, moved by the anchored position.
// Every value is current straight after a write, the descendants' included. World units are screen pixels,
// so a screen point is a world point. A new rectangle is 100 by 100, anchored and pivoted at the centre.
class RectTransform final : public Transform {
public:
    using Transform::Transform;

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    // Each of these keeps the other four values.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchors(Axis axis, float min, float max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);

    // The lower left and the upper right corner, each from its anchor.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void SetOffsets(Vec2 min, Vec2 max);

    Vec2 Size() const { return size; }
    // These keep the anchors and change the size delta.
    void SetSize(Vec2 value);
    void SetSize(Axis axis, float value);

    // Anchors one axis to the parent's left or top edge, that far inside it.
    void SetInsetAndSize(Axis axis, float inset, float length);

    // Covers a rectangle of the screen, drawn at that many pixels per unit. Needs a visible parent.
    void PlaceOnScreen(const Rect& pixels, float pixelsPerUnit);

    // The rectangle around the pivot.
    Rect LocalRect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> WorldCorners() const;
    // The upright box around the corners, in screen pixels or in another rectangle's space.
    Rect WorldRect() const;
    Rect RectIn(const RectTransform& space) const;

    Affine ToParent() const;

    // While the world scale is zero, ToLocal answers zero and nothing is contained.
    Vec2 ToWorld(Vec2 localPoint) const;
    Vec2 ToLocal(Vec2 worldPoint) const;
    Vec2 ToLocalVector(Vec2 worldVector) const;
    bool Contains(Vec2 worldPoint) const;

    // Null where that is missing or no rectangle.
    RectTransform* ParentRect() const { return parentRect; }
    RectTransform* ChildRect(int index) const;
    int ChildCount() const { return Owner().ChildCount(); }

    // The outermost enabled canvas at or above this rectangle.
    Canvas* RootCanvas() const;

    // Has the root canvas gather its draws again, and rays look afresh.
    void MarkAppearanceChanged() const;
    // The same for a change that rays never look at: a colour, a mesh, a material.
    void MarkPaintChanged() const;

    // The enabled components of this object that drawing, layout and rays look at. Each enters itself here,
    // which spares those walks any search through the components.
    struct Attachments {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectClip* clip = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* layout = nullptr;
    } attached;

    // At most one, which takes itself out before it goes. A record of where things stand learns from it that
    // it is out of date, and need not walk the tree to find out.
    RectWatcher* watcher = nullptr;

protected:
    void OnLocalChanged() override;
    void OnParentChanged(Object* oldParent) override;
    void OnChildrenChanged() override;
    void OnActiveChanged() override;

private:
    friend class LayoutQueue;

    Rect AnchorBox() const;
    void Resolve();
    void AnnounceResize();
    void MarkGroupDirty();

    RectTransform* parentRect = nullptr;
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};

    Vec2 size{100};
    Vec2 resolvedPivot{0.5f};
    Vec2 resolvedPosition{0};
    bool layoutQueued = false;
};

// The object's transform, or null when that is no rectangle.
RectTransform* RectOf(const Object& object);

} // namespace qeld::engine
