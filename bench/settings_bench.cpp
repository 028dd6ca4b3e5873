// What the settings screen costs on the main thread: building every page on its first showing, showing it
// again, a turn of the device and a change of language while it is open. A turn and a language change are
// timed with everything else that they make the game do.

#include "core/options/option_holder.h"
#include "driver/game_driver.h"
#include "menus/menu.h"
#include "menus/settings/settings_screen.h"
#include "workspace/input/input_boss.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace qeld {
namespace {

using Clock = std::chrono::steady_clock;

template <class Work>
void Time(benchmark::State& state, Work work) {
    const auto start = Clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

struct OnTitle {
    OnTitle() { game.Launch(); }

    SettingsScreen& NewScreen() {
        Menu& menu = *game.Scene().GetInChildren<Menu>();
        return SettingsScreen::Create(menu.Owner(), *game.Scene().GetInChildren<InputBoss>());
    }

    GameDriver game{engine::DeviceProfile::Tablet()};
};

void FirstShow(benchmark::State& state) {
    OnTitle title;
    for (auto _ : state) {
        state.PauseTiming();
        SettingsScreen& screen = title.NewScreen();
        state.ResumeTiming();
        Time(state, [&] { screen.Show(); });
        state.PauseTiming();
        screen.Owner().Destroy();
        title.game.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstShow)->UseManualTime()->Unit(benchmark::kMillisecond);

void LaterShow(benchmark::State& state) {
    OnTitle title;
    SettingsScreen& screen = title.NewScreen();
    screen.Show();
    for (auto _ : state) {
        screen.Close();
        title.game.Step();
        Time(state, [&] { screen.Show(); });
        title.game.Step();
    }
}
BENCHMARK(LaterShow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame after the screen size changes, settings open, against the same frame with nothing changed.
void TurnFrame(benchmark::State& state) {
    OnTitle title;
    title.NewScreen().Show();
    title.game.Step(2);
    const engine::Vec2i upright = title.game.runtime->device.ScreenSize();
    bool turned = false;
    for (auto _ : state) {
        if (state.range(0)) {
            turned = !turned;
            title.game.runtime->device.SetScreenSize(turned ? engine::Vec2i(upright.y, upright.x) : upright);
        }
        Time(state, [&] { title.game.Step(); });
    }
}
BENCHMARK(TurnFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void LanguageChange(benchmark::State& state) {
    OnTitle title;
    title.NewScreen().Show();
    title.game.Step(2);
    for (auto _ : state) {
        Time(state, [&] { OptionHolder::OnOptionChanged.Raise("language"); });
        title.game.Step();
    }
}
BENCHMARK(LanguageChange)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
