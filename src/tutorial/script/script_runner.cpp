/*
 * Runs the top sequence of the stack until one waits for the next frame or the stack is empty;
 * calling OnFinished is left to the owner.
 */
#include "tutorial/script/script_runner.h"

#include "engine/base/log.h"

#include <exception>

namespace qeld {

void ScriptRunner::Start(StepSequence body, std::function<void()> onFinished) {
    script.clear();
    script.push_back(std::move(body));
    OnFinished = std::move(onFinished);
}

bool ScriptRunner::Advance() {
    try {
        while (!script.empty()) {
            StepSequence& top = script.back();
            if (!top.Advance()) {
                script.pop_back();
                // The parent, now on top, resumes in this same call.
                continue;
            }
            std::optional<StepSequence> nested = top.TakeNested();
            // A yield without a nested sequence is a wait for the next frame.
            if (!nested)
                return false;
            script.push_back(std::move(*nested));
        }
        // An empty stack also gives true, so ask Running first.
        return true;
    } catch (const std::exception& failure) {
        engine::LogException(failure);
        // The parents are dropped too and get no chance to catch the failure.
        Clear();
        return false;
    }
}

void ScriptRunner::Clear() {
    // Popped from the top, so that no sequence outlives the one that waits for it.
    while (!script.empty())
        script.pop_back();
    OnFinished = nullptr;
}

} // namespace qeld
