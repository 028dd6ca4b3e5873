/*
 * Runs the cloud save simulation over a range of seeds and turns the results into printed lines
 * and an exit code. One table of named faults serves the name check, the name list and the arming,
 * so the three cannot disagree. RunSimulation arms the chosen fault before it builds anything from
 * the two option structures, then hands the same structures to each seed. The devices' saves lie
 * in one scratch folder that is named after the process and removed after the last seed.
 */
#include "simulation_command.h"

#include "cloudsave/simulation/simulation.h"
#include "simulated_farms.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

namespace qeld::cloudsave::tool {
namespace {

// Each builds one fault into the code that the simulation tries: the library, the game's saves or the
// game's side of the device.
struct Break {
    std::string_view name;
    std::function<void(CloudSaveSimulationOptions&, FarmBreakage&)> arm;
};

// The count is written out: too small a number does not compile, and too large a one leaves
// entries with an empty name and no function to call.
const std::array<Break, 13> BREAKS{{
    {"thin-set-aside", [](auto&, FarmBreakage& farms) { farms.setAsideMarksLost = true; }},
    {"unflushed-backup", [](auto&, FarmBreakage& farms) { farms.copyFlushesLost = true; }},
    {"drop-unchosen", [](auto&, FarmBreakage& farms) { farms.dropUnchosen = true; }},
    {"forget-owed-upload", [](auto& simulation, auto&) { simulation.disks.losesCopiesThatWait = true; }},
    {"apply-over-newer", [](auto& simulation, auto&) { simulation.disks.readsEveryCopyAsAgreed = true; }},
    {"skip-background-hand-over", [](auto&, FarmBreakage& farms) { farms.skipBackgroundHandOver = true; }},
    {"upload-before-repair", [](auto&, FarmBreakage& farms) { farms.uploadBeforeRepair = true; }},
    {"no-retry-after-failed-boot", [](auto&, FarmBreakage& farms) { farms.noRetryAfterAFailedBoot = true; }},
    {"no-sync-for-a-waiting-save", [](auto&, FarmBreakage& farms) { farms.noSyncForAWaitingSave = true; }},
    {"upload-while-diverged",
     [](auto& simulation, auto&) { simulation.breakage.uploadWhileDiverged = true; }},
    {"tell-owner-changes-again",
     [](auto& simulation, auto&) { simulation.breakage.tellOwnerChangesAgain = true; }},
    {"keep-the-operations-lock",
     [](auto& simulation, auto&) { simulation.breakage.keepTheOperationsLock = true; }},
    {"owner-told-before-clear",
     [](auto& simulation, auto&) { simulation.breakage.ownerToldBeforeTheGameActs = true; }},
}};

// In memory where the system offers it: the game's saves flush every file they write, and on a disk
// thousands of seeds would take many minutes.
std::filesystem::path FarmsFolder() {
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    // The process number keeps two runs at the same time apart, which matters because
    // RunSimulation deletes the whole folder at its end.
    return base / fmt::format("qeld-cloud-farms-{}", getpid());
}

std::string ReplayLine(const SimulationRun& run, std::uint64_t seed) {
    // Each flag brings its own leading space, so an absent one leaves no gap: one device and seed
    // 7 give "sim --one-device --first-seed 7 --seeds 1". The single seed also makes the replay
    // print its trace.
    return fmt::format("build/release/qeld-cloud sim{}{}{} --first-seed {} --seeds 1",
                       run.standIn ? " --stand-in" : "", run.oneDevice ? " --one-device" : "",
                       run.breakage ? " --break " + *run.breakage : "", seed);
}

} // namespace

// An exact match. RunSimulation arms nothing for a name outside the table, so a caller has to ask
// here first.
bool IsBreakName(std::string_view name) {
    return std::ranges::any_of(BREAKS, [&](const Break& candidate) { return candidate.name == name; });
}

std::string BreakNames() {
    std::string names;
    for (const Break& candidate : BREAKS)
        names += fmt::format("{}\n", candidate.name);
    return names;
}

int RunSimulation(const SimulationRun& run) {
    CloudSaveSimulationOptions options{.standIn = run.standIn, .oneDevice = run.oneDevice};
    FarmBreakage farms;
    // Without a breakage the optional equals no name, and both structures keep their defaults.
    for (const Break& candidate : BREAKS)
        if (run.breakage == candidate.name)
            candidate.arm(options, farms);
    // Made after the arming, because it takes the flags set there, and held until the function
    // returns.
    const std::unique_ptr<engine::LostFileChanges> lying = LostForTheRun(farms);
    const std::filesystem::path root = FarmsFolder();
    int acknowledged = 0;
    int lost = 0;
    bool broken = false;
    for (std::uint64_t seed = run.first; seed < run.first + static_cast<std::uint64_t>(run.count); ++seed) {
        // The folder depends on the device and not on the seed, so successive seeds use the same
        // paths.
        options.games = [&](int device) {
            return std::make_unique<SimulatedFarms>(root / fmt::format("device{}", device), device, farms);
        };
        const CloudSaveSimulationResult result = RunCloudSaveSimulation(seed, options);
        // Added up before the check, so the tally covers passing seeds too.
        acknowledged += result.acknowledged;
        lost += result.lost;
        if (result.Passed())
            continue;
        broken = true;
        fmt::print("Seed {} failed: {}\n  {}\n", seed, result.problems.front(), ReplayLine(run, seed));
        if (run.count == 1)
            for (const std::string& line : result.trace)
                fmt::print("    {}\n", line);
    }
    std::filesystem::remove_all(root);
    fmt::print("{} seeds: {} saves acknowledged, {} lost\n", run.count, acknowledged, lost);
    // A lost save fails the run even when each seed has passed.
    return broken || lost > 0 ? 1 : 0;
}

} // namespace qeld::cloudsave::tool
