/*
 * Implements the simulation's display port on top of code windows, which it finds by their file
 * and does not own.
 */
#pragma once

#include "engine/base/ref.h"
#include "sim/runners/main_sim_ports.h"

#include <vector>

namespace qeld {

class CodeWindow;
class Workspace;

// Shows the runs of the player's farm in a workspace's code windows.
class ExecutionDisplay final : public IExecutionDisplay {
public:
    explicit ExecutionDisplay(Workspace& workspace);

    void StopExecutionMode() override;
    void CloseErrors() override;
    void SwitchStepByStepMode(bool stepByStep) override;
    void FollowExecution(const CodeFile& file, bool stepByStep) override;
    void ShowSecondFarmRun(const CodeFile& file) override;
    void SetExecutionColor(const CodeFile& file) override;

private:
    std::vector<CodeWindow*> Windows() const;
    // The first window whose document has this very file object, or null when there is none.
    CodeWindow* WindowOf(const CodeFile& file) const;

    // Windows checks it before each use.
    engine::Ref<Workspace> workspace;
};

} // namespace qeld
