// The two forms of a code window.
#pragma once

#include "engine/canvas/node.h"

namespace qeld {

class CodeWindow;
class Window;
class Workspace;

// The editor in its frame: the workspace's `codeWinTemplate`.
Window& BuildCodeWindow(engine::Node container, Workspace& workspace);

// Makes the node a code view for a page, without frame, name or gutter. It asks layout for the height of its
// text and scrolls sideways when that is too wide. Load it read-only, and give its `controls` a run button.
CodeWindow& BuildFramelessCodeWindow(engine::Node node, Workspace& workspace);

} // namespace qeld
