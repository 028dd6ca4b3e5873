/*
 * Moves a window into the fullscreen layer, fits it to the usable part of the screen and later
 * returns it to the workspace. The snapshot taken on entering is both the record of the way back
 * and the mark that the window is fullscreen. Entering and leaving run in a fixed order, with
 * hooks for the content between the steps, because the hooks see the state as it is at that
 * moment. While fullscreen, ApplyRect can be called as often as needed and acts only on changed
 * inputs.
 */
#include "workspace/window/window_fullscreen.h"

#include "engine/canvas/draw/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/scene/time.h"
#include "render/camera/device_corners.h"
#include "ui/input/touch_controller.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/icons.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/fullscreen_layer.h"
#include "workspace/window/window_resize_handle.h"
#include "workspace/workspace.h"

#include <cmath>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

// Content that doesn't implement the interface is skipped, so a plain window can go fullscreen
// too.
void Tell(const Window& window, void (IFullscreenWindowContent::*hook)()) {
    if (auto* content = window.Content<IFullscreenWindowContent>())
        (content->*hook)();
}

} // namespace

float CornerIntrusionPx(float radius, float fromTop) {
    if (radius <= 0 || radius <= fromTop)
        return 0;
    // With radius 100 and 20 pixels from the top this is 80, the root gives 60, and the corner
    // cuts in by 40. At the very top it cuts in by the whole radius.
    const float aboveCenter = radius - fromTop;
    return radius - std::sqrt(radius * radius - aboveCenter * aboveCenter);
}

// The y axis points up, so the keyboard raises the bottom; the larger of keyboard and safe area
// counts, not their sum. On a 1000 x 2000 screen with a safe area from y 60 to 1960, radii of 100
// and a keyboard of 700, the corners cut in by 20 and the area runs from (20, 700) to (980, 1960).
Rect FullscreenArea(Vec2 screenSize, const Rect& safeArea, Vec2 cornerRadii, float keyboardPx) {
    const float topInset = screenSize.y - safeArea.max.y;
    const float left = std::max(safeArea.min.x, CornerIntrusionPx(cornerRadii[0], topInset));
    const float right = std::min(safeArea.max.x, screenSize.x - CornerIntrusionPx(cornerRadii[1], topInset));
    return Rect({left, std::max(keyboardPx, safeArea.min.y)}, {right, safeArea.max.y});
}

void WindowFullscreen::Enter() {
    Enter(true);
}

void WindowFullscreen::EnterOnOpening() {
    Enter(false);
}

void WindowFullscreen::Enter(bool placed) {
    Workspace* workspace = window.GameWorkspace();
    if (IsActive() || !workspace || IsNestedInContent())
        return;
    // The other window leaves first, because its exit shows the interface again and removes the
    // fill, which would undo what this one sets up below.
    if (Window* active = FullscreenLayer::HostedWindow())
        active->ExitFullscreenReleasingFocus();
    if (IsOpen(workspace->overlays.searchBox))
        workspace->overlays.searchBox->Close();
    if (window.IsMinimized())
        window.SetMinimized(false);

    window.CancelDrag();
    // Kept before Undock ends the docking. Index and position are read after it, since ReturnTo
    // applies them in the workspace's container.
    const engine::Ref<Window> dockedParent = window.dockedParent;
    window.Undock();
    const engine::RectTransform& rect = window.GetRect();
    const Snapshot place{window.Owner().SiblingIndex(), rect.Size(),
                         rect.AnchoredPosition() - workspace->farmPosition.AnchoredPosition(), dockedParent,
                         placed};

    // The content hears this while IsActive is still false; by OnEnterFullscreen it is true and
    // the window is in the layer.
    Tell(window, &IFullscreenWindowContent::OnBeforeEnterFullscreen);
    MoveIntoLayer(*workspace);
    snapshot = place;
    layer->window = &window;
    ShowState();
    Tell(window, &IFullscreenWindowContent::OnEnterFullscreen);
    // Last, because it does nothing without both snapshot and layer.
    ApplyRect(Window::CurrentKeyboardPx());
}

bool WindowFullscreen::IsNestedInContent() const {
    engine::Object* parent = window.Owner().Parent();
    // A docked window also has a Window above it, but that doesn't count as nesting; Enter undocks
    // it.
    return !window.DockedParent() && parent && parent->GetInParents<Window>();
}

void WindowFullscreen::MoveIntoLayer(Workspace& workspace) {
    layer = &FullscreenLayer::Of(workspace);
    window.Owner().SetParent(layer->Owner());
    workspace.SetEditFullscreenBackgroundFill(true);
    // Showing the fill makes it the last sibling, so the layer is raised after it, or the fill
    // would cover the window.
    layer->Owner().SetAsLastSibling();
    workspace.SetEditFullscreenUIHidden(true);
}

void WindowFullscreen::ExitReleasingFocus() {
    if (!IsActive())
        return;
    Tell(window, &IFullscreenWindowContent::ReleaseFullscreenFocus);
    Exit();
}

