/*
 * Answers the platform calls for a desktop and holds the service machinery that derived handlers
 * turn on through the protected Create methods. The sign-in has to be created first, because
 * CreateCloudSaveService gives up without it, and DropServices takes the two down in the opposite
 * order. A service whose creation is refused is logged and left null, and the queries read null as
 * "not supported". Update compares each frame's screen with the previous one and raises the events
 * from the difference.
 */
#include "platform/platform_handler.h"

#include "cloudsave/configuration.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/cloud_save_service.h"
#include "core/options/option_holder.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "engine/device/device.h"
#include "platform/cloud_save/cloud_save_factory.h"
#include "platform/display_metrics.h"
#include "platform/mobile_settings.h"
#include "platform/platform_manager.h"
#include "platform/review/review_policy.h"
#include "platform/review/review_service.h"
#include "platform/sign_in/gpgs_sign_in_store.h"
#include "platform/sign_in/player_sign_in.h"

namespace qeld {
namespace {

using engine::Device;

constexpr std::string_view VIBRATION_OPTION = "vibration";

} // namespace

PlatformHandler::PlatformHandler(PlatformPorts ports) : ports(ports) {}

PlatformHandler::~PlatformHandler() = default;

void PlatformHandler::Release() {
    review.Save();
    DropServices();
}

void PlatformHandler::DropServices() {
    reviewService.reset();
    reviewPolicy.reset();
    // It reads the sign-in, so it goes first.
    if (cloudSave)
        std::exchange(cloudSave, nullptr)->Dispose();
    signIn.reset();
    // With both flags cleared, a sign-in created later can have a boot sign-in of its own.
    bootSignInStarted = false;
    bootSignInAnswered = false;
}

bool PlatformHandler::IsSignedIn() const {
    return signIn && signIn->IsSignedIn();
}

std::optional<std::string> PlatformHandler::AccountName() const {
    return signIn ? signIn->DisplayName() : std::nullopt;
}

engine::Task<> PlatformHandler::WaitForSignInAsync(engine::CancellationToken token) {
    // Before the boot sign-in has answered, the state alone is not trusted: a player who is not
    // signed in yet may be so in a moment, so the caller waits. After the answer, only an attempt
    // still in the SigningIn state is worth waiting for.
    if (!signIn || (bootSignInAnswered && signIn->State() != SignInState::SigningIn))
        co_return;
    co_await signIn->SignInAsync(token);
}

engine::Task<PlatformResult> PlatformHandler::ShowAchievementsAsync() {
    co_return PlatformResult::NotSupported();
}

void PlatformHandler::CreateSignIn(const MobileSettings&, IPlayGamesClient& client) {
    // A second call keeps the existing sign-in, since the cloud save may already hold a reference
    // to it.
    if (!signIn)
        signIn = std::make_unique<PlayerSignIn>(std::make_unique<GpgsSignInStore>(client), nullptr);
}

void PlatformHandler::CreateReviewService(const MobileSettings& settings, IReviewClient& client) {
    // The storage below dereferences the preferences. Without them no service is made, and
    // SupportsReview() stays false.
    if (!ports.preferences)
        return;
    try {
        reviewService = CreateReview(settings, client);
        reviewStorage = std::make_unique<PreferencesReviewStorage>(*ports.preferences);
        // The policy works on the storage it is given here, so the storage has to be made first.
        reviewPolicy = std::make_unique<ReviewEligibilityPolicy>(*reviewStorage, REVIEW_COOLDOWN_DAYS);
    } catch (const MobilePlatformException& refused) {
        engine::LogWarning("Store review unavailable: {}", refused.what());
        // Both go together: CanRequestReview and RequestReviewAsync use the policy without a null
        // check once the service exists.
        reviewService.reset();
        reviewPolicy.reset();
    }
}

bool PlatformHandler::CanRequestReview() const {
    return reviewService && reviewPolicy->IsEligible();
}

engine::Task<PlatformResult> PlatformHandler::RequestReviewAsync(engine::CancellationToken token) {
    if (!reviewService)
        co_return PlatformResult::NotSupported();
    if (!reviewPolicy->IsEligible())
        co_return PlatformResult::Fail(
            PlatformError::Unavailable,
            "Review request suppressed by eligibility policy (cooldown / version).");
    // Marked before the request is awaited, so a request that then fails or is cancelled has been
    // marked as well.
    reviewPolicy->MarkRequested();
    co_return co_await reviewService->RequestReviewAsync(token);
}

void PlatformHandler::CreateCloudSaveService(const MobileSettings& settings,
                                             const engine::Path& serviceFolder) {
    if (cloudSave)
        return;
    if (!ports.cloudSave || !ports.cloudSave->saveFileWriter) {
        engine::LogWarning("Cloud save: no SaveFileWriter registered, service not created.");
        return;
    }
    if (!signIn) {
        engine::LogWarning("Cloud save: no sign-in to hand it, service not created.");
        return;
    }
    try {
        cloudSave = CreateCloudSave(settings, CreateCloudSaveConfiguration(*ports.cloudSave), *signIn,
                                    serviceFolder, PlatformManager::CurrentPlatform());
    } catch (const MobilePlatformException& refused) {
        engine::LogWarning("Cloud save unavailable: {}", refused.what());
        cloudSave.reset();
    }
}

cloudsave::CloudSaveConfiguration PlatformHandler::CreateCloudSaveConfiguration(const CloudSaveHooks& hooks) {
    namespace policies = cloudsave::policies;
    // The lambda below keeps this pointer and not a copy, so the hooks must live as long as the
    // configuration is in use. In return the picker is looked up at each conflict, and one that is
    // set later still takes part.
    const CloudSaveHooks* asked = &hooks;
    cloudsave::CloudSaveConfiguration configuration(
        PlatformId{std::string(CLOUD_SAVE_DOCUMENT), std::string(CLOUD_SAVE_DOCUMENT)},
        policies::Chain({policies::AskPlayer(
                             [asked](cloudsave::SharedConflict conflict, engine::CancellationToken token) {
                                 return AskPlayerForConflict(asked, std::move(conflict), std::move(token));
                             }),
                         policies::HighestProgress, policies::NewestWins}),
        hooks.saveFileWriter);
    configuration.saveVersion = SAVE_VERSION;
    return configuration;
}

engine::Task<cloudsave::SharedSave> PlatformHandler::AskPlayerForConflict(const CloudSaveHooks* hooks,
                                                                          cloudsave::SharedConflict conflict,
                                                                          engine::CancellationToken token) {
    if (!hooks || !hooks->conflictPicker)
        co_return nullptr;
    co_return co_await hooks->conflictPicker(std::move(conflict), std::move(token));
}

void PlatformHandler::StartBootSignIn() {
    // The exchange returns the old value, so the first call with a sign-in starts the attempt and
    // later calls do nothing until DropServices clears the flag. With no sign-in the test stops
    // before the exchange, the flag stays false, and a later call can still start it.
    if (signIn && !std::exchange(bootSignInStarted, true))
        BootSignInAsync();
}

engine::Task<> PlatformHandler::BootSignInAsync() {
    engine::LogInfo("Platform sign-in start");
    // DropServices may remove this sign-in while the answer is awaited, and another may take its
    // place. The pointer is kept only to be compared, so that a late answer does not count for a
    // sign-in it did not come from.
    const PlayerSignIn* started = signIn.get();
    const SignInOutcome outcome = co_await signIn->SignInAsync();
    if (signIn.get() == started)
        bootSignInAnswered = true;
    engine::LogInfo("Platform sign-in end: {} (signed in: {})", NameOf(outcome),
                    IsSignedIn() ? "True" : "False");
}

void PlatformHandler::Update() {
    const Geometry geometry{Device::Inst()->ScreenSize(), Device::Inst()->SafeArea()};
    // The last geometry starts out empty, and an empty optional equals no value, so the first
    // frame counts as a change. The new value is stored before listeners run, and the allowed
    // orientations are settled before they hear of it.
    if (std::exchange(lastGeometry, geometry) != geometry) {
        AllowOrientations();
        OnScreenGeometryChanged.Raise();
    }
    // Compared apart from the geometry: going from 1080x2400 to 1080x2300 raises the geometry
    // event, but the screen stays upright and the orientation event is not raised.
    const bool landscape = IsLandscape();
    if (std::exchange(lastLandscape, landscape) != landscape)
        OnOrientationChanged.Raise(landscape);
}

// Nobody holds a phone upside down on purpose, but a tablet has no right way up.
void PlatformHandler::AllowOrientations() {
    const bool allowed = !DisplayMetrics::IsPhone();
    // On a desktop the first test ends it, and the stored answer is not touched. On a mobile
    // platform the first call passes because nothing is stored yet; later ones pass only when the
    // answer has changed.
    if (!PlatformManager::IsMobile() || std::exchange(upsideDownAllowed, allowed) == allowed)
        return;
    Device::Inst()->display.allowUpsideDown = allowed;
    engine::LogInfo("Orientation: upside down portrait {}, short side {:.1f} mm",
                    allowed ? "allowed" : "refused", DisplayMetrics::ShortSideMm());
}

bool PlatformHandler::IsLandscape() const {
    return Device::Inst()->IsLandscape();
}

void PlatformHandler::Vibrate(VibrationPreset preset, float strength, VibrationLevel level) {
    // Relies on the levels rising from Off through Limited to Full. With "limited" chosen, a call
    // of level Limited plays and one of level Full is dropped.
    if (ChosenVibrationLevel() >= level)
        PlayVibration(preset, strength);
}

VibrationLevel PlatformHandler::ChosenVibrationLevel() {
    const std::string chosen = OptionHolder::GetString(VIBRATION_OPTION);
    if (chosen == "off")
        return VibrationLevel::Off;
    // Any other text, an empty or unknown one included, counts as Full.
    return chosen == "limited" ? VibrationLevel::Limited : VibrationLevel::Full;
}

void PlatformHandler::MigrateLegacyVibration(OptionTable& options) {
    // Trimming and lower-casing let " Enabled " match too. The values written here, "full" and
    // "off", match neither test, so running this again changes nothing.
    const std::string stored = engine::ToLower(engine::Trim(options.Text(VIBRATION_OPTION)));
    if (stored == "enabled")
        options.Set(VIBRATION_OPTION, "full");
    else if (stored == "disabled")
        options.Set(VIBRATION_OPTION, "off");
}

int PlatformHandler::GetSoftKeyboardHeightPixels() {
    return Device::Inst()->softKeyboardHeight;
}

bool PlatformHandler::HasClipboardText() {
    return !Device::Inst()->services.Clipboard().empty();
}

std::string PlatformHandler::StreamingAssetsPath() const {
    return engine::Assets::Root().string();
}

bool PlatformHandler::StreamingDirectoryExists(std::string_view path) {
    return engine::FileSystem::FolderExists(std::string(path));
}

bool PlatformHandler::StreamingFileExists(std::string_view path) {
    return engine::FileSystem::FileExists(std::string(path));
}

std::vector<std::string> PlatformHandler::GetFilesInStreamingDirectory(std::string_view path) {
    std::vector<std::string> files;
    for (const engine::Path& file : engine::FileSystem::ListFiles(std::string(path)))
        files.push_back(file.string());
    return files;
}

std::vector<std::string> PlatformHandler::GetDirectoriesInStreamingDirectory(std::string_view path) {
    std::vector<std::string> folders;
    for (const engine::Path& folder : engine::FileSystem::ListFolders(std::string(path)))
        folders.push_back(folder.string());
    return folders;
}

std::string PlatformHandler::ReadStreamingFileText(std::string_view path) {
    try {
        return engine::FileSystem::ReadText(std::string(path));
    } catch (const std::exception& failure) {
        engine::LogError("Failed to read: {} - {}", path, failure.what());
        return {};
    }
}

engine::Task<std::optional<std::string>> PlatformHandler::ReadStreamingBytesAsync(std::string path) {
    // The lambda takes its own copy of the path, because it runs on a worker thread.
    co_return co_await engine::RunOnWorker(
        [path]() -> std::optional<std::string> { return engine::FileSystem::ReadBytes(path); });
}

std::string PlatformHandler::GetStreamingFileName(std::string_view path) {
    // Either kind of slash ends a folder name: "maps/north.txt" gives "north.txt". A path without
    // a slash comes back whole, and one that ends in a slash gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == path.npos ? path : path.substr(slash + 1));
}

bool PlatformHandler::OpenExternalPath(std::string_view path) {
    return Device::Inst()->services.Open(std::string(path));
}

} // namespace qeld
