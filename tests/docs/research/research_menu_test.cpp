/*
 * Plays the research screen on a phone, a tablet and a desktop: opening it, buying, panning,
 * zooming and turning the device. A typical test gives the simulation some research and hay, opens
 * the tree with its button, acts through taps, and reads the result from the boxes, the simulation
 * or the open windows. A purchase takes two taps, one on a box and one on the action in its
 * tooltip. The last test checks the choice of pages on its own, without a game.
 */
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "docs/research/flashing_button.h"
#include "docs/research/research_menu.h"
#include "docs/research/tree_view.h"
#include "docs/research/unlock_box.h"
#include "driver/game_test.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/widgets/button.h"
#include "render/camera/camera_controller.h"
#include "saves/tutorial_progress.h"
#include "sim/runners/main_sim.h"
#include "support/stats_store.h"
#include "support/test_farm.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;

int Hay() {
    return StringIds::GetItemId("hay");
}

// The base class depends on the template parameter, so its members need this-> inside the fixture.
template <DeviceProfile (*Profile)()>
class Research : public PlayedGame<Profile> {
protected:
    template <class T>
    T& Find() {
        // The result is not checked, so the component must be in the scene. The tree is found this
        // way while it is closed, too.
        return *this->Scene().template GetInChildren<T>();
    }
    ResearchMenu& Tree() { return Find<ResearchMenu>(); }
    UnlockBox& Box(std::string_view name) { return *Tree().TryGetBox(name); }
    MainSim& Sim() { return *MainSim::Inst(); }

    // Replaces the simulation's state before the tree opens, so the first view is already made for
    // that research. The same button also closes the tree, so call this only while it is closed.
    void OpenTreeWith(std::vector<std::string> research, double hay) {
        Sim().SetupSim(std::move(research), ItemBlock(Hay(), hay), false);
        this->Tap("Research");
        this->Wait(0.3f);
    }

    void TapBox(const char* name) {
        this->Tap(name);
        this->Wait(0.3f);
    }

    // Presses the action whether or not the purchase can succeed, so the caller has to check the
    // outcome. The tests of refused purchases rely on this.
    void Buy(const char* name) {
        TapBox(name);
        this->Tap("TooltipAction");
        this->Wait(0.3f);
    }

    std::vector<std::string> OpenPages() {
        std::vector<std::string> pages;
        for (Window* window : this->Scene().template GetAllInChildren<Window>()) {
            if (const auto* docs = window->Owner().Get<IDocsWindowContent>())
                pages.emplace_back(docs->OpenDoc());
        }
        return pages;
    }

    // As shares of the screen.
    Vec2 PlaceOf(std::string_view name) {
        // The middle of the screen is 0.5 on both axes and y grows upwards. Shares can still be
        // compared after the device has turned and the screen's sides have changed.
        return Box(name).GetRect().WorldRect().Center() / this->ScreenSize();
    }
};

using PhoneResearch = Research<DeviceProfile::Phone>;
using TabletResearch = Research<DeviceProfile::Tablet>;
using DesktopResearch = Research<DeviceProfile::Desktop>;

TEST_F(PhoneResearch, TheButtonSwapsFarmAndTreeAndTheViewIsKept) {
    OpenTreeWith({}, 0);
    EXPECT_FALSE(Find<Workspace>().Owner().IsActive());
    for (const char* hidden : {"Plus", "Info", "Search", "Menu"})
        EXPECT_FALSE(FindReachable(hidden)) << hidden;
    EXPECT_NEAR(PlaceOf("grass").x, 0.5f, 0.01f);
    EXPECT_TRUE(TutorialProgress::IsTipDone(FlashingButton::PRESSED_FLAG));

    const Vec2 framed = PlaceOf("loops");
    Drag("loops", {0, 150});
    Wait(3);
    const Vec2 dragged = PlaceOf("loops");
    EXPECT_GT(dragged.y, framed.y + 0.1f);

    Press(KeyCode::Escape);
    EXPECT_FALSE(Tree().IsOpen());
    EXPECT_TRUE(FindReachable("Plus"));
    Tap("Research");
    // Opened again, the tree stands where the drag left it, not where it was first framed.
    EXPECT_NEAR(PlaceOf("loops").y, dragged.y, 0.01f);

    Pinch(ScreenSize() / 2.0f, 300, 150);
    EXPECT_LT(Tree().CurrentZoom(), 0.7f);
}

