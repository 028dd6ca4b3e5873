/*
 * Plays the game on phones, tablets and a desktop and checks that the parts of its display keep
 * clear of each other, stay large enough to touch and follow the simulation. The HudEveryWayUp
 * tests run once for each Holding, the rest on one fixed device. A test changes the simulation or
 * runs a program, lets time pass with Step, Wait or WaitUntil, and then compares world rectangles,
 * shown texts and reachable controls. The waits are part of the checks, since bars and notices
 * move and fade over time. Screenshots are saved but not compared here.
 */
#include "content/catalogue/hat_so.h"
#include "core/options/option_holder.h"
#include "editor/editor_game.h"
#include "editor/find/search_box.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/text/typeface.h"
#include "platform/display_metrics.h"
#include "sim/achievements.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/errors/error_message.h"
#include "workspace/errors/error_popup.h"
#include "workspace/every_way_up.h"
#include "workspace/hud/bar/execution_bar.h"
#include "workspace/hud/hat_popup.h"
#include "workspace/hud/inventory/inventory.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/hud/leaderboard/leaderboard.h"
#include "workspace/hud/leaderboard/leaderboard_manager.h"
#include "workspace/hud/warning_icon.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/in_view.h"

namespace qeld {
namespace {

using engine::Rect;

// Never ends by itself, so the run lasts until a test stops it.
constexpr std::string_view ENDLESS = "while True:\n\tmove(North)";

class HudEveryWayUp : public EditorGame<HeldGame> {
protected:
    bool Portrait() const { return ScreenSize().x < ScreenSize().y; }
    // The object is dereferenced unchecked, so the name must exist in the scene. World rectangles
    // are in screen pixels with y growing upwards.
    Rect RectOf(std::string_view name) { return engine::RectOf(*Scene().FindDescendant(name))->WorldRect(); }
    Rect Buttons() { return *Scene().GetInChildren<ButtonRow>()->ButtonsWorldRect(); }
    // The holding's name keeps the four runs from writing to one file, as in
    // "hud_strip_PhoneUpright".
    void Shoot(const std::string& what) { SaveScreenshot("hud_" + what + "_" + GetParam().name); }

