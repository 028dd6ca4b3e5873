#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace qeld::engine {

// A re-entrant lock with a condition, for std::scoped_lock.
//
// Threads get it in the order they asked, so a simulation that locks in a tight loop cannot starve the
// frame. Without contention, locking and unlocking take one atomic addition each.
class Monitor {
public:
    void lock();
    void unlock();
    // Takes the lock only when no other thread holds it or waits for it, so it may be tried against the
    // order in which a thread takes its locks.
    bool try_lock();
    // Whether another thread waits for the lock, which the caller holds.
    bool IsAwaited() const { return nextTicket.load(std::memory_order_relaxed) != unawaited; }

    // Gives up every level of the lock until a pulse or the time-out, then takes them all back. A pulse
    // that comes before the wait is lost, so wait in a loop on a condition. False on a time-out.
    bool Wait(std::optional<std::chrono::nanoseconds> timeout = std::nullopt);
    void PulseAll();

private:
    std::atomic<std::uint32_t> nextTicket = 0;
    std::atomic<std::uint32_t> nowServing = 0;
    std::atomic<std::thread::id> holder;
    int depth = 0;
    // The ticket count while no thread waits behind the holder, which sets it as it takes the lock and alone
    // reads it: IsAwaited, which holders ask often, is then one load.
    std::uint32_t unawaited = 0;

    std::mutex sleepMutex;
    std::condition_variable served;
    std::condition_variable pulsed;
    std::uint64_t pulses = 0;
};

} // namespace qeld::engine
