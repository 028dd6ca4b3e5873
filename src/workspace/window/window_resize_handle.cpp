/*
 * Turns drags on the grip into resizing of its window and keeps the grip easy to hit and to see.
 * Each frame it refits its area to the zoom and eases the icon's highlight towards lit or unlit.
 * The pointer events only set flags for that highlight and pass presses and primary drags on to
 * the Window.
 */
#include "workspace/window/window_resize_handle.h"

#include "engine/scene/time.h"
#include "workspace/workspace_base.h"

#include <algorithm>

namespace qeld {

using engine::PointerEvent;
using engine::PointerKind;
using engine::Vec2;

namespace {

// Below this zoom the handle stops growing.
constexpr float MIN_HALO_ZOOM = 0.33f;
constexpr float HOVER_SCALE = 1.15f;
constexpr float HOVER_EASE_SECONDS = 0.1f;
constexpr float ICON_REST_ALPHA = 0.55f;

} // namespace

WindowResizeHandle::WindowResizeHandle(Window& window, engine::Graphic& icon)
    : window(&window), icon(&icon) {}

void WindowResizeHandle::OnCreated() {
    window->ResizeHandle = this;
    baseSize = GetRect().Size();
    baseHandlePos = GetRect().AnchoredPosition();
    // The icon's place seen from the frame: a handle at (10, -10) with its icon at (-27, 27) gives
    // (-17, 17).
    iconFixedPos = baseHandlePos + Icon().AnchoredPosition();
    ShowHover();
}

engine::Rect WindowResizeHandle::IconRestingWorldRect() const {
    const Vec2 position(Icon().LocalPosition());
    const engine::Rect local = Icon().LocalRect();
    return engine::Rect(GetRect().ToWorld(position + local.min), GetRect().ToWorld(position + local.max));
}

void WindowResizeHandle::LateUpdate() {
    CompensateZoom();
    const bool lit = (mouseHovering || mouseResizing) && !window->IsMinimized();
    const float step = engine::Time::UnscaledDeltaTime() / HOVER_EASE_SECONDS;
    // A full change takes 0.1 s of unscaled time, so the game's speed doesn't affect it.
    hoverBlend = engine::Clamp01(hoverBlend + (lit ? step : -step));
    ShowHover();
}

// At zoom 0.5 growth is 2: an area of 44 becomes 88 and the handle moves from (10, -10) to (20,
// -20). The icon's offset becomes (-37, 37), which keeps it at (-17, 17) from the frame's corner.
// Above zoom 1 nothing shrinks.
void WindowResizeHandle::CompensateZoom() {
    const float growth = 1 / std::clamp(window->CurrentZoom(), MIN_HALO_ZOOM, 1.0f);
    const Vec2 position = baseHandlePos * growth;
    // Caps the height so that the grown area stops at the header: a window 100 high with a header
    // of 50 leaves 50 + 20 = 70, not 88.
    const float belowHeader =
        std::max(window->GetRect().Size().y - window->HeaderHeight() - position.y, 0.0f);
    GetRect().SetSize({baseSize.x * growth, std::min(baseSize.y * growth, belowHeader)});
    GetRect().SetAnchoredPosition(position);
    Icon().SetAnchoredPosition(iconFixedPos - position);
}

void WindowResizeHandle::ShowHover() {
    const float eased = glm::smoothstep(0.0f, 1.0f, hoverBlend);
    const float scale = std::lerp(1.0f, HOVER_SCALE, eased);
    Icon().SetLocalScale({scale, scale, 1});
    icon->SetTint({1, 1, 1, std::lerp(ICON_REST_ALPHA, 1.0f, eased)});
}

void WindowResizeHandle::OnDisable() {
    // LateUpdate doesn't run while disabled, so the highlight is dropped at once instead of
    // fading.
    pointerHovering = mouseHovering = mouseResizing = false;
    hoverBlend = 0;
    if (icon)
        ShowHover();
}

void WindowResizeHandle::OnPointerEnter(PointerEvent& event) {
    pointerHovering = true;
    mouseHovering = event.kind != PointerKind::Touch;
}

void WindowResizeHandle::OnPointerExit(PointerEvent&) {
    pointerHovering = mouseHovering = false;
}

void WindowResizeHandle::OnPointerMove(PointerEvent& event) {
    // Lights the grip also when a touch entered it and a mouse then moves over it.
    mouseHovering = mouseHovering || event.kind == PointerKind::Mouse;
}

void WindowResizeHandle::OnPointerDown(PointerEvent& event) {
    if (event.IsPrimary())
        window->MoveToFront();
}

void WindowResizeHandle::OnPointerUp(PointerEvent& event) {
    mouseHovering = mouseHovering && event.kind != PointerKind::Pen;
}

void WindowResizeHandle::OnBeginDrag(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    // Keeps the icon lit when the pointer leaves the grip during the drag.
    mouseResizing = event.kind != PointerKind::Touch;
    window->BeginResize();
}

void WindowResizeHandle::OnDrag(PointerEvent& event) {
    if (event.IsPrimary())
        window->ApplyResize(event.delta, {true, true});
}

void WindowResizeHandle::OnEndDrag(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    mouseResizing = false;
    window->EndResize();
    // Reported once, after EndResize, not at every step of the drag.
    window->workspace->OnWindowRectChanged(*window);
}

} // namespace qeld
