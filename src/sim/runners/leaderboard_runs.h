#pragma once

#include "core/duration.h"
#include "engine/base/event.h"
#include "sim/leaderboard_start_args.h"

#include <optional>
#include <string>

namespace qeld {

class MainSim;
class Simulation;

struct LeaderboardResult {
    bool finished; // every run reached the goal, and the player did not stop it
    std::string leaderboardName;
    std::string steamLeaderboardName;
    Duration averageTime;
};

// Runs on a second farm, while the player's is parked. A `simulate` run answers its time to the
// program that asked for it. A leaderboard run is repeated with new seeds until two simulated hours
// are used up, and then stays on show until MainSim::RestoreMainSim.
//
// The events and totals are for the main thread.
class LeaderboardRuns {
public:
    static constexpr Duration MIN_LEADERBOARD_TIME = Duration::FromSeconds(2 * 60 * 60);

    explicit LeaderboardRuns(MainSim& runner) : runner(runner) {}

    // A run has begun; the argument tells whether it is one of a series that is averaged.
    engine::Event<bool> runStarted;
    // The runs are over, with nothing to report.
    engine::Event<> overlayRemoved;
    engine::Event<const LeaderboardResult&> attemptEnded;

    // Of the finished runs of the current attempt.
    Duration totalLeaderboardTime;
    int numLeaderboardRuns = 0;

private:
    // Everything below needs the simulation's lock.
    friend class MainSim;

    void Update();
    void BeginAttempt(LeaderboardStartArgs args);
    bool StartLeaderboard();
    void FinishSimulate();
    void FinishLeaderboardRun();
    void Report(bool finished);
    // The player has stopped the program; the next Update ends the run.
    void Cancel();
    // The second farm is being dropped.
    void Reset();

    MainSim& runner;
    std::optional<LeaderboardStartArgs> startLeaderboardNow; // requested by the simulation's thread
    LeaderboardStartArgs attempt;
    bool running = false;
    bool leaderboardCancelled = false;
};

} // namespace qeld
