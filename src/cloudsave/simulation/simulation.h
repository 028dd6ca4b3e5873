#pragma once

#include "cloudsave/service/service_core.h"
#include "cloudsave/simulation/simulated_game.h"

#include <cstdint>
#include <string>
#include <vector>

// A seeded run of three devices and two accounts over one development cloud, which plays writes, syncs,
// cancellations, sign-in changes, kills and the faults of the store and the device at random, and checks
// after each step what the library promises: an acknowledged save is never lost, calls end, handles are
// released, and with the faults off a few rounds of syncs leave every device of an account on one save.
// Clocks move only with the frames it plays, so one seed replays one run exactly.
namespace qeld::cloudsave {

struct CloudSaveSimulationResult {
    // Writes whose WriteAsync completed.
    int acknowledged = 0;
    int lost = 0;
    // Broken promises, each with the step that broke it.
    std::vector<std::string> problems;
    // One line for each step and answer, the same for the same seed.
    std::vector<std::string> trace;

    bool Passed() const { return lost == 0 && problems.empty(); }
};

struct CloudSaveSimulationOptions {
    int steps = 300;
    // The phone's store over the stand-in saved-games service in a fresh folder, in place of the
    // development cloud in memory.
    bool standIn = false;
    // The stand-in answers from worker threads: for the thread checker, since the run is not seed-exact.
    bool fromWorkers = false;
    // One device over the development cloud, with writes, syncs and sign-in changes but no faults, kills or
    // cancels: nothing can then make its rule ask the player.
    bool oneDevice = false;
    // Switched on only to see that a check catches the fault: in the service, or in every device's disk.
    CloudSaveServiceBreakage breakage;
    struct DiskBreakage {
        bool losesCopiesThatWait = false;
        bool readsEveryCopyAsAgreed = false;
    } disks;
    // The game on each device, which keeps its farms and what it set aside; without it the device's game
    // is the payload it ran on last.
    SimulatedGameMaker games;
};

CloudSaveSimulationResult RunCloudSaveSimulation(std::uint64_t seed, int steps = 300);
CloudSaveSimulationResult RunCloudSaveSimulation(std::uint64_t seed,
                                                 const CloudSaveSimulationOptions& options);

// The command line of the library's tests that replays one seed, without games.
std::string ReplayLine(std::uint64_t seed, const CloudSaveSimulationOptions& options = {});

} // namespace qeld::cloudsave
