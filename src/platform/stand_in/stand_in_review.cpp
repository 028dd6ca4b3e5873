/*
 * Answers both steps of a review flow from a single line of the folder's settings, which is read
 * and logged again on each call. Each step hands back a shared operation at once and finishes it
 * later: on the next frame, or for a launch with screens when the review sheet calls back.
 */
#include "platform/stand_in/stand_in_review.h"

#include "platform/stand_in/service_screens.h"

#include <stdexcept>

namespace qeld {
namespace {

constexpr std::string_view NEVER_ENDS = "never ends";

} // namespace

std::string StandInReview::Line() const {
    return std::string(folder.ReadSettings().Text("review", "completes"));
}

engine::Task<> StandInReview::EndNextFrame(std::shared_ptr<ReviewOperation> operation,
                                           ReviewErrorCode error) {
    co_await engine::NextFrame();
    // The error is set before isDone, so whoever sees the operation done also sees its final
    // error.
    operation->error = error;
    operation->isDone = true;
}

std::shared_ptr<const ReviewOperation> StandInReview::RequestReviewFlow() {
    const std::string line = Line();
    folder.LogCall("-", "review request", line);
    if (line == "throws")
        throw std::runtime_error("The store's review client failed.");
    auto operation = std::make_shared<ReviewOperation>();
    // For "never ends" nothing is started, so the operation stays pending. "launch fails" still
    // requests without an error, so that the launch is reached.
    if (line != NEVER_ENDS)
        EndNextFrame(operation, line == "request fails" ? ReviewErrorCode::ErrorRequestingFlow
                                                        : ReviewErrorCode::NoError);
    return operation;
}

std::shared_ptr<const ReviewOperation> StandInReview::LaunchReviewFlow() {
    const std::string line = Line();
    folder.LogCall("-", "review launch", line);
    auto operation = std::make_shared<ReviewOperation>();
    if (line == "launch fails")
        EndNextFrame(operation, ReviewErrorCode::ErrorLaunchingFlow);
    else if (line != NEVER_ENDS && screens)
        screens->ShowReviewSheet([operation] { operation->isDone = true; });
    else if (line != NEVER_ENDS)
        EndNextFrame(operation, ReviewErrorCode::NoError);
    return operation;
}

} // namespace qeld
