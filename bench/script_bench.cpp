// The programs of bench/scripts with and without highlights. compare_with_cpython.py sets the same
// programs against CPython.
#include "engine/base/files/file_system.h"
#include "engine/base/memory.h"
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

// Several times as often as frames come on a fast screen.
constexpr int STEPS_PER_FRAME = 2000;

// The farm and its file are set up once, outside the timed loop; each iteration starts the program
// again on that same farm and steps it to its end.
void RunProgram(benchmark::State& state, const engine::Path& path, bool highlights) {
    ScriptFarm farm({.side = 3});
    CodeFile& file = farm.AddFile("main", engine::ToUtf16(engine::FileSystem::ReadText(path)));
    for (auto _ : state) {
        farm.Start(file);
        for (int step = 0; farm.Step(); ++step) {
            // Step 0 counts too, so a program of 5000 steps flushes three times, at 0, 2000 and
            // 4000.
            if (highlights && step % STEPS_PER_FRAME == 0 && farm.sim.execution)
                farm.sim.execution->FlushHighlights();
        }
        // Without this, a program that stopped early on an error would pass for a fast one.
        if (const std::optional<ScriptError> error = farm.TakeError())
            state.SkipWithError(error->what());
    }
}

} // namespace
} // namespace qeld

int main(int argc, char** argv) {
    using namespace qeld;
    engine::KeepFreedMemory();
    // Resolving the "." first makes parent_path() climb out of the tests folder instead of merely
    // dropping the dot.
    const engine::Path tests = std::filesystem::canonical(TestSourcePath("."));
    for (const engine::Path& path : engine::FileSystem::ListFiles(tests.parent_path() / "bench/scripts")) {
        for (const bool highlights : {false, true}) {
            // A script loops.py gives the rows "loops" and "loops/highlights".
            const std::string name = path.stem().string() + (highlights ? "/highlights" : "");
            benchmark::RegisterBenchmark(name.c_str(), RunProgram, path, highlights)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
