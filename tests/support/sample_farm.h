#pragma once

#include "content/catalogue/resource_manager.h"
#include "engine/base/threads/monitor.h"
#include "script/runtime/logger.h"
#include "sim/farm.h"
#include "sim/render_package.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"
#include "sim/snapshot_cache.h"

#include <array>

namespace qeld {

// A real farm without a thread, which builds a snapshot on request and shows it as a runner does.
class SampleFarm : public ISimRunner {
public:
    explicit SampleFarm(engine::Vec2i size, int seed = 1) {
        ResourceManager::LoadAll();
        sim = std::make_unique<Simulation>(
            nullptr, SimulationSetup{.seed = seed, .world = {.worldSizeOverride = size}});
    }

    Logger& GetLogger() override { return logger; }
    const RenderPackage* GetRenderPackage() const override { return &package; }
    int RenderLayer() const override { return layer; }

    GridManager& Grid() { return sim->farm->grid; }

    // Rows of every common crop, or all of one, with the odd columns watered, left to ripen.
    void PlantStripes(std::string_view onlyCrop = {}) {
        constexpr std::array CROPS{"grass",     "bush",   "carrot",  "tree",
                                   "sunflower", "cactus", "pumpkin", "grass"};
        for (const GridManager::Cell& cell : Grid().Cells()) {
            const std::string_view crop = onlyCrop.empty() ? CROPS[cell.pos.y % CROPS.size()] : onlyCrop;
            if (crop != "grass")
                Grid().SetGround(cell.pos, "soil");
            Grid().SetWaterVolume(cell.pos, cell.pos.x % 2);
            Grid().SetEntity(cell.pos, crop);
        }
        Wait(120);
    }

    void Wait(double seconds) {
        std::unique_lock lock(monitor);
        const Duration goal = sim->CurrentTime() + Duration::FromSeconds(seconds);
        while (sim->RunNextStep(goal, lock, false)) {
        }
    }

    // Valid until the next one.
    RenderPackage& Snapshot(int visibleDepth = 15) {
        Grid().EnsureChunksThroughDepth(visibleDepth);
        cache.Update(*sim);
        package.Fill(*sim, false, cache);
        package.serial = ++serial;
        Grid().groundData.positionsDirty.SetAll(false);
        return package;
    }

    std::unique_ptr<Simulation> sim;
    int layer = 0;

private:
    Logger logger;
    engine::Monitor monitor;
    SnapshotCache cache;
    RenderPackage package;
    uint64_t serial = 0;
};

} // namespace qeld
