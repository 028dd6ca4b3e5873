#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

enum class UIStatus {
    Valid = 1,
    InternalError = -2,
    NotAuthorized = -3,
    VersionUpdateRequired = -4,
    Timeout = -5,
    UserClosedUI = -6,
    UiBusy = -12,
    NetworkError = -20,
};
BOOST_DESCRIBE_ENUM(SignInStatus, Success, InternalError, Canceled)
BOOST_DESCRIBE_ENUM(UIStatus, Valid, InternalError, NotAuthorized, VersionUpdateRequired, Timeout,
                    UserClosedUI, UiBusy, NetworkError)
std::string_view NameOf(SignInStatus status);
std::string_view NameOf(UIStatus status);

struct ClientAchievement {
    std::string id;
    double percentCompleted = 0; // 0 to 100, as far as the service can be trusted
    bool completed = false;
};

// The calls that the game makes of the phone's game service client. Every callback comes on a later frame
// than the call, on the main thread once the client's dispatcher exists (see PlayGamesCallbacks::Ready);
// a client that cannot answer never calls back.
class IPlayGamesClient {
public:
    using Answer = std::function<void(bool)>;

    virtual ~IPlayGamesClient() = default;

    virtual void Activate() = 0;
    // Makes the object that hands the client's answers to the main thread; nothing when it exists.
    virtual void CreateHelperObject() = 0;
    // Silently, with the account the device is signed in to.
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    // With the service's account chooser.
    virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual bool IsAuthenticated() = 0;
    virtual std::string GetUserId() = 0;
    virtual std::string GetUserDisplayName() = 0;

    virtual void UnlockAchievement(std::string id, Answer callback) = 0;
    virtual void ReportProgress(std::string id, double percent, Answer callback) = 0;
    virtual void IncrementAchievement(std::string id, int steps, Answer callback) = 0;
    // Raises the steps to at least `steps`.
    virtual void SetStepsAtLeast(std::string id, int steps, Answer callback) = 0;
    // An empty list is how a failed load answers.
    virtual void LoadAchievements(std::function<void(std::vector<ClientAchievement>)> callback) = 0;
    virtual void ShowAchievementsUI(std::function<void(UIStatus)> callback) = 0;

    virtual void ReportScore(std::int64_t score, std::string leaderboardId, Answer callback) = 0;
    // The screen's outcome is never told.
    virtual void ShowLeaderboardUI(std::string leaderboardId) = 0;
};

// Every call that passes a callback goes through here first, so that its answer comes on the main thread.
struct PlayGamesCallbacks {
    static IPlayGamesClient& Ready(IPlayGamesClient& client) {
        client.CreateHelperObject();
        return client;
    }
};

} // namespace qeld
