// What opening a documentation page costs: the markdown stages alone, and the whole frame that shows it.

#include "core/localization/localizer.h"
#include "docs/markdown/sections.h"
#include "docs/window/docs_window.h"
#include "docs/window/page_source.h"
#include "driver/game_driver.h"
#include "driver/late_game.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

void ParsePages(benchmark::State& state) {
    std::u16string text;
    // An argument of 16 joins sixteen copies of the home page, loaded before the timing starts.
    for (int copy = 0; copy < state.range(0); ++copy)
        text += Localizer::LoadDoc(HOME_DOC);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMarkdown(text, {}));
    // The size is given in copies, not characters; Complexity() fits a growth curve to the times
    // over it.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParsePages)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->Complexity();

void OpenPage(benchmark::State& state, std::string_view page) {
    GameDriver game;
    LateGameSave{}.WriteTo(game.data);
    game.LaunchAndPlay();
    // The page is opened once before the loop, so neither launching the game nor creating the
    // window is timed. The reference needs the window to stay open throughout.
    DocsWindow& docs = *game.Scene().GetInChildren<Workspace>()->OpenAndGoTo(page).Content<DocsWindow>();
    game.Step(2);
    for (auto _ : state) {
        // Loads the page that is already showing, then runs the frame that displays it.
        docs.LoadDoc(page);
        game.Step();
    }
}
BENCHMARK_CAPTURE(OpenPage, home, HOME_DOC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPage, examples, "docs/getting_started.md")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