TEST_F(PhoneResearch, TheFarmGoesOnUndrawnBehindTheTree) {
    // This is a reference, so later checks read the camera's present mask, while drawn keeps a
    // copy of the mask from before the tree opened.
    const std::uint32_t& farmLayers = Find<Workspace>().view.camera.GetCamera().layerMask;
    const std::uint32_t drawn = farmLayers;
    ASSERT_NE(drawn, 0u);
    OpenTreeWith({}, 0);
    const Duration opened = Sim().GetCurrentTime();
    Wait(1);
    EXPECT_EQ(farmLayers, 0u);
    // The mask is 0 while the simulation's clock moves on by more than half a second, so only the
    // drawing stops.
    EXPECT_GT(Sim().GetCurrentTime(), opened + Duration::FromSeconds(0.5));

    Tap("Research");
    Step();
    EXPECT_EQ(farmLayers, drawn);
}

TEST_F(PhoneResearch, BuyingTakesTheItemsLightsTheChildrenAndOpensThePageOnce) {
    const UnlockSO& loops = *ResourceManager::GetUnlock("loops");
    // Two hay more than the price: the 2 left after the purchase shows that exactly the cost was
    // taken.
    OpenTreeWith({}, loops.unlockCost.GetNumber(Hay()) + 2);
    EXPECT_EQ(Box("expand").State(), UnlockState::Locked);

    Buy("loops");
    EXPECT_EQ(Sim().GetNumItem(Hay()), 2);
    EXPECT_EQ(Box("loops").State(), UnlockState::Unlocked);
    EXPECT_EQ(Box("expand").State(), UnlockState::Unlockable);
    EXPECT_FALSE(Tree().IsOpen());
    EXPECT_THAT(OpenPages(), Contains(loops.docs).Times(1));

    // Makes the box refresh while its research is already owned, which must not open the page a
    // second time.
    Box("loops").InvalidateVisuals();
    Step(2);
    EXPECT_THAT(OpenPages(), Contains(loops.docs).Times(1));
}

TEST_F(TabletResearch, WhatIsLockedOrTooDearCannotBeBought) {
    OpenTreeWith({}, 1);
    Buy("loops");
    EXPECT_FALSE(Sim().IsUnlocked("loops"));

    // With a million hay, only the missing research loops can stop the purchase of expand. The
    // unchanged amount shows that a refused purchase costs nothing.
    Sim().SetupSim({}, ItemBlock(Hay(), 1e6), false);
    Buy("expand");
    EXPECT_TRUE(Box("loops").IsAffordable());
    EXPECT_FALSE(Box("expand").IsAffordable());
    EXPECT_EQ(Sim().GetNumItem(Hay()), 1e6);
}

TEST_F(TabletResearch, ResearchThatWaitsForAnotherCannotBeBoughtBeforeIt) {
    // Hay is plentiful and loops and expand are owned, so plant is held back only by the research
    // if, as the second purchase shows.
    OpenTreeWith({"loops", "expand"}, 1e6);
    Buy("plant");
    EXPECT_FALSE(Box("plant").IsAffordable());
    EXPECT_FALSE(Sim().IsUnlocked("plant"));

    Buy("if");
    EXPECT_TRUE(Box("plant").IsAffordable());
}

TEST_F(TabletResearch, AnUpgradeShowsItsProgressAndLeavesTheTreeOpen) {
    OpenTreeWith({}, 1e6);
    const int levels = Box("grass").unlockSO.maxUnlockLevel;
    Buy("grass");
    // Grass counts as level 1 before anything is bought, so one purchase makes it 2. Unlike buying
    // loops, an upgrade keeps the tree open.
    EXPECT_TRUE(ShowsText("2 / " + std::to_string(levels)));
    EXPECT_TRUE(Tree().IsOpen());

    // The tooltip stays, and now offers the next level, which takes wood.
    Tap("TooltipAction");
    Step(2);
    EXPECT_FALSE(Box("grass").IsAffordable());
    // The farm has only hay, so the second press changes nothing and the level stays at 2.
    EXPECT_EQ(Sim().NumUnlocked("grass"), 2);
}

TEST_F(TabletResearch, ResearchBoughtWhileTheTreeIsClosedOpensItsPageButOwnedResearchDoesNot) {
    Sim().SetupSim({"loops"}, ItemBlock(Hay(), 1e6), false);
    const UnlockSO& expand = Box("expand").unlockSO;
    // This goes straight to the simulation, past the boxes and tooltips, and the page still has to
    // open. Loops was part of the state that SetupSim put in place, so it counts as owned and
    // opens nothing.
    ASSERT_TRUE(Sim().UnlockOrUpgrade(expand));
    Step(2);
    EXPECT_THAT(OpenPages(), Contains(expand.docs));
    EXPECT_THAT(OpenPages(), Contains(Box("loops").unlockSO.docs).Times(0));
}

