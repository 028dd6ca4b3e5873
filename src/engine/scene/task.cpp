#include "engine/scene/task.h"

#include "engine/scene/world.h"

namespace qeld::engine {

void WaitUntil::Suspend(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state) {
    World::Inst()->tasks.Suspend(coroutine, std::move(state), std::move(condition));
}

WaitUntil NextFrame() {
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

void detail::RecordFailure(TaskState& state) {
    try {
        throw;
    } catch (const TaskCancelled&) {
        state.status = TaskState::Status::Cancelled;
    } catch (const std::exception&) {
        state.unseenFailure = state.failure = std::current_exception();
    }
}

void detail::RethrowFailure(TaskState& state) {
    state.unseenFailure = nullptr;
    if (state.failure)
        std::rethrow_exception(state.failure);
    if (state.status != TaskState::Status::Finished)
        throw TaskCancelled();
}

} // namespace qeld::engine