    // Shows a first hat notice and waits it out, then opens a window whose header lies where it showed.
    Window& WindowWhereTheHatNoticeShows() {
        // The notice stands in its place after 0.45 seconds and is gone after another 5.5. Its
        // rectangle has to be taken in between.
        MainSim::Inst()->UnlockHat(*ResourceManager::GetHat("gold_trophy_hat"));
        Wait(0.45f);
        const Rect atTop = RectOf("Notice");
        Wait(5.5f);
        // The corner is given as a share of the screen. For a notice from (300, 1800) to (700,
        // 1900) it is (340, 1850) divided by the screen's size, so the header begins inside the
        // notice.
        const engine::Vec2 corner = (atTop.min + atTop.Size() * engine::Vec2(0.1f, 0.5f)) / ScreenSize();
        Window& window = *Open("main", "", corner).HostWindow();
        // Checks the setup itself: without this overlap, the tests that call this would pass
        // without proving anything.
        EXPECT_TRUE(window.HeaderWorldRect().Overlaps(atTop));
        return window;
    }
};

// The names come from Holding's PrintTo, so each must be unique and made of characters that
// GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(, HudEveryWayUp, EveryWayUp(), testing::PrintToStringParamName());

Inventory& FarmInventory(engine::Object& scene) {
    return *scene.FindDescendant("HudCanvas")->GetInChildren<Inventory>();
}

// Keeps the research.
void SetItems(const ItemBlock& items) {
    // The given items replace all former counts, so an item left out drops to zero.
    MainSim::Inst()->SetupSim(MainSim::Inst()->GetProgress().unlocks, items, false);
}

ItemBlock SomeOfEverything() {
    ItemBlock items;
    // The counts 3, 9, 27 and so on make the counters differ in width.
    for (int id = 0; id < StringIds::NumItems(); ++id)
        items.AddItem(id, std::pow(3.0, id + 1));
    return items;
}

TEST_P(HudEveryWayUp, ButtonsSuitAFingerAndTheStripScrollsBesideThem) {
    SetItems(SomeOfEverything());
    Step(3);
    Shoot("strip");

    // Held upright, the buttons belong in the lower half of the screen; held sideways, in the
    // upper half.
    EXPECT_EQ(Buttons().Center().y < ScreenSize().y / 2, Portrait());

    const ResourceBar& strip = *Scene().GetInChildren<ResourceBar>();
    const Rect stripRect = strip.GetRect().WorldRect();
    EXPECT_FALSE(stripRect.Overlaps(Buttons()));
    EXPECT_LE(stripRect.max.y, runtime->device.SafeArea().max.y + 0.01f);

    // The strip shows whole counters only, before a swipe and after it; the others are a swipe away.
    const auto expectWholeCounters = [&] {
        const Rect viewport = strip.Content().ParentRect()->WorldRect();
        int hidden = 0;
        for (const auto& child : strip.Content().Owner().Children()) {
            const engine::CanvasGroup* group = child->Get<engine::CanvasGroup>();
            // A counter that would be cut off is faded out instead of clipped, and is counted here
            // rather than measured. With a viewport ending at 1000, a counter from 950 to 1050
            // would shrink to 950 to 1000 in the intersection and fail the check below unless its
            // alpha is 0.
            if (group && group->Alpha() == 0) {
                ++hidden;
                continue;
            }
            const Rect counter = engine::RectOf(*child)->WorldRect();
            EXPECT_EQ(counter.Intersection(viewport), counter) << child->name;
        }
        return hidden;
    };
    const bool wider =
        strip.Content().WorldRect().Width() > strip.Content().ParentRect()->WorldRect().Width();
    // Counters may be hidden only if the content is wider than its viewport, and then some must
    // be.
    EXPECT_EQ(expectWholeCounters() > 0, wider);

    const engine::Vec2 view = workspace->view.ContentPosition();
    Drag(stripRect.Center(), {-100, 0});
    EXPECT_LT(strip.Content().WorldRect().min.x, stripRect.min.x - 50);
    // The swipe belongs to the strip alone; the farm behind it must not move along.
    EXPECT_EQ(workspace->view.ContentPosition(), view);
    // Lets the strip come to rest, since a counter may be cut off while it still glides.
    Wait(1);
    expectWholeCounters();

    // Half of a 7 mm target in pixels: at 254 dots per inch, 3.5 * 254 / 25.4 = 35. The two taps
    // land on opposite corners of that square, and each has to open a window.
    const float halfTarget = 3.5f * DisplayMetrics::Dpi() / DisplayMetrics::MM_PER_INCH;
    Tap(PointOf("Plus") - halfTarget);
    Tap(PointOf("Plus") + halfTarget);
    EXPECT_EQ(workspace->OpenWindowCount(), 2);
}

TEST_P(HudEveryWayUp, TheFindBoxButtonsSuitAFingerAndTheBoxKeepsClearOfTheBars) {
    UseSystemKeyboard();
    SetItems(SomeOfEverything());
    Run(Open("main", ENDLESS));
    Tap("Search");
    Wait(0.5f);
    Shoot("find");

    for (const std::string_view name : {"PreviousResult", "NextResult", "CloseSearch"})
        EXPECT_GE(RectOf(name).Height() / DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH,
                  style::TOUCH_TARGET_MM - 0.01f)
            << name;
    const Rect box = RectOf("SearchBox");
    for (const Rect& other :
         {RectOf("Bar"), Buttons(), Scene().GetInChildren<ResourceBar>()->GetRect().WorldRect()})
        EXPECT_FALSE(box.Overlaps(other));
    // The intersection equals the box only if the box lies wholly inside the safe area.
    EXPECT_EQ(box.Intersection(runtime->device.SafeArea()), box);
}

TEST_P(HudEveryWayUp, TheExecutionBarPausesStepsResumesAndStops) {
    const MainSim& sim = *MainSim::Inst();
    EXPECT_FALSE(FindReachable("BarRun"));
    CodeWindow& window = Open("patrol", ENDLESS);
    Run(window);
    Wait(0.5f);
    Shoot("running");
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 1);
    EXPECT_NEAR(RectOf("Bar").Width(), Buttons().Width(), 0.01);
    EXPECT_FALSE(RectOf("Bar").Overlaps(Buttons()));

