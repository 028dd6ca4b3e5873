/*
 * Ends a long operation by exception once the stop request installed on its thread is set.
 */
#include "script/values/stop_poll.h"

namespace qeld {

constinit thread_local const std::atomic<bool>* threadStopRequest = nullptr;

void StopPoll::ThrowIfStopped() {
    if (threadStopRequest && threadStopRequest->load(std::memory_order_relaxed))
        throw RunStopped{};
}

} // namespace qeld
