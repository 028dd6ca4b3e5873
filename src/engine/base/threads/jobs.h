#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

// Work for the pool of worker threads. A failure that escapes a job is logged, and the job counts as done.
namespace qeld::engine {

// A default handle stands for a job that is done.
class JobHandle {
public:
    struct State;

    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<State> state) : state(std::move(state)) {}

    bool IsDone() const;
    // Not from inside a job: name it as a dependency there.
    void Wait() const;
    // Runs at once when the job is done, else on the worker that finishes it.
    void WhenDone(std::function<void()> callback) const;

private:
    std::shared_ptr<State> state;
};

JobHandle Schedule(std::function<void()> job, std::initializer_list<JobHandle> dependencies = {});

// Calls `body` for each index below `count`; a worker takes `batchSize` indices at a time.
JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int index)> body,
                              std::initializer_list<JobHandle> dependencies = {});

} // namespace qeld::engine
