// What the content rules cost while they hold the simulation's lock. The argument is the farm's side.
#include "content/entities/crops/pumpkin.h"
#include "content/entities/dynamite.h"
#include "content/entities/maze/bush_plant.h"
#include "support/log_capture.h"
#include "support/test_farm.h"

#include <benchmark/benchmark.h>

#include <random>

namespace qeld {
namespace {

using engine::Vec2i;

SimulationSetup FarmOf(int side) {
    return {.unlocks = ResearchWith({{"ore_boost", 3}, {"coal", 4}, {"dynamite", 5}}),
            .items = ItemsOf({{"cactus", 1e12}}),
            .seed = 1,
            .world = {.worldSizeOverride = {side, side}}};
}

int SideOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Plants the kind and grows it at once. The cast is unchecked and the result is used without a
// null test, so the kind must name a Growable that can be planted at this position.
std::shared_ptr<Growable> Ripen(GridManager& grid, Vec2i pos, std::string_view kind) {
    const auto plant = std::static_pointer_cast<Growable>(grid.SetEntity(pos, kind));
    plant->Instagrow();
    return plant;
}

// The argument is the chunk's place in the ground loop. A quarter of a frame is 4.2 ms.
void GenerateLargestChunk(benchmark::State& state) {
    const LogCapture quiet;
    // The side is fixed at 32 here, because the benchmark's argument picks the chunk.
    TestFarm game(FarmOf(32));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.grid.generator.GenerateChunk(static_cast<int>(state.range(0)), {}));
        // Empties what the chunk left in these two controllers, so that they do not fill up over
        // the iterations. The clearing is part of the measured time.
        game.grid.controllers.mushroom.ClearGrid();
        game.grid.controllers.pyramid.ClearGrid();
    }
}
BENCHMARK(GenerateLargestChunk)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// Per pumpkin, from an empty field to one giant, in the scattered order in which they ripen.
void MergePumpkins(benchmark::State& state) {
    TestFarm game(FarmOf(SideOf(state)));
    std::vector<Vec2i> cells = CellsByColumn(game.grid.WorldSize());
    // The fixed seed gives the same order in each run, so results for one side can be compared.
    std::ranges::shuffle(cells, std::mt19937(1));
    // A pass counts as one iteration per cell: with side 8 it adds 64, and the reported time is a
    // 64th of the pass.
    while (state.KeepRunningBatch(std::ssize(cells))) {
        for (Vec2i cell : cells) {
            // Plants again until the cell holds a Pumpkin, so failed attempts are in the time too.
            // A cell that already holds one is skipped.
            while (!game.grid.GetEntity<Pumpkin>(cell))
                Ripen(game.grid, cell, "pumpkin");
        }
        // By now one giant covers the field, so removing it at the corner empties every cell.
        // Pumpkins left standing would make the next pass skip their cells.
        game.grid.RemoveEntity({0, 0}, false);
    }
}
BENCHMARK(MergePumpkins)->Arg(8)->Arg(16)->Arg(32);

void ReplantSunflower(benchmark::State& state) {
    TestFarm game(FarmOf(SideOf(state)));
    // The field is filled once, untimed. Each iteration then plants and harvests one corner cell
    // among the others, 63 of them with side 8 and 1023 with side 32.
    for (Vec2i cell : CellsByColumn(game.grid.WorldSize()))
        Ripen(game.grid, cell, "sunflower");
    for (auto _ : state)
        Ripen(game.grid, {0, 0}, "sunflower")->Harvest();
}
BENCHMARK(ReplantSunflower)->Arg(8)->Arg(32);

// Per cactus, planting included.
void HarvestSortedCacti(benchmark::State& state) {
    TestFarm game(FarmOf(SideOf(state)));
    while (state.KeepRunningBatch(std::ssize(game.grid.Cells()))) {
        for (GridManager::Cell& cell : game.grid.Cells()) {
            // With the same number in every cell no two neighbours are out of order, so the field
            // counts as sorted.
            cell.cactusNumber = 0;
            Ripen(game.grid, cell.pos, "cactus");
        }
        // One call for the whole field; its cost is spread over the cells of the batch.
        game.farm.MainDrone().Harvest();
    }
}
BENCHMARK(HarvestSortedCacti)->Arg(8)->Arg(32);

// Per cell.
void GrowMaze(benchmark::State& state) {
    TestFarm game(FarmOf(SideOf(state)));
    // A single bush grows the whole maze, and the batch size turns its cost into a time per cell.
    while (state.KeepRunningBatch(std::ssize(game.grid.Cells())))
        static_cast<BushPlant&>(*Ripen(game.grid, {0, 0}, "bush")).GenerateHedgeMaze(SideOf(state));
}
BENCHMARK(GrowMaze)->Arg(8)->Arg(32);

void MoveDinosaur(benchmark::State& state) {
    TestFarm game(FarmOf(SideOf(state)));
    Drone& drone = game.farm.MainDrone();
    drone.ChangeHat(*ResourceManager::GetHat("dinosaur_hat"), nullptr, false);
    // The time is per move, as a pass counts one iteration for each direction.
    while (state.KeepRunningBatch(ALL_DIRECTIONS.size())) {
        for (GridDirection direction : ALL_DIRECTIONS)
            drone.Move(direction, nullptr);
    }
}
BENCHMARK(MoveDinosaur)->Arg(8)->Arg(32);

void Explode(benchmark::State& state) {
    const LogCapture quiet;
    TestFarm game(FarmOf(SideOf(state)));
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the field the last explosion changed, outside the measured time.
        game.grid.ClearGrid(true);
        state.ResumeTiming();
        Dynamite::Explode(game.grid, {Vec2i(SideOf(state) / 2), 0}, Dynamite::GetExplosionEnergy(game.farm));
    }
}
// The count is fixed because the library would otherwise choose it by the timed part alone, and
// the untimed clearing would make the run long.
BENCHMARK(Explode)->Arg(16)->Arg(32)->Iterations(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
