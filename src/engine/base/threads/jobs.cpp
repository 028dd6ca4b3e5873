#include "engine/base/threads/jobs.h"

#include "engine/base/log.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace qeld::engine {

struct JobHandle::State {
    std::function<void(int)> body;
    int count = 0;
    int batchSize = 1;
    std::atomic<size_t> dependenciesLeft = 0;
    std::atomic<int> batchesLeft = 0;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<std::function<void()>> followers;
};

namespace {

using Job = std::shared_ptr<JobHandle::State>;

// A job wakes a worker, and a worker that the scheduler takes for the frame's equal would often take the
// frame's processor from it there and then, so that the frame waits while the job runs. Being less nice is
// not enough, as a worker that slept long still runs first on waking; the batch policy keeps a waking
// worker from taking the processor, and leaves it its fair share of it. Below it, the job waits.
constexpr int WORKER_NICENESS = 5;

void LowerThisWorker() {
    thread_local bool lowered = false;
    if (std::exchange(lowered, true))
        return;
    const sched_param normal{};
    // Where the system refuses, the worker keeps its policy and is only less nice.
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
    const auto self = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + WORKER_NICENESS);
}

boost::asio::thread_pool& Workers() {
    // One core stays free for the frame.
    static boost::asio::thread_pool pool(std::max(std::thread::hardware_concurrency(), 3u) - 1);
    return pool;
}

void Finish(JobHandle::State& job) {
    job.body = nullptr;
    std::unique_lock lock(job.mutex);
    job.done = true;
    const auto followers = std::move(job.followers);
    lock.unlock();
    job.finished.notify_all();
    for (const auto& follower : followers)
        follower();
}

void RunBatch(JobHandle::State& job, int first) {
    LowerThisWorker();
    CallLogged([&] {
        for (int index = first; index < std::min(first + job.batchSize, job.count); ++index)
            job.body(index);
    });
    if (--job.batchesLeft == 0)
        Finish(job);
}

void Start(const Job& job) {
    if (job->count <= 0)
        return Finish(*job);
    job->batchesLeft = (job->count - 1) / job->batchSize + 1;
    for (int first = 0; first < job->count; first += job->batchSize)
        boost::asio::post(Workers(), [job, first] { RunBatch(*job, first); });
}

} // namespace

bool JobHandle::IsDone() const {
    if (!state)
        return true;
    const std::scoped_lock lock(state->mutex);
    return state->done;
}

void JobHandle::Wait() const {
    if (!state)
        return;
    std::unique_lock lock(state->mutex);
    state->finished.wait(lock, [&] { return state->done; });
}

void JobHandle::WhenDone(std::function<void()> callback) const {
    if (state) {
        const std::scoped_lock lock(state->mutex);
        if (!state->done)
            return state->followers.push_back(std::move(callback));
    }
    callback();
}

JobHandle Schedule(std::function<void()> job, std::initializer_list<JobHandle> dependencies) {
    return ScheduleParallelFor(1, 1, [job = std::move(job)](int) { job(); }, dependencies);
}

JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> body,
                              std::initializer_list<JobHandle> dependencies) {
    const auto job = std::make_shared<JobHandle::State>();
    job->body = std::move(body);
    job->count = count;
    job->batchSize = std::max(batchSize, 1);

    // This call counts as a dependency, so that the job cannot start before all of them are registered.
    job->dependenciesLeft = dependencies.size() + 1;
    const auto release = [job] {
        if (--job->dependenciesLeft == 0)
            Start(job);
    };
    for (const JobHandle& dependency : dependencies)
        dependency.WhenDone(release);
    release();
    return JobHandle(job);
}

} // namespace qeld::engine
