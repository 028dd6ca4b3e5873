// Advances one tutorial script, a stack of nested step sequences, once per frame.
//
// The bottom of the stack is the script; each sequence above it is one that the sequence below yielded and
// waits for. A nested sequence starts in the frame in which it is yielded, and its parent resumes in the
// frame in which it ends, so a wait whose condition already holds costs no frame.
#pragma once

#include "tutorial/script/step_sequence.h"

#include <functional>
#include <vector>

namespace qeld {

class ScriptRunner {
public:
    // Drops a script that was running, without its callback. The callback may be empty.
    void Start(StepSequence body, std::function<void()> onFinished = {});
    // True when the script has ended. A sequence that fails is logged and drops the whole script, which
    // then counts as not ended, so that its callback never runs.
    bool Advance();
    // Drops the stack and forgets the callback.
    void Clear();

    bool Running() const { return !script.empty(); }
    // Called by the owner when the script ends by itself; the runner keeps it until Clear or Start.
    std::function<void()> OnFinished;

private:
    std::vector<StepSequence> script;
};

} // namespace qeld
