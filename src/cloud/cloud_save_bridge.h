#pragma once

#include "cloud/cloud_save_notices.h"
#include "cloud/standing.h"
#include "cloudsave/records/sync_result.h"
#include "engine/base/event.h"
#include "engine/base/utc_time.h"
#include "engine/scene/task.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>

namespace qeld {

class PlayerSignIn;

// The glue between the game's save folders and the cloud: who is signed in, whether a sync runs, and the
// standing that the title's cloud button, the cloud save view and the slot screen show.
//
// This build creates no cloud save service, so cloud save is never turned on: a sync answers Off at once,
// the standing is Unreachable, and only the sign-in is live. Main thread only.
class CloudSaveBridge {
public:
    static constexpr double TIME_LIMIT_SECONDS = 4.0;
    static constexpr double IOS_TIME_LIMIT_SECONDS = 7.5;

    enum class ESyncCaller { Boot, SyncNow, LateSignIn, MainMenu };
    enum class ESyncOutcome {
        Off,
        UpToDate,
        Pushed,
        Pulled,
        ResolvedConflict,
        NotSignedIn,
        Unreachable,
        TimedOut,
        Canceled,
        Overtaken,
        UpdateRequired,
        OverSizeLimit,
        Failed,
    };

    BOOST_DESCRIBE_NESTED_ENUM(ESyncCaller, Boot, SyncNow, LateSignIn, MainMenu)
    BOOST_DESCRIBE_NESTED_ENUM(ESyncOutcome, Off, UpToDate, Pushed, Pulled, ResolvedConflict, NotSignedIn,
                               Unreachable, TimedOut, Canceled, Overtaken, UpdateRequired, OverSizeLimit,
                               Failed)

    struct SyncResult {
        ESyncOutcome Outcome = ESyncOutcome::Off;
        // The slot folders or the active slot changed, so the game must load its saves again.
        bool SavesChanged = false;
        std::optional<cloudsave::CloudSyncResult> Answer;

        std::string ToString() const;
    };

    CloudSaveBridge() = default;
    CloudSaveBridge(const CloudSaveBridge&) = delete;
    CloudSaveBridge& operator=(const CloudSaveBridge&) = delete;

    bool HasService() const { return false; }
    bool IsOn() const { return false; }
    bool IsSyncing() const { return syncing; }
    engine::Event<> syncingChanged;

    // The platform's sign-in; null where there is none.
    PlayerSignIn* SignIn() const;
    bool IsSignedIn() const;
    const std::optional<std::string>& AccountName() const { return accountName; }
    std::optional<engine::UtcTime> LastSyncedUtc() const { return std::nullopt; }
    std::int64_t CompressedSize() const { return 0; }

    EStanding Standing();
    ELook Look() { return LookOf(Standing()); }
    // Raised when the standing or the account name changed.
    engine::Event<> standingChanged;
    void RefreshStanding();

    double SyncNowTimeLimitSeconds() const;
    engine::Task<SyncResult> SyncAsync(double timeLimitSeconds, ESyncCaller caller);
    void ForgoTheLateSignInSync() { lateSignInSyncSpent = true; }

    CloudSaveNotices notices;

private:
    void WatchTheSignIn();
    StandingFacts Facts() const;

    bool syncing = false;
    bool decided = false;
    bool lateSignInSyncSpent = false;
    EStanding standing = EStanding::InSync;
    std::optional<std::string> accountName;
    PlayerSignIn* watchedSignIn = nullptr;
    engine::Subscription signInChanged;
};

std::string_view NameOf(CloudSaveBridge::ESyncOutcome outcome);
std::string_view NameOf(CloudSaveBridge::ESyncCaller caller);

} // namespace qeld
