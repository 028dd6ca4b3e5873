/*
 * Keeps pending timers sorted by due time and runs them as frames pass. The handle owns the action
 * while the queue holds a weak pointer, so a dropped handle leaves an entry that Update discards.
 */
#include "core/timer_manager.h"

#include <algorithm>

namespace qeld {

TimerManager::Handle TimerManager::StartTimer(std::function<void()> func, double time, bool loop,
                                              double startTime) {
    Handle handle;
    if (TimerManager* manager = Inst()) {
        // A loop without a period would never let the frame end.
        handle.action = std::make_shared<Action>(Action{std::move(func), time, loop && time > 0});
        manager->Insert({handle.action, (startTime < 0 ? manager->currentTime : startTime) + time});
    }
    return handle;
}

void TimerManager::Update(double frameTime, double frameDuration) {
    while (!timers.empty() && timers.back().timeOfExecution <= frameTime + frameDuration) {
        // Taken off the queue before the action runs, because the action may start timers and so
        // change the vector.
        const Timer timer = std::move(timers.back());
        timers.pop_back();
        // This pointer keeps the action alive while it runs, even if it drops its own handle.
        const std::shared_ptr<Action> action = timer.action.lock();
        if (!action)
            continue;
        currentTime = timer.timeOfExecution;
        if (action->loop)
            Insert({action, currentTime + action->waitTime});
        action->func();
    }
    currentTime = frameTime;
}

void TimerManager::Insert(Timer timer) {
    const auto place =
        std::ranges::upper_bound(timers, timer.timeOfExecution, std::greater{}, &Timer::timeOfExecution);
    timers.insert(place, std::move(timer));
}

} // namespace qeld
