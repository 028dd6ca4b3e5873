/*
 * Runs real threads against the monitor and the job system. The monitor can be locked several
 * times by one thread, and the tests watch from a second thread when it is truly free. A Thread is
 * joined when it goes out of scope, so the inner blocks decide when its results may be read. The
 * job tests wait on a handle before they look at what the jobs wrote.
 */
#include "engine/base/threads/jobs.h"
#include "engine/base/threads/monitor.h"
#include "engine/base/threads/thread.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace qeld::engine {
namespace {

TEST(MonitorThreads, AWaitGivesUpEveryLevel) {
    Monitor monitor;
    bool answered = false;
    std::unique_lock outer(monitor), inner(monitor);
    // Can enter only once the wait below has given up both levels; if one stayed held, the two
    // threads would block each other for good.
    const Thread other("Other", [&] {
        const std::scoped_lock lock(monitor);
        answered = true;
        monitor.PulseAll();
    });
    while (!answered)
        monitor.Wait();
    EXPECT_FALSE(monitor.Wait(std::chrono::milliseconds(1)));
    // The wait took both levels back, so both still have to be released.
    inner.unlock();
    outer.unlock();
}

TEST(MonitorThreads, ABusyThreadLetsAnotherIn) {
    Monitor monitor;
    int turnsLeft = 200;
    // Takes the lock again right after letting it go. A lock that favoured this thread would
    // starve the loop below, which needs 200 turns to end the test.
    const Thread busy("Busy", [&] {
        for (bool going = true; going;) {
            const std::scoped_lock lock(monitor);
            going = turnsLeft > 0;
        }
    });
    for (bool going = true; going;) {
        const std::scoped_lock lock(monitor);
        going = --turnsLeft > 0;
    }
}

TEST(MonitorThreads, ATryTakesTheLockOnlyFromNobody) {
    Monitor monitor;
    const auto triedElsewhere = [&] {
        bool took = false;
        {
            const Thread other("Other", [&] {
                took = monitor.try_lock();
                if (took)
                    monitor.unlock();
            });
        }
        // The inner block has joined the thread, so its answer is in.
        return took;
    };
    ASSERT_TRUE(monitor.try_lock());
    EXPECT_TRUE(monitor.try_lock());
    EXPECT_FALSE(triedElsewhere());
    monitor.unlock();
    // One of two levels is released, so the monitor still belongs to this thread.
    EXPECT_FALSE(triedElsewhere());
    monitor.unlock();
    EXPECT_TRUE(triedElsewhere());
    EXPECT_TRUE(monitor.try_lock());
    monitor.unlock();
}

TEST(MonitorThreads, AHolderSeesAnotherThreadWaitButNotItsOwnLevels) {
    Monitor monitor;
    std::unique_lock outer(monitor), inner(monitor);
    EXPECT_FALSE(monitor.IsAwaited());
    std::atomic<bool> served = false;
    {
        const Thread other("Other", [&] {
            const std::scoped_lock lock(monitor);
            served = true;
        });
        // Spins until the other thread is really blocked; checking earlier would prove nothing.
        while (!monitor.IsAwaited())
            std::this_thread::yield();
        EXPECT_FALSE(served);
        inner.unlock();
        EXPECT_TRUE(monitor.IsAwaited());
        outer.unlock();
    }
    EXPECT_TRUE(served);
    outer.lock();
    EXPECT_FALSE(monitor.IsAwaited());
}

TEST(JobThreads, DependentsWaitAlsoForAJobThatFails) {
    LogCapture log;
    std::vector<int> squares(1000);
    int sum = 0;
    // Batches of 7 do not divide 1000: the last one holds 6.
    const JobHandle fill = ScheduleParallelFor(1000, 7, [&](int i) { squares[i] = i * i; });
    const JobHandle broken = Schedule([] { throw std::runtime_error("broken"); });
    // The empty handle among the dependencies counts as done.
    const JobHandle add =
        Schedule([&] { sum = std::reduce(squares.begin(), squares.end()); }, {fill, broken, {}});
    add.Wait();
    EXPECT_TRUE(fill.IsDone());
    EXPECT_EQ(sum, 332'833'500);
    // The exception of the failed job goes to the log and does not come out of the wait.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("broken"));
}

TEST(JobThreads, WorkersRunBelowTheThreadThatSchedules) {
    // Linux keeps niceness per thread, so the thread id gives the value of this thread alone.
    const int frame = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::vector<int> niceness(64);
    std::vector<int> policies(64);
    // Each job writes its own element, so no lock is needed, and the wait comes before the
    // reading.
    ScheduleParallelFor(64, 1, [&](int i) {
        niceness[i] = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        policies[i] = sched_getscheduler(0);
    }).Wait();
    // Unless the process is already as low as it goes.
    for (const int worker : niceness)
        EXPECT_GT(worker, std::min(frame, 18));
    // A worker that wakes does not take the processor from the frame.
    EXPECT_THAT(policies, testing::Each(SCHED_BATCH));
}

} // namespace
} // namespace qeld::engine
