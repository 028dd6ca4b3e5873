// Lets an operation over many values end early once its run is asked to stop.
//
// One operation on a sequence at the size limit can take seconds, and a stop that waited for it
// would leave the player watching a run that does not end. Such operations count the elements they
// go through on a StopPoll, which reads the request of the turn in progress on this thread every
// INTERVAL elements, so the loops stay as fast as they were. Outside a turn there is no request and
// nothing stops.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace qeld {

// Each thread runs at most one turn at a time, so the request belongs to the thread. Constant
// initialisation lets every use read it directly, which a turn's start and end can afford.
extern constinit thread_local const std::atomic<bool>* threadStopRequest;

// Thrown through the operation when the run is stopped. It is no failure of the program, so it
// derives from no exception type that the language turns into an error.
struct RunStopped {};

// Makes the request the one that StopPolls on this thread read, for the lifetime of the scope.
class StopRequestScope {
public:
    explicit StopRequestScope(const std::atomic<bool>& request)
        : outer(std::exchange(threadStopRequest, &request)) {}
    ~StopRequestScope() { threadStopRequest = outer; }
    StopRequestScope(const StopRequestScope&) = delete;
    StopRequestScope& operator=(const StopRequestScope&) = delete;

private:
    const std::atomic<bool>* outer;
};

class StopPoll {
public:
    // Elements between two looks at the request: thousands of cheap steps, well under a millisecond.
    static constexpr std::size_t INTERVAL = 4096;

    void Count() {
        if (++counted % INTERVAL == 0) [[unlikely]]
            ThrowIfStopped();
    }

    // Throws RunStopped when the request is set.
    static void ThrowIfStopped();

private:
    std::size_t counted = 0;
};

} // namespace qeld
