/*
 * Runs the developers' own programs inside a simulated farm with all research at its maximum and
 * judges them by what they print. Play collects the output, and the tests search it for signs of
 * failure, for the closing line or for a rate. ContentFarm also fails a test that leaves logged
 * errors behind.
 */
#include "content/content_farm.h"

namespace qeld {
namespace {

SimulationSetup FinishedFarm(int seed, ItemBlock items = Stock()) {
    return {.unlocks = ResearchWith(AllAtMaximum()), .items = items, .seed = seed};
}

// The closing "Done in" is required as well, because output that is empty or breaks off early
// would contain none of the problem words.
void ExpectAllWell(const std::string& output) {
    for (const char* problem : {"FAIL", "Error", "UNFINISHED"})
        EXPECT_EQ(output.find(problem), std::string::npos) << output;
    EXPECT_NE(output.find("Done in"), std::string::npos) << output;
}

TEST(DeveloperPrograms, PassEveryPhase) {
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        ContentFarm game(FinishedFarm(seed));
        const std::string output = game.Play("import cheat_main");
        ExpectAllWell(output);
        EXPECT_NE(output.find("OK pyramid earns"), std::string::npos);
    }
}

TEST(DeveloperPrograms, PassTheStressPhases) {
    ContentFarm game(FinishedFarm(1));
    // The settings must be changed before cheat_main is imported, because the import itself runs
    // the phases.
    const std::string output = game.Play(R"(
import cheat_config
cheat_config.STRESS_FARMING = True
cheat_config.STRESS_MINING = True
cheat_config.STRESS_SECONDS = 3
import cheat_main)");
    ExpectAllWell(output);
    EXPECT_NE(output.find("OK stress_mining earns"), std::string::npos);
    // Taking the errors empties the log, which the farm's destructor expects to find empty.
    game.TakeErrors(); // Blasts leave the puzzles with something to complain of.
}

TEST(GoldenHats, TheirRatesCanBeReached) {
    const std::pair<std::string, double> RATES[]{{"wood", 1e9},    {"carrot", 2e8}, {"cactus", 2e7},
                                                 {"pumpkin", 2e7}, {"gold", 2e6},   {"power", 12'000}};
    for (const auto& [item, perMinute] : RATES) {
        ItemBlock items = Stock() * 100;
        // Stock holds no power, and a hundred times none is still none, so power is set
        // separately.
        items.SetNumber(StringIds::PowerItemId, STOCK);
        ContentFarm game(FinishedFarm(1, items));
        // std::stod reads the number at the start of the output. It throws if the program printed
        // a message there instead of its rate.
        EXPECT_GE(std::stod(game.Play("import golden_rates\ngolden_rates." + item + "()")), perMinute)
            << item;
    }
}

} // namespace
} // namespace qeld