    // The first press on a running program only turns on step mode and pauses; later presses
    // advance it.
    Tap("BarStep");
    WaitUntil([&] { return sim.StepByStepMode() && sim.IsPaused(); });
    const Duration pausedAt = sim.GetCurrentTime();
    // A single press may not show in the simulation's time at once, so this presses again up to
    // ten times. The wait behind the loop then decides whether time has moved.
    for (int step = 0; step < 10 && sim.GetCurrentTime() == pausedAt; ++step) {
        Tap("BarStep");
        Wait(0.2f);
    }
    WaitUntil([&] { return sim.GetCurrentTime() > pausedAt; });
    // In step mode this button resumes the program. Pressed while the program runs freely, as
    // further down, it stops it.
    Tap("BarRun");
    WaitUntil([&] { return !sim.StepByStepMode(); });
    EXPECT_TRUE(sim.IsExecuting());

    // The same button opens and closes the research, and the execution bar is away while it is
    // open.
    Tap("Research");
    Wait(0.5f);
    Shoot("research");
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 0);
    Tap("Research");
    Wait(0.5f);

    // A tap on the running program's name brings its window to the middle of the screen, here to
    // within 2 pixels.
    Tap("RunningName");
    Wait(1);
    EXPECT_LT(glm::distance(PointOf(window), ScreenSize() / 2.0f), 2);
    // With the running window in the middle of the screen, the bar stays while the program runs.
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 1);

    Tap("BarRun");
    // The bar holds for a moment after a stop before it leaves, so it is checked once during the
    // hold and once after it.
    Wait(0.1f);
    EXPECT_FALSE(sim.IsExecuting());
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 1);
    Wait(0.5f);
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 0);
}

TEST_P(HudEveryWayUp, TheRecenterButtonStandsOnTheOtherBarsAndBringsTheFarmBack) {
    UseSystemKeyboard();
    Run(Open("main", ENDLESS));
    Tap("Search");
    Wait(1);
    EXPECT_FALSE(FindReachable("Recenter"));

    // Twenty screens away nothing is left in view, which is what calls up the button. Just before,
    // with the farm in view, it had to be absent.
    workspace->view.Pan({}, ScreenSize() * 20.0f);
    Wait(0.6f);
    Shoot("recenter");
    for (const Rect& other : {RectOf("Bar"), RectOf("SearchBox"), Buttons()})
        EXPECT_FALSE(RectOf("Recenter").Overlaps(other));
    EXPECT_FALSE(RectOf("SearchBox").Overlaps(RectOf("Bar")));

    Tap("Recenter");
    Wait(1);
    EXPECT_TRUE(AnythingInView(*workspace));
    EXPECT_FALSE(FindReachable("Recenter"));
}

TEST_P(HudEveryWayUp, ALeaderboardRunShowsItsClockAndItsResultAndOkRestoresTheFarm) {
    const MainSim& sim = *MainSim::Inst();
    // The 7 wood mark the player's own farm, so the end of the test can tell that it came back.
    SetItems({StringIds::GetItemId("wood"), 7});
    Open("racer", ENDLESS, {0.06f, 0.4f});
    Run(Open("main", "leaderboard_run(Leaderboards.Hay_Single, 'racer', 2)"));
    WaitUntil([&] { return FindReachable("Slower"); });
    Wait(1);
    Shoot("leaderboard_run");
    EXPECT_TRUE(ShowsText("No average yet"));

    // The run starts at a factor of 2, so one press reaches 1, where the button goes away.
    Tap("Slower");
    EXPECT_EQ(sim.TimeFactor(), 1);
    EXPECT_FALSE(FindReachable("Slower"));
    // Eight doublings from 1 already make 256, so the ninth press checks that the factor stops
    // there.
    for (int press = 0; press < 9; ++press)
        Tap("Faster");
    EXPECT_EQ(sim.TimeFactor(), 256);
    EXPECT_TRUE(FindReachable("Slower"));

    // Stopping the endless program ends the run short of its goal. The result screen then keeps
    // the workspace disabled and the simulation going until Ok is pressed.
    Tap("BarRun");
    WaitUntil([&] { return FindReachable("Ok"); });
    Wait(0.6f);
    Shoot("leaderboard_result");
    EXPECT_TRUE(ShowsText("Hay_Single"));
    EXPECT_TRUE(ShowsText("goal was not reached"));
    EXPECT_FALSE(workspace->IsActiveAndEnabled());
    EXPECT_TRUE(sim.IsSimulating());

    Tap("Ok");
    EXPECT_FALSE(sim.IsSimulating());
    EXPECT_EQ(sim.GetNumItem(StringIds::GetItemId("wood")), 7);
    EXPECT_TRUE(workspace->IsActiveAndEnabled());
    EXPECT_FALSE(FindReachable("Faster"));
}

