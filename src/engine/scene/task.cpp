/*
 * Hands suspended coroutines to the world's scheduler and carries a task's ending from its state
 * to whoever awaits it. A recorded failure outranks the status; without one, a status other than
 * Finished counts as a cancellation. Whoever takes the ending clears unseenFailure, which
 * ~TaskState would otherwise log.
 */
#include "engine/scene/task.h"

#include "engine/scene/world.h"

#include <cxxabi.h>

#include <typeinfo>

namespace qeld::engine {

void WaitUntil::Suspend(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state) {
    World::Inst()->tasks.Suspend(coroutine, std::move(state), std::move(condition));
}

WaitUntil NextFrame() {
    // The frame is captured at the call: a wait made in frame 10 is false throughout it and ends
    // in frame 11 at the earliest. Through the same test, even Delay(0) waits a frame.
    return WaitUntil([frame = Time::FrameCount()] { return Time::FrameCount() > frame; });
}

WaitUntil Delay(double seconds) {
    return WaitUntil([end = Time::Now() + seconds, frame = Time::FrameCount()] {
        return Time::Now() >= end && Time::FrameCount() > frame;
    });
}

WaitUntil RealDelay(double seconds) {
    return WaitUntil([end = Time::UnscaledNow() + seconds, frame = Time::FrameCount()] {
        return Time::UnscaledNow() >= end && Time::FrameCount() > frame;
    });
}

// Told apart by the type of what is in flight rather than by throwing it again, since unwinding costs far
// more than the rest of a failing step.
void detail::RecordFailure(TaskState& state) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type && *type == typeid(TaskCancelled))
        state.status = TaskState::Status::Cancelled;
    else
        state.unseenFailure = state.failure = std::current_exception();
}

TaskEnding detail::TakeTheEnd(TaskState& state) {
    state.unseenFailure = nullptr;
    return {state.failure, !state.failure && state.status != TaskState::Status::Finished};
}

bool detail::TakeOverTheEnd(TaskState& ended, TaskState& awaiting) {
    if (ended.failure) {
        // The duty to log moves along with the failure, so a chain of tasks reports it once.
        awaiting.failure = awaiting.unseenFailure = ended.failure;
        ended.unseenFailure = nullptr;
        return true;
    }
    return ended.status != TaskState::Status::Finished;
}

void detail::EndSuspended(std::coroutine_handle<> coroutine, TaskState& state) {
    // Destroying a suspended coroutine skips final_suspend, so the status is set here, and first,
    // since the promise may hold the last share of the state.
    state.status = state.failure ? TaskState::Status::Finished : TaskState::Status::Cancelled;
    coroutine.destroy();
}

void detail::SuspendOnTheWorld(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state,
                               std::function<bool()> isReady) {
    World::Inst()->tasks.Suspend(coroutine, std::move(state), std::move(isReady));
}

void detail::RethrowFailure(TaskState& state) {
    state.unseenFailure = nullptr;
    if (state.failure)
        std::rethrow_exception(state.failure);
    if (state.status != TaskState::Status::Finished)
        throw TaskCancelled();
}

} // namespace qeld::engine
