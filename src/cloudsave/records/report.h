#pragma once

#include "cloudsave/records/conflict.h"
#include "engine/base/utc_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The readable account of one sync or upload: what it did, who decided, and every save it met.
namespace qeld::cloudsave {

enum class CloudSaveCall { Sync = 0, Upload = 1 };

enum class CloudSaveLocation {
    LocalCopy = 0,
    Cloud = 1,
    // Kept on the device from an earlier conflict.
    Kept = 2,
};

// One save met by a sync or an upload. An unreadable one has no device name, no play time, no playthrough
// and save version 0, and the fingerprint of its raw stored bytes.
struct CloudSaveReportSave {
    static constexpr std::size_t FINGERPRINT_LENGTH = 8;

    CloudSaveReportSave(CloudSaveLocation location, bool isReadable, std::string deviceName,
                        bool isFromThisInstall, engine::UtcTime timestampUtc,
                        std::optional<double> playtimeSeconds,
                        std::optional<engine::UtcTime> playthroughStartedUtc, std::int32_t saveVersion,
                        std::string payloadHash, bool won);

    std::string Describe() const;
    CloudSaveReportSave Winning() const;

    CloudSaveLocation location;
    bool isReadable;
    std::string deviceName;
    bool isFromThisInstall;
    engine::UtcTime timestampUtc;
    std::optional<double> playtimeSeconds;
    std::optional<engine::UtcTime> playthroughStartedUtc;
    std::int32_t saveVersion;
    // The first characters of the payload hash, or all of it when shorter.
    std::string fingerprint;
    bool won;
    std::string payloadHash;
};

class CloudSaveReport {
public:
    CloudSaveReport(CloudSaveCall call, std::string documentName, std::string happened,
                    CloudSaveDecider decidedBy, std::string decider, std::optional<std::string> engineStep,
                    std::vector<std::string> declined, std::vector<CloudSaveReportSave> saves);

    const std::string& ToString() const { return summary; }
    // The saves as the summary lists them after "Met: ".
    static std::string Describe(const std::vector<CloudSaveReportSave>& saves);

    const CloudSaveCall call;
    const std::string documentName;
    // One or more sentences.
    const std::string happened;
    const CloudSaveDecider decidedBy;
    const std::string decider;
    // The decision table's phrase that led there.
    const std::optional<std::string> engineStep;
    const std::vector<std::string> declined;
    const std::vector<CloudSaveReportSave> saves;
    // The one line built from the others.
    const std::string summary;
};

// "2026-01-02 10:00:00 UTC".
std::string TimeText(engine::UtcTime time);
// Whole hours, then minutes and seconds of two digits: "1:02:05". A value that no duration holds is written
// as the number and " s".
std::string PlaytimeText(double seconds);

} // namespace qeld::cloudsave