TEST_P(HudEveryWayUp, OfTheHatsThatArriveDuringANoticeTheLatestIsAnnouncedNext) {
    // Gold is announced at once. Silver and wood arrive during its notice, and as the later one
    // replaces the earlier, silver is never announced.
    for (const char* hat : {"gold_trophy_hat", "silver_trophy_hat", "wood_trophy_hat"})
        MainSim::Inst()->UnlockHat(*ResourceManager::GetHat(hat));
    Wait(0.45f);
    Shoot("hat");
    EXPECT_TRUE(ShowsText("Hats.Gold_Trophy_Hat"));
    Wait(5.5f);
    EXPECT_TRUE(ShowsText("Hats.Wood_Trophy_Hat"));
    Wait(5);
    EXPECT_FALSE(ShowsText("new hat"));
}

TEST_P(HudEveryWayUp, TheHatNoticeKeepsOffTheWindowHeaders) {
    // A function rather than a value, because the notice moves and its place must be read anew for
    // each check.
    const auto notice = [this] { return RectOf("Notice"); };
    const Window& window = WindowWhereTheHatNoticeShows();
    MainSim::Inst()->UnlockHat(*ResourceManager::GetHat("wood_trophy_hat"));
    Wait(0.45f);
    Shoot("hat_below_window");
    EXPECT_FALSE(window.HeaderWorldRect().Overlaps(notice()));
    EXPECT_TRUE(ScreenRect().Contains(notice().min) && ScreenRect().Contains(notice().max));
    EXPECT_FALSE(notice().Overlaps(Buttons()));
}

TEST_P(HudEveryWayUp, TheHatNoticeNeverCoversTheMessageOfAnError) {
    const auto notice = [this] { return RectOf("Notice"); };
    // One window's header where the notice shows sends it to the bottom, where another one's error shows.
    WindowWhereTheHatNoticeShows();
    // The window opens low on the screen, so its error lies where the notice would go to avoid the
    // header.
    CodeWindow& failing = Open("failing", "nothing_here()", {0.05f, 0.12f});
    Run(failing);
    // An error may show as a popup or as a message box, and one without bounds is not on display.
    // Gathered anew at each call, since the error appears only some time after the run begins.
    const auto errors = [&] {
        std::vector<Rect> shown;
        for (const ErrorPopup* popup : Scene().GetAllInChildren<ErrorPopup>())
            if (popup->Bounds())
                shown.push_back(*popup->Bounds());
        for (const ErrorMessage* box : Scene().GetAllInChildren<ErrorMessage>())
            if (box->BoxBounds())
                shown.push_back(*box->BoxBounds());
        return shown;
    };
    WaitUntil([&] { return !errors().empty(); });
    Wait(0.5f);
    MainSim::Inst()->UnlockHat(*ResourceManager::GetHat("wood_trophy_hat"));
    Wait(0.45f);
    Shoot("hat_beside_error");
    const float alpha = Scene().GetInChildren<HatPopup>()->Owner().Get<engine::CanvasGroup>()->Alpha();
    // The notice may either keep clear or stay invisible, so an alpha of 0 passes even where the
    // rectangles overlap.
    for (const Rect& error : errors())
        EXPECT_TRUE(alpha == 0 || !error.Overlaps(notice()));
}

