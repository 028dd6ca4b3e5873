/*
 * Drives the running game with a mouse or a finger and checks the tooltips of farm blocks,
 * buttons, inventory items, words of code and research boxes. The fixture fills the simulation
 * with known amounts and centres the farm, so that the middle of the screen is a block to point
 * at. Most tests hand their steps to BothWaysUp, which runs them once as the device is held and
 * once after a turn, in the same game: a check has to close what it opened, or the second run
 * starts from its leftovers. The waits are part of what is tested, since a tooltip may appear
 * late, or return after it was closed.
 */
#include "core/options/option_holder.h"
#include "docs/research/research_menu.h"
#include "docs/research/unlock_box.h"
#include "editor/find/search_box.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/colored_button.h"
#include "workspace/errors/errors_on_screen.h"
#include "workspace/tooltip_test.h"

namespace qeld {
namespace {

using engine::Vec2;

// The base class depends on Game, so the members here reach what it declares through `this->`. The
// tests name the same members directly, because PhoneTooltips and TabletTooltips are concrete
// types.
template <class Game>
class FarmWithTooltips : public TooltipGame<Game> {
protected:
    // The base's SetUp runs first, because the simulation and the workspace used after it belong
    // to the game that it prepares.
    void SetUp() override {
        TooltipGame<Game>::SetUp();
        // The tests read these amounts back from the tooltips: 1250 hay as "You have 1250" and 30
        // wood as "You have 30". Change them together.
        MainSim::Inst()->SetupSim(ResearchWith(), ItemsOf({{"hay", 1250}, {"wood", 30}}), false);
        FrameFarm();
    }

    // The farm is recentred between two waits: the first lets the windows settle before the view
    // is framed around them, the second lets the tests point at a picture that has come to rest.
    void FrameFarm() {
        this->WaitForWindowsAtRest();
        this->workspace->framing.RecenterOnFarm();
        this->WaitForWindowsAtRest();
    }

    // Runs the check with the device held as it starts, and again after turning it.
    void BothWaysUp(const std::function<void(std::string)>& check) {
        // The device turns after the second check as well, so code that follows BothWaysUp in a
        // test runs after two turns, with the farm framed again.
        for (int turn = 0; turn < 2; ++turn) {
            // The pose ends the names of the screenshots, so that the two runs do not share one. A
            // phone held upright gives "_phone_portrait", which ExpectResearchNeighboursInSight
            // also compares with, so the spelling matters beyond the file names.
            check(std::string(this->profile.hasMouse ? "_tablet" : "_phone") +
                  (ScreenIsPortrait() ? "_portrait" : "_landscape"));
            this->Turn();
            FrameFarm();
        }
    }

    // A window in the upper left of the screen, and a point on the name of the crop in its code.
    std::pair<Window*, Vec2> OpenCarrotCode() {
        // The fractions are of the screen, with y growing upward: 0.1 and 0.7 are near the left
        // edge and well above the middle. The workspace takes the position in its container's own
        // space, hence the conversion.
        const Vec2 corner = this->workspace->container.ToLocal(Vec2(0.1f, 0.7f) * this->ScreenSize());
        Window* window = this->workspace->OpenCodeWindow("main", u"x=Entities.Carrot", corner);
        // The window gets two frames before the word is measured, since the point returned is only
        // as good as the layout at that moment.
        this->Step(2);
        return {window, CarrotWord(*window)};
    }

    // Where the name is now: on a phone the first tap moves the code into fullscreen.
    static Vec2 CarrotWord(const Window& window) {
        // Counted from zero in "x=Entities.Carrot": "x=Entities." fills 0 to 10, the name starts
        // at 11, and 12 is its first "a". Another text in OpenCarrotCode needs another index.
        constexpr int IN_THE_NAME = 12;
        return window.Content<CodeWindow>()->View().CharacterScreenRect(IN_THE_NAME)->Center();
    }

    // With the device held either way, taps the box in the tree and checks its tooltip, which must show
    // readably and beside the box.
    void TapResearchBox(std::string_view name,
                        const std::function<void(const ResearchMenu&, const std::string&)>& check) {
        ResearchMenu& tree = *this->Scene().template GetInChildren<ResearchMenu>();
        // The tree is opened once, before the two runs, and stays open while the device turns. A
        // tap inside the check would come a second time with the tree already open.
        this->Tap("Research");
        BothWaysUp([&](std::string pose) {
            const UnlockBox& box = *tree.TryGetBox(name);
            // Centred anew in each run, because the turn changes the screen around the tree. The
            // wait lets the view arrive before the tap aims at the box.
            tree.CenterOnBox(box, 1);
            this->Wait(0.5f);
            this->Tap(box);
            this->Wait(0.5f);
            this->ExpectReadable("tooltip_research_" + std::string(name) + pose);
            EXPECT_FALSE(this->Bounds().Overlaps(box.GetRect().WorldRect()));
            check(tree, pose);
            // Without this the second run would tap a box whose tooltip still stays, and such a
            // tap closes it instead of opening it.
            this->Tip().DismissTooltip();
        });
    }

