/*
 * Creates the tooltip with the markdown hook for its text, then puts the farm's tooltip on the
 * same object, with the camera and scaler it needs to work on the farm.
 */
#include "app/wiring/tooltips.h"

#include "docs/markdown/markdown_text.h"
#include "render/farm_stage.h"
#include "workspace/tooltip/farm_tooltip.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace_scene.h"

namespace qeld {

void AddTooltips(engine::Object& root, const WorkspaceScene& screen, const FarmView& farm) {
    Tooltip& tooltip = Tooltip::AddTo(root, screen.workspace, &MarkdownText::AddToTooltip);
    tooltip.Owner().Add<FarmTooltip>(tooltip, screen.workspace, farm.camera, farm.sceneScaler);
}

} // namespace qeld
