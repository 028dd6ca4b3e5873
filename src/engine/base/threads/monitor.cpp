/*
 * Hands the lock out by ticket: lock() draws a number and waits until nowServing reaches it, first
 * spinning, then asleep. The holder's id lets a thread enter again by raising `depth` alone, and
 * the unlock of the last level serves the next ticket. Wait gives the lock up in full and sleeps
 * until the pulse count changes. sleepMutex guards that count and closes the gap between a
 * sleeper's check and its sleep.
 */
#include "engine/base/threads/monitor.h"

#include <utility>

namespace qeld::engine {
namespace {

// Most holds are over sooner than a sleeping thread can be woken, and a woken thread tends to take the
// processor from its waker, which would be the frame.
constexpr std::chrono::microseconds SPIN_TIME{300};

bool SpinUntil(const std::atomic<std::uint32_t>& nowServing, std::uint32_t ticket) {
    const auto deadline = std::chrono::steady_clock::now() + SPIN_TIME;
    while (nowServing != ticket) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

} // namespace

void Monitor::lock() {
    const std::thread::id self = std::this_thread::get_id();
    // Relaxed order is enough: a thread stores only its own id and clears it before letting go, so
    // it reads its own id exactly when it holds the lock.
    if (holder.load(std::memory_order_relaxed) != self) {
        const std::uint32_t ticket = nextTicket++;
        if (nowServing != ticket && !SpinUntil(nowServing, ticket)) {
            std::unique_lock sleep(sleepMutex);
            served.wait(sleep, [&] { return nowServing == ticket; });
        }
        holder.store(self, std::memory_order_relaxed);
        unawaited = ticket + 1;
    }
    ++depth;
}

bool Monitor::try_lock() {
    const std::thread::id self = std::this_thread::get_id();
    if (holder.load(std::memory_order_relaxed) != self) {
        std::uint32_t ticket = nowServing;
        // The two counters are equal only when nobody holds or awaits the lock. The exchange draws
        // the ticket just in that case, so a failed try leaves no number behind that would have to
        // be served.
        if (!nextTicket.compare_exchange_strong(ticket, ticket + 1))
            return false;
        holder.store(self, std::memory_order_relaxed);
        unawaited = ticket + 1;
    }
    ++depth;
    return true;
}

void Monitor::unlock() {
    if (--depth > 0)
        return;
    // Cleared before the next ticket is served; afterwards it could wipe out the id of the new
    // holder.
    holder.store({}, std::memory_order_relaxed);
    const std::uint32_t ticket = ++nowServing;
    if (nextTicket != ticket) {
        // Without the mutex, the notice could fall between a waiter's check and its sleep and be
        // lost. All are woken, as they share one condition and each knows only its own ticket.
        const std::scoped_lock sleep(sleepMutex);
        served.notify_all();
    }
}

bool Monitor::Wait(std::optional<std::chrono::nanoseconds> timeout) {
    std::unique_lock sleep(sleepMutex);
    // The count is taken while the lock is still held, so a pulse sent between the unlock and the
    // sleep below is noticed.
    const auto wasPulsed = [this, before = pulses] { return pulses != before; };
    sleep.unlock();

    // With three levels held, `depth` drops to 1 so that a single unlock frees the lock; the 3 is
    // put back at the end.
    const int levels = std::exchange(depth, 1);
    unlock();

    sleep.lock();
    if (timeout)
        pulsed.wait_for(sleep, *timeout, wasPulsed);
    else
        pulsed.wait(sleep, wasPulsed);
    const bool result = wasPulsed();
    // Let go first, as lock() may need this mutex itself, and so may the holder's unlock().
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
