/*
 * Builds canvas objects through chained calls. A Node holds a bare pointer to a RectTransform;
 * each chained call changes that object at once and returns a copy of the handle. Placement goes
 * to the rectangle's anchors and offsets, layout wishes go to a LayoutElement, and the scroll
 * helpers assemble small subtrees from the same calls.
 */
#include "engine/canvas/node.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_clip.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/canvas/widgets/scrollbar.h"

#include <stdexcept>

namespace qeld::engine {

Node::Node(Object& object) : rect(RectOf(object)) {
    // RectOf gives null for a plain transform, so a wrong object stops here and not at the first
    // use of rect.
    if (!rect)
        throw std::logic_error("The object '" + object.name + "' is not on a canvas.");
}

Node::Node(Component& component) : Node(component.Owner()) {}

Node Node::RootCanvas(Object& parent, std::string name, int sortingOrder) {
    return Node(parent.CreateChild<RectTransform>(std::move(name)))
        .With<Canvas>(sortingOrder)
        .With<CanvasScaler>();
}

Node Node::Child(std::string name) const {
    return GetObject().CreateChild<RectTransform>(std::move(name));
}

Node Node::Stretch(const Edges& inset) const {
    rect->SetAnchors(Vec2(0), Vec2(1));
    // Offsets count right and up from their anchors, so the right and top insets are negated: 12
    // all round leaves 276 of a 300 wide parent.
    rect->SetOffsets({inset.left, inset.bottom}, {-inset.right, -inset.top});
    return *this;
}

Node Node::At(Anchor anchor, Vec2 offset, Vec2 size) const {
    const Vec2 point = AnchorPoint(anchor);
    // Both anchors share one point, so the size does not follow the parent's.
    return Anchors(point, point).Pivot(point).Position(offset).Size(size);
}

Node Node::Strip(Axis across, float side, float thickness, const Edges& inset) const {
    Vec2 pivot(0.5f);
    pivot[across] = side;
    // The pivot goes first, because SetOffsets derives the anchored position from it. For Top with
    // a top inset of 8 that position is -8 in y; the next two calls keep it, so the strip's upper
    // edge sits 8 below the parent's.
    Pivot(pivot).Stretch(inset);
    // The anchors must meet before SetSize, which subtracts the box between them.
    rect->SetAnchors(across, side, side);
    rect->SetSize(across, thickness);
    return *this;
}

Node Node::Top(float height, const Edges& inset) const {
    return Strip(Y, 1, height, inset);
}

Node Node::Bottom(float height, const Edges& inset) const {
    return Strip(Y, 0, height, inset);
}

Node Node::Left(float width, const Edges& inset) const {
    return Strip(X, 0, width, inset);
}

Node Node::Right(float width, const Edges& inset) const {
    return Strip(X, 1, width, inset);
}

Node Node::Anchors(Vec2 min, Vec2 max) const {
    rect->SetAnchors(min, max);
    return *this;
}

Node Node::Pivot(Vec2 pivot) const {
    rect->SetPivot(pivot);
    return *this;
}

Node Node::Position(Vec2 anchoredPosition) const {
    rect->SetAnchoredPosition(anchoredPosition);
    return *this;
}

Node Node::Size(Vec2 size) const {
    rect->SetSize(size);
    return *this;
}

LayoutElement& Node::Element() const {
    return GetObject().GetOrAdd<LayoutElement>();
}

Node Node::Width(float exactly) const {
    // A flexible share of 0 is an opinion, unlike a negative one, and so beats lower priorities; a
    // group that expands its children still raises it to 1.
    Element().SetSizes(X, {exactly, exactly, 0});
    return *this;
}

Node Node::Height(float exactly) const {
    Element().SetSizes(Y, {exactly, exactly, 0});
    return *this;
}

Node Node::Min(Axis axis, float size) const {
    Element().SetMin(axis, size);
    return *this;
}

Node Node::Preferred(Axis axis, float size) const {
    Element().SetPreferred(axis, size);
    return *this;
}

Node Node::Flexible(Axis axis, float share) const {
    Element().SetFlexible(axis, share);
    return *this;
}

Node Node::IgnoreLayout() const {
    Element().SetIgnoreLayout(true);
    return *this;
}

Image& Node::AddImage(std::string_view spritePath, const Color& color) const {
    Image& image = AddFill(color);
    image.SetSprite(LoadSprite(spritePath));
    return image;
}

Image& Node::AddFill(const Color& color) const {
    Image& image = Add<Image>();
    image.SetColor(color);
    return image;
}

Image& Node::AddIcon(std::string_view spritePath, const Color& color) const {
    Image& image = AddImage(spritePath, color);
    image.SetPreserveAspect(true);
    image.rayTarget = false;
    return image;
}

Node Node::Clip() const {
    return With<RectClip>();
}

Node Node::Lift(int sortingOrder) const {
    return With<Canvas>(sortingOrder);
}

Node Node::Active(bool active) const {
    GetObject().SetActive(active);
    return *this;
}

void Node::BuildScrollParts(ScrollView& view, bool horizontal, bool vertical) const {
    const Node viewport = Child("Viewport").Stretch().Clip().CatchRays();
    const Node content = viewport.Child("Content").Pivot({0, 1});
    // An axis that scrolls has both anchors on one edge, so with a size delta of 0 the content
    // starts with no length there.
    content.Anchors({0, vertical ? 1 : 0}, {horizontal ? 0 : 1, 1}).GetRect().SetSizeDelta(Vec2(0));

    view.horizontal = horizontal;
    view.vertical = vertical;
    view.SetViewport(&viewport.GetRect());
    view.SetContent(&content.GetRect());
}

Scrollbar& AddScrollbar(ScrollView& view, Axis axis, std::string_view handleSprite, float thickness) {
    // The track starts inactive, and this function does not switch it on itself.
    const Node track = Node(view).Child("Scrollbar").CatchRays().Active(false);
    // A Node changes the object it points at, so the returned copy can be dropped.
    axis == X ? track.Bottom(thickness) : track.Right(thickness);
    const Node handle = track.Child("Handle").Stretch();

    Scrollbar& bar = track.Add<Scrollbar>(axis, handle.GetRect());
    bar.SetTargetGraphic(&handle.AddImage(handleSprite));
    view.SetScrollbar(axis, &bar);
    return bar;
}

} // namespace qeld::engine
