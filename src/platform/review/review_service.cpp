/*
 * Takes the store through its review flow in two steps, a request and then a launch, and turns the
 * first error into a failed result. Both steps are polled until done or cancelled, and the launch
 * starts only after a request without error.
 */
#include "platform/review/review_service.h"

#include "platform/mobile_settings.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using engine::CancellationToken;
using engine::Task;

// Looked at once a frame, as the store's operations do not call back.
Task<> WaitFor(std::shared_ptr<const ReviewOperation> operation, CancellationToken token) {
    // The condition holds its own share of the operation, which therefore lives as long as the
    // wait.
    co_await engine::WaitUntil([operation, token] { return operation->isDone || token.IsCancelled(); });
    // Cancellation wins even if the operation finished in the same frame.
    if (token.IsCancelled())
        throw engine::TaskCancelled();
}

} // namespace

Task<PlatformResult> PlayInAppReviewService::RequestReviewAsync(CancellationToken token) {
    const std::shared_ptr<const ReviewOperation> request = client.RequestReviewFlow();
    co_await WaitFor(request, token);
    if (request->error != ReviewErrorCode::NoError)
        co_return PlatformResult::Fail(PlatformError::Unknown,
                                       fmt::format("RequestReviewFlow failed: {}", NameOf(request->error)));
    const std::shared_ptr<const ReviewOperation> launch = client.LaunchReviewFlow();
    co_await WaitFor(launch, token);
    if (launch->error != ReviewErrorCode::NoError)
        co_return PlatformResult::Fail(PlatformError::Unknown,
                                       fmt::format("LaunchReviewFlow failed: {}", NameOf(launch->error)));
    // Ok means that both steps ended without error, not that the player saw a rating sheet.
    co_return PlatformResult::Ok("Review request submitted (display is platform-throttled).");
}

std::string_view NameOf(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "NoError";
}

std::unique_ptr<IReviewService> CreateReview(const MobileSettings& settings, IReviewClient& client) {
    if (!settings.enableReview)
        throw ServiceDisabledException("Store review", "EnableReview");
    return std::make_unique<PlayInAppReviewService>(client);
}

} // namespace qeld
