/*
 * Measures the chains of the windows directly under the container and sizes it to their common
 * bounds plus a margin, shifting it one way and its children the other; a change of zoom reuses
 * the last measure and only scales the margin.
 */
#include "workspace/view/container_scaler.h"

#include "engine/canvas/canvas.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/window/window.h"

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr float MARGIN_IN_SCREENS = 1.4f;

Rect ChainRect(const Window& top) {
    Rect rect = WindowContainerRect(top);
    // The y axis points up, so each docked window lowers the bottom: under a top whose bottom is
    // at 0, heights of 50 and 30 bring it to -80.
    for (const Window* below = top.DockedChild(); below; below = below->DockedChild())
        rect.min.y -= below->GetRect().Size().y;
    return rect;
}

Rect WindowBounds(const engine::RectTransform& container) {
    std::optional<Rect> bounds;
    for (int i = 0; i < container.ChildCount(); ++i) {
        if (const Window* window = container.ChildRect(i)->Owner().Get<Window>())
            bounds = bounds ? bounds->Union(ChainRect(*window)) : ChainRect(*window);
    }
    return bounds.value_or(Rect{});
}

} // namespace

void ContainerScaler::UpdateSize() {
    engine::RectTransform& container = GetRect();
    const Rect bounds = WindowBounds(container);
    rectSize = bounds.Size();
    container.SetSize(rectSize + Margin());

    const Vec2 shift = bounds.Center();
    container.SetAnchoredPosition(container.AnchoredPosition() + shift);
    // Every child is shifted, also one that the bounds left out for having no window, or it would
    // slide against the windows.
    for (int i = 0; i < container.ChildCount(); ++i) {
        engine::RectTransform& child = *container.ChildRect(i);
        child.SetAnchoredPosition(child.AnchoredPosition() - shift);
    }
}

void ContainerScaler::UpdateMarginSize(float zoom) {
    // At a zoom of 0.5 the margin doubles to 2.8 screens; `rectSize` stays as `UpdateSize` left
    // it.
    GetRect().SetSize(rectSize + Margin() / zoom);
}

Vec2 ContainerScaler::Margin() const {
    return ScreenSize() / Owner().GetInParents<engine::Canvas>()->ScaleFactor() * MARGIN_IN_SCREENS;
}

} // namespace qeld
