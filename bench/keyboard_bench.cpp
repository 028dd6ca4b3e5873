// What the code keyboard costs: sizing and placing its keys for a turn of the phone, building them on the
// screen without making a key object after the first build, and a key typed into a long program.

#include "core/options/option_holder.h"
#include "driver/game_driver.h"
#include "editor/field/code_input_field.h"
#include "editor/marked_text.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/key_geometry.h"
#include "keyboard/layout/layout_resolver.h"
#include "keyboard/preview/keyboard_preview.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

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
    OptionHolder::SetOptionForTheRun("Keyboard backlight", std::string(state.range() ? "rgb" : "off"));
    game.Step(30);
    for (auto _ : state)
        game.Step();
}
BENCHMARK(FrameWithBacklight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

KeyboardKey& ShownKey(EKeyboardKey wanted) {
    if (Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard()) {
        for (KeyboardKey* key : keyboard->ActiveKeys()) {
            if (key->Key() == wanted)
                return *key;
        }
    }
    throw std::runtime_error("The game's keyboard shows no such key.");
}

// From a key's release on the phone to the finished meshes of the frame, in the middle of a program of
// the given number of lines; the Delete that takes the letter back again is not timed.
void KeyReleaseInALongProgram(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Phone());
    game.LaunchAndPlay();
    std::u16string code;
    for (std::int64_t line = 0; line < state.range(); line += 2)
        code += u"while get_water() < 0.5:  # keep the soil wet\n\tuse_item(Items.Water)\n";
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    const engine::Vec2 corner = workspace.container.ToLocal(game.ScreenSize() * engine::Vec2(0.1f, 0.9f));
    CodeInputField& field =
        workspace.OpenCodeWindow("bench", code, corner)->Content<CodeWindow>()->CodeInput();
    game.Step(3);
    game.Tap(PointOfCharacter(field, 7));
    game.WaitUntil([] { return CodeKeyboardHost::VisibleKeyboard() != nullptr; }, 5);
    game.Wait(0.5f);
    field.SetStringPosition(static_cast<int>(code.find(u'\n', code.size() / 2)));
    game.Step(2);
    const engine::Object& letter = ShownKey(EKeyboardKey::F).Background().Owner();
    const engine::Object& back = ShownKey(EKeyboardKey::Delete).Background().Owner();
    for (auto _ : state) {
        state.PauseTiming();
        game.PointerDown(letter);
        game.Step();
        state.ResumeTiming();
        game.PointerUp();
        game.Step();
        state.PauseTiming();
        if (field.Text().size() != code.size() + 1)
            throw std::runtime_error("The key's release typed nothing.");
        game.Tap(back);
        game.Step(2);
        state.ResumeTiming();
    }
    if (field.Text() != code)
        throw std::runtime_error("The key and its Delete did not leave the program as it was.");
}
BENCHMARK(KeyReleaseInALongProgram)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