// The hat for a first run-time error comes while that error's message shows, which the notice never covers.
TEST_F(PhoneEditor, TheHatOfARunTimeErrorIsAnnouncedOnAPhone) {
    CodeWindow& window = Open("main", "1 / 0");
    Run(window);
    const engine::CanvasGroup& group = *Scene().GetInChildren<HatPopup>()->Owner().Get<engine::CanvasGroup>();
    WaitUntil([&] { return ShowsText("Hats.Traffic_Cone"); });
    Wait(1.2f);
    SaveScreenshot("hud_hat_of_an_error_phone");
    EXPECT_TRUE(Scene().GetInChildren<ErrorMessage>() || Scene().GetInChildren<ErrorPopup>());
    EXPECT_GT(group.Alpha(), 0);
    EXPECT_TRUE(ShowsText("Hats.Traffic_Cone"));
}

TEST_F(PhoneEditor, AFirstHarvestAddsTheItemAndTheNextRollsItsDigitAndHopsItsIcon) {
    const int hay = StringIds::GetItemId("hay");
    const Inventory& inventory = FarmInventory(Scene());
    // The loop waits for a ripe crop, so each run harvests exactly one item and the count goes
    // from 1 to 2.
    CodeWindow& window = Open("main", "while not can_harvest():\n\tpass\nharvest()");
    EXPECT_FALSE(inventory.GetItemUI(hay));
    Run(window);
    WaitUntil([&] { return inventory.GetItemUI(hay) && !window.IsExecuting(); });
    ItemUI& view = *inventory.GetItemUI(hay);
    EXPECT_EQ(view.countText.Text(), u"1");

    Run(window);
    WaitUntil([&] { return view.countText.Text() != u"1"; });
    // Two frames into the change, the icon is still stretched and both digits are drawn.
    Step(2);
    EXPECT_GT(view.image.GetRect().LocalScale().y, 1.1f);
    // Copies the vertices, as the mesh changes with the next frames. Eight of them make two quads:
    // the new digit starts at index 0 and the old one at index 4, straight above it.
    const std::vector<engine::CanvasVertex> quads = view.countText.CurrentMesh().vertices;
    ASSERT_EQ(quads.size(), 8);
    EXPECT_EQ(quads[4].position.x, quads[0].position.x);
    EXPECT_GT(quads[4].position.y, quads[0].position.y) << "the old digit leaves at the top";

    Wait(0.3f);
    EXPECT_EQ(view.countText.Text(), u"2");
    EXPECT_EQ(view.image.GetRect().LocalScale(), engine::Vec3(1));
}

