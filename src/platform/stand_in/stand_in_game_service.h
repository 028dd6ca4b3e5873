#pragma once

#include "engine/base/ref.h"
#include "engine/scene/task.h"
#include "platform/game_service/play_games_client.h"
#include "services/stand_in/service_folder.h"

#include <cstdint>
#include <optional>

namespace qeld {

class IServiceScreens;

// The game service of a phone, played by a folder on this machine (see ServiceFolder). It answers as the
// tester's service.txt says at the moment of answering:
//
//     account        = ID Display Name | none     the account this device is signed in to
//     silent sign in = on | off | hold            off fails as without a network
//     chooser        = sign in | cancel | fail | hold | ask
//     achievements   = answer | fail | hold       fail answers false to every call, as without a network
//     leaderboards   = answer | fail | hold
//     slow           = SECONDS                    every call waits so long first
//
// A held call waits until its line changes; held calls then answer in the order they came. Every answer
// comes on a later frame than its call, on the main thread, and is written to calls.log. As with the real
// client, answers reach the main thread only through the helper object: before CreateHelperObject none
// arrives.
class StandInGameService : public IPlayGamesClient, public engine::Referable {
public:
    // The screens must outlive the service.
    StandInGameService(ServiceFolder folder, IServiceScreens* screens);

    void Activate() override {}
    void CreateHelperObject() override { hasHelperObject = true; }
    void Authenticate(std::function<void(SignInStatus)> callback) override;
    void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) override;
    bool IsAuthenticated() override { return signedIn.has_value(); }
    std::string GetUserId() override { return signedIn ? signedIn->id : std::string(); }
    std::string GetUserDisplayName() override { return signedIn ? signedIn->displayName : std::string(); }

    void UnlockAchievement(std::string id, Answer callback) override;
    void ReportProgress(std::string id, double percent, Answer callback) override;
    void IncrementAchievement(std::string id, int steps, Answer callback) override;
    void SetStepsAtLeast(std::string id, int steps, Answer callback) override;
    void LoadAchievements(std::function<void(std::vector<ClientAchievement>)> callback) override;
    void ShowAchievementsUI(std::function<void(UIStatus)> callback) override;
    void ReportScore(std::int64_t score, std::string leaderboardId, Answer callback) override;
    void ShowLeaderboardUI(std::string leaderboardId) override;

    const ServiceFolder& Folder() const { return folder; }

private:
    using Reply = std::function<std::string(std::string_view lineValue)>;

    // Waits as the settings say, then answers with the value of `line`, and logs the answer.
    engine::Task<> Serve(std::string call, std::string line, std::string fallback, Reply reply);
    const ServiceSettings& CurrentSettings();
    void SignInTo(const ServiceAccount& account);
    // Raises the account's steps of an achievement and answers whether the service took it.
    bool ChangeSteps(std::string_view id, std::optional<int> atLeast, int add);
    void KeepBestScore(std::string_view leaderboardId, std::int64_t score);
    std::string Account() const { return signedIn ? signedIn->id : std::string(); }

    ServiceFolder folder;
    IServiceScreens* screens;
    std::optional<ServiceAccount> signedIn;
    ServiceSettings settings;
    std::int64_t settingsFrame = -1;
    bool hasHelperObject = false;
};

} // namespace qeld
