#pragma once

#include "engine/base/text/unicode.h"
#include "script_runner/script_farm.h"
#include "sim/run/execution.h"

namespace qeld {

// A farm with one started program, which notes what the run highlights.
class RunningScript : public ScriptFarm {
public:
    explicit RunningScript(std::string_view code, const ScriptFarmOptions& options = {.side = 3})
        : ScriptFarm(options), file(AddFile("main", engine::ToUtf16(code))) {
        Start(file);
        run = sim.execution;
    }

    // The key of the error with which the program ends; empty when it ends well.
    std::string Finish() {
        Run();
        const std::optional<ScriptError> error = TakeError();
        return error ? error->key : "";
    }

    std::string Output() const { return engine::ToUtf8(logger.GetOutputString()); }

    bool RecordsAchievements() const override { return true; }
    void BlinkEffect(NodeRef node) override { highlights.push_back(std::move(node)); }

    CodeFile& file;
    std::shared_ptr<Execution> run;
    std::vector<NodeRef> highlights;
};

} // namespace qeld