void WindowFullscreen::Exit() {
    if (!IsActive())
        return;
    // Clearing the snapshot first makes IsActive false, so an Exit called from one of the hooks
    // returns at once.
    const Snapshot place = *std::exchange(snapshot, std::nullopt);
    // Otherwise entering again with the same screen and keyboard would look unchanged, and the
    // rectangle would not be applied.
    lastApplied.reset();
    if (layer && layer->window.Get() == &window)
        layer->window = nullptr;
    layer = nullptr;
    // The touch that ended the fullscreen must not act on the farm that it uncovers.
    if (TouchController::Inst())
        TouchController::Inst()->ClaimForUi();
    ShowState();
    Tell(window, &IFullscreenWindowContent::OnExitFullscreenEarly);

    Workspace* workspace = window.GameWorkspace();
    // Without a workspace there is nowhere to return to, and the later hooks are not called.
    if (!workspace)
        return;
    workspace->lastFullscreenExitTime = engine::Time::UnscaledNow();
    workspace->tooltipOutdated.Raise();
    workspace->SetEditFullscreenUIHidden(false);
    workspace->SetEditFullscreenBackgroundFill(false);
    Tell(window, &IFullscreenWindowContent::OnExitFullscreenBeforeReparent);
    ReturnTo(place, *workspace);
    // One that is going away needs no place. One that takes a place does so clear of the bars as they stand
    // again, laid out as shown.
    if (!place.placed && window.IsActiveAndEnabled()) {
        engine::UpdateLayoutsNow();
        PlaceNewWindow(*workspace, window);
    }
    workspace->OnWindowRectChanged(window);
    Tell(window, &IFullscreenWindowContent::OnExitFullscreenLate);
}

void WindowFullscreen::ReturnTo(const Snapshot& place, Workspace& workspace) {
    // The index counts among the container's children, so it is set after the parent. The anchors
    // go back to the centre because ApplyRect stretched them.
    window.Owner().SetParent(workspace.container.Owner());
    window.Owner().SetSiblingIndex(place.siblingIndex);
    engine::Node(window.Owner())
        .Anchors(Vec2(0.5f), Vec2(0.5f))
        .Position(workspace.farmPosition.AnchoredPosition() + place.positionFromFarm)
        .Size(place.size);
    // Whatever the docking option says by now: the window only goes back to where it was.
    Window* parent = place.dockedParent.Get();
    // If the former parent has come to hang below this window, docking again would close a loop.
    if (parent && !window.HangsAbove(*parent))
        window.HangUnder(*parent);
}

Vec2 WindowFullscreen::WindowedPosition() const {
    // Follows the farm's marker: a window stored 200 right of it stays 200 right wherever the
    // marker is now.
    return window.GameWorkspace()->farmPosition.AnchoredPosition() + snapshot->positionFromFarm;
}

void WindowFullscreen::ApplyRect(int keyboardPx) {
    if (!IsActive() || !layer)
        return;
    // The layer is refreshed before its pixels per unit are read into the inputs.
    layer->Refresh();
    const auto* content = window.Content<IFullscreenWindowContent>();
    const RectInputs inputs{keyboardPx, content ? content->FullscreenViewportWidth() : -1,
                            layer->PixelsPerUnit(), ScreenSafeArea(), ScreenSize()};
    // After entering, `lastApplied` is empty and equals nothing, so the first call goes through.
    if (std::exchange(lastApplied, inputs) == inputs)
        return;

    const Rect area = FullscreenArea(inputs.screenSize, inputs.safeArea, DeviceCorners::GetTopCornerRadii(),
                                     static_cast<float>(keyboardPx));
    engine::RectTransform& rect = window.GetRect();
    rect.SetAnchors(Vec2(0), Vec2(1));
    // Offsets count from the layer's corners, so the upper one is zero or negative. The area (20,
    // 700) to (980, 1960) on a 1000 x 2000 screen at 2 pixels per unit gives (10, 350) and (-10,
    // -20).
    rect.SetOffsets(area.min / inputs.pixelsPerUnit, (area.max - inputs.screenSize) / inputs.pixelsPerUnit);
    Tell(window, &IFullscreenWindowContent::OnFullscreenRectChanged);
}

// Reads IsActive, so call it only after the snapshot has been set or cleared.
void WindowFullscreen::ShowState() {
    const bool active = IsActive();
    if (button) {
        button->icon->SetSprite(SpriteOf(active ? Icon::ExitFullscreen : Icon::Fullscreen));
        button->SetTooltipDescription(active ? "button_tooltip_exit_fullscreen"
                                             : "button_tooltip_fullscreen");
    }
    if (window.ResizeHandle)
        window.ResizeHandle->Owner().SetActive(!active);
    // What is docked below waits unseen, rather than hang off the screen or over the keyboard.
    if (window.dockPosition)
        window.dockPosition->Owner().SetActive(!active);
}

} // namespace qeld
