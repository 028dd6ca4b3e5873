#pragma once

#include "engine/base/threads/jobs.h"
#include "engine/scene/task_scheduler.h"

#include <algorithm>
#include <atomic>
#include <concepts>
#include <mutex>
#include <stdexcept>
#include <variant>
#include <vector>

// The one way to wait.
//
//     Task<> Notice::HideLater() {
//         co_await Delay(2);
//         Owner().SetActive(false);
//     }
//
// A task starts at once, resumes on the main thread after the frame's updates, and runs on when its handle
// is dropped. A member of a Referable, or a function whose first parameter is a reference to one, ends with
// that owner: it is never resumed afterwards. Take every other parameter by value, and make no task of a
// lambda that captures.
namespace qeld::engine {

// Thrown in a task that awaits a cancelled one. Left alone, it cancels that task as well; anything else that
// leaves a task's body is its failure.
class TaskCancelled final : public std::runtime_error {
public:
    TaskCancelled() : runtime_error("The task was cancelled.") {}
};

// A wait for a condition, which is tested at once and then every frame.
class [[nodiscard]] WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}

    bool await_ready() const { return condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) {
        Suspend(coroutine, coroutine.promise().state);
    }
    void await_resume() const {}

private:
    void Suspend(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state);

    std::function<bool()> condition;
};

WaitUntil NextFrame();
// In game time, and in real time.
WaitUntil Delay(double seconds);
WaitUntil RealDelay(double seconds);

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskResult : TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class T>
struct TaskReturn {
    std::shared_ptr<TaskResult<T>> state = std::make_shared<TaskResult<T>>();
    void return_value(T value) { state->value = std::move(value); }
};

template <>
struct TaskReturn<void> {
    std::shared_ptr<TaskResult<void>> state = std::make_shared<TaskResult<void>>();
    void return_void() {}
};

void RecordFailure(TaskState& state);
void RethrowFailure(TaskState& state);
// Moves the failure or cancellation of an ended task into the state of the task awaiting it: false when it
// finished well, and nothing moved.
bool TakeOverTheEnd(TaskState& ended, TaskState& awaiting);
// Ends a suspended coroutine whose state already says how it ended.
void EndSuspended(std::coroutine_handle<> coroutine, TaskState& state);
void SuspendOnTheWorld(std::coroutine_handle<> coroutine, std::shared_ptr<TaskState> state,
                       std::function<bool()> isReady);

template <class T>
struct Forwarding {
    std::shared_ptr<TaskResult<T>> task;

    bool await_ready() const {
        return !IsRunning() && !task->failure && task->status == TaskState::Status::Finished;
    }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> coroutine) const {
        const std::shared_ptr<TaskState> awaiting = coroutine.promise().state;
        if (!IsRunning()) {
            if (!TakeOverTheEnd(*task, *awaiting))
                return false;
            EndSuspended(coroutine, *awaiting);
            return true;
        }
        // Once the task has ended badly, the scheduler frees the awaiting one instead of resuming it.
        SuspendOnTheWorld(coroutine, awaiting, [task = task, awaiting = awaiting.get()] {
            if (task->status == TaskState::Status::Running && !task->ShouldEnd())
                return false;
            if (TakeOverTheEnd(*task, *awaiting))
                awaiting->cancelRequested = true;
            return true;
        });
        return true;
    }
    T await_resume() const {
        if constexpr (!std::is_void_v<T>)
            return *task->value;
    }

private:
    bool IsRunning() const { return task->status == TaskState::Status::Running && !task->ShouldEnd(); }
};

// With no failure, the awaiting task ends cancelled.
struct EndingWith {
    std::exception_ptr failure;

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> coroutine) const {
        TaskState& state = *coroutine.promise().state;
        if (failure)
            state.failure = state.unseenFailure = failure;
        EndSuspended(coroutine, state);
    }
    void await_resume() const {}
};

} // namespace detail

// How an awaited task ended, unthrown: well, with a failure, or cancelled (which includes losing its owner).
struct TaskEnding {
    std::exception_ptr failure;
    bool cancelled = false;

    bool EndedBadly() const { return failure || cancelled; }
    // What a catch (...) around a co_await would have caught, made without throwing.
    std::exception_ptr Caught() const {
        return cancelled ? std::make_exception_ptr(TaskCancelled()) : failure;
    }
};

namespace detail {

TaskEnding TakeTheEnd(TaskState& state);

} // namespace detail

template <class T>
class Task {
public:
    struct promise_type : detail::TaskReturn<T> {
        promise_type() = default;
        template <std::derived_from<Referable> Owner, class... Rest>
        explicit promise_type(Owner& owner, Rest&...) {
            this->state->owner.emplace(&owner);
        }

        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept {
            if (this->state->status == TaskState::Status::Running)
                this->state->status = TaskState::Status::Finished;
            return {};
        }
        void unhandled_exception() { detail::RecordFailure(*this->state); }
    };

    // No task: it is not running, and cannot be awaited.
    Task() = default;

    bool IsRunning() const {
        return state && state->status == TaskState::Status::Running && !state->ShouldEnd();
    }
    // The task is not resumed again.
    void Cancel() const {
        if (state)
            state->cancelRequested = true;
    }

