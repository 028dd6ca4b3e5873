#pragma once

#include "docs/research/layout/tree_plan.h"
#include "docs/research/research_pages.h"
#include "engine/canvas/widget.h"
#include "engine/scene/task.h"
#include "workspace/overlays.h"

namespace qeld {

class ReviewPrompt;

class ItemBlock;
class MainSim;
class PinchAwareScrollRect;
class TreeView;
class UnlockBox;
class Workspace;
struct ColorTheme;

// The research tree, which takes the place of the farm and its windows while it is open. It goes on a
// canvas of its own.
//
// It follows the farm every frame, also while it is closed: a research that a program buys opens its page
// too. Both layouts are worked out once per save, so turning the device only moves boxes.
class ResearchMenu : public engine::Widget, public IResearchScreen {
public:
    ResearchMenu(MainSim& sim, Workspace& workspace) : sim(sim), workspace(workspace) {}

    // Raised with "open" when the tree and the farm have changed places.
    engine::Event<bool> toggled;
    // Asked before the page of a first purchase opens; none on a platform without a store review.
    ReviewPrompt* reviewPrompt = nullptr;
    ResearchPages openedUnlockDocs;

    // Builds the tree anew. Call it whenever a save has been loaded.
    void Setup(std::span<const UnlockSO* const> catalogue);

    bool IsOpen() const override;
    void OpenCloseMenu() override;
    void Close() override;

    float CurrentZoom() const override;
    void SetZoom(float zoom) override;
    void Scroll(float zoomAmount) override;
    void Pan(engine::Vec2 prevScreen, engine::Vec2 currScreen) override;

    // Null when there is none of that name. Its object has the name too.
    UnlockBox* TryGetBox(std::string_view unlockName) const;
    // The tree's scroll view; null before the tree is built.
    PinchAwareScrollRect* Scroller() const;
    void CenterOnBox(const UnlockBox& box, float zoom);

protected:
    void OnCreated() override;
    void Update() override;

private:
    void CreateBoxes();
    void ApplyLayout(bool landscape);
    void HandleOrientationChanged(bool landscape);
    engine::Task<> RelayoutKeepingView(bool landscape);
    // Once: the root at the top centre, zoomed out to show the way to what is new.
    void FrameFirstOpening();
    // How far below the top of the tree the lowest research that has newly come within reach ends.
    std::optional<float> NewBoxBottom() const;
    void KeepBoxesClearOfTheButtons();
    // True when everything in that subtree is at its highest level.
    bool RefreshSubtree(int node, bool unlockable, const ColorTheme& theme, const ItemBlock& inventory);
    void OpenPageFor(const UnlockSO& research, int level);

    MainSim& sim;
    Workspace& workspace;
    TreeView* view = nullptr;

    ResearchTree tree;
    static constexpr int NOTHING_AWAITED = -1;

    // Both by node.
    std::vector<engine::Ref<UnlockBox>> boxes;
    // The tree's researches by node, then each research that a node also waits for.
    std::vector<std::string_view> levelNames;
    // Read from the farm once a frame, by the place of the name above.
    std::vector<int> levels;
    // By node: where in the names above the research that it also waits for is, or NOTHING_AWAITED.
    std::vector<int> awaitedAt;

    TreePlan landscapePlan;
    // Only where the device can be turned.
    std::optional<TreePlan> portraitPlan;
    bool appliedLandscape = true;
    engine::Task<> relayout;
    bool firstOpeningFramed = false;
};

} // namespace qeld
