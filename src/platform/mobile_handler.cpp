/*
 * Runs the phone side of the platform: it connects the game service, signs the player in, and
 * keeps achievement stats in step with the service. Changes collect in the stats; Update writes
 * them to the preferences at intervals and pushes them to the service one at a time, and each
 * answer goes back to the stats. When a player signs in, the service's progress is read back into
 * them. Init must build the clients before the services that use them, and sign-in starts last.
 */
#include "platform/mobile_handler.h"

#include "engine/base/files/preferences.h"
#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "platform/achievements/achievement_service.h"
#include "platform/platform_manager.h"
#include "platform/sign_in/player_sign_in.h"
#include "platform/stand_in/stand_in_game_service.h"
#include "platform/stand_in/stand_in_review.h"

namespace qeld {
namespace {

using engine::Task;

double Now() {
    return engine::Time::UnscaledNow();
}

} // namespace

MobileHandler::MobileHandler(PlatformPorts ports, bool usesPlayGames)
    : PlatformHandler(ports),
      usesPlayGames(usesPlayGames),
      ids(AchievementIds::Map()),
      stats(usesPlayGames, ids) {}

// The services read the clients, so they go before them.
MobileHandler::~MobileHandler() {
    // The subscription ends first, since its callback uses the achievement service that is about
    // to go.
    playerChanged.Reset();
    DropServices();
    achievementService.reset();
}

void MobileHandler::Init() {
    settings = MobileSettings::Load();
    engine::Device& device = *engine::Device::Inst();
    ConnectGameService(device.services.gameServiceFolder);
    if (settings.enableCloudSave && !device.services.gameServiceFolder.empty())
        CreateCloudSaveService(settings, device.services.gameServiceFolder);
    // A service that the shipped settings switch off is left out, and every user copes with its absence.
    try {
        // There is no client on a device without a game service folder, and then no achievement
        // service either.
        if (client)
            achievementService = CreateAchievements(settings, *client);
    } catch (const MobilePlatformException& refused) {
        engine::LogWarning("Achievements unavailable: {}", refused.what());
    }
    try {
        vibration.emplace(settings, device);
    } catch (const MobilePlatformException& refused) {
        engine::LogWarning("Vibration unavailable: {}", refused.what());
    }
    if (reviewClient && settings.enableReview)
        CreateReviewService(settings, *reviewClient);
    StartSigningIn();
}

void MobileHandler::ConnectGameService(const engine::Path& folder) {
    // Leaves both clients null, so sign-in, achievements and review stay off while the rest of
    // Init goes on.
    if (folder.empty()) {
        engine::LogWarning("Sign-in unavailable: this device has no game service.");
        return;
    }
    client = std::make_unique<StandInGameService>(ServiceFolder(folder), ports.serviceScreens);
    reviewClient = std::make_unique<StandInReview>(ServiceFolder(folder), ports.serviceScreens);
    CreateSignIn(settings, *client);
}

// Whoever signs in, the service's progress is taken over.
void MobileHandler::StartSigningIn() {
    PlayerSignIn* signIn = SignIn();
    if (!signIn)
        return;
    // Subscribed before the boot sign-in starts, so that its answer cannot be missed. A change to
    // no player restores nothing.
    playerChanged = signIn->PlayerChanged().Subscribe([this](const std::optional<PlayerProfile>& player) {
        if (player && achievementService)
            RestoreAchievementsAsync();
    });
    StartBootSignIn();
}

void MobileHandler::Release() {
    playerChanged.Reset();
    PlatformHandler::Release();
    // Written whatever the interval says, because no later Update can be counted on to do it.
    FlushDirtyToPrefs();
}

void MobileHandler::Update() {
    PlatformHandler::Update();
    const double now = Now();
    // The time moves on only with a write, so the first change after a quiet spell is written at
    // the next update and later ones wait for the interval to pass.
    if (now >= nextFlushTime && stats.IsDirty()) {
        nextFlushTime = now + PREFS_FLUSH_INTERVAL;
        FlushDirtyToPrefs();
    }
    PumpPlatform(now);
}

void MobileHandler::OnApplicationPaused(bool paused) {
    if (!paused)
        return;
    // The order matters: the game saves first, then the cloud hook can hand over that save, and
    // the flush comes last so that it includes stats changed on the way.
    PlatformRequestSave.Raise();
    if (ports.cloudSave && ports.cloudSave->handOverBeforeSleep)
        ports.cloudSave->handOverBeforeSleep();
    FlushDirtyToPrefs();
}

void MobileHandler::RequestCurrentStats() {
    if (ports.preferences)
        stats.RequestCurrentStats(*ports.preferences);
}

void MobileHandler::ResetAllStats() {
    if (ports.preferences)
        stats.ResetAllStats(*ports.preferences);
}

void MobileHandler::FlushDirtyToPrefs() {
    if (ports.preferences)
        stats.FlushTo(*ports.preferences);
}

void MobileHandler::PumpPlatform(double now) {
    // One push is under way at a time. Unlocks go before steps, so steps wait until no unlock is
    // due.
    if (platformBusy || !achievementService || !IsSignedIn())
        return;
    if (const AchievementId* next = stats.NextUnlock(now)) {
        // Set before the call because the push may finish inside it and clear the flag; set
        // afterwards, the flag would stay on and block every later push.
        platformBusy = true;
        PushUnlockAsync(next);
    } else if (const std::optional<MobileStats::StepPush> push = stats.NextStepPush(now)) {
        platformBusy = true;
        PushStepsAsync(*push);
    }
}

Task<> MobileHandler::PushUnlockAsync(const AchievementId* entry) {
    try {
        const PlatformResult result = co_await UnlockAchievementAsync(*achievementService, entry->id);
        if (result.Success()) {
            stats.UnlockAccepted(entry->name);
        } else {
            engine::LogWarning("Achievement unlock failed for {}: {}", entry->name, result.ToString());
            // The clock is read again, since the time the pump passed to NextUnlock is old once
            // the answer is here.
            stats.UnlockFailed(Now());
        }
    } catch (const std::exception& failure) {
        // Nobody awaits this task, so a failure must be logged and counted here or it would go
        // unnoticed.
        engine::LogError("{}", failure.what());
        stats.UnlockFailed(Now());
    }
    // Reached after success, refusal and exception alike; without it no further push would start.
    platformBusy = false;
}

// The push is copied into the coroutine, since the pump's own copy is gone while this still waits
// for the service.
Task<> MobileHandler::PushStepsAsync(MobileStats::StepPush push) {
    try {
        const PlatformResult result = co_await SetAchievementStepsAsync(*achievementService, *push.id,
                                                                        push.steps, push.def->totalSteps);
        if (result.Success()) {
            stats.StepsAccepted(*push.def, push.steps);
        } else {
            engine::LogWarning("Achievement step push failed for {}: {}", push.def->name, result.ToString());
            stats.StepsFailed(*push.def, Now());
        }
    } catch (const std::exception& failure) {
        engine::LogError("{}", failure.what());
        stats.StepsFailed(*push.def, Now());
    }
    platformBusy = false;
}

// The stats must have been read and the game's first load ended, or the load's reset of outdated stats
// would wipe what the service kept. The game loads its stats on the main thread in one call, so a frame
// after the first read it has ended.
Task<> MobileHandler::RestoreAchievementsAsync() {
    // A request during a restore only leaves a mark. Three more sign-ins during one pass lead to
    // one further pass, not three.
    if (restoring) {
        restoreAgain = true;
        co_return;
    }
    restoring = true;
    try {
        co_await engine::WaitUntil([this] { return stats.IsLoaded(); });
        co_await engine::NextFrame();
        do {
            // Cleared before the pass, so that a request made during it is kept for the loop's
            // condition, while one made during the waits above is covered by this pass.
            restoreAgain = false;
            engine::LogInfo("Platform Achievement restore start");
            co_await RestoreFromPlatformAsync();
            engine::LogInfo("Platform Achievement restore done");
        } while (restoreAgain && IsSignedIn());
    } catch (const std::exception& failure) {
        engine::LogError("{}", failure.what());
    }
    restoring = false;
}

Task<> MobileHandler::RestoreFromPlatformAsync() {
    for (const AchievementProgressDef& def : AchievementProgressTable::All()) {
        const auto entry = ids.find(def.name);
        // An achievement without an identifier on this platform has nothing to ask the service
        // for.
        if (entry == ids.end())
            continue;
        const PlatformResultOf<AchievementSteps> steps =
            co_await GetAchievementStepsAsync(*achievementService, entry->second->id, def.totalSteps);
        // A failed read leaves this achievement's stats as they are and does not stop the others;
        // the end is reported either way.
        if (steps.Success())
            stats.Restored(def, steps.value);
    }
    stats.RestoreEnded();
}

bool MobileHandler::SupportsAchievementsUI() const {
    // Asks for a sign-in object, not a signed-in player: a signed-out player may open the
    // achievements and is then asked to sign in.
    return SignIn() && achievementService;
}

Task<PlatformResult> MobileHandler::ShowAchievementsAsync() {
    if (!SupportsAchievementsUI())
        co_return PlatformResult::NotSupported();
    try {
        if (!IsSignedIn()) {
            const SignInOutcome outcome = co_await SignIn()->SignInAsync();
            // A successful sign-in completes the request by itself; the overlay is not opened in
            // the same call.
            if (outcome == SignInOutcome::SignedIn)
                co_return PlatformResult::Ok();
            if (outcome == SignInOutcome::Canceled)
                co_return PlatformResult::Canceled(std::string(NameOf(outcome)));
            co_return PlatformResult::Fail(PlatformError::NotSignedIn, std::string(NameOf(outcome)));
        }
        if (achievementsOverlayOpen)
            co_return PlatformResult::Fail(PlatformError::Unavailable,
                                           "The achievements overlay is already open.");
        achievementsOverlayOpen = true;
        Task<PlatformResult> shown = achievementService->ShowAchievementsUIAsync();
        co_await engine::WhenAll(shown);
        // The flag falls before the result is taken, and again in the handler below, so a failed
        // screen does not block the next one.
        achievementsOverlayOpen = false;
        co_return co_await shown;
    } catch (const std::exception& failure) {
        achievementsOverlayOpen = false;
        engine::LogError("{}", failure.what());
        co_return PlatformResult::Fail(PlatformError::Unknown, failure.what());
    }
}

void MobileHandler::PlayVibration(VibrationPreset preset, float strength) {
    if (vibration)
        vibration->Play(preset, strength);
}

} // namespace qeld