TEST_F(PhoneEditor, TheFarmsCountsAreTallEnoughToReadAtAGlance) {
    SetItems({StringIds::GetItemId("hay"), 12345});
    Step(3);
    const ItemUI& view = *FarmInventory(Scene()).ItemUIs().at(0);
    const std::vector<engine::CanvasVertex>& digit = view.countText.CurrentMesh().vertices;
    ASSERT_GE(digit.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the first digit's quad, and minmax sorts them
    // whichever way up they come.
    const auto [bottom, top] = std::minmax({digit[0].position.y, digit[2].position.y});
    const float size = view.countText.Format().size;
    // The quad reaches beyond the visible digit by the glyph's spread on both sides, so that is
    // taken off. With a spread of 8, 64 pixels per em and a size of 40, it would be 2 * 8 / 64 *
    // 40 = 10 units.
    const float ink =
        top - bottom - 2.0f * engine::GlyphBitmap::SPREAD / engine::GlyphBitmap::PIXELS_PER_EM * size;
    const engine::RectTransform& rect = view.countText.GetRect();
    // World height over local height converts the label's own units to screen pixels.
    const float pixels = ink * rect.WorldRect().Height() / rect.Size().y;
    EXPECT_GE(pixels / DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH, 2.5f);
}

TEST_F(PhoneEditor, TheTooltipOfATrackedItemFollowsItsRate) {
    const int wood = StringIds::GetItemId("wood");
    SetItems({wood, 5});
    Step(2);
    Tap(*FarmInventory(Scene()).GetItemUI(wood));
    Wait(0.5f);
    EXPECT_TRUE(ShowsText("in the last minute: 0"));

    // Collected while the tooltip is open, so the text must change without another tap.
    Achievements::CollectItem(wood, 12, MainSim::Inst()->GetCurrentTime(), {}, true, false);
    Wait(0.5f);
    SaveScreenshot("hud_item_tooltip");
    EXPECT_TRUE(ShowsText("in the last minute: 12"));
}

TEST_F(PhoneEditor, ItemsKeepTheOrderInWhichTheyCameAndStayAtZero) {
    // Without the effect the label shows its final number at once instead of rolling towards it.
    OptionHolder::SetOptionForTheRun("increment number effect", std::string("disabled"));
    const Inventory& inventory = FarmInventory(Scene());
    SetItems({2, 15});
    Step(2);
    // Item 2 drops to zero here and item 0 arrives. Sorting by id or removing empty items would
    // break the expected order.
    SetItems({0, 3});
    Step(2);
    ASSERT_THAT(inventory.ItemUIs(), testing::ElementsAre(inventory.GetItemUI(2), inventory.GetItemUI(0)));
    EXPECT_EQ(inventory.GetItemUI(2)->countText.Text(), u"0");

    const engine::Vec2 view = workspace->view.ContentPosition();
    // Starts at the height of the counters but to the right of both, so the drag meets the strip
    // where it is empty.
    Drag(engine::Vec2(ScreenSize().x * 0.9f, PointOf(*inventory.GetItemUI(0)).y), {0, -100});
    EXPECT_NE(workspace->view.ContentPosition(), view) << "the strip's empty part lets a drag through";

    Open("main", "");
    Tap("Fullscreen");
    Step(2);
    EXPECT_TRUE(inventory.IsHidden());
}

// A window placed as the strip comes back, as a page that a purchase opened fullscreen, is placed beside the
// counters as they read now, not as they read before the purchase.
TEST_F(PhoneEditor, ACountThatChangedWhileTheStripWasHiddenTakesItsRoomAsTheStripShows) {
    OptionHolder::SetOptionForTheRun("increment number effect", std::string("disabled"));
    const int hay = StringIds::GetItemId("hay");
    Inventory& inventory = FarmInventory(Scene());
    SetItems({hay, 5});
    Step(2);
    const float narrow = workspace->hudCover.ResourceItems()->Width();
    workspace->SetEditFullscreenUIHidden(true);
    // The count grows from one digit to three while the strip is hidden, so the width measured
    // before is out of date when the strip returns.
    SetItems({hay, 995});
    Step(2);
    workspace->SetEditFullscreenUIHidden(false);
    // Lays out at once, without a frame in between, because a window placed at this moment already
    // needs the new width. The same width two frames later shows that it was final.
    engine::UpdateLayoutsNow();
    EXPECT_EQ(inventory.GetItemUI(hay)->countText.Text(), u"995");
    const float shown = workspace->hudCover.ResourceItems()->Width();
    EXPECT_GT(shown, narrow);
    Step(2);
    EXPECT_FLOAT_EQ(workspace->hudCover.ResourceItems()->Width(), shown);
}

TEST_F(PhoneEditor, TheBarsGiveWayToTheKeyboardAndTheFindBoxStandsOnIt) {
    UseSystemKeyboard();
    Run(Open("main", ENDLESS));
    Tap("Search");
    runtime->device.softKeyboardHeight = 300;
    Wait(0.5f);
    SaveScreenshot("hud_keyboard");
    EXPECT_FALSE(FindReachable("Plus"));
    EXPECT_EQ(workspace->hudCover.ExecutionBarShown(), 0);
    const engine::RectTransform& box = SearchBox::Of(*workspace)->GetRect();
    // The box stands exactly on the 300 pixel keyboard and takes the full width of the screen.
    EXPECT_NEAR(box.WorldRect().min.y, 300, 0.01);
    EXPECT_NEAR(box.WorldRect().Width(), ScreenSize().x, 0.01);
    for (const char* button : {"PreviousResult", "NextResult", "CloseSearch"}) {
        const float height = engine::RectOf(*Scene().FindDescendant(button))->WorldRect().Height();
        EXPECT_GE(height / DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH,
                  style::TOUCH_TARGET_MM - 0.05f)
            << button;
    }

    runtime->device.softKeyboardHeight = 0;
    Wait(0.5f);
    EXPECT_TRUE(FindReachable("Plus"));
    EXPECT_TRUE(FindReachable("BarRun"));
    EXPECT_LT(box.WorldRect().Width(), ScreenSize().x - 1);
}

TEST_F(PhoneEditor, TheRowAndTheWarningIconAreCentredTogether) {
    // Run only to raise a warning, which brings up the icon.
    Run(Open("main", "plant(Entities.Carrot)"));
    const WarningIcon& icon = *Scene().GetInChildren<WarningIcon>();
    WaitUntil([&] { return icon.IsUp(); });
    Wait(0.5f);
    SaveScreenshot("hud_warning");
    const Rect buttons = *Scene().GetInChildren<ButtonRow>()->ButtonsWorldRect();
    EXPECT_FALSE(buttons.Overlaps(icon.GetRect().WorldRect()));
    // The union of both is centred, not the row alone. On a screen 1120 wide, a row from 200 to
    // 800 with an icon from 820 to 920 has its middle at 560, though the row's own is at 500.
    EXPECT_NEAR(buttons.Union(icon.GetRect().WorldRect()).Center().x, ScreenSize().x / 2, 0.5);
}

TEST_F(PhoneEditor, TheResultShowsWhatThePlatformAnswers) {
    LeaderboardManager& manager = *Scene().GetInChildren<LeaderboardManager>();
    // In milliseconds this is 2,147,484,000, just above 2,147,483,647, the largest signed 32-bit
    // integer, so the time counts as too slow.
    manager.StopLeaderboardRun({true, "fastest_reset", "fastest_reset", Duration::FromSeconds(2'147'484)});
    Step();
    EXPECT_TRUE(ShowsText("Too slow"));
    manager.StopLeaderboardRun({true, "fastest_reset", "fastest_reset", Duration::FromSeconds(83.5)});

    Leaderboard& board = *manager.Owner().GetInChildren<Leaderboard>();
    const std::vector<LeaderboardEntryData> entries{
        {"Ada", 61'000, 1}, {"<b>Bo", 83'500, 2}, {"Cy", 90'000, 3}};
    // Scores are in milliseconds, so 61,000 shows as 01:01.000. The second, shorter answer must
    // replace the first, and Cy's 01:30.000 must not appear although the player's answer contains
    // it too.
    board.OnEntriesLoaded(entries);
    board.OnEntriesLoaded(std::span(entries).first(2));
    board.OnPlayerLoaded(std::span(entries).subspan(1));
    Step(3);
    SaveScreenshot("hud_leaderboard_answered");
    EXPECT_TRUE(ShowsText("Run completed"));
    EXPECT_TRUE(ShowsText("01:01.000"));
    EXPECT_FALSE(ShowsText("01:30.000"));
    EXPECT_TRUE(MainSim::Inst()->IsUnlocked("silver_trophy_hat"));

    Press(KeyCode::Escape);
    EXPECT_FALSE(manager.IsOpen());
}

TEST_F(DesktopEditor, ItemsWrapBesideTheButtons) {
    SetItems(SomeOfEverything());
    Step(3);
    SaveScreenshot("hud_desktop");
    const Rect buttons = *Scene().GetInChildren<ButtonRow>()->ButtonsWorldRect();
    // Makes sure that every item has a counter; the loop would not notice a missing one.
    ASSERT_EQ(std::ssize(FarmInventory(Scene()).ItemUIs()), StringIds::NumItems());
    for (const ItemUI* view : FarmInventory(Scene()).ItemUIs())
        EXPECT_LT(view->GetRect().WorldRect().max.x, buttons.min.x);
}

} // namespace
} // namespace qeld
