/*
 * Implements a re-entrant lock that serves threads in order of arrival by ticket, with a wait and
 * pulse on top. Only the holder changes depth; sleepMutex covers going to sleep and the pulse
 * count.
 */
#include "engine/base/monitor.h"

#include <utility>

namespace qeld::engine {

void Monitor::lock() {
    const std::thread::id self = std::this_thread::get_id();
    if (holder.load(std::memory_order_relaxed) != self) {
        const std::uint32_t ticket = nextTicket++;
        if (nowServing != ticket) {
            std::unique_lock sleep(sleepMutex);
            served.wait(sleep, [&] { return nowServing == ticket; });
        }
        holder.store(self, std::memory_order_relaxed);
    }
    ++depth;
}

void Monitor::unlock() {
    if (--depth > 0)
        return;
    // Must come before nowServing moves on, or it could erase the next holder's id.
    holder.store({}, std::memory_order_relaxed);
    const std::uint32_t ticket = ++nowServing;
    if (nextTicket != ticket) {
        // Without the mutex, a thread that has tested its ticket but not yet fallen asleep would
        // miss the notification.
        const std::scoped_lock sleep(sleepMutex);
        served.notify_all();
    }
}

bool Monitor::Wait(std::optional<std::chrono::nanoseconds> timeout) {
    std::unique_lock sleep(sleepMutex);
    // The count is taken while the lock is still held, so a pulse between unlock and sleep is
    // noticed.
    const auto wasPulsed = [this, before = pulses] { return pulses != before; };
    sleep.unlock();

    const int levels = std::exchange(depth, 1);
    unlock();

    sleep.lock();
    if (timeout)
        pulsed.wait_for(sleep, *timeout, wasPulsed);
    else
        pulsed.wait(sleep, wasPulsed);
    const bool result = wasPulsed();
    sleep.unlock();

    lock();
    depth = levels;
    return result;
}

void Monitor::PulseAll() {
    const std::scoped_lock sleep(sleepMutex);
    ++pulses;
    pulsed.notify_all();
}

} // namespace qeld::engine
