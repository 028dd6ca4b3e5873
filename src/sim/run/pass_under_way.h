// What a drone's read, answered within its turn, needs to know of the pass of the drones under way.
#pragma once

#include <optional>

namespace qeld {

namespace engine {
class Monitor;
}
class ProgramState;

struct PassUnderWay {
    // Tried, never waited for: the drones' turns hold the run's lock, which is taken after it.
    engine::Monitor& simulationLock;
    // How far the drones run in this pass where that is also how far their requests are carried out;
    // none where the two differ, and every read waits for the second phase.
    std::optional<double> target;
    // Where the pass began; each pass made within a turn moves it to where that pass ended.
    double startOpCount;
    // The passes of the call so far that have not got on, in a row.
    int idlePasses = 0;
    // Some passes have been made within a turn.
    bool answered = false;
    // The last of them ended the call, which returns with no further pass.
    bool endsCall = false;
    // The last pass has had its second phase within, and the next one is to begin.
    bool settled = false;

    // The drone whose turn it is, once it has asked, and the lowest count of the others that run: minus
    // infinity where they keep its reads waiting. A drone has one turn in a pass.
    ProgramState* runner = nullptr;
    std::optional<double> othersFrom;
    // The same, where the pass runs one drone alone and knew that already.
    std::optional<double> othersIfAlone;
    // Whether a pass within this turn has already carried out what the others had left to settle.
    bool othersSettled = false;

    void AskedBy(ProgramState& state) {
        if (runner == &state)
            return;
        runner = &state;
        othersFrom.reset();
        othersSettled = false;
    }
};

} // namespace qeld