TEST_F(TabletResearch, TheButtonFlashesFromTheFirstHayUntilItIsPressed) {
    const engine::Button& button = *FindReachable("Research")->Get<engine::Button>();
    // A copy of the colour from before any hay arrives; the flashing is recognised by a difference
    // from it, and its end by an exact return to it.
    const engine::Color resting = button.Colors().normal;
    Wait(0.5f);
    EXPECT_EQ(button.Colors().normal, resting);

    Sim().SetupSim({}, ItemBlock(Hay(), 1), false);
    Step(2);
    EXPECT_NE(button.Colors().normal, resting);

    Tap("Research");
    Step(2);
    EXPECT_EQ(button.Colors().normal, resting);
}

TEST_F(TabletResearch, ALevelThatIsTooHighStopsAchievementsUntilItIsReset) {
    OpenTreeWith({"grass_99"}, 0);
    EXPECT_TRUE(ShowsText("TOO HIGH"));
    EXPECT_FALSE(Achievements::Counted());

    // On a level that is too high, the tooltip's action resets it instead of selling the next one,
    // so this works with no hay at all.
    Buy("grass");
    EXPECT_EQ(Box("grass").State(), UnlockState::Unlocked);
    EXPECT_FALSE(ShowsText("TOO HIGH"));
    EXPECT_TRUE(Achievements::Counted());

    // A sound save that is loaded instead has no box to reset.
    Achievements::SetCounted(false);
    // Setup looks at the levels afresh and, finding none too high, turns counting back on by
    // itself.
    Tree().Setup(ResourceManager::GetAllUnlocks());
    EXPECT_TRUE(Achievements::Counted());
}

TEST_F(TabletResearch, OnlyACompleteTreeEarnsTheAchievement) {
    // Research with several levels has to be owned at its highest one, so it is saved with that
    // level, while the rest is saved by name alone.
    std::vector<std::string> everything;
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        everything.push_back(research->IsMultiUnlock()
                                 ? SavedResearch::WithLevel(research->unlockName, research->maxUnlockLevel)
                                 : research->unlockName);
    const auto earnedWith = [&](std::vector<std::string> owned, std::span<const UnlockSO* const> catalogue) {
        StatsStore store;
        Achievements::SetStore(&store);
        Sim().SetupSim(std::move(owned), {}, false);
        Tree().Setup(catalogue);
        Step(2);
        // The store lives only as long as this call, so it must be detached before the lambda
        // returns, or Achievements would keep a pointer to a destroyed object.
        Achievements::SetStore(nullptr);
        return std::ranges::count(store.achievements, "UNLOCK_EVERYTHING") > 0;
    };

    // An empty catalogue has nothing left to buy, yet it must not count as complete. The next case
    // lacks just one piece of research.
    EXPECT_FALSE(earnedWith({}, {}));
    EXPECT_FALSE(earnedWith({everything.begin(), everything.end() - 1}, ResourceManager::GetAllUnlocks()));
    EXPECT_TRUE(earnedWith(everything, ResourceManager::GetAllUnlocks()));
}

TEST_F(PhoneResearch, TurningTheDeviceKeepsTheCentreBoxInPlace) {
    OpenTreeWith({}, 0);
    Tree().CenterOnBox(Box("trees"), 1);
    // Moves the box a little off the centre, so the test also covers a box that is merely near the
    // middle.
    Tree().Pan({0, 0}, {20, -25});
    Step(2);
    const Vec2 place = PlaceOf("trees");
    ASSERT_NEAR(place.x, 0.5f, 0.1f);

    for (int turn = 0; turn < 2; ++turn) {
        const Vec2 inTree = Box("trees").GetRect().AnchoredPosition();
        Rotate();
        Wait(1);
        // The layout has to change with the turn, otherwise the unchanged place on the screen
        // would prove nothing.
        EXPECT_NE(Box("trees").GetRect().AnchoredPosition(), inTree);
        EXPECT_LT(glm::distance(PlaceOf("trees"), place), 0.002f);
    }
}

TEST_F(DesktopResearch, TheFirstOpeningShowsTheRootAtTheTopAndTheWayToTheNewResearch) {
    OpenTreeWith({"loops", "expand", "speed"}, 1000);
    SaveScreenshot("research_desktop_first_opening");
    EXPECT_NEAR(PlaceOf("grass").x, 0.5f, 0.01f);
    EXPECT_GT(PlaceOf("grass").y, 0.7f);
    const engine::Rect screen{Vec2(0), ScreenSize()};
    const engine::Rect newBox = Box("if").GetRect().WorldRect();
    // Both corners lie within the screen, so the whole box is visible and not just its middle.
    EXPECT_TRUE(screen.Contains(newBox.min) && screen.Contains(newBox.max));
}