    // Gives the task's result, or throws its failure.
    auto operator co_await() const {
        struct Awaiter : WaitUntil {
            Task task;
            T await_resume() const {
                detail::RethrowFailure(*task.state);
                if constexpr (!std::is_void_v<T>)
                    return *task.state->value;
            }
        };
        return Awaiter{WaitUntil([task = *this] { return !task.IsRunning(); }), *this};
    }

    // Gives the task's result, as co_await does; a failure or a cancellation instead ends the awaiting task
    // the same way, unthrown, as though it had left the awaiting body with nothing there to catch it. Only
    // for an await that no try block of the awaiting body encloses: a failure that travels up a chain of
    // tasks then costs no unwinding at each of them.
    detail::Forwarding<T> Forwarding() const { return {state}; }

    // Waits as co_await does and tells how the task ended instead of throwing, for a step that must act on
    // a failure before passing it on with EndLike; the result of a task that ended well is then taken with
    // TakeResult.
    auto Ending() const {
        struct Awaiter : WaitUntil {
            Task task;
            TaskEnding await_resume() const { return detail::TakeTheEnd(*task.state); }
        };
        return Awaiter{WaitUntil([task = *this] { return !task.IsRunning(); }), *this};
    }
    // Moves the result out, once, after Ending told that the task ended well.
    T TakeResult() const
        requires(!std::is_void_v<T>)
    {
        return std::move(*state->value);
    }

private:
    explicit Task(std::shared_ptr<detail::TaskResult<T>> state) : state(std::move(state)) {}

    std::shared_ptr<detail::TaskResult<T>> state;
};

// Ends the awaiting task with `failure`, as a throw that nothing in it catches would, without unwinding. Only
// where no try block of the awaiting body encloses it.
inline detail::EndingWith EndWith(std::exception_ptr failure) {
    return {std::move(failure)};
}

// Ends the awaiting task as the awaited one ended badly: with its failure, or cancelled. The same limits as
// EndWith.
inline detail::EndingWith EndLike(const TaskEnding& ending) {
    return {ending.failure};
}

template <class... T>
WaitUntil WhenAll(Task<T>... tasks) {
    return WaitUntil([=] { return (!tasks.IsRunning() && ...); });
}

template <class... T>
WaitUntil WhenAny(Task<T>... tasks) {
    return WaitUntil([=] { return (!tasks.IsRunning() || ...); });
}

// A result or a failure that somebody will give later, to any number of waiters, which resume on the main
// thread. Any thread may give it, so a platform's callback can complete it where it runs. Copies share it.
template <class T>
class CompletionSource {
public:
    // Only the first answer counts: false when one was given before.
    bool SetResult(T value) const { return Settle(std::move(value), nullptr); }
    bool SetFailure(std::exception_ptr failure) const { return Settle(std::nullopt, std::move(failure)); }
    bool IsSettled() const {
        const std::scoped_lock lock(slot->mutex);
        return slot->settled;
    }
    Task<T> GetTask() const { return Await(slot); }

private:
    struct Slot {
        std::mutex mutex;
        bool settled = false;
        std::optional<T> value;
        std::exception_ptr failure;
    };

    bool Settle(std::optional<T> value, std::exception_ptr failure) const {
        const std::scoped_lock lock(slot->mutex);
        if (slot->settled)
            return false;
        slot->settled = true;
        slot->value = std::move(value);
        slot->failure = std::move(failure);
        return true;
    }

    static Task<T> Await(std::shared_ptr<Slot> slot) {
        co_await WaitUntil([slot] {
            const std::scoped_lock lock(slot->mutex);
            return slot->settled;
        });
        const std::scoped_lock lock(slot->mutex);
        if (slot->failure)
            std::rethrow_exception(slot->failure);
        co_return *slot->value;
    }

    std::shared_ptr<Slot> slot = std::make_shared<Slot>();
};

// Tells work on any thread that it is no longer wanted. Copies share the flag. A linked token also counts
// as cancelled once any of its parents is, while cancelling it leaves them alone.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken LinkedTo(std::initializer_list<CancellationToken> parents) {
        CancellationToken linked;
        linked.state->parents.assign(parents.begin(), parents.end());
        return linked;
    }

    void Cancel() const { state->cancelled = true; }
    bool IsCancelled() const {
        return state->cancelled || std::ranges::any_of(state->parents, [](const CancellationToken& parent) {
                   return parent.IsCancelled();
               });
    }

private:
    struct State {
        std::atomic<bool> cancelled = false;
        // Set once, before the token is shared.
        std::vector<CancellationToken> parents;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

// Runs `work` on a worker and comes back with its result or its failure. The work goes on when the task ends
// early, so it must own what it uses.
template <class Work, class T = std::invoke_result_t<Work>>
Task<T> RunOnWorker(Work work) {
    const auto outcome = std::make_shared<detail::TaskResult<T>>();
    const JobHandle job = Schedule([outcome, work = std::move(work)] {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                outcome->value = work();
        } catch (const std::exception&) {
            outcome->failure = std::current_exception();
        }
    });
    co_await WaitUntil([job] { return job.IsDone(); });
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*outcome->value);
}

} // namespace qeld::engine
