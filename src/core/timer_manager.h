#pragma once

#include "engine/base/singleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace qeld {

// Runs actions after a wait in frame time, once or repeatedly. The main scene has one, and pending
// timers end with it. Main thread only.
class TimerManager : public engine::Singleton<TimerManager> {
    struct Action;

public:
    // Keeps a timer going: dropping or replacing the handle stops it.
    class Handle {
    public:
        void Stop() { action.reset(); }

    private:
        friend class TimerManager;
        std::shared_ptr<Action> action;
    };

    explicit TimerManager(double frameTime = 0) : currentTime(frameTime) { Register(); }
    ~TimerManager() { Unregister(); }

    // Times are in seconds, and a negative `startTime` means now. Without a manager nothing runs.
    [[nodiscard]] static Handle StartTimer(std::function<void()> func, double time, bool loop = false,
                                           double startTime = -1);

    // Runs everything that falls due before this frame ends. A looping timer keeps its phase, and
    // runs once for each period that it has missed.
    void Update(double frameTime, double frameDuration);

    // The frame's time; while an action runs, the time at which that was due.
    double CurrentTime() const { return currentTime; }

private:
    struct Action {
        std::function<void()> func;
        double waitTime;
        bool loop;
    };
    struct Timer {
        std::weak_ptr<Action> action;
        double timeOfExecution;
    };

    void Insert(Timer timer);

    std::vector<Timer> timers; // the soonest last
    double currentTime;
};

} // namespace qeld
