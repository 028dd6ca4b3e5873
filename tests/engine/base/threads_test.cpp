#include "engine/base/threads/jobs.h"
#include "engine/base/threads/monitor.h"
#include "engine/base/threads/thread.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace qeld::engine {
namespace {

TEST(MonitorThreads, AWaitGivesUpEveryLevel) {
    Monitor monitor;
    bool answered = false;
    std::unique_lock outer(monitor), inner(monitor);
    const Thread other("Other", [&] {
        const std::scoped_lock lock(monitor);
        answered = true;
        monitor.PulseAll();
    });
    while (!answered)
        monitor.Wait();
    EXPECT_FALSE(monitor.Wait(std::chrono::milliseconds(1)));
    inner.unlock();
    outer.unlock();
}

TEST(MonitorThreads, ABusyThreadLetsAnotherIn) {
    Monitor monitor;
    int turnsLeft = 200;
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

TEST(JobThreads, DependentsWaitAlsoForAJobThatFails) {
    LogCapture log;
    std::vector<int> squares(1000);
    int sum = 0;
    const JobHandle fill = ScheduleParallelFor(1000, 7, [&](int i) { squares[i] = i * i; });
    const JobHandle broken = Schedule([] { throw std::runtime_error("broken"); });
    const JobHandle add =
        Schedule([&] { sum = std::reduce(squares.begin(), squares.end()); }, {fill, broken, {}});
    add.Wait();
    EXPECT_TRUE(fill.IsDone());
    EXPECT_EQ(sum, 332'833'500);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("broken"));
}

} // namespace
} // namespace qeld::engine
