/*
 * Resumes the coroutine and hands on or destroys the frames it owns.
 */
#include "tutorial/script/step_sequence.h"

namespace qeld {

bool StepSequence::Advance() {
    if (Ended())
        return false;
    handle.resume();
    // Taken out of the promise, so it is thrown once; the body has ended by then.
    if (handle.promise().failure)
        std::rethrow_exception(std::exchange(handle.promise().failure, nullptr));
    return !handle.done();
}

std::optional<StepSequence> StepSequence::TakeNested() {
    if (!handle)
        return std::nullopt;
    if (!handle.promise().nested)
        return std::nullopt;
    return StepSequence(std::exchange(handle.promise().nested, {}));
}

void StepSequence::Drop() {
    if (!handle)
        return;
    // A nested sequence not yet taken has no other owner.
    if (handle.promise().nested)
        std::exchange(handle.promise().nested, {}).destroy();
    std::exchange(handle, {}).destroy();
}

StepSequence NoSteps() {
    co_return;
}

} // namespace qeld
