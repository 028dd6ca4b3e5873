#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/node.h"

namespace qeld {

class ButtonRow;
class CameraController;
class InputBoss;
class MainSim;
class Workspace;
class WorldRenderGate;
struct WorldVisibility;

// Above the windows and the research screen, below what pops up over them.
inline constexpr int HUD_ORDER = 100;

struct WorkspaceScene {
    // The root canvas of the windows. What is added to it lies over them and stays while they are hidden.
    engine::Node editorCanvas;
    // The root canvas of the fixed controls.
    engine::Node hudCanvas;
    ButtonRow& buttonRow;
    Workspace& workspace;
    InputBoss& inputBoss;
    // Null on a desktop.
    engine::Ref<WorldRenderGate> renderGate;
};

// Builds the game screen, without windows, and ties the farm's camera to it:
//
//     EditorCanvas > Workspace > PanSurface
//                              > Zoom > Windows > FarmPosition, and the windows
//                              > FullscreenFill
//                              > FullscreenLayer, once a window has gone fullscreen
//     HudCanvas > ButtonRow
WorkspaceScene BuildWorkspace(engine::Object& scene, CameraController& camera, MainSim& sim,
                              WorldVisibility& visibility);

} // namespace qeld
