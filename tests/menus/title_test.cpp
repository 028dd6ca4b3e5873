/*
 * Checks that the title screen fits its room, first through the layout functions with plain
 * numbers and then in whole games on a phone, a tablet, a desktop and a nearly square screen. The
 * game tests launch, wait for the layout to settle, and pass the driver to shared helpers that
 * measure the rectangles in the live object tree. Some turn the device and measure again. On the
 * desktop the farm's place on screen is also compared between showings of the title.
 */
#include "core/design_constants.h"
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/rect_transform.h"
#include "menus/title/title_layout.h"
#include "platform/display_metrics.h"
#include "platform/platform_manager.h"
#include "render/effects/piggy/piggy_bank.h"
#include "support/temp_folder.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::Rect;
using engine::Vec2;

TEST(TitleLayout, MovesTheCodeAsideWhenShortAndShrinksWhenNarrow) {
    // Only the room changes between the cases. The column stays 388 wide and 700 high, so a height
    // of 600 is too short for it and a width of 300 too narrow.
    const auto fit = [](engine::Vec2 room) {
        return FitTitle({.room = room, .column = {388, 700}, .socialsTop = 70}, true);
    };
    EXPECT_EQ(fit({1000, 600}).fit, TitleLayout::Fit::CodeWindowAboveSocials);
    EXPECT_EQ(fit({1000, 900}).size, 1);
    // At 0.75 the column is 291 wide, which goes into 300.
    EXPECT_FLOAT_EQ(fit({300, 900}).size, 0.75f);
    EXPECT_FALSE(fit({500, 900}).socialsInCorner);
    // At 0.9 the column is 630 high, which together with the lift of 50 stays within 720.
    EXPECT_FLOAT_EQ(fit({500, 720}).size, 0.9f);
    EXPECT_EQ(fit({500, 720}).lift, 50);
}

TEST(TitleLayout, ACodeWindowOverTheMenuMovesBesideItAndShrinksToTheRoomThere) {
    // A Rect is given by its lowest and highest corners, so this menu spans 318 to 682 across and
    // 120 to 320 up.
    const Rect safe{{0, 0}, {1000, 1100}};
    const Rect menu{{318, 120}, {682, 320}};
    const Vec2 window(320, 164);
    // The window's bottom edge at 400 is above the menu's top at 320, so the wanted spot comes
    // back unchanged.
    const TitleWindowSpot clear = KeepClearOfMenu({500, 400}, window, menu, safe, 12);
    EXPECT_EQ(clear.bottomCentre, Vec2(500, 400)) << "above the menu it stays";
    EXPECT_EQ(clear.scale, 1);

    const TitleWindowSpot beside = KeepClearOfMenu({700, 100}, window, menu, safe, 12);
    // To the right of the menu 1000 - 682 = 318 remain, and a margin of 12 on either side leaves
    // 294 for a window 320 wide, a scale of about 0.92.
    EXPECT_FLOAT_EQ(beside.scale, (1000 - 682 - 24) / 320.0f);
    // The spot names the middle of the bottom edge while FromSize starts at a corner, so half of
    // the scaled width is taken off.
    const Rect placed =
        Rect::FromSize({beside.bottomCentre.x - window.x * beside.scale / 2, 100}, window * beside.scale);
    EXPECT_FALSE(placed.Overlaps(menu));
    EXPECT_LE(placed.max.x, safe.max.x - 12 + 0.01f);

    // Left of this menu there are 600 - 24 = 576 units, enough for the full 320, while its right
    // side has only 20 before the safe area ends.
    const TitleWindowSpot left = KeepClearOfMenu({500, 100}, window, {{600, 120}, {980, 320}}, safe, 12);
    EXPECT_EQ(left.scale, 1);
    EXPECT_FLOAT_EQ(left.bottomCentre.x, 600 - 12 - 160) << "the side with more room";
}

