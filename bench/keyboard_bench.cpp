// What the code keyboard costs: sizing and placing its keys for a turn of the phone, and building them on
// the screen without making a key object after the first build.

#include "core/options/option_holder.h"
#include "driver/game_driver.h"
#include "keyboard/layout/key_geometry.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/preview/keyboard_preview.h"
#include "keyboard/widget/keyboard.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

void SizingForATurn(benchmark::State& state) {
    const KeyboardLayoutSet& set = *KeyboardLayoutResolver::Set();
    const LayoutProfile& upright = *set.Resolve(EKeyboardLayout::Qwerty, EKeyboardDeviceMode::MobilePortrait);
    const LayoutProfile& sideways =
        *set.Resolve(EKeyboardLayout::Qwerty, EKeyboardDeviceMode::TabletLandscape);
    bool turned = false;
    for (auto _ : state) {
        const LayoutProfile& profile = turned ? sideways : upright;
        const engine::Vec2 screen = turned ? engine::Vec2(936, 432) : engine::Vec2(432, 936);
        const KeyRows rows = ParseLayout(profile.layoutText, profile.layoutName);
        benchmark::DoNotOptimize(ComputeKeyboardGeometry({.rows = rows,
                                                          .settings = profile.settings,
                                                          .width = screen.x,
                                                          .dpi = 161,
                                                          .screen = screen,
                                                          .safeArea = {engine::Vec2(0), screen},
                                                          .landscape = turned}));
        turned = !turned;
    }
}
BENCHMARK(SizingForATurn);

// The whole rebuild of a turn: parsing, sizing, and placing the pooled keys of a keyboard on the screen.
void RebuildForATurn(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Phone());
    game.LaunchAndPlay();
    KeyboardPreview& preview = KeyboardPreview::Create(game.Scene(), 2000);
    preview.Show();
    game.Step(3);
    Keyboard& keyboard = preview.PreviewKeyboard();
    const LayoutProfile upright = keyboard.PortraitProfile();
    const LayoutProfile sideways =
        *KeyboardLayoutResolver::Resolve(EKeyboardLayout::Qwerty, EKeyboardDeviceMode::TabletLandscape);
    const size_t pooled = keyboard.Owner().ChildCount();
    bool turned = false;
    for (auto _ : state) {
        keyboard.SetProfiles(turned ? sideways : upright, turned ? sideways : upright);
        turned = !turned;
    }
    state.counters["new objects"] = static_cast<double>(keyboard.Owner().ChildCount() - pooled);
}
BENCHMARK(RebuildForATurn)->Unit(benchmark::kMillisecond);

// A frame of the game with the preview's keyboard shown, its backlight off (0) or in a rainbow (1): the
// difference is what the backlight adds to a frame.
void FrameWithBacklight(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Phone());
    game.LaunchAndPlay();
    KeyboardPreview& preview = KeyboardPreview::Create(game.Scene(), 2000);
    preview.Show();
    OptionHolder::SetOption("Keyboard backlight", std::string(state.range() ? "rgb" : "off"));
    game.Step(30);
    for (auto _ : state)
        game.Step();
}
BENCHMARK(FrameWithBacklight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
