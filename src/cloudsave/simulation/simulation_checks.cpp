/*
 * Judges the run by comparing disks, clouds, games and the ledger of saves, and adds a line to the
 * result for each broken promise. Some checks follow each step, others are called from the store
 * and disk hooks at the moment of a commit or pointer write. SettleWithTheFaultsOff closes the
 * run: it ends the faults, gives waiting devices time to reach the cloud, signs everyone in, syncs
 * until nothing changes, and then checks for losses and agreement. That order matters, because the
 * last checks hold only for devices that have come to rest.
 */
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/bytes.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/simulation/simulation_run.h"

#include <fmt/format.h>

namespace qeld::cloudsave::simulation {
namespace {

constexpr int SETTLING_ROUNDS = 6;
// A device tries a sync that did not get through again after a wait that doubles up to a minute.
constexpr double SECONDS_TO_REACH_THE_CLOUD_ONCE_CONNECTED = 65;

} // namespace

void Simulation::CheckTheHandOver(const Device& device, const SharedBytes& payload, bool syncing) {
    // The copy may rightly differ from the payload while a write or sync is under way or after a
    // failed write, so those cases are not judged.
    if (syncing || device.writeFailed || (device.write && device.write->IsRunning()) ||
        (device.sync && device.sync->IsRunning()))
        return;
    const std::optional<LocalCopy> copy = device.disk->Stored();
    if (!copy || copy->payloadHash != PayloadHashOf(View(payload)))
        result.problems.push_back(
            fmt::format("step {}: device {} went to the background with {}, which its copy does not hold",
                        step, device.index, saves.Tag(payload)));
}

void Simulation::CheckCalls(int step) {
    for (Device& device : Active()) {
        if (device.eventAfterDispose)
            result.problems.push_back(
                fmt::format("step {}: device {} raised an event after Dispose", step, device.index));
        // The frame count keeps its last value after a sync ends, so the sync must also still be
        // running to count as stuck.
        if (device.callFrames > LONGEST_CALL_FRAMES && device.sync && device.sync->IsRunning())
            result.problems.push_back(
                fmt::format("step {}: a sync of device {} never ended", step, device.index));
    }
}

void Simulation::CheckEveryCloudHoldsItsOwnAccountsSaves(int step) {
    for (const std::string_view account : ACCOUNTS)
        for (const CloudStoreVersion& version : cloud->OfAccount(account))
            if (const auto from = saves.StrayedFrom(FingerprintOf(version), account))
                result.problems.push_back(
                    fmt::format("step {}: a save of {} reached the cloud of {}", step, *from, account));
}

void Simulation::CheckTheCommit(const Device& device, CloudSaveCall call) {
    // Other calls may go through in any status; the rule here concerns uploads.
    if (call != CloudSaveCall::Upload)
        return;
    const CloudSyncStatus status = device.service->Status();
    if (CloudSaveServiceCore::StopsUploads(status) || device.service->UploadsStopped())
        result.problems.push_back(
            fmt::format("step {}: device {} uploaded while {}{}", step, device.index, NameOf(status),
                        device.service->UploadsStopped() ? " with uploads stopped" : ""));
}

void Simulation::CheckNoDamageTravels(const Device& device, const SharedBytes& bytes) {
    if (!device.game || !bytes)
        return;
    try {
        // The cloud holds envelopes, so the game is given the opened payload to look for damage
        // in.
        if (const std::optional<std::string> damage = device.game->DamageIn(envelope::Open(bytes).payload))
            result.problems.push_back(
                fmt::format("step {}: device {} sent the cloud {}", step, device.index, *damage));
    } catch (const CloudSaveException&) {
        // A version that does not open carries nothing of a farm.
    }
}

void Simulation::CheckTheStartTookTheCodeBack(Device& device, const SharedBytes& copy) {
    const std::optional<SimulatedGame::CodeAfterTheStart> code = device.game->CodeDeletedBeforeTheStart();
    // A problem takes all of these: a code deleted before the start, a game that now has another
    // code or none, and a copy at launch that carries the deleted one. If the copy lacks that
    // code, the game had nothing to take it back from.
    if (code && code->now != code->deleted && copy && device.game->CarriesCode(copy, code->deleted))
        result.problems.push_back(fmt::format(
            "step {}: device {} started with {} for the code of {}, which its copy of the cloud's save holds",
            step, device.index, code->now ? "the code of " + *code->now : "no code", code->deleted));
}

// Compares the record about to be written with the one on the disk, so it has to be called while
// the disk's pointer is still the old one.
void Simulation::SeeThePointerWrite(Device& device, const OwnerPointer& written, bool failed) {
    const CloudSaveOwnerChange before =
        device.disk->pointer ? device.disk->pointer->untoldOwnerChange : CloudSaveOwnerChange::None;
    // The same owner with the change gone: the record says told, which is true only once the game acted.
    const bool told = !failed && before != CloudSaveOwnerChange::None &&
                      written.untoldOwnerChange == CloudSaveOwnerChange::None &&
                      written.owner == device.disk->pointer->owner;
    // The flag is used up only by a write that records the change as told, so other pointer writes
    // leave it standing, and one act of the game covers one such record.
    if (told && !std::exchange(device.actedOnTheOwner, false))
        result.problems.push_back(fmt::format(
            "step {}: device {} recorded the owner change ({}) as told before its game acted on it, which "
            "a launch after a power cut now would never do",
            step, device.index, NameOf(before)));
    // A failed write that would have cleared the change leaves it on the disk, so it is due again
    // even if the game has acted on it. A write that succeeds makes a telling due when it brings a
    // change where none was, one of another kind, or one for another owner.
    if (failed
            ? before != CloudSaveOwnerChange::None && written.untoldOwnerChange == CloudSaveOwnerChange::None
            : written.untoldOwnerChange != CloudSaveOwnerChange::None &&
                  (before == CloudSaveOwnerChange::None || written.untoldOwnerChange != before ||
                   written.owner != device.disk->pointer->owner))
        device.ownerChangeToTell = true;
}

// Gathers the hashes of the saves in local copies, in kept competing versions and in the cloud.
// One save may appear several times, once for each place that holds it.
std::vector<HeldSave> Simulation::AllHeld() const {
    std::vector<HeldSave> held;
    for (const Device& device : Active()) {
        for (const auto& [key, copy] : device.disk->copies)
            held.push_back({copy.payloadHash});
        for (const auto& [key, sets] : device.disk->kept)
            for (const auto& set : sets)
                for (const CloudStoreVersion& version : set.versions)
                    held.push_back({FingerprintOf(version)});
    }
    for (const CloudStoreVersion& version : cloud->Everything())
        held.push_back({FingerprintOf(version)});
    return held;
}

const std::string& Simulation::FingerprintOf(const CloudStoreVersion& version) const {
    // Looked up by the bytes, since the checks ask for the same versions again after each step and
    // hashing them each time would be waste.
    auto found = fingerprints.find(version.bytes);
    if (found == fingerprints.end())
        found = fingerprints.emplace(version.bytes, CloudSaveKeptVersions::FingerprintOf(version)).first;
    return found->second;
}

void Simulation::CheckTheFarmWentOutOnceConnected() {
    // The latest moment by which every waiting device should have got through. A device connected
    // again at 100 s gives 165, one found diverged at 120 s gives 185, and the wait lasts until
    // 185.
    double latest = 0;
    for (Device& device : Active()) {
        if (device.startedOfflineAlone && device.connectedAgainAt)
            latest = std::max(latest, *device.connectedAgainAt + SECONDS_TO_REACH_THE_CLOUD_ONCE_CONNECTED);
        // Signed in, diverged and with no cloud work running, the device depends on a later sync
        // to send its save, so its wait is timed from now.
        if (device.game && device.signIn->IsSignedIn() && !CloudWorkRuns(device) &&
            device.service->Status() == CloudSyncStatus::Diverged) {
            device.waitingForASyncSince = SecondsNow();
            latest = std::max(latest, SecondsNow() + SECONDS_TO_REACH_THE_CLOUD_ONCE_CONNECTED);
        }
    }
    // A power cut still due ends that device's run, and its check with it.
    while (SecondsNow() < latest) {
        // A restart clears both startedOfflineAlone and waitingForASyncSince, which takes the
        // device out of the checks below.
        Frames(1);
        RestartWhereThePowerWent();
    }
    for (const Device& device : Active()) {
        if (const std::optional<LocalCopy> copy = device.disk->Stored();
            device.waitingForASyncSince && copy && copy->pendingPush)
            result.problems.push_back(fmt::format(
                "device {} still keeps its save from the cloud {:.0f} s after the faults went off, which "
                "left it waiting for a sync ({}{})",
                device.index, SecondsNow() - *device.waitingForASyncSince, NameOf(device.service->Status()),
                device.service->UploadsStopped() ? ", uploads stopped" : ""));
        if (!device.startedOfflineAlone || !device.connectedAgainAt)
            continue;
        const std::optional<LocalCopy> copy = device.disk->Stored();
        // The game can be used without a check here: StartOffline sets startedOfflineAlone only
        // for devices that have one.
        if ((copy && copy->pendingPush) || device.game->OwesASync())
            result.problems.push_back(fmt::format(
                "device {} started without a connection, and {:.0f} s after it came back still {} ({}{})",
                device.index, SecondsNow() - *device.connectedAgainAt,
                copy && copy->pendingPush ? "keeps its farm from the cloud" : "owes the cloud a sync",
                NameOf(device.service->Status()),
                device.service->UploadsStopped() ? ", uploads stopped" : ""));
    }
}

void Simulation::SettleWithTheFaultsOff() {
    Note("faults off");
    cloud->FaultsOff();
    for (Device& device : Active()) {
        *device.options = MockCloudStoreOptions{};
        device.disk->failNextWrite = device.disk->failNextKeptRead = false;
        writerThrows[device.index] = false;
    }
    // From now on ConnectAgainWhereDue reconnects every offline device, whatever step it was due
    // at.
    settling = true;
    ConnectAgainWhereDue();
    // On their own and on the title, before anyone signs in again.
    for (Device& device : Active())
        if (device.game)
            device.game->ToTheTitle();
    CheckTheFarmWentOutOnceConnected();
    for (Device& device : Active())
        if (!device.signIn->IsSignedIn())
            device.signIn->SignIn(std::string(ACCOUNTS[device.index % 2]));
    Frames(LONGEST_CALL_FRAMES / 10);
    // Until every device in a row syncs and finds nothing to do.
    int quiet = 0;
    // The count runs on across rounds and falls to 0 with any change. With three devices, a round
    // of changed, quiet, quiet ends at 2 and calls for another; three quiet syncs then bring it to
    // 5, which ends the loop.
    for (int round = 0; round < SETTLING_ROUNDS && quiet < active; ++round)
        for (Device& device : Active())
            quiet = SyncChangesNothing(device) ? quiet + 1 : 0;
    // The last sync may have ended in a power cut, and the checks below need a live service.
    RestartWhereThePowerWent();
    if (quiet < active)
        result.problems.push_back(
            fmt::format("the devices still changed after {} rounds of syncs with the faults off: {}",
                        SETTLING_ROUNDS, StateOfTheDevices()));
    RelaunchWhereTheAnswerWentUnrecorded();
    // There is no step to name any more, so none is passed.
    saves.CheckNothingLost(AllHeld(), result, std::nullopt, Kept());
    CheckAgreement();
}

bool Simulation::SyncChangesNothing(Device& device) {
    RestartWhereThePowerWent();
    // What the game's code still runs ends first, as a player would wait for it.
    if (device.game)
        AwaitTheCloud(device);
    // Covers all devices and the whole cloud, so a sync that alters anything outside its own
    // device also counts as a change.
    const std::string before = StateOfTheDevices();
    // Cleared so that the answer of an earlier sync cannot pass for this one's.
    device.answered.reset();
    Sync(device);
    AwaitTheCloud(device);
    // A few frames more, so that work which follows the answer shows up in the state compared
    // below.
    Frames(10);
    return device.answered == CloudSyncOutcome::UpToDate && StateOfTheDevices() == before;
}

// Two equal strings mean that copies, their pending flags, the games' files and the cloud's
// versions are all the same. It also serves as the description in the settling problem.
std::string Simulation::StateOfTheDevices() const {
    std::string state;
    for (const Device& device : Active()) {
        const std::optional<LocalCopy> copy = device.disk->Stored();
        state += fmt::format("{}: {} {} {} {}; ", device.index, copy ? copy->payloadHash : "none",
                             copy && copy->pendingPush, copy && copy->saveFileOwed,
                             saves.GameFile(device.index).value_or("none"));
    }
    for (const CloudStoreVersion& version : cloud->Everything())
        state += FingerprintOf(version) + " ";
    return state;
}

void Simulation::RelaunchWhereTheAnswerWentUnrecorded() {
    for (Device& device : Active()) {
        const std::optional<LocalCopy> copy = device.disk->Stored();
        // In sync but still marked as owed: the game may have the copy already while the disk
        // failed to record it. Other devices need no relaunch.
        if (!copy || !copy->saveFileOwed || device.service->Status() != CloudSyncStatus::InSync)
            continue;
        // Taken before Start, whose launch may already hand the game a save.
        const std::optional<std::string> before = saves.GameFile(device.index);
        Note("device {} relaunched over a copy its disk still owes", device.index);
        // A game's launch syncs on its own.
        Start(device);
        if (!device.game)
            Sync(device);
        AwaitTheCloud(device);
        Frames(10);
        // The game must have had the owed copy before the relaunch and still have it afterwards.
        // The hash is from the copy read before the restart.
        if (saves.GameFile(device.index) != before || before != copy->payloadHash)
            result.problems.push_back(fmt::format(
                "device {}: the relaunch handed the game another save than the one it took", device.index));
    }
}

void Simulation::CheckAgreement() {
    for (const Device& device : Active()) {
        if (CloudWorkRuns(device))
            result.problems.push_back(fmt::format("device {}: its last sync never ended", device.index));
        if (device.service->Status() != CloudSyncStatus::InSync)
            result.problems.push_back(
                fmt::format("device {} ends {}", device.index, NameOf(device.service->Status())));
        if (!device.service->LocksAreFree())
            result.problems.push_back(fmt::format("device {} ends with a lock held", device.index));
        // Every handle opened by a call has to be released by the time the device is at rest.
        if (cloud->HandlesStillHeld(*device.store) != 0)
            result.problems.push_back(fmt::format("device {} left store handles held", device.index));
        const std::optional<LocalCopy> copy = device.disk->Stored();
        if (copy && (copy->saveFileOwed || copy->pendingPush))
            result.problems.push_back(
                fmt::format("device {} ends with a copy still {}", device.index,
                            copy->saveFileOwed ? "owed to the save file" : "waiting for its upload"));
        // Devices are compared in both directions, so two that disagree give two lines. A device
        // without a copy takes no part.
        for (const Device& other : Active())
            if (other.signIn->PlayerId() == device.signIn->PlayerId() && other.disk->Stored() && copy &&
                other.disk->Stored()->payloadHash != copy->payloadHash)
                result.problems.push_back(fmt::format(
                    "devices {} and {} of one account end on different saves", device.index, other.index));
        // A player id may give no key, and then there are no kept versions to look up.
        const auto key = players::KeyOf(device.signIn->PlayerId());
        if (key && device.disk->kept.contains(*key) && !device.disk->kept.at(*key).empty())
            result.problems.push_back(fmt::format("device {} still keeps competing versions", device.index));
    }
    for (const Device& device : Active())
        if (cloud->SeenBy(*device.store, device.signIn->PlayerId()).size() > 1)
            result.problems.push_back(
                fmt::format("the cloud of {} still holds competing versions", device.signIn->PlayerId()));
}

} // namespace qeld::cloudsave::simulation
