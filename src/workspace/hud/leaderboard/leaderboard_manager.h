#pragma once

#include "engine/canvas/node.h"
#include "workspace/overlays.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

class Leaderboard;
class MainSim;
class RunOverlay;
class Workspace;
struct LeaderboardResult;

// Follows the runs on a second farm: it shows the overlay while they go on, and after a leaderboard attempt
// the result, in place of the workspace. The player's farm stays parked until the result is closed.
//
// Its own object is the result screen's canvas.
class LeaderboardManager : public engine::Widget, public IOverlay {
public:
    LeaderboardManager(MainSim& sim, Workspace& workspace, RunOverlay& overlay)
        : sim(sim), workspace(workspace), overlay(overlay) {}

    void StopLeaderboardRun(const LeaderboardResult& result);
    void OkPressed();

    bool IsOpen() const override { return Owner().IsActive(); }
    void Close() override { OkPressed(); }

protected:
    void OnCreated() override;

private:
    void BuildResultScreen();

    MainSim& sim;
    Workspace& workspace;
    RunOverlay& overlay;

    engine::Label* leaderboardTitle = nullptr;
    engine::Label* finishTimeText = nullptr;
    engine::Label* statusText = nullptr;
    Leaderboard* leaderboard = nullptr;
};

} // namespace qeld