void ExpectTheTitleToFit(GameDriver& game) {
    const Rect safe = game.runtime->device.SafeArea();
    std::vector<Rect> placed;
    for (const char* name : {"Logo", "Buttons", "TitleCodeWindow"}) {
        const Rect rect = engine::RectOf(*game.runtime->world.Root().FindDescendant(name))->WorldRect();
        // The intersection equals the rectangle only when the whole of it lies inside the safe
        // area.
        EXPECT_EQ(rect.Intersection(safe), rect) << name;
        // Each rectangle is compared with those placed before it, so by the end every pair has
        // been checked once.
        EXPECT_TRUE(std::ranges::none_of(placed, [&](const Rect& other) { return other.Overlaps(rect); }))
            << name;
        placed.push_back(rect);
    }
    EXPECT_TRUE(game.FindReachable("Play"));
    // Only the phone and the tablet have an achievements screen; its button takes a finger.
    const engine::Object* achievements = game.FindReachable("Achievements");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(achievements != nullptr, PlatformManager::IsMobile());
    if (!achievements)
        return;
    const engine::RectTransform& button = *engine::RectOf(*achievements);
    EXPECT_EQ(button.WorldRect().Intersection(safe), button.WorldRect());
    // Where the title is shrunk to fit, the finger's reach stands out past the drawn button.
    const engine::Graphic& face = *achievements->FindDescendant("Face")->Get<engine::Graphic>();
    // Shrink takes the padding off the sides, so a reach that stands out past the face comes from
    // padding below zero.
    const Rect reach = face.rayPadding.Get().Shrink(face.GetRect().LocalRect());
    // World height over local height gives pixels per unit, the dpi turns them into inches, and
    // the last factor into millimetres. For example, 2 pixels per unit at 400 dpi make 2 / 400 *
    // 25.4 = 0.127 mm.
    const float mmPerUnit = button.WorldRect().Height() / button.LocalRect().Height() /
                            DisplayMetrics::Dpi() * DisplayMetrics::MM_PER_INCH;
    // Both sides must reach the minimum, as a wide but low button would still be hard to hit. The
    // 0.01 allows for rounding.
    for (const float side : {reach.Width(), reach.Height()})
        EXPECT_GE(side * mmPerUnit, style::TOUCH_TARGET_MM - 0.01f);
}

// On a PC the live farm shows through the room between the logo and the buttons, up to where its piggy
// bank flies.
void ExpectTheFarmInItsOpening(GameDriver& game) {
    const float piggyBankHeight = DesignConstants::Inst()->piggyBank.hoverHeight;
    const engine::Object& farm = *game.runtime->world.Root().FindDescendant("Farm");
    // The piggy bank's parent gives the space in which the points below are measured, so the check
    // holds wherever the farm is placed in the world.
    const engine::Transform& farmSpace = *farm.GetInChildren<PiggyBank>()->GetTransform().Parent();
    const engine::View view = farm.GetInChildren<engine::Camera>()->CurrentView();
    const Rect opening = engine::RectOf(*game.runtime->world.Root().FindDescendant("FarmRoom"))->WorldRect();
    // Both the origin on the ground and the point straight above it at hover height must appear
    // inside the opening.
    for (const float height : {0.f, piggyBankHeight})
        EXPECT_TRUE(
            opening.Contains(engine::Vec2(view.WorldToScreen(farmSpace.TransformPoint({0, 0, height})))))
            << height;
}

