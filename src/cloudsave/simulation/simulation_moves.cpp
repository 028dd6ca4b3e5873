#include "cloudsave/records/bytes.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/simulation/simulation_run.h"
#include "cloudsave/simulation/watched_store.h"

#include <fmt/format.h>

namespace qeld::cloudsave::simulation {
namespace {

// How far a device's clock may stand from the others'.
constexpr int MOST_CLOCK_SKEW_SECONDS = 3 * 3600;

} // namespace

void Simulation::PlayOneStep() {
    Device& device = devices[Pick(active)];
    // Over games a run also goes to the background, tears files, cuts the power, wipes devices, loses
    // answers, sets clocks wrong and damages the cloud, and the player saves more often, so that backups
    // are thinned. A run of the library alone keeps the seeds it had.
    const int action = Pick(options.games ? 23 : 12);
    // Nothing but the player's own moves.
    if (options.oneDevice && action > 5)
        return;
    // Anything but the player's saves, syncs and trips to the background may keep a farm from the cloud.
    if (device.startedOfflineAlone && (action >= 5 && action != 11 && (action < 17 || action > 19)))
        device.startedOfflineAlone = false;
    switch (action) {
    case 0:
    case 1:
    case 2: return Write(device);
    case 3:
    case 4: return Sync(device);
    case 5:
        if (Idle(device))
            return ChangeTheSignIn(device);
        return;
    case 6: return Kill(device);
    case 7:
        // The game's syncs end at their time limit, and the player has no way to cancel them.
        if (device.game)
            return;
        device.cancel.Cancel();
        return Note("device {} cancels", device.index);
    case 8: return StoreFault(device);
    case 9: return DeviceFault(device);
    case 10: return CompetingVersion(device);
    case 11: return ToTheBackground(device);
    case 12: return GameFault(device);
    case 13: return Wipe(device);
    case 14:
        device.watched->LoseTheNextAnswer();
        return Note("device {} will lose the answer of its next commit", device.index);
    case 15:
        device.clock->skewSeconds = Pick(2 * MOST_CLOCK_SKEW_SECONDS) - MOST_CLOCK_SKEW_SECONDS;
        return Note("device {} sets its clock {} s off", device.index, device.clock->skewSeconds);
    case 16: return DamageTheCloud(device);
    case 17:
    case 18:
    case 19: return Write(device);
    case 20: return PowerCut(device);
    case 21: return DamageWhileClosed(device);
    case 22: return Chance(3) ? StartOffline(device) : Write(device);
    default: return;
    }
}

SharedBytes Simulation::NewSave(Device& device) {
    if (!device.game)
        return saves.NewPayload(device.index, device.signIn->PlayerId(), random);
    // Until the boot's sync ends no farm is open, and the game has none to save.
    if (device.game->Booting())
        return nullptr;
    try {
        return saves.GamePayload(device.index, device.signIn->PlayerId(), *device.game, random,
                                 device.clock->UtcNow());
    } catch (const std::exception& failure) {
        Note("device {} could not save: {}", device.index, failure.what());
        return nullptr;
    }
}

void Simulation::Write(Device& device) {
    if (device.game)
        return Play(device);
    if (device.write && device.write->IsRunning())
        return;
    if (const SharedBytes payload = NewSave(device))
        WriteOut(device, payload);
}

void Simulation::Play(Device& device) {
    if (device.game->Booting()) {
        device.game->PressPlay();
        return Note("device {} presses Play during the boot's sync", device.index);
    }
    device.game->PressPlay();
    if (const SharedBytes payload = NewSave(device))
        Note("device {} saves {}", device.index, saves.Tag(payload));
}

std::optional<std::string> Simulation::WriteBegins(Device& device, const SharedBytes& payload) {
    const std::optional<LocalCopy> current = device.disk->Stored();
    // The device's copy stays its recorded owner's until a sync hands it over to who is signed in now.
    const std::optional<std::string> owner =
        device.disk->pointer ? device.disk->pointer->owner : std::nullopt;
    if (owner != players::KeyOf(device.signIn->PlayerId()))
        saves.MadeBeforeTheHandOver(payload);
    return current && current->saveFileOwed ? std::optional(current->payloadHash) : std::nullopt;
}

void Simulation::WriteOut(Device& device, const SharedBytes& payload) {
    const bool fresh = Chance(10);
    device.writing = saves.Tag(payload);
    const std::optional<std::string> owed = WriteBegins(device, payload);
    Note("device {} writes {}{}", device.index, device.writing, fresh ? " as a new playthrough" : "");
    device.write = Written(*this, device.index, payload,
                           fresh ? CloudSavePlaythrough::New : CloudSavePlaythrough::Continue, owed);
}

engine::Task<> Simulation::Written(Simulation& simulation, int index, SharedBytes payload,
                                   CloudSavePlaythrough playthrough, std::optional<std::string> owed) {
    Device& device = simulation.devices[index];
    CloudSaveServiceCore* const service = device.service.get();
    try {
        co_await service->WriteAsync(payload, playthrough, CloudSaveHints{}, {});
    } catch (const std::exception& failure) {
        simulation.Note("device {} write failed: {}", index, failure.what());
        device.writeFailed = true;
        co_return;
    }
    // A write of a service that a kill replaced meanwhile was never acknowledged to its game.
    if (device.service.get() != service)
        co_return;
    simulation.Note("device {} wrote {}", index, simulation.saves.Tag(payload));
    simulation.saves.Acknowledge(index, payload);
    if (owed)
        simulation.saves.Replaced(*owed);
}

void Simulation::Sync(Device& device) {
    if (device.game) {
        Note("device {} asks for a sync", device.index);
        return device.game->SyncNow();
    }
    if (device.sync && device.sync->IsRunning())
        return;
    device.cancel = {};
    device.replacedUnseen.clear();
    Note("device {} syncs", device.index);
    device.sync = device.service->SyncAsync(device.cancel);
    device.callFrames = 0;
    watchers.push_back(Answered(*this, device.index, *device.sync, device.service.get()));
}

engine::Task<> Simulation::Answered(Simulation& simulation, int index, engine::Task<CloudSyncResult> sync,
                                    CloudSaveServiceCore* service) {
    CloudSyncResult answer;
    try {
        answer = co_await sync;
    } catch (const std::exception& failure) {
        simulation.Note("device {} sync threw {}: {}", index, NameOfException(failure), failure.what());
        if (simulation.devices[index].service.get() == service)
            simulation.saves.JudgementEnded(index);
        co_return;
    }
    simulation.Note("device {} synced: {}{}", index, NameOf(answer.outcome),
                    answer.ownerChange != CloudSaveOwnerChange::None
                        ? fmt::format(", {}", NameOf(answer.ownerChange))
                        : "");
    // While settling, the whole account shows why a device does not come to rest.
    if (simulation.settling && answer.report)
        simulation.Note("  {}", answer.report->ToString());
    if (!answer.report)
        simulation.result.problems.push_back(
            fmt::format("device {}: a sync answered without a report", index));
    Device& device = simulation.devices[index];
    if (device.service.get() == service)
        device.answered = answer.outcome;
    if (device.service.get() == service && answer.localChanged)
        simulation.saves.HandedToTheGame(index, answer.data, simulation.result, "the answer");
    if (device.service.get() == service && !device.judged && answer.ownerChange == CloudSaveOwnerChange::None)
        for (const std::string& tag : device.replacedUnseen)
            simulation.result.problems.push_back(fmt::format(
                "step {}: a download replaced {} on device {}, which the cloud never saw, unasked",
                simulation.step, tag, index));
    device.replacedUnseen.clear();
    device.judged = false;
    if (device.service.get() == service)
        simulation.saves.JudgementEnded(index);
    if (answer.ownerChange == CloudSaveOwnerChange::None)
        co_return;
    if (!device.ownerChangeToTell)
        simulation.result.problems.push_back(
            fmt::format("step {}: device {} was told of an owner change ({}) it had been told of",
                        simulation.step, index, NameOf(answer.ownerChange)));
    // Without a game, the simulation acts on the change as a game with nothing to clear would, at once.
    if (!device.game && device.service.get() == service) {
        device.ownerChangeToTell = false;
        device.actedOnTheOwner = true;
        (void)service->RecordTheOwnerChangeToldAsync(answer.ownerChange);
    }
}

void Simulation::ChangeTheSignIn(Device& device) {
    const int choice = Pick(4);
    if (choice == 0) {
        device.signIn->SignOut();
        Note("device {} signs out", device.index);
    } else {
        const std::string_view account = ACCOUNTS[choice == 1 ? 1 : 0];
        device.signIn->SignIn(std::string(account));
        Note("device {} signs in as {}", device.index, account);
    }
}

void Simulation::ToTheBackground(Device& device) {
    if (!device.game || device.game->Booting())
        return;
    Note("device {} goes to the background", device.index);
    const bool syncing = device.sync && device.sync->IsRunning();
    // Where nothing of the cloud runs, the hand-over packs and hands the save over before it returns.
    const bool atOnce = device.game->CloudIsIdle() && !syncing;
    device.writeFailed = false;
    device.game->PressPlay();
    const SharedBytes payload = NewSave(device);
    if (!payload)
        return;
    device.handedOver.clear();
    const int syncsBefore = device.syncsBegun;
    device.game->ToTheBackground();
    if (atOnce && device.handedOver != PayloadHashOf(View(payload)))
        result.problems.push_back(
            fmt::format("step {}: device {} went to the background with {} and handed nothing over", step,
                        device.index, saves.Tag(payload)));
    Frames(1 + Pick(30));
    // A sync that the device owed runs with the hand-over, and may give its copy to another account.
    CheckTheHandOver(device, payload, !atOnce || device.syncsBegun != syncsBefore);
    if (Chance(2))
        Kill(device);
}

} // namespace qeld::cloudsave::simulation
