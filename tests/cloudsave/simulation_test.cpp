/*
 * Runs the cloud save simulation over a range of seeds and reports each failing seed with the line
 * that replays it. A second test runs the same seeds twice and compares the traces, since a replay
 * is only worth something if a seed fixes the whole run.
 */
#include "cloudsave/simulation/simulation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qeld::cloudsave {
namespace {

// QELD_CLOUD_SEED=n replays one seed; QELD_CLOUD_SEEDS=n runs that many, as the soak does.
constexpr int SEEDS_IN_CI = 200;

std::optional<std::uint64_t> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset; text that is no number makes stoull throw, which fails
    // the test.
    if (!value || !*value)
        return std::nullopt;
    return std::stoull(value);
}

TEST(CloudSaveSimulation, KeepsEverySaveAndSettlesEveryDevice) {
    std::uint64_t first = 1;
    std::uint64_t count = FromEnvironment("QELD_CLOUD_SEEDS").value_or(SEEDS_IN_CI);
    if (const auto seed = FromEnvironment("QELD_CLOUD_SEED")) {
        first = *seed;
        count = 1;
    }
    int failing = 0;
    // Stops after five failing seeds, so a broad breakage doesn't flood the log.
    for (std::uint64_t seed = first; seed < first + count && failing < 5; ++seed) {
        const CloudSaveSimulationResult result = RunCloudSaveSimulation(seed);
        if (result.Passed())
            continue;
        ++failing;
        std::string why;
        for (const std::string& problem : result.problems)
            why += "\n  " + problem;
        if (count == 1)
            for (const std::string& line : result.trace)
                why += "\n    " + line;
        ADD_FAILURE() << "Seed " << seed << " failed:" << why << "\nReplay: " << ReplayLine(seed);
    }
}

TEST(CloudSaveSimulation, OneSeedReplaysTheSameRun) {
    for (const std::uint64_t seed : {3, 17}) {
        const CloudSaveSimulationResult first = RunCloudSaveSimulation(seed, 120);
        const CloudSaveSimulationResult second = RunCloudSaveSimulation(seed, 120);
        // Rules out a match between two empty or cut-off traces.
        EXPECT_GT(first.trace.size(), 120u);
        EXPECT_EQ(first.trace, second.trace);
    }
}

} // namespace
} // namespace qeld::cloudsave
