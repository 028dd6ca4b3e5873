// What the passes of one call need to know of the pass under way, as its drones run.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace qeld {

namespace engine {
class Monitor;
}
class Execution;
class ProgramState;

struct PassUnderWay {
    using Read = void (*)(Execution& exec, ProgramState& state);

    // A loop that costs nothing never reaches the target, but the caller must get its turn.
    static constexpr int MAX_IDLE_PASSES = 16;

    // Tried, never waited for: the drones' turns hold the run's lock, which is taken after it.
    engine::Monitor& simulationLock;
    // How far the drones run in this pass where that is also how far their requests are carried out;
    // none where the two differ, and every second phase is left to the call.
    std::optional<double> target;
    // Where the pass began; each second phase made within the call moves it to where that pass ended.
    double startOpCount;
    // The passes of the call so far that have not got on, in a row.
    int idlePasses = 0;
    // The last second phase made within ended the call, which returns with no further pass.
    bool endsCall = false;
    // The last pass has had its second phase within, and the next one is to begin.
    bool settled = false;

    // Where the pass runs as a group: the drones that it resumes, in drone order, and the one whose turn
    // it is. None while the pass walks every drone.
    std::vector<int>* runners = nullptr;
    std::size_t turn = 0;
    // Taken once for the passes that run as groups, and held until another thread waits for it.
    bool holdsSimulationLock = false;
    // While passes run as groups, the reads that they answer within a turn, by request.
    const Read* reads = nullptr;
};

} // namespace qeld
