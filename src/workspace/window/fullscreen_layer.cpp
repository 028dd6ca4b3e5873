/*
 * Keeps one current layer under the workspace that asks for it, refitting its scale and size to
 * that parent on request and at updates.
 */
#include "workspace/window/fullscreen_layer.h"

#include "ui/scale/ui_scale.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

FullscreenLayer& FullscreenLayer::Of(Workspace& workspace) {
    // A layer under another workspace is not moved here; a new one takes its place.
    if (!current || current->GetRect().ParentRect() != &workspace.GetRect())
        current = &engine::Node(workspace).Child("FullscreenLayer").Add<FullscreenLayer>();
    current->Refresh();
    return *current;
}

float FullscreenLayer::Scale() {
    return current ? current->scale : 1;
}

Window* FullscreenLayer::HostedWindow() {
    return current ? current->window.Get() : nullptr;
}

void FullscreenLayer::Refresh() {
    engine::RectTransform& rect = GetRect();
    const engine::RectTransform& parent = *rect.ParentRect();
    canvasScale = parent.Owner().Get<Workspace>()->view.CanvasScale();
    // 3 pixels per unit on a canvas scaled by 2 give 1.5.
    scale = UIScale::Applies() ? UIScale::FullscreenPixelsPerUnit() / canvasScale : 1;
    rect.SetLocalScale({scale, scale, 1});
    // Makes up for the scale: a parent 1200 wide gives 800, which at 1.5 covers it again.
    rect.SetSize(parent.Size() / scale);
}

} // namespace qeld
