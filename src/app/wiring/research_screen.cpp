/*
 * Adds the research tree on its own canvas, with the button that opens and closes it. A click
 * calls OpenCloseMenu, and the tree's toggled event then makes ShowControlsFor change the button's
 * look and hide or show the others. The tree gets its unlocks once the saver reports the farm
 * ready. Where a platform handler exists, the tree also gets its review prompt, and a small
 * component feeds play time to that prompt.
 */
#include "app/wiring/research_screen.h"

#include "content/catalogue/resource_manager.h"
#include "docs/research/flashing_button.h"
#include "docs/research/research_menu.h"
#include "editor/find/search_box.h"
#include "engine/scene/time.h"
#include "menus/menu.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {
namespace {

// Half of the HUD's order, so that the tree sorts below the HUD for a positive HUD_ORDER.
constexpr int RESEARCH_ORDER = HUD_ORDER / 2;

// While the tree shows, its button leads back to the farm and is the only one.
void ShowControlsFor(bool treeOpen, const ButtonRow& row, const Workspace& workspace) {
    // The toggle must be in the row by now. AddResearchScreen adds it last, so the tree must not
    // be toggled before that function ends.
    ColoredButton& toggle = *row.Find(MainButton::Research);
    toggle.icon->SetSprite(SpriteOf(treeOpen ? Icon::Farm : Icon::Research));
    toggle.SetTooltipDescription(treeOpen ? "button_tooltip_open_farm" : "button_tooltip_open_unlock_menu");
    toggle.ShowRestingLook();

    for (const MainButton which :
         {MainButton::Plus, MainButton::Info, MainButton::Search, MainButton::Menu}) {
        // These buttons are optional: one that the row lacks is skipped.
        if (ColoredButton* button = row.Find(which))
            button->Owner().SetActive(!treeOpen);
    }
    if (SearchBox* searchBox = SearchBox::Of(workspace))
        searchBox->SetHiddenByResearchTree(treeOpen);
}

// Play time counts toward a store review while the game menu is closed.
class ReviewPlaytime : public engine::Component {
public:
    ReviewPlaytime(ReviewPrompt& prompt, const Menu& menu) : prompt(prompt), menu(menu) {}

protected:
    void Update() override {
        // Unscaled time counts real seconds, whatever the speed of the game.
        if (!menu.IsOpen())
            prompt.Tick(engine::Time::UnscaledDeltaTime());
    }

private:
    ReviewPrompt& prompt;
    const Menu& menu;
};

} // namespace

void AddResearchScreen(engine::Object& root, const WorkspaceScene& screen, Saver& saver, Menu& menu) {
    MainSim& sim = screen.workspace.sim;
    Workspace& workspace = screen.workspace;
    ButtonRow& row = screen.buttonRow;

    auto& research =
        AddGameplayCanvas(root, "ResearchCanvas", RESEARCH_ORDER).Add<ResearchMenu>(sim, workspace);
    workspace.overlays.researchMenu = &research;
    menu.uiCanvases.push_back(research.Owner());
    // The [&] captures here and below name only references, so they stay valid after this function
    // returns for as long as the objects live. A plain local value captured this way would dangle.
    research.Keep(saver.farmReady.Subscribe([&] { research.Setup(ResourceManager::GetAllUnlocks()); }));
    research.Keep(research.toggled.Subscribe([&](bool open) { ShowControlsFor(open, row, workspace); }));

    if (PlatformHandler* handler = PlatformManager::Handler()) {
        research.reviewPrompt = &handler->Review();
        root.CreateChild("ReviewPlaytime").Add<ReviewPlaytime>(handler->Review(), menu);
    }

    ColoredButton& toggle = row.AddButton(MainButton::Research, [&] { research.OpenCloseMenu(); });
    toggle.Owner().Add<FlashingButton>(toggle, sim);
}

} // namespace qeld
