#pragma once

#include "cloudsave/store/store_contract.h"
#include "engine/scene/time.h"

#include <functional>

// Every store call of a cloud save service ends within its deadline of real time, however long the store
// takes: the service then stops waiting, cancels the token it gave the store and fails as when the network
// did not answer. A paused or slow frame loop does not stretch it.
namespace qeld::cloudsave {

// A store call, started with the token the store must watch.
template <class T>
using StoreCall = std::function<engine::Task<T>(engine::CancellationToken)>;

// The transient failure of a store call given up at its deadline.
CloudStoreException DeadlineReached(double storeCallSeconds);

// The call's result, failure or cancellation, or DeadlineReached once `seconds` of real time passed
// (checked once a frame). A call that ended when it was started is given no deadline. A cancellation of
// `token` reaches the store at the next frame.
template <class T>
engine::Task<T> UnderDeadlineAsync(StoreCall<T> call, double seconds, engine::CancellationToken token) {
    const engine::CancellationToken abandon;
    if (token.IsCancelled())
        abandon.Cancel();
    const engine::Task<T> running = call(abandon);
    if (running.IsRunning()) {
        const double end = engine::Time::UnscaledNow() + seconds;
        co_await engine::WaitUntil([running, token, abandon, end] {
            if (token.IsCancelled())
                abandon.Cancel();
            return !running.IsRunning() || engine::Time::UnscaledNow() >= end;
        });
        if (running.IsRunning()) {
            abandon.Cancel();
            co_await engine::EndWith(std::make_exception_ptr(DeadlineReached(seconds)));
        }
    }
    co_return co_await running.Forwarding();
}

} // namespace qeld::cloudsave
