// What the machine asks of the world that runs its programs, apart from the builtins' requests. The
// run on a farm answers it, and the machine knows no more of the farm than this.
#pragma once

#include <memory>
#include <string_view>

namespace qeld {

class Node;
class ProgramState;

class IScriptHost {
public:
    // What one slow operation costs, in operations. Read once, as the run starts.
    virtual double OperationOps() const = 0;
    // Read before the drones' turns; any thread may change it meanwhile.
    virtual bool StepByStepMode() const = 0;
    // Breakpoints and highlights count only where someone watches the run.
    virtual bool IsWatched() const = 0;
    // The node flashes in its window. Only for a watched run.
    virtual void BlinkEffect(std::shared_ptr<const Node> node) const = 0;
    virtual void UnlockAchievement(std::string_view name) const = 0;
    // Whether a function where a call was surely meant, as a condition or beside `==`, is a mistake rather
    // than a value. Asked only when a program does that.
    virtual bool IsForgottenCallAnError() const = 0;

protected:
    ~IScriptHost() = default;
};

// Whether the host has carried out the drone's pending request already, with the result in its ReturnValue
// and the request cleared, as its turns between would have, so that the drone goes on in the same turn.
// Asked when a turn would end on a request that the machine's `answerable` names, with no other thread
// waiting for the run. One function for each such request, so that the host carries it out without a
// further call on the way.
using AnswerWithinTurn = bool (*)(IScriptHost& host, ProgramState& state);

} // namespace qeld
