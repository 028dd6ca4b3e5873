// What a turn of the screen and back costs where the windows crowd a phone held sideways and zoomed in: the
// headers brought into reach try one order after another for the rows that leave every title bar a grab.

#include "driver/game_driver.h"
#include "workspace/left_windows.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <array>
#include <utility>

namespace qeld {
namespace {

struct Left {
    const char* name;
    engine::Vec2 fromFarm;
    bool open;
    engine::Vec2 size;
};

// Main and three code windows folded in a column over the right half, the first page open at the left and
// two folded pages between, at the closest zoom.
void CrowdTheScreen(GameDriver& game, Workspace& workspace) {
    for (const char* opens : {"Plus", "Plus", "Plus", "Info", "Info"}) {
        game.Tap(opens);
        game.Wait(0.5f);
        if (Window* page = Window::ActiveFullscreenWindow()) {
            game.Tap(*page->Owner().FindDescendant("Fullscreen"));
            game.Wait(0.5f);
        }
    }
    constexpr std::array LEFT{
        Left{"docs0", {-927, 367}, true, {814, 733}}, Left{"main", {-129, 104}, false, {1017, 0}},
        Left{"f0", {-105, -122}, false, {1016, 0}},   Left{"f1", {-105, -250}, false, {1016, 0}},
        Left{"f2", {-105, 391}, false, {1016, 0}},    Left{"docs1", {-927, -250}, false, {804, 0}},
        Left{"docs2", {-608, -57}, false, {784, 0}}};
    workspace.view.SetZoom(3);
    workspace.view.JumpToFarmOffset({196.155f, 81.5061f});
    game.WaitForWindowsAtRest();
    for (const Left& left : LEFT)
        LeaveWindow(workspace, *workspace.GetOpenWindow(left.name), left.fromFarm, left.open, left.size);
    game.WaitForWindowsAtRest();
}

// Each repetition starts a game of its own, so that every turn finds its places anew.
void TurnAndBack(benchmark::State& state) {
    engine::DeviceProfile sideways = engine::DeviceProfile::Phone();
    std::swap(sideways.screenSize.x, sideways.screenSize.y);
    GameDriver game(sideways);
    game.LaunchAndPlay();
    game.WaitForWindowsAtRest();
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    CrowdTheScreen(game, workspace);
    for (auto _ : state) {
        game.Rotate();
        game.WaitForWindowsAtRest();
        game.Rotate();
        game.WaitForWindowsAtRest();
    }
}
BENCHMARK(TurnAndBack)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
