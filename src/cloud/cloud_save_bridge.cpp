#include "cloud/cloud_save_bridge.h"

#include "core/platform_kind.h"
#include "engine/base/log.h"
#include "engine/base/text/enum_name.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "platform/sign_in/player_sign_in.h"

#include <fmt/format.h>

namespace qeld {

std::string_view NameOf(CloudSaveBridge::ESyncOutcome outcome) {
    return engine::EnumName(outcome, "Unknown");
}

std::string_view NameOf(CloudSaveBridge::ESyncCaller caller) {
    return engine::EnumName(caller, "Unknown");
}

std::string CloudSaveBridge::SyncResult::ToString() const {
    std::string text = fmt::format("{}, saves changed {}", NameOf(Outcome), SavesChanged ? "True" : "False");
    if (Answer)
        text += ": " + Answer->ToString();
    return text;
}

PlayerSignIn* CloudSaveBridge::SignIn() const {
    const PlatformHandler* handler = PlatformManager::Handler();
    return handler ? handler->SignIn() : nullptr;
}

bool CloudSaveBridge::IsSignedIn() const {
    const PlayerSignIn* signIn = SignIn();
    return signIn && signIn->IsSignedIn();
}

EStanding CloudSaveBridge::Standing() {
    if (!decided)
        RefreshStanding();
    return standing;
}

StandingFacts CloudSaveBridge::Facts() const {
    return {.hasService = HasService(), .signedIn = IsSignedIn()};
}

void CloudSaveBridge::RefreshStanding() {
    WatchTheSignIn();
    const EStanding read = ReadStanding(Facts());
    const PlatformHandler* handler = PlatformManager::Handler();
    std::optional<std::string> account = handler ? handler->AccountName() : std::nullopt;
    if (decided && read == standing && account == accountName)
        return;
    standing = read;
    accountName = std::move(account);
    decided = true;
    standingChanged.Raise();
}

// The handler may make its sign-in after the bridge first looked, so each refresh looks again.
void CloudSaveBridge::WatchTheSignIn() {
    PlayerSignIn* signIn = SignIn();
    if (signIn == watchedSignIn)
        return;
    watchedSignIn = signIn;
    signInChanged =
        signIn ? signIn->Changed().Subscribe([this] { RefreshStanding(); }) : engine::Subscription();
}

double CloudSaveBridge::SyncNowTimeLimitSeconds() const {
    return PlatformManager::CurrentPlatform() == EPlatform::IPhonePlayer ? IOS_TIME_LIMIT_SECONDS
                                                                         : TIME_LIMIT_SECONDS;
}

engine::Task<CloudSaveBridge::SyncResult> CloudSaveBridge::SyncAsync(double /*timeLimitSeconds*/,
                                                                     ESyncCaller caller) {
    // Cloud save is off for the whole run: there is nothing to reconcile.
    engine::LogInfo("Cloud save: a sync for {} answers Off, since cloud save is off.", NameOf(caller));
    co_return SyncResult{};
}

} // namespace qeld
