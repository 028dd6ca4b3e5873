// What a touch selection costs on a busy frame: among ten windows, a word selected by a long press in a
// fullscreen code window on the phone, with its handles and its open menu. One iteration is the frame's share
// of them: the selection's step (tracking, handles, offered actions), the menu's step and the pointer beam's
// bands (argument 0), or each alone (1, 2, 3); the heap allocations that takes once warm are counted too. The
// beam's rays are answered from the last frame's while nothing they meet has changed; argument 4 is the beam
// after a change, which casts them afresh.

#include "allocation_counter.h"
#include "driver/game_driver.h"
#include "editor/beam/pointer_beam_bands.h"
#include "editor/marked_text.h"
#include "editor/selection/selection_action_bar.h"
#include "editor/selection/touch_selection.h"
#include "editor/window/code_window.h"
#include "engine/canvas/events/ray_setting.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace qeld {
namespace {

constexpr int WINDOWS = 10;
constexpr int LINES = 30;
// Into the first line's "can_harvest".
constexpr int SELECTED_CHARACTER = 5;

std::u16string Program() {
    std::u16string code;
    for (int line = 0; line < LINES; ++line)
        code += u"if can_harvest():  # take what is ripe\n\tharvest()\n";
    return code;
}

void SelectionOnABusyFrame(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Phone());
    game.LaunchAndPlay();
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    for (int i = 0; i < WINDOWS; ++i) {
        const engine::Vec2 corner = workspace.container.ToLocal(
            game.ScreenSize() * engine::Vec2(0.05f + 0.04f * i, 0.9f - 0.03f * i));
        workspace.OpenCodeWindow("bench" + std::to_string(i), Program(), corner);
    }
    game.Step(3);
    Window& window = *workspace.GetOpenWindow("bench0");
    window.EnterFullscreen();
    game.Step(10);
    CodeWindow& code = *window.Content<CodeWindow>();
    game.Hold(PointOfCharacter(code.CodeInput(), SELECTED_CHARACTER), 0.6f);
    game.Step(10);
    TouchSelection& selection = *game.Scene().GetInChildren<TouchSelection>();
    SelectionActionBar& menu = selection.Menu();
    if (code.CodeInput().Selection().IsEmpty() || !menu.IsOpen())
        throw std::runtime_error("The long press selected nothing, or the menu did not open.");

    PointerBeamBands beam;
    std::vector<engine::Rect> bands;
    // 0 measures the three together, 1 to 3 each alone, 4 the beam after a change.
    const auto part = state.range(0);
    const auto frame = [&] {
        if (part == 0 || part == 1)
            selection.LateUpdate();
        if (part == 0 || part == 2)
            menu.Update();
        if (part == 4)
            engine::NoteRaysChanged();
        if (part == 0 || part == 3 || part == 4)
            beam.Collect(workspace, bands);
    };
    for (int warm = 0; warm < 10; ++warm)
        frame();
    const size_t before = heapAllocations;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(bands.data());
    }
    // Taken before the counters are written, since adding one to their map allocates.
    const size_t allocations = heapAllocations - before;
    state.counters["menu_open"] = menu.IsOpen() ? 1 : 0;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SelectionOnABusyFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
