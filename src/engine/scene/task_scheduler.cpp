/*
 * Polls the suspended tasks and resumes, keeps or frees each. Resume repeats its pass until nobody
 * advances, so a task that waits for another can go on in the same frame, whichever was polled
 * first.
 */
#include "engine/scene/task_scheduler.h"

#include "engine/base/log.h"

namespace qeld::engine {

TaskState::~TaskState() {
    if (unseenFailure)
        CallLogged([&] { std::rethrow_exception(unseenFailure); });
}

void TaskScheduler::Suspend(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state,
                            std::function<bool()> isReady) {
    waiters.push_back({coroutine, std::move(state), std::move(isReady)});
}

void TaskScheduler::Resume() {
    for (bool anyAdvanced = true; anyAdvanced;) {
        anyAdvanced = false;
        // A resumed coroutine may call Suspend, which grows waiters; walking polled instead keeps
        // the loop's references valid.
        std::swap(polled, waiters);
        for (Waiter& waiter : polled) {
            if (Advance(waiter))
                anyAdvanced = true;
            else
                waiters.push_back(std::move(waiter));
        }
        polled.clear();
    }
}

void TaskScheduler::EndAll() {
    while (!waiters.empty()) {
        // Destructors run by freeing a coroutine may start tasks that suspend anew, hence the
        // marking again until none is left.
        for (const Waiter& waiter : waiters)
            waiter.state->cancelRequested = true;
        Resume();
    }
}

// False while it must go on waiting.
bool TaskScheduler::Advance(Waiter& waiter) {
    try {
        // A condition may itself end its task, as one that passes on a failure does.
        if (!waiter.state->ShouldEnd()) {
            if (!waiter.isReady())
                return false;
            if (!waiter.state->ShouldEnd()) {
                waiter.coroutine.resume();
                return true;
            }
        }
    } catch (const std::exception& failure) {
        LogException(failure);
    }
    // A failure passed on by the condition stays in the state and outranks this status for whoever
    // reads the ending.
    waiter.state->status = TaskState::Status::Cancelled;
    waiter.coroutine.destroy();
    return true;
}

} // namespace qeld::engine
