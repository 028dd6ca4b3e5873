// What the tutorial costs a frame on a phone, in the guided typing of the first loop with the game's keyboard
// up: its update and late pass with the keyboard's filter asked for every key, and planning the bubble for
// the fullscreen editor's messages.

#include "allocation_counter.h"
#include "driver/game_driver.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "saves/tutorial_progress.h"
#include "tutorial/tutorial.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

// A phone game whose tutorial has been skipped, part by part, to the first loop, with "main" fullscreen.
struct GuidedLoopGame {
    GuidedLoopGame() {
        game.playsTutorial = true;
        game.LaunchAndPlay();
        const auto reachable = [&](std::string_view name) { return game.FindReachable(name) != nullptr; };
        while (TutorialProgress::MainSection() < Chapters::COUNT - 1) {
            game.WaitUntil([&] { return reachable(TutorialOverlayTree::SKIP); });
            game.Wait(0.5f);
            game.Tap(std::string(TutorialOverlayTree::SKIP));
            game.Wait(0.5f);
            if (reachable("This part"))
                game.Tap("This part");
            game.Step(3);
        }
        CodeWindow& main = *tutorial().Find().MainWindow();
        game.Wait(1);
        game.Tap(main.CodeInput());
        game.WaitUntil([] { return CodeKeyboardHost::VisibleKeyboard() != nullptr; });
        game.Wait(1);
    }

    Tutorial& tutorial() { return *game.Scene().GetInChildren<Tutorial>(); }

    GameDriver game{engine::DeviceProfile::Phone()};
};

void GuidedLoopFrame(benchmark::State& state) {
    GuidedLoopGame setup;
    Tutorial& tutorial = setup.tutorial();
    const Keyboard& keyboard = *CodeKeyboardHost::VisibleKeyboard();
    for (int frame = 0; frame < 100; ++frame) {
        tutorial.Update();
        tutorial.LateUpdate();
    }
    const size_t before = heapAllocations;
    size_t frames = 0;
    for (auto _ : state) {
        tutorial.Update();
        tutorial.LateUpdate();
        for (int key = 0; key < KEYBOARD_KEY_COUNT; ++key)
            benchmark::DoNotOptimize(keyboard.IsAvailable(static_cast<EKeyboardKey>(key)));
        ++frames;
    }
    state.counters["allocations per frame"] =
        static_cast<double>(heapAllocations - before) / static_cast<double>(std::max<size_t>(frames, 1));
    state.counters["framed"] = static_cast<double>(tutorial.Step().Framed().size());
    state.counters["fingertip"] = tutorial.Step().Gesture ? 1 : 0;
}
BENCHMARK(GuidedLoopFrame)->Unit(benchmark::kMicrosecond);

void PlanFullscreenBubble(benchmark::State& state) {
    GuidedLoopGame setup;
    BubbleRest& rest = setup.tutorial().Rest();
    const std::vector<Message> messages = rest.ScreenMessages(BubbleContext::Fullscreen);
    for (auto _ : state)
        benchmark::DoNotOptimize(rest.LargestBubble(messages));
    state.counters["messages"] = static_cast<double>(messages.size());
}
BENCHMARK(PlanFullscreenBubble)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
