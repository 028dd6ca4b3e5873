#include "cloudsave/records/report.h"

#include "engine/base/text/format.h"

#include <fmt/format.h>

#include <cmath>

namespace qeld::cloudsave {
namespace {

// The longest duration holds this many whole seconds.
constexpr double LONGEST_DURATION_SECONDS = 922'337'203'685.0;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;

std::string_view PlaceOf(CloudSaveLocation location) {
    switch (location) {
    case CloudSaveLocation::Kept: return "A kept save";
    case CloudSaveLocation::Cloud: return "The cloud's save";
    case CloudSaveLocation::LocalCopy: break;
    }
    return "The local copy";
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string SummaryOf(const CloudSaveReport& report) {
    std::string text = report.call == CloudSaveCall::Upload ? "Upload of '" : "Sync of '";
    text += report.documentName + "': " + report.happened + " Decided by: " + report.decider + ".";
    if (report.engineStep && !report.engineStep->empty() && *report.engineStep != report.decider)
        text += " Engine step: " + *report.engineStep + ".";
    if (!report.declined.empty())
        text += " Declined: " + Joined(report.declined, ", ") + ".";
    text += " Met: " + CloudSaveReport::Describe(report.saves) + ".";
    return text;
}

} // namespace

std::string CloudSaveReport::Describe(const std::vector<CloudSaveReportSave>& saves) {
    std::vector<std::string> met;
    for (const auto& save : saves)
        met.push_back(save.Describe());
    return met.empty() ? std::string("No save") : Joined(met, "; ");
}

std::string TimeText(engine::UtcTime time) {
    std::string text = time.ToIso8601().substr(0, 19);
    text[10] = ' ';
    return text + " UTC";
}

std::string PlaytimeText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        return engine::NumberText(seconds) + " s";
    const auto whole = static_cast<std::int64_t>(std::min(seconds, LONGEST_DURATION_SECONDS));
    return fmt::format("{}:{:02}:{:02}", whole / SECONDS_PER_HOUR,
                       whole % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, whole % SECONDS_PER_MINUTE);
}

CloudSaveReportSave::CloudSaveReportSave(CloudSaveLocation location, bool isReadable, std::string deviceName,
                                         bool isFromThisInstall, engine::UtcTime timestampUtc,
                                         std::optional<double> playtimeSeconds,
                                         std::optional<engine::UtcTime> playthroughStartedUtc,
                                         std::int32_t saveVersion, std::string payloadHash, bool won)
    : location(location),
      isReadable(isReadable),
      deviceName(std::move(deviceName)),
      isFromThisInstall(isFromThisInstall),
      timestampUtc(timestampUtc),
      playtimeSeconds(playtimeSeconds),
      playthroughStartedUtc(playthroughStartedUtc),
      saveVersion(saveVersion),
      fingerprint(payloadHash.substr(0, FINGERPRINT_LENGTH)),
      won(won),
      payloadHash(std::move(payloadHash)) {}

std::string CloudSaveReportSave::Describe() const {
    std::string text = std::string(PlaceOf(location)) + " (";
    if (!isReadable)
        return text + "unreadable by this build, " + fingerprint + (won ? ", won)" : ")");
    text += deviceName.empty() ? "no device name" : deviceName;
    if (isFromThisInstall && location != CloudSaveLocation::LocalCopy)
        text += ", this install";
    text += ", " + TimeText(timestampUtc);
    if (playtimeSeconds)
        text += ", played " + PlaytimeText(*playtimeSeconds);
    text += playthroughStartedUtc ? ", playthrough of " + TimeText(*playthroughStartedUtc)
                                  : std::string(", original playthrough");
    if (saveVersion > 0)
        text += fmt::format(", save version {}", saveVersion);
    return text + ", " + fingerprint + (won ? ", won)" : ")");
}

CloudSaveReportSave CloudSaveReportSave::Winning() const {
    CloudSaveReportSave copy = *this;
    copy.won = true;
    return copy;
}

CloudSaveReport::CloudSaveReport(CloudSaveCall call, std::string documentName, std::string happened,
                                 CloudSaveDecider decidedBy, std::string decider,
                                 std::optional<std::string> engineStep, std::vector<std::string> declined,
                                 std::vector<CloudSaveReportSave> saves)
    : call(call),
      documentName(std::move(documentName)),
      happened(std::move(happened)),
      decidedBy(decidedBy),
      decider(std::move(decider)),
      engineStep(std::move(engineStep)),
      declined(std::move(declined)),
      saves(std::move(saves)),
      summary(SummaryOf(*this)) {}

} // namespace qeld::cloudsave
