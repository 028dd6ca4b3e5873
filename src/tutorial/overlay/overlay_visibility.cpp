/*
 * Shows the overlay and lets it take input only while gameplay is in view, and applies a step's
 * time scale under the same condition. Refresh updates Visible but leaves time alone, so
 * ApplyTimeScale has to run after it for a change to reach the clock.
 */
#include "tutorial/overlay/overlay_visibility.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "workspace/workspace.h"

#include <cmath>

namespace qeld {
namespace {

bool ApproximatelyOne(float scale) {
    return std::abs(scale - 1) <= 1e-6f;
}

} // namespace

OverlayVisibility::OverlayVisibility(engine::Object& root, Workspace& workspace)
    : _root(root), _workspace(workspace), _group(root.GetOrAdd<engine::CanvasGroup>()) {}

bool OverlayVisibility::Refresh() {
    const bool takes = GameplayVisible();
    if (takes == Visible)
        return takes;
    Visible = takes;
    _group.SetAlpha(takes ? 1 : 0);
    _group.SetInteractable(takes);
    _group.blocksRays = takes;
    SetTakesInput(takes);
    return takes;
}

bool OverlayVisibility::GameplayVisible() const {
    const IGameMenu* menu = _workspace.overlays.menu;
    // A missing menu counts like an open one. With the workspace inactive, an open research menu
    // still counts as gameplay.
    if (!menu || menu->IsOpen())
        return false;
    if (_workspace.Owner().IsActiveInHierarchy())
        return true;
    return IsOpen(_workspace.overlays.researchMenu);
}

void OverlayVisibility::SetTakesInput(bool takes) {
    for (engine::Canvas* canvas : _root.GetAllInChildren<engine::Canvas>())
        canvas->receivesRays = takes;
}

void OverlayVisibility::SetStepTimeScale(float scale, bool overlayEnabled) {
    _stepTimeScale = scale;
    ApplyTimeScale(overlayEnabled);
}

void OverlayVisibility::ApplyTimeScale(bool overlayEnabled) {
    const float wanted = Visible && overlayEnabled ? _stepTimeScale : 1;
    // Once the scale is back at 1 the clock is left alone, so a scale set elsewhere is not
    // overwritten each frame.
    if (!_timeScaleChanged && ApproximatelyOne(wanted))
        return;
    engine::Time::SetScale(wanted);
    _timeScaleChanged = !ApproximatelyOne(wanted);
}

void OverlayVisibility::RestoreTimeScale() {
    if (!_timeScaleChanged)
        return;
    engine::Time::SetScale(1);
    _timeScaleChanged = false;
}

} // namespace qeld
