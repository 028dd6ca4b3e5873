/*
 * Turns the facts of one sync or upload into a single line of text. The report's constructor
 * stores its parts and then builds the summary from them, which in turn has each save describe
 * itself through the time and play time helpers. The text is built once, so later readers share
 * the same finished string.
 */
#include "cloudsave/records/report.h"

#include "engine/base/text/format.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

namespace qeld::cloudsave {
namespace {

// The longest duration holds this many whole seconds.
constexpr double LONGEST_DURATION_SECONDS = 922'337'203'685.0;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
// "2026-01-02T10:00:00": the date, a 'T' and the clock.
constexpr std::size_t DATE_LENGTH = 10;
constexpr std::size_t DATE_AND_CLOCK_LENGTH = 19;

std::string_view PlaceOf(CloudSaveLocation location) {
    switch (location) {
    case CloudSaveLocation::Kept: return "A kept save";
    case CloudSaveLocation::Cloud: return "The cloud's save";
    case CloudSaveLocation::LocalCopy: break;
    }
    // Reached by the local copy, and also by a value outside the enum, so the function returns a
    // text on every path.
    return "The local copy";
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        // The separator depends on the text so far, not on the position, so leading empty parts
        // leave no stray separator: "", "a", "b" gives "a, b".
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string SummaryOf(const CloudSaveReport& report) {
    std::string text = report.call == CloudSaveCall::Upload ? "Upload of '" : "Sync of '";
    text.append(report.documentName).append("': ").append(report.happened);
    text.append(" Decided by: ").append(report.decider).append(".");
    // The step is left out when it is absent, empty or the same text as the decider, which would
    // otherwise appear twice in the line.
    if (report.engineStep && !report.engineStep->empty() && *report.engineStep != report.decider)
        text.append(" Engine step: ").append(*report.engineStep).append(".");
    if (!report.declined.empty())
        text.append(" Declined: ").append(Joined(report.declined, ", ")).append(".");
    return text.append(" Met: ").append(CloudSaveReport::Describe(report.saves)).append(".");
}

} // namespace

std::string CloudSaveReport::Describe(const std::vector<CloudSaveReportSave>& saves) {
    if (saves.empty())
        return "No save";
    std::string text;
    for (const auto& save : saves) {
        if (!text.empty())
            text += "; ";
        text += save.Describe();
    }
    return text;
}

std::string TimeText(engine::UtcTime time) {
    std::string text = time.ToIso8601();
    // Cuts off whatever follows the seconds, such as a fraction or zone mark. The text must have
    // at least 19 characters, because `resize` would pad a shorter one with null characters.
    text.resize(DATE_AND_CLOCK_LENGTH);
    text[DATE_LENGTH] = ' ';
    return text += " UTC";
}

std::string PlaytimeText(double seconds) {
    // This test has to come before the cast below: converting a NaN, an infinity or a number
    // beyond the 64-bit range to an integer is undefined behaviour.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > LONGEST_DURATION_SECONDS)
        return engine::NumberText(seconds) + " s";
    // The cast drops the fraction. 3725.9 becomes 3725, which is 1 hour with 125 seconds left, so
    // 2 minutes and 5 seconds: "1:02:05". Hours don't roll over into days, so 90000 gives
    // "25:00:00".
    const auto whole = static_cast<std::int64_t>(seconds);
    return fmt::format("{}:{:02}:{:02}", whole / SECONDS_PER_HOUR,
                       whole % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, whole % SECONDS_PER_MINUTE);
}

// Inside the initialisers `payloadHash` means the parameter. `fingerprint` is declared before the
// member of that name, so it copies its characters before the hash is moved away; declaring the
// two the other way round would cut the fingerprint from a moved-from string.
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
    std::string text(PlaceOf(location));
    text += " (";
    // An unreadable save ends here, because its device, play time, playthrough and version hold no
    // facts to print. Only the place, the fingerprint and the win are told.
    if (!isReadable)
        return text.append("unreadable by this build, ").append(fingerprint).append(won ? ", won)" : ")");
    text += deviceName.empty() ? "no device name" : deviceName;
    // For the local copy the remark would add nothing, so it appears only on cloud and kept saves.
    if (isFromThisInstall && location != CloudSaveLocation::LocalCopy)
        text += ", this install";
    text.append(", ").append(TimeText(timestampUtc));
    if (playtimeSeconds)
        text.append(", played ").append(PlaytimeText(*playtimeSeconds));
    if (playthroughStartedUtc)
        text.append(", playthrough of ").append(TimeText(*playthroughStartedUtc));
    else
        text += ", original playthrough";
    if (saveVersion > 0)
        fmt::format_to(std::back_inserter(text), ", save version {}", saveVersion);
    return text.append(", ").append(fingerprint).append(won ? ", won)" : ")");
}

CloudSaveReportSave CloudSaveReportSave::Winning() const {
    CloudSaveReportSave copy = *this;
    copy.won = true;
    return copy;
}

// `summary` is declared last and is therefore initialised last, when `SummaryOf` can read all the
// other members through `*this`. A new member that the summary uses must be declared above it.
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
