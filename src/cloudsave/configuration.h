#pragma once

#include "cloudsave/device/clock_and_install.h"
#include "cloudsave/device/local_copy_storage.h"
#include "cloudsave/records/conflict.h"
#include "services/platform_id.h"

#include <memory>

// Everything a cloud save service needs to know of its one document besides the sign-in and the store.
namespace qeld::cloudsave {

struct MockCloudStoreOptions;
class ICloudSavePayloadWork;

class CloudSaveConfiguration {
public:
    // 3 × 1,048,576 − 1,024: the saved-games snapshot limit less room for the envelope.
    static constexpr std::int32_t DEFAULT_MAX_PAYLOAD_BYTES = 3'144'704;
    static constexpr std::size_t MAX_DOCUMENT_NAME_LENGTH = 100;

    // A missing rule or writer is an argument error; the names are checked by Validate.
    CloudSaveConfiguration(PlatformId documentName, CloudSaveConflictResolver resolver,
                           SaveFileWriter saveFileWriter);

    // Throws the first problem as an argument error. The factory calls it, the service does not.
    void Validate() const;

    const PlatformId documentName;
    const CloudSaveConflictResolver resolver;
    const SaveFileWriter saveFileWriter;
    // Rises the day the save format changes in a way an older build cannot load.
    std::int32_t saveVersion = 0;
    std::int32_t maxPayloadBytes = DEFAULT_MAX_PAYLOAD_BYTES;
    // Transient failures of uploads in a row after which uploads pause.
    std::int32_t maxConsecutiveTransientFailures = 3;
    // An upload that failed for a passing reason is tried again on the service's own clock, after this many
    // seconds of the app running, twice as long after each further failure in a row, and never after more
    // than the longest wait: a save kept on the device goes out soon after the connection is back.
    double uploadRetrySeconds = 5;
    double longestUploadRetrySeconds = 60;
    // The wait after that many failures in a row.
    double RetrySecondsAfter(int failuresInARow) const;
    // Replacements of the defaults; what the service's constructor is given takes precedence.
    std::shared_ptr<ICloudSaveLocalCopyStorage> localCopyStorage;
    std::shared_ptr<ICloudSaveClock> clock;
    std::shared_ptr<ICloudSaveInstallIdentity> installIdentity;
    // Where compression and fingerprints of payloads run: on a worker unless given.
    std::shared_ptr<ICloudSavePayloadWork> payloadWork;
    // Options of the development store; with that store, its timeout replaces the store-call deadline.
    std::shared_ptr<MockCloudStoreOptions> mock;
};

} // namespace qeld::cloudsave
