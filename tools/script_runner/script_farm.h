#pragma once

#include "engine/base/threads/monitor.h"
#include "script/code_file.h"
#include "script/runtime/logger.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

namespace qeld {

// Every research at its highest level, and every hat, as a save lists them.
std::vector<std::string> AllResearch();

struct ScriptFarmOptions {
    int seed = 0;
    int side = 0;           // 0 leaves the size to research.
    double items = 0;       // Of every kind.
    bool isNewGame = false; // Only the research that a new player has, instead of all.
};

// A farm without a screen or a thread, on which scripts run as fast as they can. The script runner
// and the tests, fuzzers and benchmarks of the rules share it.
class ScriptFarm : public ISimRunner {
public:
    explicit ScriptFarm(const ScriptFarmOptions& options = {});

    // Replaces a file of the same name.
    CodeFile& AddFile(const std::string& name, std::u16string text);

    // Stops what is running and starts the file, unless it does not parse.
    void Start(CodeFile& file);

    // One timer or one slice of the program, not beyond the goal. False when there was nothing to do:
    // the goal is reached, or the program has ended, failed or paused.
    bool Step(Duration goal = FOREVER);

    // Steps for as long as there is something to do.
    void Run(Duration goal = FOREVER);

    // What the last Start or the run since has failed with.
    std::optional<ScriptError> TakeError();

    // The same, with the file whose text the error's span points into.
    struct Failure {
        ScriptError error;
        std::shared_ptr<const CodeFile> file;
    };
    std::optional<Failure> TakeFailure();

    Logger& GetLogger() override { return logger; }
    void SetStepByStepMode(bool stepByStep) override { sim.stepByStepMode = stepByStep; }

    static constexpr Duration FOREVER{Duration::LIMIT};

    const std::shared_ptr<CodeFiles> files = std::make_shared<CodeFiles>();
    engine::Monitor lockSimulation;
    Logger logger;
    Simulation sim;

protected:
    explicit ScriptFarm(const SimulationSetup& setup) : sim(this, setup) {}

private:
    std::optional<ScriptError> parseError;
    std::shared_ptr<const CodeFile> startedFile;
};

} // namespace qeld