    void ExpectResearchBoxExplained() {
        TapResearchBox("grass", [&](const ResearchMenu&, const std::string&) {
            EXPECT_TRUE(this->ShowsText("100% => 200%") && ShowsItem("hay"));
            EXPECT_TRUE(this->FindReachable("TooltipAction") && this->FindReachable("TooltipDocs"));
        });
    }

    // "expand" hangs under "loops" beside "hats", and "plant" and "if" hang under it.
    void ExpectResearchNeighboursInSight() {
        TapResearchBox("expand", [&](const ResearchMenu& tree, const std::string& pose) {
            // An upright phone's tooltip is as wide as the tree, and hides the parent or a child.
            if (pose == "_phone_portrait")
                return;
            // Checks the parent, the sibling and both children by name, so a change to the tree's
            // layout around "expand" has to be followed here.
            for (const std::string_view other : {"loops", "hats", "plant", "if"})
                EXPECT_FALSE(this->Bounds().Overlaps(tree.TryGetBox(other)->GetRect().WorldRect())) << other;
        });
    }

    // The middle of the screen shows the farm only because FrameFarm has centred it there, and
    // only while no window lies over it.
    Vec2 OnTheFarm() const { return this->ScreenSize() / 2.0f; }

    // An item is found as an object of that name at any depth under the tooltip's panel. ShowsText
    // cannot stand in for this, as it looks for words.
    bool ShowsItem(std::string_view name) const {
        return this->Tip().Panel().container.Owner().FindDescendant(name) != nullptr;
    }
};

using PhoneTooltips = FarmWithTooltips<PhoneGame>;
using TabletTooltips = FarmWithTooltips<TabletGame>;

// The block's tooltip must be absent after 0.2 seconds of rest and present after 0.2 + 0.4 = 0.6,
// so its delay has to lie between the two. A press closes it at once, with no frame in between.
// Over a button the pointer no longer counts as hovering the block behind it.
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

// A lone "while" does not parse, which puts an error on the screen for the tooltip to avoid.
TEST_F(TabletTooltips, ABlocksTooltipLeavesAnErrorsMessageReadable) {
    const Vec2 corner = workspace->container.ToLocal(Vec2(0.47f, 0.62f) * ScreenSize());
    Window* window = workspace->OpenCodeWindow("main", u"while", corner);
    Step(2);
    CodeWindow& code = *window->Content<CodeWindow>();
    ASSERT_FALSE(code.Parse());
    Wait(1);
    // The box and the outline around the code.
    const std::vector<engine::Rect> errors = ErrorMessagesOnScreen(*workspace);
    // The count is asserted before the comparison, because a loop over an empty list would pass
    // without checking a thing.
    ASSERT_EQ(errors.size(), 2u);

    // This is just left of the window, whose corner was placed at 0.47 of the width, so a tooltip
    // that opened to the right without regard to the error would run onto the window.
    Hover(Vec2(0.45f, 0.45f) * ScreenSize());
    Wait(1);
    SaveScreenshot("tooltip_farm_beside_error_tablet");
    ASSERT_TRUE(Shows());
    for (const engine::Rect& error : errors)
        EXPECT_FALSE(Bounds().Overlaps(error));
}

// The pointer goes to the farm between the tap and the hover, because a button that was just
// pressed shows no tooltip until the pointer has left it and come back. The box is closed at the
// end so that the next run's tap opens it again.
TEST_F(TabletTooltips, TheSearchButtonsTooltipLeavesTheFindBoxInSight) {
    SearchBox& findBox = *SearchBox::Of(*workspace);
    BothWaysUp([&](std::string pose) {
        Tap("Search");
        Hover(OnTheFarm());
        Wait(0.2f);
        Hover("Search");
        Wait(1);
        ExpectReadable("tooltip_search" + pose);
        EXPECT_FALSE(Bounds().Overlaps(findBox.GetRect().WorldRect()));
        findBox.Close();
    });
}

TEST_F(TabletTooltips, AClickClosesTheClickedButtonsTooltip) {
    for (const char* button : {"Plus", "Menu"}) {
        Hover(OnTheFarm());
        Wait(0.2f);
        Hover(button);
        Wait(1);
        ASSERT_TRUE(Shows()) << button;
        Tap(button);
        // As long as the wait that brought the tooltip up before the click, so one that merely
        // started its delay again under the resting pointer would be caught.
        Wait(1);
        SaveScreenshot("tooltip_after_click_" + std::string(button));
        EXPECT_FALSE(Shows()) << button;
        // Windows that the click opened are closed before the next button is tried, so that they
        // neither cover it nor change what its click does.
        for (Window* window : workspace->OpenWindows())
            window->Close();
        Wait(0.5f);
    }
}

// Every button on the title bars of a code window and a page says what it does, in and out of
// fullscreen, rather than the name of a text that the tables lack.
TEST_F(TabletTooltips, EveryTitleBarButtonIsExplained) {
    workspace->OpenCodeWindow("main", u"harvest()", workspace->container.ToLocal(0.3f * ScreenSize()));
    Tap("Info");
    Wait(0.5f);
    // The first round checks the windows as they stand. The second takes them into fullscreen one
    // at a time and back out, so that no window is checked while another one fills the screen.
    for (int fullscreen = 0; fullscreen < 2; ++fullscreen) {
        for (Window* window : workspace->OpenWindows()) {
            if (fullscreen)
                window->ToggleFullscreen();
            Wait(0.2f);
            for (ColoredButton* button : window->Owner().GetAllInChildren<ColoredButton>()) {
                // The button is asked directly, with an empty refresh callback, so no pointer has
                // to reach it and no tooltip is shown.
                const std::optional<TooltipInfo> info = button->GetTooltipInfo([] {});
                const std::string name = window->Owner().name + "/" + button->Owner().name;
                ASSERT_TRUE(info) << name;
                EXPECT_FALSE(info->text.empty()) << name;
                EXPECT_EQ(engine::ToUtf8(info->text).find("button_tooltip_"), std::string::npos)
                    << name << ": " << engine::ToUtf8(info->text);
            }
            if (fullscreen)
                window->ToggleFullscreen();
        }
    }
}

// The run button's tooltip changes with the click to "Stop the program", which must not show either.
TEST_F(TabletTooltips, AClickOnTheRunButtonClosesItsTooltipBothWays) {
    // The loop never ends by itself, so the program still runs when the second click comes to stop
    // it.
    Window* window = workspace->OpenCodeWindow("main", u"while True:\n\tmove(North)",
                                               workspace->container.ToLocal(0.3f * ScreenSize()));
    Wait(0.5f);
    engine::Object& run = *window->Owner().FindDescendant("Run");
    // `running` is the state expected after the click: the first click starts the program, the
    // second stops it. Both aim at the same "Run" object, whose tooltip has changed in between.
    for (const bool running : {true, false}) {
        Hover(OnTheFarm());
        Wait(0.2f);
        Hover(run);
        Wait(1);
        ASSERT_TRUE(Shows());
        Tap(run);
        Wait(1);
        SaveScreenshot(std::string("tooltip_after_click_run_") + (running ? "start" : "stop"));
        EXPECT_EQ(MainSim::Inst()->IsExecuting(), running);
        EXPECT_FALSE(Shows()) << Text();
    }
}

TEST_F(TabletTooltips, TheMenuButtonsTooltipLeavesTheSearchButtonInSight) {
    BothWaysUp([&](std::string pose) {
        Hover(OnTheFarm());
        Wait(0.2f);
        Hover("Menu");
        Wait(1);
        ExpectReadable("tooltip_menu" + pose);
        const engine::Object* search = FindReachable("Search");
        // A failed assertion leaves only this lambda, so the check still runs for the other way of
        // holding the device. It also guards the dereference below.
        ASSERT_TRUE(search);
        EXPECT_FALSE(Bounds().Overlaps(engine::RectOf(*search)->WorldRect()));
    });
}

// First waits for a tree on the block in the middle, then demands the tooltip in each of 30
// frames, which a check after a single long wait would not do: a tooltip that vanished for one
// frame would slip through. The last wait shows that the text did change in the meantime.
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

