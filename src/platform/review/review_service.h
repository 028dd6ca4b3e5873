#pragma once

#include "engine/base/ref.h"
#include "engine/scene/task.h"
#include "services/platform_result.h"

#include <memory>

namespace qeld {

struct MobileSettings;

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
std::string_view NameOf(ReviewErrorCode code);

// One step of the store's review flow, which the client completes on the main thread.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

// The store's in-app review client: a request for the flow, then its launch, which may show the rating
// sheet or not, as the store decides.
class IReviewClient {
public:
    virtual ~IReviewClient() = default;
    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow() = 0;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    // A cancelled token ends the wait; the store's flow goes on.
    virtual engine::Task<PlatformResult> RequestReviewAsync(engine::CancellationToken token) = 0;
};

// Over the store's client, which must outlive the service. A request ends with the service.
class PlayInAppReviewService : public IReviewService, public engine::Referable {
public:
    explicit PlayInAppReviewService(IReviewClient& client) : client(client) {}
    engine::Task<PlatformResult> RequestReviewAsync(engine::CancellationToken token) override;

private:
    IReviewClient& client;
};

// Throws ServiceDisabledException when the shipped settings switch the review off.
std::unique_ptr<IReviewService> CreateReview(const MobileSettings& settings, IReviewClient& client);

} // namespace qeld
