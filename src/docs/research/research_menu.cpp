/*
 * Runs the research screen and keeps it in step with the simulation. Setup turns a catalogue into
 * a tree, its plans and its boxes; from then on the update reads all levels once and walks down
 * from the roots, refreshing boxes, opening pages and finding out whether everything is complete.
 * Boxes, levels and awaited places are all indexed by the tree's node numbers, so they have to be
 * rebuilt together. The view is made on creation, and Setup relies on it.
 */
#include "docs/research/research_menu.h"

#include "content/catalogue/unlock_so.h"
#include "core/scroll_zoom_util.h"
#include "docs/research/connector_lines.h"
#include "docs/research/layout/opening_zoom.h"
#include "docs/research/tree_view.h"
#include "docs/research/unlock_box.h"
#include "platform/platform_manager.h"
#include "platform/review/review_prompt.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/sound/audio_event_manager.h"
#include "ui/theme/theme_manager.h"
#include "workspace/hud/bar/portrait_bottom_bar.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float ZOOM_SPEED = 1.1f;

// Without a platform handler the layout counts as landscape.
bool IsLandscapeNow() {
    const PlatformHandler* handler = PlatformManager::Handler();
    return !handler || handler->IsLandscape();
}

engine::Node HangFromTop(engine::Node parent, std::string name, Vec2 size = Vec2(0)) {
    return parent.Child(std::move(name)).At(Anchor::UpperCenter, Vec2(0), size);
}

} // namespace

void ResearchMenu::OnCreated() {
    view = &engine::Node(*this).Child("Tree").Stretch().Active(false).Add<TreeView>();

    // A page reported here counts as opened, so reaching the level that brings it no longer opens
    // it.
    Keep(sim.ownedDocsPageFound.Subscribe(
        [this](std::string_view page) { openedUnlockDocs.MarkOpened(page); }));
    Keep(ThemeManager::OnThemeChanged([this](const ColorTheme&) {
        for (const Ref<UnlockBox>& box : boxes)
            box->InvalidateVisuals();
    }));
    if (PlatformHandler* handler = PlatformManager::Handler())
        Keep(handler->OnOrientationChanged.Subscribe([this](bool wide) { HandleOrientationChanged(wide); }));
}

void ResearchMenu::Setup(std::span<const UnlockSO* const> catalogue) {
    // An earlier save may have had a level that is too high. If this one has, its box will say so.
    Achievements::SetCounted(true);

    // The tree and the names below refer to the catalogue's own objects, which must stay alive
    // until the next setup.
    tree = ResearchTree::Of(catalogue);
    levelNames.clear();
    awaitedAt.clear();
    for (const UnlockSO* research : tree.researches)
        levelNames.push_back(research->unlockName);
    // A second pass, so that the first places in the list equal the node numbers. With three
    // researches of which only the second awaits another, there are four names and `awaitedAt` is
    // {-1, 3, -1}.
    for (const UnlockSO* research : tree.researches) {
        const std::string& awaited = research->additionalUnlockRequirement.unlockName;
        awaitedAt.push_back(awaited.empty() ? NOTHING_AWAITED : static_cast<int>(levelNames.size()));
        if (!awaited.empty())
            levelNames.push_back(awaited);
    }
    levels.resize(levelNames.size());
    landscapePlan = TreePlan::Landscape(tree);
    if (PlatformManager::UsesMobileLayout())
        portraitPlan = TreePlan::Portrait(tree);

    // A relayout that still waits for its frame holds a pointer to one of the boxes about to be
    // destroyed.
    relayout.Cancel();
    CreateBoxes();
    ApplyLayout(IsLandscapeNow());
}

void ResearchMenu::CreateBoxes() {
    const engine::Node container = view->Container();
    container.GetObject().DestroyChildren();
    boxes.clear();

    const engine::Node lineLayer = HangFromTop(container, "Lines");
    for (const UnlockSO* research : tree.researches) {
        auto& lines = HangFromTop(lineLayer, "Connectors").Add<ConnectorLines>();
        // It shows once a layout has given it a place.
        const engine::Node box =
            HangFromTop(container, research->unlockName, BoxSize(*research)).Active(false);
        boxes.emplace_back(box.Add<UnlockBox>(*research, sim, lines));
    }
}

