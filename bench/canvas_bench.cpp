// What a frame costs with a thousand widgets on the screen, by what has changed in it. Nothing is rasterised.
#include "allocation_counter.h"
#include "driver/screen_driver.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"

#include <benchmark/benchmark.h>

namespace qeld::engine {
namespace {

// 25 rows of 40 make the 1000 widgets, so the canvas holds 1000 panels and 1000 labels.
constexpr int ROWS = 25;
constexpr int WIDGETS_PER_ROW = 40;

// Each widget is a sliced panel with a label, in nested layout groups, under a resting mouse.
struct Board {
    Board() {
        for (int y = 0; y < ROWS; ++y) {
            const Node row = grid.Child("Row").Row({.spacing = 2, .expandWidth = true, .expandHeight = true});
            for (int x = 0; x < WIDGETS_PER_ROW; ++x) {
                const Node cell = row.Child("Cell").Row().Preferred(X, 0).Preferred(Y, 0);
                cell.AddImage("Sprites/Panel");
                // Each cell overwrites the pointer, so after the loops it is the label of the last
                // cell in the last row, the one OneText edits.
                label = &cell.Child("Text").Add<Label>(u"42", TextFormat{.size = 12});
            }
        }
        driver.Hover(driver.ScreenSize() / 2.0f);
        // These frames run before Frames reads its first totals, so building the board is not
        // counted.
        driver.Step(2);
    }

    // Declared before grid, whose initialiser builds the canvas in this driver's scene; members
    // are initialised in the order they are declared.
    ScreenDriver driver;
    Node grid = Node::RootCanvas(driver.Scene(), "Canvas")
                    .Child("Grid")
                    .Stretch()
                    .Column({.spacing = 2, .expandWidth = true, .expandHeight = true});
    Label* label = nullptr;
};

void Frames(benchmark::State& state, void (*change)(Board&, bool odd)) {
    Board board;
    const CanvasStats& stats = board.driver.runtime->canvases.stats;
    // A copy, while stats refers to the running totals; the differences below would be zero if
    // both were references.
    const CanvasStats before = stats;
    const size_t allocationsBefore = heapAllocations;
    bool odd = false;
    for (auto _ : state) {
        // The flag is flipped before it is passed, so the calls get true, false, true and so on.
        // OneText thus starts with "7" on a label that reads "42", and each frame has a real
        // change.
        change(board, odd = !odd);
        board.driver.Step();
    }

    const auto perFrame = [](size_t total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    // Read before the first write to state.counters, a map whose new entries allocate on this same
    // thread.
    const size_t allocated = heapAllocations - allocationsBefore;
    state.counters["allocations"] = perFrame(allocated);
    state.counters["layouts"] = perFrame(stats.layoutPasses - before.layoutPasses);
    state.counters["meshes"] = perFrame(stats.meshesFilled - before.meshesFilled);
    state.counters["batches"] = perFrame(stats.batchesBuilt - before.batchesBuilt);
    // Not an average: the number of commands the overlay holds after the last frame.
    state.counters["draws"] = static_cast<double>(board.driver.runtime->graphics.overlay.Commands().size());
}

void Nothing(Board&, bool) {}

void Everything(Board& board, bool odd) {
    // Moves only the common ancestor of the rows, one unit to and fro.
    board.grid.Position({odd ? 1 : 0, 0});
}

void OneText(Board& board, bool odd) {
    board.label->SetText(odd ? u"7" : u"42");
}

BENCHMARK_CAPTURE(Frames, unchanged, Nothing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, all_moved, Everything)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, one_text_changed, OneText)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld::engine

BENCHMARK_MAIN();
