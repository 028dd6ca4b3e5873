/*
 * Builds the tutorial's overlay and starts the tutorial component on the overlay's canvas, but
 * only on the mobile layout; elsewhere it creates nothing and returns false.
 */
#include "app/wiring/tutorial.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/object.h"
#include "platform/platform_manager.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/tutorial.h"
#include "workspace/button_row.h"
#include "workspace/hud/inventory/inventory.h"
#include "workspace/workspace_scene.h"

namespace qeld {

bool AddTutorial(engine::Object& root, const WorkspaceScene& screen, Saver& saver, const UISim& documentation,
                 KeyboardState& keys) {
    if (!PlatformManager::UsesMobileLayout())
        return false;
    const TutorialOverlayTree tree = BuildTutorialOverlay(root);
    // The inventory is searched for among the HUD canvas's children, so AddHud must have run
    // before this.
    const TutorialScene scene{.workspace = screen.workspace,
                              .inventory = screen.hudCanvas.GetObject().GetInChildren<Inventory>(),
                              .buttons = &screen.buttonRow,
                              .documentation = &documentation};
    tree.canvas.Owner().Add<Tutorial>(tree, scene, saver, keys);
    return true;
}

} // namespace qeld
