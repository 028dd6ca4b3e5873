#pragma once

#include "engine/base/utc_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

namespace engine {
class Preferences;
}

// Where the policy remembers the last request.
class IReviewRequestStorage {
public:
    virtual ~IReviewRequestStorage() = default;
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

// In the preference store, saved at once.
class PreferencesReviewStorage : public IReviewRequestStorage {
public:
    explicit PreferencesReviewStorage(engine::Preferences& preferences) : preferences(preferences) {}
    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    engine::Preferences& preferences;
};

// The build's version, which a review request remembers.
std::string_view AppVersion();

// Keeps the game from asking for a store review too often: once per cooldown, except that a new app version
// may ask again at once. A request counts whether or not the store showed anything.
class ReviewEligibilityPolicy {
public:
    static constexpr std::string_view LAST_REQUEST_UTC_KEY = "ivro.mobile.review.lastRequestUtc";
    static constexpr std::string_view LAST_REQUEST_VERSION_KEY = "ivro.mobile.review.lastRequestVersion";

    // Throws for a negative cooldown.
    ReviewEligibilityPolicy(IReviewRequestStorage& storage, int cooldownDays, bool reaskOnNewVersion = true,
                            std::optional<std::string> currentAppVersion = std::nullopt,
                            std::function<engine::UtcTime()> utcNow = {});

    bool IsEligible() const;
    void MarkRequested();

private:
    IReviewRequestStorage& storage;
    std::int64_t cooldownTicks;
    bool reaskOnNewVersion;
    std::string currentAppVersion;
    std::function<engine::UtcTime()> utcNow;
};

} // namespace qeld
