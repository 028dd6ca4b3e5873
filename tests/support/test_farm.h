#pragma once

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/farm.h"
#include "sim/run/execution.h"

#include <map>
#include <stdexcept>
#include <string>

namespace qeld {

using Levels = std::map<std::string, int>;

// Every research at level 1, except those in `levels`. By default that is a farm of 4 x 4 at speed 1
// with up to four drones.
inline std::vector<std::string> ResearchWith(Levels levels = {}) {
    levels.merge(Levels{{"expand", 3}, {"megafarm", 2}, {"speed", 0}, {"watering", 1}, {"mining", 1}});
    std::vector<std::string> research;
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        const int level = levels.contains(unlock->unlockName) ? levels[unlock->unlockName] : 1;
        if (level > 0)
            research.push_back(level == 1 ? unlock->unlockName
                                          : SavedResearch::WithLevel(unlock->unlockName, level));
    }
    return research;
}

inline ItemBlock ItemsOf(const std::vector<SerializableItem>& counts) {
    ResourceManager::LoadAll();
    return ItemBlock::Deserialize(counts);
}

inline std::shared_ptr<const Program> ParseOrFail(CodeFile& file) {
    if (auto program = file.Parse())
        return program;
    throw std::invalid_argument("The test's code does not parse: " + file.LastParse().error->key);
}

// A ScriptFarm with any setup, whose programs are texts and whose insides are at hand.
class TestFarm : public ScriptFarm {
public:
    static constexpr Duration TIME_LIMIT = Duration::FromSeconds(100'000);

    explicit TestFarm(const SimulationSetup& setup = {.unlocks = ResearchWith(), .seed = 1})
        : ScriptFarm(setup) {}

    void SetDirty() override { dirty = true; }

    void Start(std::string_view code) {
        CodeFile& file = AddFile("main", engine::ToUtf16(code));
        ParseOrFail(file);
        ScriptFarm::Start(file);
    }

    // Time passes also when no program runs.
    void Advance(Duration span, bool stopOnFinished = false) {
        const Duration goal = sim.CurrentTime() + span;
        std::unique_lock lock(lockSimulation);
        while (sim.RunNextStep(goal, lock, stopOnFinished)) {
        }
    }

    // The program's output, or "ERROR " and the key of the error that it ends with.
    std::string Run(std::string_view code) {
        Start(code);
        Advance(TIME_LIMIT, true);
        const bool unfinished = sim.IsExecuting();
        sim.StopProgramExecution();
        if (const auto error = TakeError())
            return "ERROR " + error->key;
        return unfinished ? "UNFINISHED" : Output();
    }

    std::string Output() const { return engine::ToUtf8(logger.GetOutputString()); }
    double Count(std::string_view item) const { return farm.items.GetNumber(StringIds::GetItemId(item)); }

    bool dirty = false;
    Farm& farm = *sim.farm;
    GridManager& grid = farm.grid;
};

} // namespace qeld
