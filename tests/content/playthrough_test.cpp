// The proof that the game can be played to its end, and the measure by which its costs are tuned. The
// test prints the table of purchases.
#include "content/content_farm.h"
#include "sim/builtins/farm_language.h"

#include <fmt/core.h>

#include <sstream>

namespace qeld {
namespace {

constexpr double MINUTE = 60;
constexpr double HOUR = 3600;

struct Purchase {
    double time;
    double wait;
    const UnlockSO* research;
};

std::vector<Purchase> PurchasesIn(const std::string& output) {
    std::vector<Purchase> purchases;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mark, name;
        Purchase purchase{};
        if (!(words >> mark >> purchase.time >> purchase.wait >> name) || mark != "BOUGHT") {
            ADD_FAILURE() << line;
            continue;
        }
        purchase.research = ResourceManager::GetUnlock(engine::ToLower(name.substr(name.find('.') + 1)));
        purchases.push_back(purchase);
    }
    return purchases;
}

// The start of the board "fastest_reset", but with seeded chance.
SimulationSetup ResetSetup() {
    const auto research = BuiltinFunctions::ResetUnlocks();
    return {.unlocks = {research.begin(), research.end()},
            .items = ResourceManager::GetLeaderboard("fastest_reset")->startItems,
            .seed = 1};
}

TEST(Playthrough, BuysEveryResearchAtASteadyPace) {
    ContentFarm game(ResetSetup());
    UnlockLevels owned = game.farm.GetUnlocks();
    const std::string output = game.Play("import playthrough");
    fmt::print("{}", output);

    const std::vector<Purchase> purchases = PurchasesIn(output);
    ASSERT_FALSE(purchases.empty());
    const double total = purchases.back().time;
    EXPECT_GE(total, 8 * HOUR);
    EXPECT_LE(total, 25 * HOUR);
    for (std::size_t i = 0; i < purchases.size(); ++i) {
        const auto& [time, wait, research] = purchases[i];
        SCOPED_TRACE(research->unlockName);
        if (i < 10)
            EXPECT_LE(wait, 2 * MINUTE);
        if (time <= total / 2)
            EXPECT_LE(wait, 15 * MINUTE);
        // `unlock()` does not ask for the parent, but the research screen does.
        EXPECT_TRUE(research->parentUnlock.empty() || owned.contains(research->parentUnlock));
        ++owned[research->unlockName];
    }
    for (const UnlockSO* research : ResourceManager::GetAllUnlocks())
        EXPECT_TRUE(game.farm.IsUnlocked(research->unlockName)) << research->unlockName;
}

} // namespace
} // namespace qeld