// A farm grown far along opens the tree zoomed further out, and its root still starts below the farm's
// items.
TEST_F(PhoneResearch, TheFirstOpeningOfAGrownFarmShowsTheRootBelowTheItems) {
    Sim().SetupSim(ResearchWith({{"expand", 3}, {"loops", 1}}), ItemBlock(Hay(), 1000), false);
    Wait(0.3f);
    const std::optional<engine::Rect> items = Find<Workspace>().hudCover.ResourceItems();
    ASSERT_TRUE(items);
    Tap("Research");
    Wait(0.3f);
    SaveScreenshot("research_phone_grown_first_opening");
    const engine::Rect root = Box("grass").GetRect().WorldRect();
    // The root's upper edge is compared with the items' lower edge, so the two may not even touch.
    EXPECT_LT(root.max.y, items->min.y);
    const engine::Rect screen{Vec2(0), ScreenSize()};
    const engine::Rect newBox = Box("if").GetRect().WorldRect();
    EXPECT_TRUE(screen.Contains(newBox.min) && screen.Contains(newBox.max));
}

TEST_F(PhoneResearch, UprightTheBoxesEndAboveTheButtons) {
    OpenTreeWith({"loops", "expand", "speed"}, 1000);
    SaveScreenshot("research_phone_upright_above_the_buttons");
    // The button back to the farm stands where the tree's middle column runs.
    const engine::Object* button = FindReachable("Research");
    ASSERT_TRUE(button && engine::RectOf(*button));
    const engine::Rect back = engine::RectOf(*button)->WorldRect();
    for (const float above : {0.0f, 0.5f, 1.0f}) {
        // The points run from the button's upper edge to a fifth of its height above it: for a
        // button 50 high, 0, 5 and 10 above.
        const Vec2 point(back.Center().x, back.max.y + above * back.Height() * 0.2f);
        const engine::Object* reached = engine::Raycast(point);
        EXPECT_FALSE(reached && reached->GetInParents<UnlockBox>()) << above;
    }
}

// The farm's items stay over the tree: a box dragged up is cut off at a line below them, and is neither drawn
// nor tapped beside or under them.
TEST_F(PhoneResearch, ADraggedBoxGoesUnderTheLineBelowTheItems) {
    OpenTreeWith({"loops"}, 1000);
    const std::optional<engine::Rect> items = Find<Workspace>().hudCover.ResourceItems();
    ASSERT_TRUE(items);
    const engine::Rect box = Box("loops").GetRect().WorldRect();
    // Its top to the items' upper half, its bottom below them.
    Tree().Pan(Vec2(box.Center().x, box.max.y),
               Vec2(box.Center().x, items->Center().y + items->Height() / 4));
    Wait(0.3f);
    SaveScreenshot("research_phone_dragged_under_the_items");
    const engine::Rect dragged = Box("loops").GetRect().WorldRect();
    // The box must reach across the items' middle and also show below them; without both, the
    // raycasts that follow would prove nothing.
    ASSERT_TRUE(dragged.Contains(Vec2(dragged.Center().x, items->Center().y)));
    ASSERT_LT(dragged.min.y + 2, items->min.y);
    for (const float y : {items->Center().y, items->min.y}) {
        const engine::Object* reached = engine::Raycast(Vec2(dragged.Center().x, y));
        // Hitting the items or nothing at all is fine, as long as what is hit does not belong to a
        // box.
        EXPECT_FALSE(reached && reached->GetInParents<UnlockBox>()) << y;
    }
    const engine::Object* below = engine::Raycast(Vec2(dragged.Center().x, dragged.min.y + 2));
    EXPECT_TRUE(below && below->GetInParents<UnlockBox>());
}

TEST_F(TabletResearch, TheWheelZoomsAboutThePointerWithinLimits) {
    OpenTreeWith({}, 0);
    const Vec2 place = PlaceOf("hats");
    Wheel("hats", 3);
    Wait(1);
    EXPECT_GT(Tree().CurrentZoom(), 1.2f);
    // The box under the pointer keeps its place while the tree grows around it.
    EXPECT_LT(glm::distance(PlaceOf("hats"), place), 0.002f);

    // These turns go far beyond the limit, so the zoom must stop at exactly the smallest scale.
    for (int i = 0; i < 10; ++i)
        Wheel(ScreenSize() / 2.0f, -5);
    EXPECT_EQ(Tree().CurrentZoom(), TreeView::MIN_ZOOM_SCALE);
}

TEST(ResearchPages, EachOpensOnceAndTheSecondExpansionHasItsOwn) {
    const UnlockSO& expand = *ResourceManager::GetUnlock("expand");
    ResearchPages pages;
    std::vector<std::string> opened;
    // Level 0 gives no page, the first 1 gives the research's own page and the first 2 the second
    // page. The repeated levels and level 3 give nothing, which leaves two pages in that order.
    for (const int level : {0, 1, 1, 2, 2, 3}) {
        if (const std::optional<std::string> page = pages.TakePageFor(expand, level))
            opened.push_back(*page);
    }
    EXPECT_THAT(opened, ElementsAre(expand.docs, "docs/unlocks/expand_2.md"));
}

} // namespace
} // namespace qeld
