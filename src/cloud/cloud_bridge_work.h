#pragma once

#include "engine/base/utc_time.h"
#include "engine/scene/task.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// How the cloud bridge runs its work and tells the time. The game packs and unpacks on a worker and waits on
// the app's clocks; a simulation runs the work in place and waits on its own clock, so that a seed plays the
// same way every time.
namespace qeld {

struct CloudBridgeWork {
    // Runs the work and comes back with its failure, if any. The work owns what it uses.
    std::function<engine::Task<>(std::function<void()>)> run;
    // Seconds on a steady clock that runs on while the game is paused.
    std::function<double()> now;
    std::function<engine::UtcTime()> utcNow;

    // A worker and the app's clocks.
    static CloudBridgeWork OfTheApp();

    // At least one frame, and `seconds` by `now`.
    engine::WaitUntil Delay(double seconds) const;
};

// Runs `work` as `how` runs work, and comes back with its result.
template <class Work, class T = std::invoke_result_t<Work>>
engine::Task<T> RunBridgeWork(CloudBridgeWork how, Work work) {
    if constexpr (std::is_void_v<T>) {
        co_await how.run(std::move(work));
    } else {
        const auto result = std::make_shared<std::optional<T>>();
        co_await how.run([result, work = std::move(work)]() mutable { result->emplace(work()); });
        co_return std::move(**result);
    }
}

} // namespace qeld
