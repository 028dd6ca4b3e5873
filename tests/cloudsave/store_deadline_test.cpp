/*
 * Puts store calls under a limit of some seconds and checks the ways such a call can end: the
 * limit passes, the call finishes or fails by itself, or the caller cancels. A scripted store
 * keeps the token it was handed, so a test can see whether it was cancelled. Frames come from the
 * runner, so a waiting call gets no further until a test steps or finishes it.
 */
#include "cloudsave/store/store_deadline.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::StartsWith;

// A store that answers only when told to, or ends with a cancellation once its token is cancelled.
struct SlowStore {
    bool answer = false;
    bool endsOnCancel = false;
    std::optional<engine::CancellationToken> given;
};

engine::Task<int> Answer(std::shared_ptr<SlowStore> store, engine::CancellationToken token) {
    co_await engine::WaitUntil(
        [store, token] { return store->answer || (store->endsOnCancel && token.IsCancelled()); });
    if (!store->answer)
        throw engine::TaskCancelled();
    co_return 7;
}

engine::Task<int> Refuse(engine::CancellationToken) {
    co_await engine::NextFrame();
    throw CloudStoreException::CloudMoved("moved");
}

engine::Task<int> AtOnce(engine::CancellationToken) {
    co_return 3;
}

class StoreDeadline : public testing::Test {
protected:
    // The time scale is shared by the whole process, and one test sets it to zero. Resetting it
    // here also covers a test that fails halfway.
    ~StoreDeadline() override { engine::Time::SetScale(1); }

    StoreCall<int> CallTo(std::shared_ptr<SlowStore> store) {
        return [store](engine::CancellationToken token) {
            // Empty until the call has been made. The tests dereference it, so they must start the
            // call first.
            store->given = token;
            return Answer(store, token);
        };
    }

    TaskRunner runner;
    std::shared_ptr<SlowStore> store = std::make_shared<SlowStore>();
};

TEST_F(StoreDeadline, GivesUpAStoreThatNeverAnswersAfterItsSecondsOfRealTime) {
    // Game time stands still; the deadline counts real time.
    engine::Time::SetScale(0);
    const engine::Task<int> call = UnderDeadlineAsync(CallTo(store), 10, {});
    // 295 frames of 1/30 second come to about 9.8 seconds, just short of the limit of 10. Finish
    // then plays the frames that carry the call over it.
    runner.Step(295);
    EXPECT_TRUE(call.IsRunning());
    EXPECT_FALSE(store->given->IsCancelled());
    try {
        runner.Finish(call);
        ADD_FAILURE();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.error, PlatformError::NetworkError);
        EXPECT_TRUE(failure.isTransient);
        EXPECT_EQ(std::string(failure.what()),
                  "The cloud did not answer within 10 seconds and the call was given up. The save is safe on "
                  "the device, so sync again once the connection is back.");
    }
    // This store ignores its token, so the call above had to end without waiting for the store's
    // own task.
    EXPECT_TRUE(store->given->IsCancelled());
}

TEST_F(StoreDeadline, PassesTheCallsOwnOutcomeThrough) {
    // AtOnce does not wait for a frame, so its value must come through even with a limit of 0
    // seconds.
    EXPECT_EQ(runner.Finish(UnderDeadlineAsync<int>(AtOnce, 0, {})), 3);
    EXPECT_THROW(runner.Finish(UnderDeadlineAsync<int>(Refuse, 10, {})), CloudStoreException);

    const engine::Task<int> answered = UnderDeadlineAsync(CallTo(store), 10, {});
    runner.Step(30);
    store->answer = true;
    EXPECT_EQ(runner.Finish(answered), 7);
}

TEST_F(StoreDeadline, ACancelledCallerCancelsTheStoresToken) {
    store->endsOnCancel = true;
    const engine::CancellationToken caller;
    const engine::Task<int> call = UnderDeadlineAsync(CallTo(store), 10, caller);
    runner.Step(3);
    caller.Cancel();
    // Five frames are about 0.17 seconds, far from the limit of 10 seconds, so it must be the
    // cancellation that ends the call.
    EXPECT_THROW(runner.Finish(call, 5), engine::TaskCancelled);
    EXPECT_TRUE(store->given->IsCancelled());
}

} // namespace
} // namespace qeld::cloudsave
