/*
 * Gathers facts from the service, the sign-in and the bridge's own flags, has ReadStanding turn
 * them into one standing, and raises standingChanged when the result differs. RefreshStanding is
 * the centre: events of the watched service and sign-in and the upload deadline all lead back to
 * it. It also renews those subscriptions when either object has been replaced. Status changes pass
 * first through a handler that records uploads landing outside a sync.
 */
#include "cloud/cloud_save_bridge.h"
#include "cloudsave/service/cloud_save_service.h"
#include "engine/scene/task.h"
#include "platform/sign_in/player_sign_in.h"

#include <boost/describe/enum_from_string.hpp>

// How the bridge decides the standing that the player sees, and keeps it current as the service, the
// sign-in, the uploads and the syncs move.
namespace qeld {

using cloudsave::CloudSyncStatus;

// Decides the standing on first use, and afterwards returns the stored one, which the events keep
// current.
EStanding CloudSaveBridge::Standing() {
    if (!decided)
        RefreshStanding();
    return standing;
}

void CloudSaveBridge::RefreshStanding() {
    cloudsave::ICloudSaveService* service = Service();
    PlayerSignIn* signIn = SignIn();
    // Watching and the upload clock come before the early return below, so that a replaced service
    // or an expired wait is noticed even during a sync. The clock must also precede Facts, which
    // reads the flag it resets.
    WatchTheService(service);
    WatchTheSignIn(signIn);
    KeepTheUploadClock(service, signIn);
    // The standing shown before a sync stays during it.
    if ((IsSyncing() || (service && service->Status() == CloudSyncStatus::Busy)) && decided &&
        readFromService)
        return;
    const EStanding read = ReadStanding(Facts(service, signIn));
    std::optional<std::string> account = service && signIn ? signIn->DisplayName() : std::nullopt;
    // A standing read without a service is not held during a sync, so the first refresh that has a
    // service can replace it.
    readFromService = service != nullptr;
    if (decided && read == standing && account == accountName)
        return;
    // Everything is stored before the event is raised, so a listener that calls Standing() gets
    // the new value.
    standing = read;
    accountName = std::move(account);
    decided = true;
    standingChanged.Raise();
}

StandingFacts CloudSaveBridge::Facts(cloudsave::ICloudSaveService* service, PlayerSignIn* signIn) {
    StandingFacts facts{.hasService = service != nullptr,
                        .deviceRefusedTheCopy = deviceRefusedTheCopy,
                        .size = sizeState,
                        .signedIn = signIn && signIn->IsSignedIn(),
                        .uploadMissedTheDeadline = uploadMissedTheDeadline,
                        .lastPushFailed = lastPushFailed};
    if (service) {
        facts.status = service->Status();
        facts.uploadsStopped = service->UploadsStopped();
        facts.lastSyncMissedTheCloud = LastSyncMissedTheCloud();
    }
    return facts;
}

bool CloudSaveBridge::LastSyncMissedTheCloud() {
    const std::optional<std::string>& outcome = Record().lastSyncOutcome;
    // The outcome is stored as text and is parsed again only when that text changes. A missing or
    // unknown name counts as no miss.
    if (outcome != outcomeRead) {
        outcomeRead = outcome;
        ESyncOutcome parsed{};
        lastSyncMissedTheCloud = outcome && boost::describe::enum_from_string(outcome->c_str(), parsed) &&
                                 (parsed == ESyncOutcome::Unreachable || parsed == ESyncOutcome::TimedOut ||
                                  parsed == ESyncOutcome::Failed);
    }
    return lastSyncMissedTheCloud;
}

void CloudSaveBridge::WatchTheService(cloudsave::ICloudSaveService* service) {
    if (service == watchedService)
        return;
    // Dropping the old subscriptions first keeps events of the previous service from reaching the
    // bridge.
    serviceEvents.clear();
    watchedService = service;
    // Starting from the present status lets the first change be compared with a real predecessor:
    // an upload already pending now is still recognised when it lands.
    statusSeen = service ? std::optional(service->Status()) : std::nullopt;
    if (!service)
        return;
    serviceEvents.push_back(service->StatusChanged().Subscribe(
        [this](CloudSyncStatus status) { OnStatusChangedForTheStanding(status); }));
    serviceEvents.push_back(service->UploadsStoppedChanged().Subscribe([this](bool) { RefreshStanding(); }));
}

void CloudSaveBridge::WatchTheSignIn(PlayerSignIn* signIn) {
    if (signIn == watchedSignIn)
        return;
    signInEvents.clear();
    watchedSignIn = signIn;
    if (!signIn)
        return;
    signInEvents.push_back(signIn->Changed().Subscribe([this] { RefreshStanding(); }));
    signInEvents.push_back(
        signIn->PlayerChanged().Subscribe([this](const std::optional<PlayerProfile>& player) {
            // Only a player arriving after a sync that ended signed out sets the flag; a sign-out
            // or a change during a sync leaves it alone.
            if (player && lastSyncEndedSignedOut && !IsSyncing())
                signedInAfterASignedOutSync = true;
        }));
}

// An upload that lands outside a sync is a sync of its own for the record.
void CloudSaveBridge::OnStatusChangedForTheStanding(CloudSyncStatus status) {
    if (status == CloudSyncStatus::InSync && statusSeen == CloudSyncStatus::PendingPush && !IsSyncing()) {
        AnUploadLanded();
        // While writes are running the record is not touched; the flag notes that the landing is
        // still to be recorded.
        if (writesRunning == 0)
            RecordTheSync(ESyncOutcome::Pushed);
        else
            landedWhileWriting = true;
    }
    if (status == CloudSyncStatus::Diverged && !IsSyncing())
        AnUploadWaitsForASync();
    // Updated after the tests above, which need the previous status.
    statusSeen = status;
    RefreshStanding();
}

// Acts only when waiting starts or stops, so repeated refreshes during one wait do not restart its
// deadline.
void CloudSaveBridge::KeepTheUploadClock(cloudsave::ICloudSaveService* service, PlayerSignIn* signIn) {
    const bool waiting =
        service && signIn && signIn->IsSignedIn() && service->Status() == CloudSyncStatus::PendingPush;
    if (waiting == uploadWaiting)
        return;
    uploadWaiting = waiting;
    uploadMissedTheDeadline = false;
    // Each change makes earlier delays stale. If a wait starts at clock 1, ends at 2 and another
    // starts at 3, the first delay wakes with 1, sees 3 and returns without marking the new wait
    // as late.
    ++uploadClock;
    if (waiting)
        ReachTheUploadDeadlineAsync(uploadClock);
}

engine::Task<> CloudSaveBridge::ReachTheUploadDeadlineAsync(int clock) {
    co_await ports.work.Delay(UPLOAD_DEADLINE_SECONDS);
    if (clock != uploadClock)
        co_return;
    uploadMissedTheDeadline = true;
    RefreshStanding();
}

} // namespace qeld