TEST(Title, FitsEveryDeviceBothWaysUp) {
    // Declared outside the loop, so an error logged on any of the devices fails the check at the
    // end.
    LogCapture log;
    for (const char* device : {"phone", "tablet", "desktop"}) {
        GameDriver game(*DeviceProfile::Named(device));
        const TempFolder service;
        // Each device gets a fresh folder before its launch, so nothing saved by the one before
        // can change its title.
        game.services.gameServiceFolder = service.path;
        game.Launch();
        // Rotate runs at the end of a pass, so "first" is the way up that the profile starts with
        // and "turned" is the other.
        for (const char* way : {"first", "turned"}) {
            SCOPED_TRACE(fmt::format("{} {}", device, way));
            game.Wait(1);
            ExpectTheTitleToFit(game);
            // The row under Play leaves its texts their full size.
            if (PlatformManager::IsMobile())
                for (const char* button : {"Load", "Settings"})
                    EXPECT_EQ(game.FindReachable(button)->GetInChildren<engine::Label>()->FontSize(),
                              style::MENU_BUTTON.fontSize)
                        << button;
            // device is a char pointer, and comparing it with a literal directly would compare
            // addresses, not text.
            if (device == std::string_view("desktop")) {
                ExpectTheFarmInItsOpening(game);
                EXPECT_TRUE(game.ShowsText("v0.1.0"));
            }
            game.SaveScreenshot(fmt::format("title_{}_{}", device, way));
            game.Rotate();
        }
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

// On a PC the title frames the farm alike at every showing, and play resumes with the view the player left.
TEST(Title, FramesTheFarmAlikeEachTimeOnAPc) {
    GameDriver game(DeviceProfile::Desktop());
    game.Launch();
    game.Wait(1);
    // Looks the farm and its camera up anew on each call and returns where the farm's origin
    // appears on screen. This one point stands for the view in the comparisons below.
    const auto farmOnScreen = [&game] {
        const engine::Object& farm = *game.runtime->world.Root().FindDescendant("Farm");
        const engine::Transform& farmSpace = *farm.GetInChildren<PiggyBank>()->GetTransform().Parent();
        const engine::View view = farm.GetInChildren<engine::Camera>()->CurrentView();
        return engine::Vec2(view.WorldToScreen(farmSpace.TransformPoint({0, 0, 0})));
    };
    const engine::Vec2 first = farmOnScreen();
    game.SaveScreenshot("title_desktop_first_showing");

    game.Tap("Play");
    game.Wait(1);
    // Turning the wheel gives the player a view to leave behind, and it must be measured before
    // Escape brings the title and its own framing back.
    game.Wheel(game.ScreenSize() * 0.3f, 3);
    game.Wait(1);
    const engine::Vec2 played = farmOnScreen();
    game.Press(engine::KeyCode::Escape);
    game.Wait(1);
    EXPECT_LT(glm::distance(farmOnScreen(), first), 1);
    ExpectTheFarmInItsOpening(game);
    game.SaveScreenshot("title_desktop_second_showing");

    game.Tap("Play");
    game.Wait(1);
    // Compared with the view left in play, not with the title's. Less than one pixel of difference
    // is allowed.
    EXPECT_LT(glm::distance(farmOnScreen(), played), 1);
}

// A foldable's nearly square screen puts the code window beside the buttons, never over them.
TEST(Title, FitsASquareScreen) {
    // Only the screen size differs from the tablet's, so the rest of the profile still makes it a
    // mobile device.
    DeviceProfile square = DeviceProfile::Tablet();
    square.screenSize = {1000, 1100};
    GameDriver game(square);
    const TempFolder service;
    game.services.gameServiceFolder = service.path;
    game.Launch();
    game.Wait(1);
    ExpectTheTitleToFit(game);
    game.SaveScreenshot("title_square");
}

// The largest interface size that a player can choose, on the devices that offer it.
TEST(Title, FitsWithItsSettingsButtonAtTheLargestSize) {
    LogCapture log;
    for (const char* device : {"phone", "tablet"}) {
        GameDriver game(*DeviceProfile::Named(device));
        const TempFolder service;
        game.services.gameServiceFolder = service.path;
        game.Launch();
        // Both sizes are raised before the first check, because the loop turns the device and each
        // way up has an option of its own.
        for (const std::string_view option : {"mobile UI size", "mobile UI size landscape"})
            OptionHolder::SetOptionForTheRun(option, OptionHolder::FindAsset(option)->max);
        for (const char* way : {"first", "turned"}) {
            SCOPED_TRACE(fmt::format("{} {}", device, way));
            game.Wait(1);
            ExpectTheTitleToFit(game);
            // The shared helper does not look at this button by itself, so its place in the safe
            // area is checked here.
            const Rect settings = engine::RectOf(*game.FindReachable("Settings"))->WorldRect();
            EXPECT_EQ(settings.Intersection(game.runtime->device.SafeArea()), settings);
            game.SaveScreenshot(fmt::format("title_{}_{}_largest", device, way));
            game.Rotate();
        }
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

} // namespace
} // namespace qeld
