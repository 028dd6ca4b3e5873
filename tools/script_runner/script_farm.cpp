/*
 * Runs scripts on a simulation that advances only when the caller steps it. Files are added first,
 * Start parses one and launches it, Step or Run moves time on, and TakeFailure then collects what
 * went wrong. The execution shares the farm's file collection. Start, Step and Run hold the
 * simulation's lock while they work.
 */
#include "script_runner/script_farm.h"

#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "sim/research_levels.h"
#include "sim/run/execution.h"

namespace qeld {
namespace {

SimulationSetup SetupFor(const ScriptFarmOptions& options) {
    SimulationSetup setup{.seed = options.seed, .world = {.worldSizeOverride = engine::Vec2i(options.side)}};
    // For a new game the unlocks stay at the setup's own default.
    if (!options.isNewGame)
        setup.unlocks = AllResearch();
    for (const ItemSO* item : ResourceManager::GetAllItems())
        setup.items.SetNumber(item->itemId, options.items);
    return setup;
}

} // namespace

std::vector<std::string> AllResearch() {
    std::vector<std::string> research;
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        // An unlock with several levels is written together with its highest one, the others by
        // name alone.
        research.push_back(unlock->IsMultiUnlock()
                               ? SavedResearch::WithLevel(unlock->unlockName, unlock->maxUnlockLevel)
                               : unlock->unlockName);
    }
    for (const HatSO* hat : ResourceManager::GetAllHats())
        research.push_back(hat->hatName);
    return research;
}

ScriptFarm::ScriptFarm(const ScriptFarmOptions& options) : ScriptFarm(SetupFor(options)) {}

CodeFile& ScriptFarm::AddFile(const std::string& name, std::u16string text) {
    // The local pointer keeps the old file alive while it is removed. References from an earlier
    // AddFile of this name should not be used afterwards.
    if (const std::shared_ptr<CodeFile> old = files->Find(name))
        files->Remove(*old);
    const auto file = std::make_shared<CodeFile>(name, std::move(text));
    file->Parse();
    files->Add(file);
    return *file;
}

void ScriptFarm::Start(CodeFile& file) {
    const std::scoped_lock lock(lockSimulation);
    // Stopping comes before clearing, so whatever it may log does not remain in the new run's log.
    sim.StopProgramExecution();
    logger.Clear();
    if (std::shared_ptr<const Program> program = file.Parse())
        sim.StartProgramExecution(std::make_shared<Execution>(sim, std::move(program), files));
    // Replaces the error of an earlier Start. When the file did not parse, nothing was started,
    // and this is what TakeFailure reports.
    parseError = file.LastParse().error;
    // Looked up by name to get shared ownership, so the file has to have been added first.
    startedFile = files->Find(file.FileName());
}

bool ScriptFarm::Step(Duration goal) {
    std::unique_lock lock(lockSimulation);
    return sim.RunNextStep(goal, lock, true);
}

void ScriptFarm::Run(Duration goal) {
    // The lock object itself goes to each step, and one lock serves the whole run.
    std::unique_lock lock(lockSimulation);
    while (sim.RunNextStep(goal, lock, true)) {
    }
}

std::optional<ScriptError> ScriptFarm::TakeError() {
    std::optional<Failure> failure = TakeFailure();
    return failure ? std::optional(std::move(failure->error)) : std::nullopt;
}

std::optional<ScriptFarm::Failure> ScriptFarm::TakeFailure() {
    // Errors of the run come before the parse error, and the first file with one wins. Taking the
    // parse error clears it, so it is reported once.
    for (const std::shared_ptr<CodeFile>& file : files->All()) {
        if (std::optional<ExecuteException> error = file->TakeError())
            return Failure{*std::move(error), file};
    }
    if (std::optional<ScriptError> error = std::exchange(parseError, std::nullopt))
        return Failure{*std::move(error), startedFile};
    return std::nullopt;
}

} // namespace qeld
