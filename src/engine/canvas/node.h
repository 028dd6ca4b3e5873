#pragma once

#include "engine/canvas/draw/image.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/layout/linear_layout.h"

#include <string>
#include <string_view>

namespace qeld::engine {

class ScrollView;
class Scrollbar;

// Builds widget templates. A Node is a passing handle to one object on a canvas; keep a Ref, not a Node.
//
//     Node panel = parent.Child("Panel").At(Anchor::UpperLeft, {20, -20}, {300, 0});
//     panel.Column({.spacing = 8, .padding = Edges::All(12)}).FitContent(Fit::None, Fit::Preferred);
//     panel.AddImage("Sprites/Panel", background);
//     Button& ok = panel.Child("Ok").Height(48).CatchRays().Add<Button>();
class Node {
public:
    // All three throw unless the object has a RectTransform.
    Node(RectTransform& rect) : rect(&rect) {}
    Node(Object& object);
    Node(Component& component);

    // A new root canvas, with a CanvasScaler, below an object of any kind.
    static Node RootCanvas(Object& parent, std::string name, int sortingOrder = 0);

    // A new last child.
    Node Child(std::string name) const;

    RectTransform& GetRect() const { return *rect; }
    Object& GetObject() const { return rect->Owner(); }

    template <class T, class... Args>
    T& Add(Args&&... args) const {
        return GetObject().Add<T>(std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    Node With(Args&&... args) const {
        Add<T>(std::forward<Args>(args)...);
        return *this;
    }

    // Placement by anchors.
    Node Stretch(const Edges& inset = {}) const;
    Node Stretch(float inset) const { return Stretch(Edges::All(inset)); }
    // Anchor and pivot both go to the named point.
    Node At(Anchor anchor, Vec2 offset, Vec2 size) const;
    // A strip along one side of the parent, inside `inset`.
    Node Top(float height, const Edges& inset = {}) const;
    Node Bottom(float height, const Edges& inset = {}) const;
    Node Left(float width, const Edges& inset = {}) const;
    Node Right(float width, const Edges& inset = {}) const;
    Node Anchors(Vec2 min, Vec2 max) const;
    Node Pivot(Vec2 pivot) const;
    Node Position(Vec2 anchoredPosition) const;
    Node Size(Vec2 size) const;

    // Placing the children.
    Node Row(const LinearLayoutStyle& style = {}) const { return With<HorizontalLayoutGroup>(style); }
    Node Column(const LinearLayoutStyle& style = {}) const { return With<VerticalLayoutGroup>(style); }
    Node FitContent(Fit horizontal, Fit vertical) const {
        return With<ContentSizeFitter>(horizontal, vertical);
    }

    // Asking a parent's group for room, through the object's one LayoutElement.
    Node Width(float exactly) const;
    Node Height(float exactly) const;
    Node Fixed(Vec2 size) const { return Width(size.x).Height(size.y); }
    Node Min(Axis axis, float size) const;
    Node Preferred(Axis axis, float size) const;
    Node Flexible(Axis axis, float share = 1) const;
    Node IgnoreLayout() const;

    // A sprite by path, or a block of colour. Like every graphic it catches rays unless told otherwise.
    Image& AddImage(std::string_view spritePath, const Color& color = Color::WHITE) const;
    Image& AddFill(const Color& color) const;
    // A sprite that keeps its shape and lets rays through.
    Image& AddIcon(std::string_view spritePath, const Color& color = Color::WHITE) const;
    // An invisible ray target.
    Node CatchRays() const { return With<RayTarget>(); }

    Node Clip() const;
    // Draws the subtree in a layer of its own.
    Node Lift(int sortingOrder) const;
    Node Active(bool active) const;

    // Makes this a scroll view over a clipping child "Viewport" with a child "Content". The content hangs
    // from the upper left corner and spans the viewport along an axis that does not scroll.
    template <class View = ScrollView>
    View& AddScrollView(bool horizontal, bool vertical) const {
        View& view = Add<View>();
        BuildScrollParts(view, horizontal, vertical);
        return view;
    }

private:
    LayoutElement& Element() const;
    Node Strip(Axis across, float side, float thickness, const Edges& inset) const;
    void BuildScrollParts(ScrollView& view, bool horizontal, bool vertical) const;

    RectTransform* rect;
};

// Lays a bar over the right or bottom edge of the view. Its handle's image is its TargetGraphic.
Scrollbar& AddScrollbar(ScrollView& view, Axis axis, std::string_view handleSprite, float thickness);

} // namespace qeld::engine
