/*
 * Fills the game screen with the inventory, the notice column, the leaderboard and, on the mobile
 * layout, the bottom bar. The layout decides where the inventory's items go: into a fixed strip on
 * mobile, into wrapping rows elsewhere. The shared hudCover is told of the button row, the bar and
 * the strip as they are made. Inventory and hat popup then live on events: the saver's farmReady
 * fills the first, the simulation's hatUnlocked shows the second.
 */
#include "app/wiring/hud.h"

#include "platform/platform_manager.h"
#include "saves/saver.h"
#include "sim/runners/main_sim.h"
#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/hud/bar/execution_bar.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/hud/bar/recenter_view.h"
#include "workspace/hud/hat_popup.h"
#include "workspace/hud/inventory/inventory.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/hud/leaderboard/leaderboard_manager.h"
#include "workspace/hud/leaderboard/run_overlay.h"
#include "workspace/layout/flow_layout_group.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {
namespace {

// On a desktop the items wrap in the room that the main buttons leave.
constexpr engine::Edges DESKTOP_ITEMS_INSET{.left = 24, .right = 500, .top = 24};
// Notices are built in the units of popups, which on a phone or tablet are twice those of the game screen.
constexpr float MOBILE_NOTICE_SCALE = 2;

void AttachPortraitBottomBar(const WorkspaceScene& screen) {
    PortraitBottomBar& bottomBar = screen.buttonRow.Owner().Add<PortraitBottomBar>(screen.workspace);
    screen.workspace.hudCover.Attach(bottomBar, ExecutionBar::Attach(screen.buttonRow, screen.workspace));
    RecenterView::Attach(screen.buttonRow, screen.workspace);
    // The menu button must already stand in the row, so AddGameMenu has to run before AddHud.
    screen.buttonRow.Find(MainButton::Menu)->icon->SetSprite(SpriteOf(Icon::Home));
}

// Returns the rectangle that the inventory puts its items in. The desktop container keeps the
// width left by the insets and takes its height from its content, so it grows downwards as rows
// wrap.
engine::RectTransform& AddItemContainer(engine::Node node, Workspace& workspace) {
    if (PlatformManager::UsesMobileLayout()) {
        workspace.hud.resourceStrip = ResourceBar::STRIP_HEIGHT;
        ResourceBar& strip = node.Add<ResourceBar>(workspace.hudCover);
        workspace.hudCover.AttachResourceStrip(strip);
        return strip.Content();
    }
    const engine::Node items = node.Top(0, DESKTOP_ITEMS_INSET).Child("Items").Top(0);
    FlowLayoutGroup& flow = items.Add<FlowLayoutGroup>();
    flow.SetSpacing(style::GAP);
    flow.SetRowSpacing(style::GAP);
    return items.FitContent(engine::Fit::None, engine::Fit::Preferred).GetRect();
}

void AddInventory(const WorkspaceScene& screen, Saver& saver) {
    const engine::Node node = screen.hudCanvas.Child("Inventory");
    // AddNoticeColumn makes the same call later, so the notices end up ahead of the inventory
    // among the canvas's children.
    node.GetObject().SetAsFirstSibling();
    Inventory& inventory = node.Add<Inventory>(AddItemContainer(node, screen.workspace), ItemLook::Tile);
    MainSim& sim = screen.workspace.sim;
    inventory.farm = &sim;
    // Gives no time while the simulation runs, and its current time otherwise, so users of the
    // clock must handle the empty case.
    inventory.farmClock = [&sim]() -> std::optional<Duration> {
        return sim.IsSimulating() ? std::nullopt : std::optional(sim.GetCurrentTime());
    };
    // Setting up waits for farmReady, as the farm is not loaded when the HUD is built. The
    // inventory keeps the subscription, which ties the captured reference to its own lifetime.
    inventory.Keep(saver.farmReady.Subscribe(
        [&inventory, &sim] { inventory.SetUp([&sim] { return sim.GetInventory(); }); }));
    screen.workspace.editFullscreenHideTargets.emplace_back(node.GetObject());
}

// A column that hangs under the items.
engine::Node AddNoticeColumn(const WorkspaceScene& screen) {
    const engine::Node column =
        screen.hudCanvas.Child("Notices")
            .At(engine::Anchor::UpperCenter, {0, -ResourceBar::STRIP_HEIGHT - style::GAP}, {})
            .With<SafeArea>()
            .Column({.spacing = style::GAP, .alignment = engine::Anchor::UpperCenter})
            .FitContent(engine::Fit::Preferred, engine::Fit::Preferred);
    column.GetObject().SetAsFirstSibling();
    // At a scale of 2, a notice built 100 units wide covers 200 units of the HUD canvas.
    if (PlatformManager::UsesMobileLayout())
        column.GetRect().SetLocalScale(engine::Vec3(MOBILE_NOTICE_SCALE));
    screen.workspace.editFullscreenHideTargets.emplace_back(column.GetObject());
    return column;
}

} // namespace

void AddHud(engine::Object& root, const WorkspaceScene& screen, Saver& saver) {
    screen.workspace.hudCover.AttachButtonRow(screen.buttonRow);
    if (PlatformManager::UsesMobileLayout())
        AttachPortraitBottomBar(screen);
    AddInventory(screen, saver);

    MainSim& sim = screen.workspace.sim;
    const engine::Node notices = AddNoticeColumn(screen);
    // The run overlay is made before the leaderboard screen, whose manager takes a reference to
    // it.
    RunOverlay& overlay = notices.Child("RunOverlay").Add<RunOverlay>(sim);
    screen.workspace.overlays.leaderboardScreen =
        &AddPortCanvas(root, "LeaderboardScreen", style::PANEL_ORDER)
             .Add<LeaderboardManager>(sim, screen.workspace, overlay);

    HatPopup& hatPopup = notices.Child("HatPopup").Add<HatPopup>(screen.workspace);
    hatPopup.Keep(sim.hatUnlocked.Subscribe([&hatPopup](const HatSO& hat) { hatPopup.ShowPopup(hat); }));
}

} // namespace qeld
