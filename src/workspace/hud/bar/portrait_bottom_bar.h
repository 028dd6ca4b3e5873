#pragma once

#include "engine/canvas/widget.h"
#include "workspace/hud/bar/bar_metrics.h"

#include <optional>

namespace qeld {

class WarningIcon;
class Workspace;

// Sizes the ButtonRow of its object in millimetres, on a phone or tablet. Upright, it also moves the row to
// the bottom of the screen, where the row gives way to the keyboard; sideways the row keeps its corner.
class PortraitBottomBar : public engine::Widget {
public:
    explicit PortraitBottomBar(Workspace& workspace) : workspace(workspace) {}

    const BarMetrics& Metrics() const { return metrics; }
    bool IsLandscape() const { return metrics.landscape; }
    // What the row and the execution bar's slot above it take of the screen's bottom, in pixels above the
    // safe area's bottom; 0 sideways.
    float BottomStackHeightPx() const;
    // None while the row has no active button.
    std::optional<ExecutionBarRest> Rest() const;

protected:
    void OnCreated() override;
    void OnEnable() override { Fit(); }
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    int ExecutionOrder() const override;

private:
    struct Placement {
        engine::Vec2 anchor;
        engine::Vec2 position;
    };

    void Fit();
    Placement PortraitPlacement(float canvasScale) const;
    void PlaceWarningIcon() const;

    Workspace& workspace;
    engine::Ref<WarningIcon> warning;
    BarMetrics metrics;
    Placement landscapePlacement;
    // 1 once the row has made room for the warning icon.
    float warningSlide = 0;
};

} // namespace qeld