void ResearchMenu::ApplyLayout(bool landscape) {
    // Without a portrait plan this stays true whatever the device reports, so the portrait plan
    // may be dereferenced wherever the flag is false.
    appliedLandscape = landscape || !portraitPlan;
    const TreePlan& plan = appliedLandscape ? landscapePlan : *portraitPlan;
    view->SetAreaSize(plan.size);
    // A plan covers the first root's subtree only; boxes outside it are never activated here.
    for (const auto& [node, planned] : plan.boxes) {
        engine::Node(*boxes[node]).Position(planned.TopCenter()).Active(true);
        boxes[node]->lines.SetSegments(planned.lines);
    }
}

void ResearchMenu::HandleOrientationChanged(bool landscape) {
    // Cancelled before the test below: if the device is turned back while a relayout is waiting,
    // the layout in place already fits and the pending one must not run.
    relayout.Cancel();
    if (!portraitPlan || appliedLandscape == landscape)
        return;
    if (IsOpen())
        relayout = RelayoutKeepingView(landscape);
    else
        ApplyLayout(landscape);
}

Task<> ResearchMenu::RelayoutKeepingView(bool landscape) {
    std::vector<RectTransform*> placed;
    for (const auto& [node, planned] : landscapePlan.boxes)
        placed.push_back(&boxes[node]->GetRect());
    // Taken before the wait, while the boxes still stand where the player sees them.
    const TreeView::Landmark landmark = view->NearestToCenter(placed);

    // By then the canvas has its new size and scale.
    co_await NextFrame();
    ApplyLayout(landscape);
    view->Show(landmark);
}

void ResearchMenu::Update() {
    KeepBoxesClearOfTheButtons();
    const ThemePtr theme = ThemeManager::Theme();
    // With no roots the walk below would leave `allUnlocked` true, and an empty tree could earn
    // the achievement.
    if (!theme || tree.roots.empty())
        return;

    const ItemBlock inventory = sim.ReadItemsAndLevels(levelNames, levels);
    bool allUnlocked = true;
    for (const int root : tree.roots)
        allUnlocked &= RefreshSubtree(root, true, *theme, inventory);

    if (allUnlocked && !sim.IsSimulating() && !qeld::IsOpen(workspace.overlays.leaderboardScreen))
        Achievements::UnlockAchievement("UNLOCK_EVERYTHING");
}

void ResearchMenu::KeepBoxesClearOfTheButtons() {
    // Upright, the button that leads back to the farm stands over the middle of the tree.
    const PortraitBottomBar* bar = workspace.hudCover.BottomBar();
    const bool upright = bar && !bar->IsLandscape();
    // The farm's items stay over the tree; a box dragged up goes under the line below them, not under them.
    const std::optional<Rect> items = workspace.hudCover.ResourceItems();
    const float gap = bar ? bar->Metrics().Gap() : 0;
    view->Cut(upright ? bar->Metrics().RowTop() + gap : 0,
              items ? std::optional(items->min.y - gap) : std::nullopt);
}

// Passes reachability down and completeness up. A child can be unlocked only if every node above
// it has at least level 1: with the root at 1 and its child at 0, the child is within reach but
// the grandchild is not. What a research additionally awaits is handed to its box separately and
// does not hold back its children. It needs the levels that the update has just read.
bool ResearchMenu::RefreshSubtree(int node, bool unlockable, const ColorTheme& theme,
                                  const ItemBlock& inventory) {
    const UnlockSO& research = *tree.researches[node];
    const int level = levels[node];
    const int awaited = awaitedAt[node];
    const bool awaitedOwned =
        awaited == NOTHING_AWAITED || levels[awaited] >= research.additionalUnlockRequirement.level;
    if (boxes[node]->Refresh(theme, level, unlockable, awaitedOwned, inventory))
        OpenPageFor(research, level);

    bool complete = level >= research.maxUnlockLevel;
    for (const int child : tree.children[node])
        complete &= RefreshSubtree(child, unlockable && level > 0, theme, inventory);
    return complete;
}

