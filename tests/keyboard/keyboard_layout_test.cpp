// The shipped layouts, the text format and the sizing rules, without a screen.

#include "engine/base/log.h"
#include "keyboard/layout/key_geometry.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/layout/layout_text.h"

#include <gtest/gtest.h>

#include <set>

namespace qeld {
namespace {

using enum EKeyboardKey;

// Checks the steps that turn a layout's text into placed keys, using plain numbers in place of a
// running game. ParseLayout makes rows from text, KeyboardLayoutResolver picks a mode and profile
// for a display, and ComputeKeyboardGeometry places the rows on it. The shipped layouts go through
// the whole chain, each result feeding the next, for several devices both ways up. The remaining
// tests take one step at a time with small inputs whose results can be worked out by hand.
TEST(LayoutText, ReadsRowsSegmentsAndCommentsAndWarnsOfUnknownTokens) {
    int warnings = 0;
    // The redirect has to stay in scope through the parsing below, since the warnings are counted
    // as they are logged.
    const engine::LogRedirect redirect{
        [&](engine::LogLevel level, std::string_view) { warnings += level == engine::LogLevel::Warning; }};
    const KeyRows rows = ParseLayout("  // a comment\nQ w E |\n\n| ??\nSHIFT // Parentheses\n", "Test");
    ASSERT_EQ(rows.size(), 2u);
    // Letter case does not matter, and the bar at the end of the line opens a second segment that
    // stays empty.
    EXPECT_EQ(rows[0], (KeyRow{{Q, W, E}, {}}));
    EXPECT_EQ(rows[1], (KeyRow{{Shift, Parenthesis}}));
    EXPECT_EQ(CountRows("  // a comment\nQ w E |\n\n| ??\nSHIFT // Parentheses\n"), 3);
    EXPECT_EQ(warnings, 2);
}

struct Device {
    const char* name;
    // The first size follows the way the device is held; the last stays the same when it is
    // turned.
    DisplayFacts facts;
    float cornerRadius;
    // In screen pixels with y growing upward: the phone's notch is at the top when upright and at
    // the left edge when sideways.
    std::vector<engine::Rect> cutouts;
};

// The phone upright and sideways with its notch, a tablet both ways, and a nearly square foldable.
std::vector<Device> Devices() {
    // Pixels across divided by millimetres across, times 25.4 millimetres to the inch: 432 over 68
    // mm gives about 161 dpi.
    const float phoneDpi = 432 / 68.0f * 25.4f;
    const float tabletDpi = 800 / 135.0f * 25.4f;
    return {
        {"phone", {{432, 936}, phoneDpi, {432, 936}}, 32, {{{151, 904}, {281, 936}}}},
        {"phone sideways", {{936, 432}, phoneDpi, {432, 936}}, 32, {{{0, 151}, {32, 281}}}},
        {"tablet upright", {{800, 1280}, tabletDpi, {1280, 800}}, 12, {}},
        {"tablet", {{1280, 800}, tabletDpi, {1280, 800}}, 12, {}},
        {"square", {{1000, 1100}, tabletDpi, {1000, 1100}}, 12, {}},
        {"square sideways", {{1100, 1000}, tabletDpi, {1000, 1100}}, 12, {}},
    };
}

// What the game shows: the profile the resolver picks for that way up.
TEST(ShippedLayouts, EveryKeyFitsInsideTheScreenClearOfNotchAndCornersWithoutOverlap) {
    const KeyboardLayoutSet& set = *KeyboardLayoutResolver::Set();
    for (const Device& device : Devices()) {
        for (const EKeyboardLayout layout :
             {EKeyboardLayout::Qwerty, EKeyboardLayout::Qwertz, EKeyboardLayout::Azerty}) {
            const int slot = KeyboardLayoutResolver::CurrentSlot(device.facts);
            const EKeyboardDeviceMode mode =
                KeyboardLayoutResolver::ChooseDefaultMode(set, layout, device.facts, slot);
            const LayoutProfile& profile = *set.Resolve(layout, mode);
            SCOPED_TRACE(fmt::format("{} {}", device.name, profile.layoutName));
            const KeyRows rows = ParseLayout(profile.layoutText, profile.layoutName);
            const engine::Vec2 screen(device.facts.screen);
            // The safe area is the whole screen, so keeping clear of the notch rests on the
            // cutouts passed in. Slot 1 is the sideways one.
            const auto built = ComputeKeyboardGeometry({.rows = rows,
                                                        .settings = profile.settings,
                                                        .width = screen.x,
                                                        .dpi = device.facts.dpi,
                                                        .screen = screen,
                                                        .safeArea = {engine::Vec2(0), screen},
                                                        .cutouts = device.cutouts,
                                                        .bottomCornerRadius = device.cornerRadius,
                                                        .bottomMarginMillimeters = 2,
                                                        .landscape = slot == 1});
            ASSERT_TRUE(built);
            std::set<EKeyboardKey> present;
            for (const KeyPlacement& key : built->keys) {
                present.insert(key.key);
                // A placement includes half the gap on either side, so the visible face starts and
                // ends that much further in.
                const float left = key.x + built->keyGap / 2;
                const float right = key.x + key.width - built->keyGap / 2;
                for (const engine::Rect& cutout : device.cutouts) {
                    // A notch that begins above the keyboard's top cannot touch a key, as with the
                    // upright phone's at 904.
                    if (cutout.min.y < built->totalHeight)
                        EXPECT_GE(left, cutout.max.x);
                }
                EXPECT_GE(left, 0);
                EXPECT_LE(right, screen.x);
                EXPECT_LE(key.y + key.height - built->rowGap / 2, built->totalHeight);
            }
            // The set drops repeats, so a layout may place a key twice but may not leave one out.
            EXPECT_EQ(present.size(), static_cast<size_t>(KEYBOARD_KEY_COUNT));
            // Written as i + 1 < size because size - 1 would wrap around on an empty list.
            for (size_t i = 0; i + 1 < built->keys.size(); ++i) {
                const KeyPlacement& a = built->keys[i];
                const KeyPlacement& b = built->keys[i + 1];
                if (a.y == b.y)
                    EXPECT_LE(a.x + a.width, b.x + 0.5f);
            }
            EXPECT_LE(built->totalHeight / screen.y, KeyboardLayoutResolver::MAX_SCREEN_COVERAGE);
            EXPECT_EQ(mode == EKeyboardDeviceMode::Split,
                      std::string_view(device.name).starts_with("square"));
        }
    }
}

TEST(KeyboardGeometry, NoRoomBuildsNothingAndOneSplitColumnStaysLeft) {
    const KeyRows rows = ParseLayout("q w e\n", "Test");
    LayoutSettings split{.splitLayout = true};
    // Two pixels cannot hold three keys, and the answer is an empty result rather than keys of no
    // width.
    const KeyboardGeometryInput narrow{.rows = rows, .settings = split, .width = 2, .screen = {2, 800}};
    EXPECT_FALSE(ComputeKeyboardGeometry(narrow));
    const KeyboardGeometryInput wide{.rows = rows, .settings = split, .width = 400, .screen = {400, 800}};
    const auto built = ComputeKeyboardGeometry(wide);
    ASSERT_TRUE(built);
    // The text has no bar, so its one segment keeps to the left margin: 400 * 0.008 is 3.2,
    // rounded up to 4, less the half gap that belongs to the placement.
    EXPECT_NEAR(built->keys.front().x, std::ceil(400 * 0.008f) - built->keyGap / 2, 1);
}

TEST(KeyboardGeometry, CornerClearance) {
    EXPECT_EQ(KeyUnits::CornerClearance(10, 2, 9), 0);
    EXPECT_EQ(KeyUnits::CornerClearance(10, 12, -5), 10);
    // 26 is 30 - 4 and 20 is 26 - 6, so the clearance is 26 - sqrt(676 - 400), about 9.39.
    EXPECT_NEAR(KeyUnits::CornerClearance(30, 4, 6), 26 - std::sqrt(26.0f * 26 - 20 * 20), 1e-4);
}

TEST(KeyboardResolver, PrefersModesByWidthAndSquareness) {
    const DisplayFacts phone{{432, 936}, 161, {432, 936}};
    const DisplayFacts foldable{{1000, 1100}, 188, {1000, 1100}};
    EXPECT_EQ(KeyboardLayoutResolver::PreferredMode(phone, 0), EKeyboardDeviceMode::MobilePortrait);
    // The slot decides here, not the facts: the same upright measurements give another mode in
    // slot 1.
    EXPECT_EQ(KeyboardLayoutResolver::PreferredMode(phone, 1), EKeyboardDeviceMode::TabletLandscape);
    EXPECT_EQ(KeyboardLayoutResolver::PreferredMode(foldable, 0), EKeyboardDeviceMode::Split);
    // The phone is about 68 mm wide and the foldable about 135 mm.
    EXPECT_FALSE(KeyboardLayoutResolver::IsLargeScreenDevice(phone));
    EXPECT_TRUE(KeyboardLayoutResolver::IsLargeScreenDevice(foldable));
}

} // namespace
} // namespace qeld
