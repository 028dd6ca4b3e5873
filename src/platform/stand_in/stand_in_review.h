#pragma once

#include "engine/base/ref.h"
#include "platform/review/review_service.h"
#include "services/stand_in/service_folder.h"

namespace qeld {

class IServiceScreens;

// The store's review flow, played by the stand-in service's folder. Its line in service.txt:
//
//     review = completes | request fails | launch fails | throws | never ends
//
// A completing flow shows the review sheet, and its launch ends when the player closes it.
class StandInReview : public IReviewClient, public engine::Referable {
public:
    StandInReview(ServiceFolder folder, IServiceScreens* screens)
        : folder(std::move(folder)), screens(screens) {}

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow() override;

private:
    std::string Line() const;
    engine::Task<> EndNextFrame(std::shared_ptr<ReviewOperation> operation, ReviewErrorCode error);

    ServiceFolder folder;
    IServiceScreens* screens;
};

} // namespace qeld
