#pragma once

#include "engine/canvas/node.h"
#include "workspace/hud/bar/motions.h"

#include <optional>

namespace qeld {

class PortraitBottomBar;
class SimpleButton;
class Workspace;

// Offers a way back to the farm when the player has panned everything out of sight: a wide button above
// whatever else stands at the bottom of the screen.
class RecenterView : public engine::Widget {
public:
    // Builds it beside the row, and drawn under it.
    static RecenterView& Attach(engine::Node buttonRow, Workspace& workspace);

    explicit RecenterView(Workspace& workspace) : workspace(workspace) {}

protected:
    void OnCreated() override;
    void OnDisable() override { HideNow(); }
    void LateUpdate() override;
    // After the execution bar and the find box, on which it stands.
    int ExecutionOrder() const override { return 1; }

private:
    void Watch();
    bool ViewMoved();
    void Place(const PortraitBottomBar& bar) const;
    void ShowFade() const;
    void HideNow();
    void Press();

    Workspace& workspace;
    SimpleButton* button = nullptr;
    RecenterViewMotion motion;

    std::optional<engine::Vec3> lastView;
    bool anythingInView = true;
    // The number of windows when that was looked up; none once the view has moved since.
    std::optional<int> windowsRead;
};

} // namespace qeld
