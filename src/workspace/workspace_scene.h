#pragma once

#include "engine/canvas/node.h"

namespace qeld {

class CameraController;
class InputBoss;
class Workspace;
class WorldRenderGate;

struct WorkspaceScene {
    // The root canvas of the windows. What is added to it lies over them and stays while they are hidden.
    engine::Node editorCanvas;
    Workspace& workspace;
    InputBoss& inputBoss;
    // Null on a desktop.
    WorldRenderGate* renderGate;
};

// Builds the game screen, without windows, and ties the farm's camera to it:
//
//     EditorCanvas > Workspace > PanSurface
//                              > Zoom > Windows > FarmPosition, and the windows
//                              > FullscreenFill
//                              > FullscreenLayer, once a window has gone fullscreen
WorkspaceScene BuildWorkspace(engine::Object& scene, CameraController& camera);

} // namespace qeld
