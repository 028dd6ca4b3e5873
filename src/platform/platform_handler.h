#pragma once

#include "core/options/option_table.h"
#include "engine/base/event.h"
#include "engine/base/files/file_system.h"
#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "engine/scene/task.h"
#include "platform/cloud_save/cloud_save_hooks.h"
#include "platform/leaderboard_entry_data.h"
#include "platform/review/review_prompt.h"
#include "platform/vibration/vibration_pattern.h"
#include "services/platform_result.h"
#include "sim/achievements.h"

#include <memory>
#include <optional>

namespace qeld {

namespace engine {
class Preferences;
}
class IPlayGamesClient;
class IReviewClient;
class IReviewService;
class IReviewRequestStorage;
class ReviewEligibilityPolicy;
class IServiceScreens;
class PlayerSignIn;
namespace cloudsave {
class CloudSaveConfiguration;
class ICloudSaveService;
} // namespace cloudsave
struct MobileSettings;

// What the platform's services need of the game, handed in by the wiring. Both outlive the handler.
struct PlatformPorts {
    engine::Preferences* preferences = nullptr;
    IServiceScreens* serviceScreens = nullptr;
    // The game's cloud code; no cloud save service is made without it.
    const CloudSaveHooks* cloudSave = nullptr;
};

// What the game asks of the platform it runs on. This base is the handler of a desktop, which keeps no
// stats and signs nobody in. Main thread only, but for the stat operations, which any thread may call.
class PlatformHandler : public IStatsStore, public engine::Referable {
public:
    explicit PlatformHandler(PlatformPorts ports = {});
    ~PlatformHandler() override;

    // The app is about to sleep, and may never wake.
    engine::Event<> PlatformRequestSave;

    // Each is raised in the first frame and then on every change. The argument says "landscape".
    engine::Event<bool> OnOrientationChanged;
    engine::Event<> OnScreenGeometryChanged;

    virtual void Init() {}
    // Disposes the services, the sign-in last.
    virtual void Release();
    virtual void Update();
    virtual void OnApplicationPaused(bool /*paused*/) {}
    void OnFocusChanged(bool focused) { review.OnFocusChanged(focused); }

    // Stats and achievements: a desktop keeps none.
    bool SupportsStats() const override { return false; }
    void RequestCurrentStats() override {}
    int GetStat(std::string_view) override { return 0; }
    void SetStat(std::string_view, int) override {}
    void ResetAllStats() override {}
    void StoreStats() override {}
    void UnlockAchievement(std::string_view) override {}
    bool ConsumeStatsReloadRequest() override { return false; }

    // The player's sign-in to the game service; null where there is none.
    PlayerSignIn* SignIn() const { return signIn.get(); }
    bool IsSignedIn() const;
    // The signed-in player's display name.
    std::optional<std::string> AccountName() const;
    // The cloud save service of the run; null where cloud save is absent.
    cloudsave::ICloudSaveService* CloudSave() const { return cloudSave.get(); }
    // Joins the sign-in under way, unless the boot sign-in has answered and none runs.
    engine::Task<> WaitForSignInAsync(engine::CancellationToken token);

    bool SupportsReview() const { return reviewService != nullptr; }
    // A review service exists and its policy lets a request go out now.
    bool CanRequestReview() const;
    engine::Task<PlatformResult> RequestReviewAsync(engine::CancellationToken token);
    ReviewPrompt& Review() { return review; }

    virtual bool SupportsAchievementsUI() const { return false; }
    // Signs the player in first when nobody is; the screen then opens at the next request.
    virtual engine::Task<PlatformResult> ShowAchievementsAsync();

    // A square screen counts as landscape.
    bool IsLandscape() const;

    // Plays unless the player's option asks for less than `level`.
    void Vibrate(VibrationPreset preset, float strength, VibrationLevel level);
    virtual bool CanVibrate() const { return false; }
    static VibrationLevel ChosenVibrationLevel();