        // A drag of 30 across the farm is no tap, so it must not bring up the tooltip that the
        // second tap has just hidden.
        Drag(OnTheFarm(), {30, 0});
        Wait(0.5f);
        EXPECT_FALSE(Shows());

        PointerDown("Plus");
        Wait(1);
        ExpectReadable("tooltip_button" + pose);
        const engine::Rect plus = engine::RectOf(*FindReachable("Plus"))->WorldRect();
        // Reads as "if upright, then above the button". Held sideways, the place is left open and
        // only readability is checked.
        EXPECT_TRUE(!ScreenIsPortrait() || Bounds().min.y > plus.max.y);
        PointerUp();
        // Lifting the finger after the long hold must not press the button: a click on Plus would
        // have left a window open.
        EXPECT_TRUE(workspace->OpenWindows().empty());
    });
}

TEST_F(PhoneTooltips, AFingerLiftedFromAPanPointsAtNothing) {
    BothWaysUp([&](std::string pose) {
        SCOPED_TRACE(pose);
        // A hold that turns into a pan of the farm.
        PointerDown(OnTheFarm());
        // Long enough to count as resting on the block, so the pan starts from a hold and not from
        // a quick swipe, which is the harder case.
        Wait(0.6f);
        PointerMoveBy({-42, -36}, 10);
        PointerUp();
        Wait(0.5f);
        EXPECT_FALSE(Shows());
        // The farm comes back under the point where the finger lifted.
        workspace->framing.RecenterOnFarm();
        WaitForWindowsAtRest();
        Wait(0.5f);
        EXPECT_FALSE(Shows()) << Text();

        // A hold that does not move describes its block once the finger lifts.
        Hold(OnTheFarm(), 0.7f);
        Wait(0.5f);
        EXPECT_TRUE(Shows() && ShowsText("x = "));
        // The tooltip from the hold stays after the finger lifts, so it takes a tap to close it
        // before the next run.
        Tap(OnTheFarm());
        Wait(0.5f);
        EXPECT_FALSE(Shows());
    });
}

