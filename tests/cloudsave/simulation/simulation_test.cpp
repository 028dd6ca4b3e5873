#include "cloudsave/simulation/simulation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qeld::cloudsave {
namespace {

// QELD_CLOUD_SEED=n replays one seed; QELD_CLOUD_SEEDS=n runs that many, as the soak does.
constexpr int SEEDS_IN_CI = 200;
constexpr int STAND_IN_SEEDS_IN_CI = 8;
constexpr int THREADED_SEEDS_IN_CI = 4;
constexpr int ONE_DEVICE_SEEDS_IN_CI = 100;
// Each breakage shows within this many seeds.
constexpr std::uint64_t SEEDS_TO_CATCH_A_BREAKAGE = 40;

std::optional<std::uint64_t> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::stoull(value);
}

// Runs the seeds that the environment names, or `inCi` from 1, and reports each failing one with the line
// that replays it (and its whole trace when it ran alone).
void RunSeeds(std::uint64_t inCi, const CloudSaveSimulationOptions& options) {
    std::uint64_t first = 1;
    std::uint64_t count = FromEnvironment("QELD_CLOUD_SEEDS").value_or(inCi);
    if (const auto seed = FromEnvironment("QELD_CLOUD_SEED")) {
        first = *seed;
        count = 1;
    }
    int failing = 0;
    for (std::uint64_t seed = first; seed < first + count && failing < 5; ++seed) {
        const CloudSaveSimulationResult result = RunCloudSaveSimulation(seed, options);
        if (result.Passed())
            continue;
        ++failing;
        std::string why;
        for (const std::string& problem : result.problems)
            why += "\n  " + problem;
        if (count == 1)
            for (const std::string& line : result.trace)
                why += "\n    " + line;
        ADD_FAILURE() << "Seed " << seed << " failed:" << why << "\nReplay: " << ReplayLine(seed, options);
    }
}

TEST(CloudSaveSimulation, KeepsEverySaveAndSettlesEveryDevice) {
    RunSeeds(SEEDS_IN_CI, {});
}

// The same over the phone's store and the stand-in saved-games service on disk, which is slower.
TEST(CloudSaveSimulation, StandInKeepsEverySaveAndSettlesEveryDevice) {
    RunSeeds(STAND_IN_SEEDS_IN_CI, {.standIn = true});
}

// The stand-in answers from worker threads, so the service's set-aside and inbox are crossed by them: the
// thread checker's run. Not seed-exact.
TEST(CloudSaveSimulation, ThreadedStandInKeepsEverySave) {
    RunSeeds(THREADED_SEEDS_IN_CI, {.steps = 150, .standIn = true, .fromWorkers = true});
}

// With one device and nothing going wrong, the device always knows what it uploaded, so its rule never has
// to ask the player.
TEST(CloudSaveSimulation, OneDeviceWithoutFaultsNeverAsksThePlayer) {
    RunSeeds(ONE_DEVICE_SEEDS_IN_CI, {.oneDevice = true});
}

// A service broken on purpose in one small way fails some seed with the problem its check reports.
TEST(CloudSaveSimulation, EachCheckCatchesTheFaultItIsThereFor) {
    struct Case {
        CloudSaveSimulationOptions options;
        std::string_view reported;
    };
    const Case cases[] = {
        {{.breakage = {.uploadWhileDiverged = true}}, "uploaded while Diverged"},
        {{.oneDevice = true, .breakage = {.forgetTheSyncedSave = true}}, "the rule asked the player"},
        {{.breakage = {.tellOwnerChangesAgain = true}}, "it had been told of"},
        {{.breakage = {.ownerToldBeforeTheGameActs = true}}, "as told before its game acted on it"},
        {{.breakage = {.keepTheOperationsLock = true}}, "ends with a lock held"},
    };
    for (const Case& broken : cases) {
        std::optional<std::uint64_t> caughtBy;
        for (std::uint64_t seed = 1; seed <= SEEDS_TO_CATCH_A_BREAKAGE && !caughtBy; ++seed) {
            const CloudSaveSimulationResult result = RunCloudSaveSimulation(seed, broken.options);
            if (std::ranges::any_of(result.problems, [&](const std::string& problem) {
                    return problem.find(broken.reported) != std::string::npos;
                }))
                caughtBy = seed;
        }
        EXPECT_TRUE(caughtBy) << "No seed reported \"" << broken.reported << "\"";
    }
}

TEST(CloudSaveSimulation, OneSeedReplaysTheSameRun) {
    for (const bool standIn : {false, true})
        for (const std::uint64_t seed : {3, 17}) {
            const CloudSaveSimulationOptions options{.steps = 120, .standIn = standIn};
            const CloudSaveSimulationResult first = RunCloudSaveSimulation(seed, options);
            const CloudSaveSimulationResult second = RunCloudSaveSimulation(seed, options);
            EXPECT_GT(first.trace.size(), 120u);
            EXPECT_EQ(first.trace, second.trace);
        }
}

} // namespace
} // namespace qeld::cloudsave
