/*
 * Keeps the time and app version of the last review request as two stored strings, and decides
 * from them whether another request is due. MarkRequested writes both and IsEligible reads them
 * afresh on each call, so the storage is the only memory and a restart changes nothing.
 */
#include "platform/review/review_policy.h"

#include "engine/base/files/preferences.h"

#include <stdexcept>

namespace qeld {
namespace {

constexpr std::int64_t TICKS_PER_DAY = engine::UtcTime::TICKS_PER_SECOND * 24 * 60 * 60;

} // namespace

std::optional<std::string> PreferencesReviewStorage::GetString(std::string_view key) {
    if (!preferences.HasKey(key))
        return std::nullopt;
    return preferences.GetString(key);
}

void PreferencesReviewStorage::SetString(std::string_view key, std::string_view value) {
    preferences.SetString(key, value);
    // A value that did not reach the disk stays, and goes with the host's next save.
    static_cast<void>(preferences.Save());
}

std::string_view AppVersion() {
    return QELD_VERSION;
}

// An empty utcNow falls back to the system clock, and an absent version to the build's own.
ReviewEligibilityPolicy::ReviewEligibilityPolicy(IReviewRequestStorage& storage, int cooldownDays,
                                                 bool reaskOnNewVersion,
                                                 std::optional<std::string> currentAppVersion,
                                                 std::function<engine::UtcTime()> utcNow)
    : storage(storage),
      cooldownTicks(cooldownDays * TICKS_PER_DAY),
      reaskOnNewVersion(reaskOnNewVersion),
      currentAppVersion(currentAppVersion.value_or(std::string(AppVersion()))),
      utcNow(utcNow ? std::move(utcNow) : engine::UtcTime::Now) {
    if (cooldownDays < 0)
        throw std::out_of_range("cooldownDays");
}

bool ReviewEligibilityPolicy::IsEligible() const {
    const std::optional<std::string> stored = storage.GetString(LAST_REQUEST_UTC_KEY);
    const std::optional<engine::UtcTime> last =
        stored ? engine::UtcTime::ParseIso8601(*stored) : std::optional<engine::UtcTime>();
    // Only the form that MarkRequested writes counts; anything else was never a request of ours.
    if (!last || last->ToIso8601() != *stored)
        return true;
    // A missing stored version differs from the current one too, so a time without a version does
    // not hold a request back.
    if (reaskOnNewVersion && storage.GetString(LAST_REQUEST_VERSION_KEY) != currentAppVersion)
        return true;
    // With 30 days, a request 29 days old still blocks and one exactly 30 days old does not. A
    // stored time ahead of the clock gives a negative age, which blocks as well.
    return utcNow().ticks - last->ticks >= cooldownTicks;
}

void ReviewEligibilityPolicy::MarkRequested() {
    storage.SetString(LAST_REQUEST_UTC_KEY, utcNow().ToIso8601());
    storage.SetString(LAST_REQUEST_VERSION_KEY, currentAppVersion);
}

} // namespace qeld
