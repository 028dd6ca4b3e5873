#pragma once

#include "engine/base/files/file_system.h"
#include "platform/achievements/mobile_stats.h"
#include "platform/mobile_settings.h"
#include "platform/platform_handler.h"
#include "platform/vibration/android_vibration.h"

namespace qeld {

class IAchievementService;
class StandInGameService;
class StandInReview;

// The handler of phones and tablets. It signs the player in to the game service at start, keeps the stats
// and achievements (MobileStats) and sends them in the background, at most one request at a time, while a
// player is signed in. When a player signs in, it takes over what the service kept.
class MobileHandler : public PlatformHandler {
public:
    // Play Games counts a few achievements as plain ones (AchievementProgressDef::standardOnPlayGames).
    MobileHandler(PlatformPorts ports, bool usesPlayGames = false);
    ~MobileHandler() override;

    void Init() override;
    void Release() override;
    void Update() override;
    // Going to the background may be the end of the run, so everything is saved first.
    void OnApplicationPaused(bool paused) override;

    bool SupportsStats() const override { return true; }
    void RequestCurrentStats() override;
    int GetStat(std::string_view key) override { return stats.GetStat(key); }
    void SetStat(std::string_view key, int value) override { stats.SetStat(key, value); }
    void ResetAllStats() override;
    void StoreStats() override { stats.StoreStats(); }
    void UnlockAchievement(std::string_view name) override { stats.UnlockAchievement(name); }
    bool ConsumeStatsReloadRequest() override { return stats.ConsumeReloadRequest(); }

    bool SupportsAchievementsUI() const override;
    engine::Task<PlatformResult> ShowAchievementsAsync() override;

    bool CanVibrate() const override { return vibration && vibration->IsSupported(); }
    bool OpenExternalPath(std::string_view) override { return false; }
    bool UsesPlayGames() const { return usesPlayGames; }

    void FlushDirtyToPrefs();
    // Starts at most one request to the service.
    void PumpPlatform(double now);
    const MobileStats& Stats() const { return stats; }

    static constexpr double PREFS_FLUSH_INTERVAL = 5;

protected:
    void PlayVibration(VibrationPreset preset, float strength) override;

private:
    void ConnectGameService(const engine::Path& folder);
    void StartSigningIn();
    engine::Task<> PushUnlockAsync(const AchievementId* entry);
    engine::Task<> PushStepsAsync(MobileStats::StepPush push);
    engine::Task<> RestoreAchievementsAsync();
    engine::Task<> RestoreFromPlatformAsync();

    const bool usesPlayGames;
    MobileSettings settings;
    const AchievementIdMap ids;
    MobileStats stats;
    std::unique_ptr<StandInGameService> client;
    std::unique_ptr<StandInReview> reviewClient;
    std::unique_ptr<IAchievementService> achievementService;
    std::optional<AndroidVibrationService> vibration;
    engine::Subscription playerChanged;
    bool platformBusy = false;
    bool restoring = false;
    bool restoreAgain = false;
    bool achievementsOverlayOpen = false;
    double nextFlushTime = 0;
};

} // namespace qeld
