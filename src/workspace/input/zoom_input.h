#pragma once

namespace qeld {

class ICodeWindowContent;
class TouchController;
class Workspace;

// Hands the wheel and the pinch to whatever the player is looking at: the research screen, the completion
// list, the fullscreen editor, a window or the workspace.
class ZoomInput {
public:
    explicit ZoomInput(Workspace& workspace) : workspace(workspace) {}

    void Update();

private:
    void HandleWheel();
    void HandlePinch(TouchController& touch);
    float PinchedValue(const ICodeWindowContent* editor) const;
    void PinchView(const TouchController& touch);

    Workspace& workspace;
    bool wasPinchingLastFrame = false;
};

} // namespace qeld
