#include "sim/runners/main_sim.h"
#include "workspace/tooltip_test.h"

namespace qeld {
namespace {

using engine::Vec2;

template <class Game>
class FarmWithTooltips : public TooltipGame<Game> {
protected:
    void SetUp() override {
        TooltipGame<Game>::SetUp();
        MainSim::Inst()->SetupSim(ResearchWith(), ItemsOf({{"hay", 1250}, {"wood", 30}}), false);
        FrameFarm();
    }

    void FrameFarm() {
        this->Wait(1);
        this->workspace->framing.RecenterOnFarm();
        this->Wait(1);
    }

    // Runs the check with the device held as it starts, and again after turning it.
    void BothWaysUp(const std::function<void(std::string)>& check) {
        for (int turn = 0; turn < 2; ++turn) {
            check(std::string(this->profile.hasMouse ? "_tablet" : "_phone") +
                  (ScreenIsPortrait() ? "_portrait" : "_landscape"));
            this->Turn();
            FrameFarm();
        }
    }

    Vec2 OnTheFarm() const { return this->ScreenSize() / 2.0f; }

    bool ShowsItem(std::string_view name) const {
        return this->Tip().Panel().container.Owner().FindDescendant(name) != nullptr;
    }
};

using PhoneTooltips = FarmWithTooltips<PhoneGame>;
using TabletTooltips = FarmWithTooltips<TabletGame>;

TEST_F(TabletTooltips, ARestingMouseDescribesTheBlock) {
    BothWaysUp([&](std::string pose) {
        Hover(OnTheFarm());
        Wait(0.2f);
        EXPECT_FALSE(Shows());
        Wait(0.4f);
        ExpectReadable("tooltip_farm" + pose);
        EXPECT_TRUE(ShowsText("Entities.Grass"));
        EXPECT_TRUE(ShowsItem("hay"));

        PointerDown(OnTheFarm());
        EXPECT_FALSE(Shows());
        PointerUp();
        Hover("Plus");
        Wait(1);
        ExpectReadable("tooltip_button" + pose);
        EXPECT_FALSE(MainSim::Inst()->HoveredBlock());
    });
}

TEST_F(TabletTooltips, TheTextFollowsAGrowingCropWithoutBlinking) {
    CodeFile file("trees", uR"(
for x in range(get_world_size()):
    for y in range(get_world_size()):
        plant(Entities.Tree)
        move(North)
    move(East)
)");
    MainSim::Inst()->StartMainExecution(ParseOrFail(file), false);
    Hover(OnTheFarm());
    WaitUntil([&] { return ShowsText("Entities.Tree"); });
    const std::string before = Text();
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_TRUE(Shows() && ShowsText("Entities.Tree"));
    }
    WaitUntil([&] { return Text() != before; });
    ExpectReadable("tooltip_growing");
}

TEST_F(PhoneTooltips, ATapDescribesTheBlockAndASecondOneHidesIt) {
    BothWaysUp([&](std::string pose) {
        Tap(OnTheFarm());
        Wait(0.5f);
        ExpectReadable("tooltip_farm" + pose);
        Tap(OnTheFarm());
        Wait(0.5f);
        EXPECT_FALSE(Shows());

        Drag(OnTheFarm(), {30, 0});
        Wait(0.5f);
        EXPECT_FALSE(Shows());

        PointerDown("Plus");
        Wait(1);
        ExpectReadable("tooltip_button" + pose);
        const engine::Rect plus = engine::RectOf(*FindReachable("Plus"))->WorldRect();
        EXPECT_TRUE(!ScreenIsPortrait() || Bounds().min.y > plus.max.y);
        PointerUp();
        EXPECT_TRUE(workspace->OpenWindows().empty());
    });
}

TEST_F(TabletTooltips, AHoveredItemTellsItsAmountAndARightClickOpensItsPage) {
    BothWaysUp([&](std::string pose) {
        Hover("hay");
        Wait(0.1f);
        ExpectReadable("tooltip_item" + pose);
        EXPECT_TRUE(ShowsText("You have 1250"));
        EXPECT_TRUE(ShowsText("Right-click"));
        EXPECT_FALSE(ShowsText("Read more"));
    });
    Hover("hay");
    Wait(0.1f);
    RightClick("hay");
    EXPECT_EQ(workspace->OpenWindows().size(), 1u);
}

TEST_F(PhoneTooltips, ATappedItemStaysAndItsButtonOpensItsPage) {
    BothWaysUp([&](std::string pose) {
        Tap("wood");
        Wait(0.1f);
        ExpectReadable("tooltip_item" + pose);
        EXPECT_TRUE(ShowsText("You have 30"));
        EXPECT_FALSE(ShowsText("Right-click"));
        EXPECT_TRUE(FindReachable("wood"));
        Tap("wood");
    });
    Tap("wood");
    Wait(0.1f);
    Tap("Read more");
    EXPECT_FALSE(Shows());
    EXPECT_EQ(workspace->OpenWindows().size(), 1u);
}

} // namespace
} // namespace qeld
