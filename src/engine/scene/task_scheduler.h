#pragma once

#include "engine/base/ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qeld::engine {

// What a task's handles share with its coroutine.
struct TaskState {
    // Logs a failure that nobody awaited.
    ~TaskState();

    bool ShouldEnd() const { return cancelRequested || (owner && !*owner); }

    enum class Status { Running, Finished, Cancelled };
    Status status = Status::Running;
    bool cancelRequested = false;
    std::optional<Ref<const Referable>> owner;
    // Cleared by whoever takes it.
    std::exception_ptr unseenFailure;
    std::exception_ptr failure;
};

// The suspended tasks, each with the condition that it waits for. Conditions are polled on the main thread,
// so nothing ever resumes inside somebody else's call.
class TaskScheduler {
public:
    void Suspend(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state,
                 std::function<bool()> isReady);

    // Resumes those that are ready, until none is, and frees those that were cancelled or lost their owner.
    void Resume();
    void EndAll();

private:
    struct Waiter {
        std::coroutine_handle<> coroutine;
        std::shared_ptr<TaskState> state;
        std::function<bool()> isReady;
    };

    static bool Advance(Waiter& waiter);

    std::vector<Waiter> waiters;
    std::vector<Waiter> polled;
};

} // namespace qeld::engine
