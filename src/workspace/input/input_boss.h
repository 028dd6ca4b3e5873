#pragma once

#include "engine/scene/object.h"
#include "workspace/input/zoom_input.h"

#include <vector>

namespace qeld {

// The game's keyboard shortcuts, and the wheel and the pinch. It must outlast the workspace's being
// deactivated. With the mouse off the screen nothing acts.
class InputBoss : public engine::Component {
public:
    explicit InputBoss(Workspace& workspace) : workspace(workspace), zoomInput(workspace) {}

    // What the "hide UI" key switches.
    std::vector<engine::Ref<engine::Object>> UIsToHide;

protected:
    void Update() override;

private:
    void GoBack();
    void HandleEditingKeys();
    void PanByKeys();
    void HandleRunKeys();
    void StartExecution();
    void ToggleUI();

    Workspace& workspace;
    ZoomInput zoomInput;
    bool wasComposing = false;
};

} // namespace qeld