void ResearchMenu::OpenPageFor(const UnlockSO& research, int level) {
    // Leaves before the page is taken, so a page skipped during simulation is not marked as
    // opened.
    if (sim.IsSimulating())
        return;
    const std::optional<std::string> page = openedUnlockDocs.TakePageFor(research, level);
    if (!page)
        return;
    // The callback may run after this method has returned, so it carries its own copy of the page.
    if (reviewPrompt && reviewPrompt->ShouldRequestFor(research))
        reviewPrompt->RequestThen([&workspace = workspace, page = *page] { workspace.OpenAndGoTo(page); },
                                  this);
    else
        workspace.OpenAndGoTo(*page);
}

bool ResearchMenu::IsOpen() const {
    return view->Owner().IsActiveInHierarchy();
}

void ResearchMenu::OpenCloseMenu() {
    // Settled before anything is switched, because IsOpen reads the very activity that changes
    // below.
    const bool opening = !IsOpen();
    workspace.Owner().SetActive(!opening);
    view->Owner().SetActive(opening);
    AudioEventManager::SetGameStateParam(opening ? AudioGameState::Research : AudioGameState::Play);
    if (opening)
        FrameFirstOpening();
    toggled.Raise(opening);
}

void ResearchMenu::FrameFirstOpening() {
    // The empty tree is tested first, so it does not use up the single framing; the flag is set
    // only once there is a root to show.
    if (tree.roots.empty() || std::exchange(firstOpeningFramed, true))
        return;
    // The tree starts below the farm's items, and the way to the new research ends above the buttons.
    KeepBoxesClearOfTheButtons();
    // The zoom is set before scrolling, since a later change of scale would move the root away
    // from the top.
    view->SetZoom(OpeningZoom(view->Zoom(), view->UncutRect().Height(), NewBoxBottom()));
    view->ShowTop(boxes[tree.roots.front()]->GetRect());
}

std::optional<float> ResearchMenu::NewBoxBottom() const {
    const TreePlan& plan = appliedLandscape ? landscapePlan : *portraitPlan;
    std::optional<float> bottom;
    for (const auto& [node, planned] : plan.boxes) {
        // The top of the tree is y = 0 and y grows upwards, hence the sign: a box 150 high in row
        // 1 ends at 620 + 150 = 770. With nothing to unlock, the result stays empty.
        if (boxes[node]->State() == UnlockState::Unlockable)
            bottom = std::max(bottom.value_or(0), -planned.rect.min.y);
    }
    return bottom;
}

void ResearchMenu::Close() {
    if (IsOpen())
        OpenCloseMenu();
}

float ResearchMenu::CurrentZoom() const {
    return view->Zoom();
}

void ResearchMenu::SetZoom(float zoom) {
    view->SetZoom(zoom);
}

void ResearchMenu::Scroll(float zoomAmount) {
    if (zoomAmount != 0) {
        // The step multiplies the current zoom, and the spot under the pointer stays where it is.
        view->ApplyZoom(CurrentZoom() * ScrollZoomUtil::StepFactor(zoomAmount, ZOOM_SPEED),
                        GameInput::PointerScreenPosition());
    }
}

void ResearchMenu::Pan(Vec2 prevScreen, Vec2 currScreen) {
    view->Scroller().PanByScreenDelta(prevScreen, currScreen);
}

UnlockBox* ResearchMenu::TryGetBox(std::string_view unlockName) const {
    const auto found = std::ranges::find(tree.researches, unlockName, &UnlockSO::unlockName);
    // Boxes were created in the order of the researches, so the place found in one list serves for
    // the other.
    return found != tree.researches.end() ? boxes[found - tree.researches.begin()].Get() : nullptr;
}

PinchAwareScrollRect* ResearchMenu::Scroller() const {
    return view ? &view->Scroller() : nullptr;
}

void ResearchMenu::CenterOnBox(const UnlockBox& box, float zoom) {
    view->SetZoom(zoom);
    view->Show({.box = &box.GetRect()});
}

} // namespace qeld