// An item answers within 0.1 seconds, while a block is still silent after 0.2. The mouse is told
// of the right click and gets no "Read more", the reverse of what the phone's test expects.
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
        // The tooltip must leave the item itself within reach, since a second tap on it is what
        // closes the tooltip. That tap also lets the one after both runs open it afresh.
        EXPECT_TRUE(FindReachable("wood"));
        Tap("wood");
    });
    Tap("wood");
    Wait(0.1f);
    Tap("Read more");
    EXPECT_FALSE(Shows());
    EXPECT_EQ(workspace->OpenWindows().size(), 1u);
}

TEST_F(TabletTooltips, AHoveredWordIsExplained) {
    BothWaysUp([&](std::string pose) {
        const auto [window, word] = OpenCarrotCode();
        Hover(word);
        Wait(1);
        ExpectReadable("tooltip_word" + pose);
        EXPECT_TRUE(ShowsText("Planting costs") && ShowsItem("hay"));
        // Closing the window takes the word away from under a pointer that has not moved, and one
        // frame later its tooltip must be gone too.
        window->Close();
        Step();
        EXPECT_FALSE(Shows());
    });
}

TEST_F(PhoneTooltips, ASelectedWordIsExplained) {
    OptionHolder::SetOptionForTheRun("Documentation on select", "tooltip");
    BothWaysUp([&](std::string pose) {
        const auto [window, word] = OpenCarrotCode();
        Tap(word);
        Wait(0.5f);
        // The point is worked out again for each tap, because the first tap moved the code into
        // fullscreen and `word` no longer lies on the name. Two taps in a row then select the
        // word.
        Tap(CarrotWord(*window));
        Tap(CarrotWord(*window));
        Wait(1);
        ExpectReadable("tooltip_word" + pose);
        EXPECT_TRUE(ShowsText("Planting costs") && FindReachable("TooltipDocs"));
        window->ExitFullscreenReleasingFocus();
        window->Close();
    });
}

TEST_F(TabletTooltips, AClickedResearchBoxShowsItsPriceAndButtons) {
    ExpectResearchBoxExplained();
}

// The hover explains the box without its action button. The first click turns that tooltip into
// one that stays and adds the button, and the second click closes it, although the pointer still
// rests on the box.
TEST_F(TabletTooltips, AHoveredResearchBoxIsExplainedAndAClickKeepsItsButtons) {
    ResearchMenu& tree = *Scene().GetInChildren<ResearchMenu>();
    Tap("Research");
    const UnlockBox& box = *tree.TryGetBox("grass");
    tree.CenterOnBox(box, 1);
    Wait(0.5f);
    Hover(box);
    Wait(1);
    SaveScreenshot("tooltip_research_hovered");
    ASSERT_TRUE(Shows());
    EXPECT_TRUE(ShowsText("100% => 200%"));
    EXPECT_FALSE(FindReachable("TooltipAction"));

    Tap(box);
    Wait(0.5f);
    EXPECT_TRUE(Tip().Stays() && FindReachable("TooltipAction"));
    Tap(box);
    Wait(1);
    EXPECT_FALSE(Shows());
}

TEST_F(PhoneTooltips, ATappedResearchBoxShowsItsPriceAndButtons) {
    ExpectResearchBoxExplained();
}

TEST_F(TabletTooltips, AResearchBoxTooltipLeavesTheBoxesAroundItInSight) {
    ExpectResearchNeighboursInSight();
}

TEST_F(PhoneTooltips, AResearchBoxTooltipLeavesTheBoxesAroundItInSight) {
    ExpectResearchNeighboursInSight();
}

} // namespace
} // namespace qeld
