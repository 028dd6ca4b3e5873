/*
 * A map that can be scrolled and zoomed, built from nested nodes: the outer one carries the scale,
 * the area inside it is what scrolls, and the container within that holds the content. Moves are
 * given as world points and converted into the scaled space, so the zoom has to be set before
 * content is brought to a place. Resizing the area leaves the content where it is.
 */
#include "docs/research/tree_view.h"

#include "core/options/option_holder.h"
#include "engine/canvas/rect_clip.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/theme/themed_graphic.h"

namespace qeld {
namespace {

using namespace engine;

constexpr std::string_view SLIDING_OPTION = "viewport sliding";

} // namespace

void TreeView::OnCreated() {
    const Node view(*this);
    view.AddFill(Color::WHITE);
    view.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.unlocks.background; });

    clip = &view.Add<RectClip>();
    zoom = &view.Child("Zoom").Size(Vec2(0)).GetRect();
    area = &Node(*zoom).Child("Area").GetRect();
    container = &Node(*area).Child("Container").Size(Vec2(0)).GetRect();

    scroller = &view.Add<PinchAwareScrollRect>();
    scroller->SetContent(area);
    scroller->UseMapStyleFling();
    // The wheel zooms instead.
    scroller->wheelSensitivity = 0;

    ApplyViewportSliding();
    Keep(OptionHolder::OnOptionChanged.Subscribe([this](std::string_view option) {
        if (option == SLIDING_OPTION)
            ApplyViewportSliding();
    }));
}

void TreeView::ApplyViewportSliding() {
    scroller->inertia = OptionHolder::IsEnabled(SLIDING_OPTION);
}

void TreeView::SetAreaSize(Vec2 size) {
    SetArea({{-size.x / 2, -size.y}, {size.x / 2, 0}});
}

// The pivot is the container's origin as a fraction of the bounds: from (-500, -800) to (500, 0)
// it is (0.5, 1), the top centre. Empty bounds are handled apart, as they would divide by zero.
void TreeView::SetArea(const Rect& bounds) {
    // The container stays on the area's pivot, so nothing moves on the screen.
    const Vec2 origin = bounds.IsEmpty() ? Vec2(0) : -bounds.min / bounds.Size();
    area->SetSize(bounds.Size());
    area->SetPivot(origin);
    container->SetAnchors(origin, origin);
}

float TreeView::Zoom() const {
    return zoom->LocalScale().x;
}

void TreeView::SetZoom(float target) {
    zoom->SetLocalScale(Vec3(std::clamp(target, MIN_ZOOM_SCALE, MAX_ZOOM_SCALE)));
}

void TreeView::ApplyZoom(float target, Vec2 anchorScreen) {
    // The point is kept in the scaled node's own space, where it names the same spot of content
    // before and after. If the scale doubles, a spot 100 pixels from that node's origin lands at
    // 200 and is panned back by 100.
    const Vec2 held = zoom->ToLocal(anchorScreen);
    SetZoom(target);
    scroller->PanByScreenDelta(zoom->ToWorld(held), anchorScreen);
}

void TreeView::Cut(float belowScreenY, std::optional<float> aboveScreenY) {
    const Rect shown = GetRect().WorldRect();
    // Screen distances become the view's own units: a view 1000 pixels high that measures 500
    // units turns a cut of 100 pixels into 50. A view without height uses a factor of 1.
    const float unitsPerPixel = shown.Height() > 0 ? GetRect().LocalRect().Height() / shown.Height() : 1;
    const float bottom = std::max(0.0f, belowScreenY - shown.min.y) * unitsPerPixel;
    const float top = std::max(0.0f, shown.max.y - aboveScreenY.value_or(shown.max.y)) * unitsPerPixel;
    // The menu calls this every frame, so the padding is set only when it has really changed.
    if (!Approximately(clip->Padding().bottom, bottom) || !Approximately(clip->Padding().top, top))
        clip->SetPadding({.bottom = bottom, .top = top});
}

Rect TreeView::UncutRect() const {
    Rect uncut = GetRect().LocalRect();
    uncut.min.y += clip->Padding().bottom;
    uncut.max.y -= clip->Padding().top;
    return uncut;
}

void TreeView::ShowTop(const RectTransform& root) {
    const Vec2 aboveRoot = container->ToWorld({root.AnchoredPosition().x, 0});
    MoveContent(aboveRoot, GetRect().ToWorld({0, GetRect().LocalRect().max.y}));
    // The tree's margin above the root lies under the cut at the top, and so does the root itself where the
    // tree is zoomed far out: it comes down below the cut, and the area takes in the band above it, or the
    // tree would spring back up.
    const float uncutTop = GetRect().ToWorld({0, UncutRect().max.y}).y;
    if (const float under = root.WorldRect().max.y - uncutTop; under > 0) {
        MoveContent(Vec2(0, under), Vec2(0));
        SetArea(area->LocalRect().Union(GetRect().RectIn(*container)));
    }
}

TreeView::Landmark TreeView::NearestToCenter(std::span<RectTransform* const> boxes) const {
    if (boxes.empty())
        return {};
    const auto placeOf = [this](const RectTransform* box) { return box->RectIn(GetRect()).Center(); };
    RectTransform* nearest =
        std::ranges::min(boxes, {}, [&](const RectTransform* box) { return glm::length(placeOf(box)); });
    // Kept as a share of the view's size, so that it fits another size later: 200 to the right in
    // a view 1000 wide is 0.2, which is 120 in one 600 wide.
    return {nearest, placeOf(nearest) / lastSeenSize.value_or(GetRect().Size())};
}

void TreeView::Show(const Landmark& landmark) {
    if (!landmark.box)
        return;
    MoveContent(landmark.box->WorldRect().Center(), GetRect().ToWorld(landmark.place * GetRect().Size()));
    // The area grows to take in all that the view now shows, so that a box near the tree's edge
    // can keep its place.
    SetArea(area->LocalRect().Union(GetRect().RectIn(*container)));
}

void TreeView::MoveContent(Vec2 from, Vec2 to) {
    scroller->StopMovement();
    // The area's position is in the scaled space, so the same distance on the screen is a longer
    // way there when zoomed out: at half the scale, twice as long.
    area->SetAnchoredPosition(area->AnchoredPosition() + zoom->ToLocalVector(to - from));
}

} // namespace qeld
