/*
 * Covers the platform layer from both ends. Plain tests compare vibration plans, results and store
 * identifiers with fixed values. The others run the interface on a simulated device, change its
 * display, keyboard or focus, and step frames until the handler has had the chance to notice.
 */
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "platform/frame_rates.h"
#include "platform/platform_disablers.h"
#include "platform/vibration/android_vibration.h"
#include "services/platform_id.h"
#include "services/platform_result.h"

namespace qeld {
namespace {

using testing::ElementsAre;
using enum VibrationPreset;
using Platform = InterfaceTest;

// Each row gives the Android version and a flag, then the preset and strength, then the expected
// effect, timings and amplitudes. With the flag set, strength scales the amplitudes, as in 64 and
// 115 for Success. Version 27 without it gets plain 255 or 0. At version 24 there are no
// amplitudes, so HeavyImpact lasts 40 ms even at strength 0, and the Error pattern begins with 0
// because Android reads the first number as a wait.
TEST(VibrationPlans, UseWhatEachAndroidVersionOffers) {
    struct Case {
        AndroidVibrationPlanner planner;
        VibrationPreset preset;
        float strength;
        engine::VibrationRequest expected;
    };
    const Case cases[] = {
        {{30, true}, LightImpact, 0.5f, {2, {}, {}}},
        {{30, true}, Success, 0.5f, {{}, {25, 80, 35}, {64, 0, 115}}},
        {{28, true}, Selection, 1, {{}, {10}, {76}}},
        {{27, false}, Warning, 1, {{}, {35, 100, 30}, {255, 0, 255}}},
        {{24, false}, Error, 1, {{}, {0, 30, 60, 30, 60, 45}, {}}},
        {{24, false}, HeavyImpact, 0, {{}, {40}, {}}},
    };
    for (const Case& c : cases) {
        const engine::VibrationRequest plan = c.planner.Plan(c.preset, c.strength);
        EXPECT_EQ(plan.predefinedEffect, c.expected.predefinedEffect);
        EXPECT_EQ(plan.timingsMs, c.expected.timingsMs);
        EXPECT_EQ(plan.amplitudes, c.expected.amplitudes);
    }
    EXPECT_THROW(cases[0].planner.Plan(LightImpact, 1.5f), std::out_of_range);
    EXPECT_THROW(VibrationPattern({VibrationSegment::Pause(0)}), std::invalid_argument);

    const std::vector<HapticEventSpec> events = MapToCoreHaptics(VibrationPattern::Of(Success));
    ASSERT_EQ(events.size(), 2);
    // Success runs 25 ms, pauses 80 ms and runs again, so the second event starts at 105 ms. The
    // pause only moves the time on and makes no event.
    EXPECT_FLOAT_EQ(events[1].time, 0.105f);
    EXPECT_TRUE(events[1].isTransient);
}

TEST(PlatformRecords, PrintAndResolve) {
    EXPECT_EQ(PlatformResult::Ok().ToString(), "Success");
    // A failure without a value converts to a result of any type and keeps its error and its
    // message.
    const PlatformResultOf<int> failed = PlatformResult::Fail(PlatformError::NetworkError, "offline");
    EXPECT_EQ(failed.ToString(), "NetworkError: offline");

    const PlatformId id{"play", "store"};
    // Linux takes the first identifier and the iPhone the second. An unknown platform throws
    // instead of falling back to either.
    EXPECT_EQ(id.ResolveFor(EPlatform::Linux), "play");
    EXPECT_EQ(id.ResolveFor(EPlatform::IPhonePlayer), "store");
    EXPECT_THROW(id.ResolveFor(EPlatform::Unknown), std::domain_error);
}

TEST_F(Platform, TheVibrationOptionCapsWhatPlays) {
    int played = 0;
    const auto listening = runtime->device.vibrated.Subscribe([&](auto&) { ++played; });
    // Two vibrations are sent, one of level Full and one of level Limited: "full" lets both
    // through, "limited" one and "off" none. The names are case-sensitive, so "Limited" is an
    // unknown value, which caps nothing and plays both.
    for (const auto& [option, expected] :
         {std::pair("full", 2), {"limited", 1}, {"off", 0}, {"Limited", 2}}) {
        OptionHolder::SetOptionForTheRun("vibration", option);
        PlatformManager::Handler()->Vibrate(LightImpact, 1, VibrationLevel::Full);
        PlatformManager::Handler()->Vibrate(LightImpact, 1, VibrationLevel::Limited);
        // The exchange also sets the count back to 0 for the next option.
        EXPECT_EQ(std::exchange(played, 0), expected) << option;
    }
}

TEST_F(Platform, EventsComeOnceForEachChange) {
    std::vector<std::string> heard;
    PlatformHandler& handler = *PlatformManager::Handler();
    handler.OnScreenGeometryChanged.Subscribe([&] { heard.push_back("geometry"); }).Detach();
    handler.OnOrientationChanged.Subscribe([&](bool wide) { heard.push_back(wide ? "wide" : "tall"); })
        .Detach();
    handler.PlatformRequestSave.Subscribe([&] { heard.push_back("save"); }).Detach();

    Step(3);
    Rotate();
    GoToBackground();
    ComeBack();
    // A geometry event comes before the orientation event that belongs to it. Leaving and coming
    // back together ask for one save, not two.
    EXPECT_THAT(heard, ElementsAre("geometry", "tall", "geometry", "wide", "save"));
    EXPECT_FALSE(runtime->device.display.allowUpsideDown);
}

TEST_F(Platform, ASecondManagerChangesNothing) {
    const PlatformHandler* first = PlatformManager::Handler();
    const engine::Ref second = Scene().Add<PlatformManager>();
    Step(2);
    // The reference has become empty within two frames, so the extra manager is gone and the first
    // handler is still in place.
    EXPECT_FALSE(second);
    EXPECT_EQ(PlatformManager::Handler(), first);
}

TEST_F(Platform, FrameRatesResolveDownwardAndAreAskedForAgainOnFocus) {
    EXPECT_THAT(FrameRates::Offered(), ElementsAre(30, 60, 90, 120));
    // A rate between two offered ones goes down, as 100 becomes 90. One below the lowest, such as
    // 24, has nothing beneath it and becomes 30.
    EXPECT_EQ(FrameRates::Resolve(24), 30);
    EXPECT_EQ(FrameRates::Apply(100), 90);

    GoToBackground();
    // Wiped while the game is away, so the 90 found afterwards must have been asked for again on
    // return.
    runtime->device.display.refreshRate = 0;
    ComeBack();
    EXPECT_EQ(runtime->device.display.refreshRate, 90);
}

TEST_F(Platform, TheHardwareKeyboardAnswerStandsForAMoment) {
    // This first question matters: its answer is kept for a moment, so the keyboard connected next
    // goes unnoticed until half a second has passed.
    EXPECT_FALSE(PlatformManager::Handler()->IsHardwareKeyboardConnected());
    runtime->device.hardwareKeyboardConnected = true;
    EXPECT_FALSE(PlatformManager::Handler()->IsHardwareKeyboardConnected());
    Wait(0.5f);
    EXPECT_TRUE(PlatformManager::Handler()->IsHardwareKeyboardConnected());
}

TEST_F(Platform, DisablersActOnlyOnTheirPlatforms) {
    engine::Object& hidden = Scene().CreateChild("Not on phones");
    engine::Object& kept = Scene().CreateChild("Not on desktops");
    // This object names Android and goes inactive, since the test device counts as Android. The
    // disabler set for Linux therefore leaves its target alone.
    hidden.Add<PlatformSpecificSelfDisabler>(std::vector{EPlatform::Android});
    Scene().Add<PlatformSpecificObjectDisabler>(EPlatform::Linux, std::vector{engine::Ref(kept)});
    Step();
    EXPECT_FALSE(hidden.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

} // namespace
} // namespace qeld