    // The option "vibration" was once a switch.
    static void MigrateLegacyVibration(OptionTable& options);

    static constexpr int REVIEW_COOLDOWN_DAYS = 7;
    // The one cloud document of the game's saves, and the save version written with it.
    static constexpr std::string_view CLOUD_SAVE_DOCUMENT = "saves";
    static constexpr std::int32_t SAVE_VERSION = 0;

    // The player's choice first, then the further save, then the newer one.
    static cloudsave::CloudSaveConfiguration CreateCloudSaveConfiguration(const CloudSaveHooks& hooks);
    // What the game's picker answers, or no choice at once when the game has none.
    static engine::Task<cloudsave::SharedSave> AskPlayerForConflict(const CloudSaveHooks* hooks,
                                                                    cloudsave::SharedConflict conflict,
                                                                    engine::CancellationToken token);

    virtual int GetSoftKeyboardHeightPixels();
    virtual bool IsHardwareKeyboardConnected() { return false; }
    virtual bool HasClipboardText();

    // The read-only folder of files that ship with the app, and its files. Callers pass full paths that
    // begin with StreamingAssetsPath(); on a desktop it is an ordinary folder.
    virtual std::string StreamingAssetsPath() const;
    virtual bool StreamingDirectoryExists(std::string_view path);
    virtual bool StreamingFileExists(std::string_view path);
    virtual std::vector<std::string> GetFilesInStreamingDirectory(std::string_view path);
    virtual std::vector<std::string> GetDirectoriesInStreamingDirectory(std::string_view path);
    // Empty for a file that cannot be read, which is logged.
    virtual std::string ReadStreamingFileText(std::string_view path);
    virtual engine::Task<std::optional<std::string>> ReadStreamingBytesAsync(std::string path);
    static std::string GetStreamingFileName(std::string_view path);

    // False when nothing opened it: the platform cannot, and the caller should open it as a link, or the
    // system has no opener.
    virtual bool OpenExternalPath(std::string_view path);

    // Submits a score in milliseconds, 0 for none. A platform that keeps no leaderboards never answers.
    virtual void LoadLeaderboard(std::string_view /*boardName*/, int /*score*/,
                                 LeaderboardCallback /*onPlayerLoaded*/,
                                 LeaderboardCallback /*onEntriesLoaded*/) {}

protected:
    virtual void PlayVibration(VibrationPreset, float /*strength*/) {}

    // Over the game service's client, which must outlive the sign-in.
    void CreateSignIn(const MobileSettings& settings, IPlayGamesClient& client);
    void CreateReviewService(const MobileSettings& settings, IReviewClient& client);
    // Over the sign-in and the saved games of the game service in `serviceFolder`, once the game's cloud
    // code has handed its hooks in.
    void CreateCloudSaveService(const MobileSettings& settings, const engine::Path& serviceFolder);
    void StartBootSignIn();
    // Disposes the services, the sign-in last, and writes nothing: the preferences may be gone.
    void DropServices();
    bool BootSignInAnswered() const { return bootSignInAnswered; }

    const PlatformPorts ports;

private:
    struct Geometry {
        engine::Vec2i screenSize;
        engine::Rect safeArea;

        bool operator==(const Geometry&) const = default;
    };

    void AllowOrientations();
    engine::Task<> BootSignInAsync();

    std::unique_ptr<PlayerSignIn> signIn;
    std::shared_ptr<cloudsave::ICloudSaveService> cloudSave;
    std::unique_ptr<IReviewService> reviewService;
    std::unique_ptr<IReviewRequestStorage> reviewStorage;
    std::unique_ptr<ReviewEligibilityPolicy> reviewPolicy;
    ReviewPrompt review{*this, ports.preferences};
    bool bootSignInStarted = false;
    bool bootSignInAnswered = false;

    std::optional<Geometry> lastGeometry;
    std::optional<bool> lastLandscape;
    std::optional<bool> upsideDownAllowed;
};

} // namespace qeld
