#include "cloudsave/simulation/simulation.h"

#include "cloudsave/records/bytes.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/simulation/simulation_run.h"
#include "cloudsave/simulation/watched_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

namespace qeld::cloudsave::simulation {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 30;
constexpr std::string_view DOCUMENT = "meadow";
constexpr std::array<std::string_view, DEVICES> DEVICE_NAMES = {"", "Pixel 7", "Tablette de Zoé"};
// How far a device's clock may stand from the others'.
constexpr int MOST_CLOCK_SKEW_SECONDS = 3 * 3600;

} // namespace

Simulation::Simulation(std::uint64_t seed, const CloudSaveSimulationOptions& options)
    : random(seed),
      cloud(options.standIn ? SimulatedCloud::StandIn(std::string(DOCUMENT), seed, options.fromWorkers, clock)
                            : SimulatedCloud::Development(std::string(DOCUMENT), random, clock)),
      options(options),
      active(options.oneDevice ? 1 : DEVICES) {
    Note("{}{}", cloud->Describe(), options.oneDevice ? ", one device" : "");
    // A game still keeps what the cloud lost that way, on the device that wrote it.
    if (!options.games)
        cloud->blindlyOverwritten = [this](const std::vector<CloudStoreVersion>& raced) {
            for (const CloudStoreVersion& version : raced)
                saves.Replaced(FingerprintOf(version));
        };
    if (options.games)
        elsewhere = options.games(DEVICES);
    for (Device& device : Active()) {
        const int i = device.index = static_cast<int>(&device - devices.data());
        device.install = std::make_shared<FixedCloudSaveInstallIdentity>(fmt::format("install-{}", i),
                                                                         std::string(DEVICE_NAMES[i]));
        device.clock = std::make_shared<SkewedClock>(clock);
        if (options.games)
            device.game = options.games(i);
        device.disk->pointerWriteSeen = [this, &device](const OwnerPointer& written, bool failed) {
            SeeThePointerWrite(device, written, failed);
        };
        Start(device);
    }
}

CloudSaveSimulationResult Simulation::Run(int steps) {
    for (; step < steps && result.problems.empty(); ++step) {
        PlayOneStep();
        Frames(1 + Pick(4));
        RestartWhereThePowerWent();
        ConnectAgainWhereDue();
        for (Device& device : Active())
            if (device.game)
                CheckTheStartTookTheCodeBack(device, device.copyAtLaunch);
        if (saves.Following())
            saves.CheckNothingLost(AllHeld(), result, step, Kept());
        CheckCalls(step);
        CheckEveryCloudHoldsItsOwnAccountsSaves(step);
    }
    if (result.problems.empty())
        SettleWithTheFaultsOff();
    result.acknowledged = saves.Acknowledged();
    result.trace = std::move(trace);
    return std::move(result);
}

void Simulation::Start(Device& device) {
    // What the disk holds untold is told again by the next launch: it never learnt of the telling.
    if (device.disk->pointer && device.disk->pointer->untoldOwnerChange != CloudSaveOwnerChange::None)
        device.ownerChangeToTell = true;
    if (device.game)
        device.game->Closed();
    device.served.reset();
    device.service.reset();
    device.store = cloud->StoreFor(device.signIn, device.options);
    CloudSaveConfiguration configuration(PlatformId{std::string(DOCUMENT), std::string(DOCUMENT)},
                                         Rule(device.index), Writer(device.index));
    configuration.payloadWork = payloadWork;
    device.watched = std::make_shared<CommitWatchingStore>(
        device.store, [this, &device](std::optional<CloudSaveCall> call, const SharedBytes& bytes) {
            reachedTheCloud.insert(FingerprintOf(CloudStoreVersion{bytes, {}, {}}));
            if (call)
                CheckTheCommit(device, *call);
            CheckNoDamageTravels(device, bytes);
        });
    device.watched->offline = device.offline;
    device.service = std::make_unique<CloudSaveServiceCore>(std::move(configuration), device.signIn,
                                                            device.watched, EPlatform::Android, device.disk,
                                                            device.clock, nullptr, device.install);
    device.service->Break(options.breakage);
    device.disk->losesCopiesThatWait = options.disks.losesCopiesThatWait;
    device.disk->readsEveryCopyAsAgreed = options.disks.readsEveryCopyAsAgreed;
    device.disposed = false;
    device.powerWent = false;
    device.actedOnTheOwner = false;
    device.watching.clear();
    device.watching.push_back(device.service->StatusChanged().Subscribe([&device](CloudSyncStatus) {
        if (device.disposed)
            device.eventAfterDispose = true;
    }));
    device.sync.reset();
    device.write.reset();
    device.replacedUnseen.clear();
    saves.JudgementEnded(device.index);
    device.startedOfflineAlone = false;
    device.waitingForASyncSince.reset();
    if (device.game)
        Launch(device);
}

void Simulation::Launch(Device& device) {
    const CloudSaveServiceCore* const service = device.service.get();
    device.served = std::make_unique<WatchedService>(
        *device.service,
        WatchedService::Watchers{
            .writing = [this, &device,
                        service](const SharedBytes& payload) { return HandedOver(device, payload, service); },
            .syncing =
                [this, &device, service](const engine::Task<CloudSyncResult>& sync) {
                    WatchTheSync(device, sync, service);
                },
            // Told once the game acted on it, and not before: until then every sync tells it again.
            .actedOnTheOwner =
                [&device, service](CloudSaveOwnerChange) {
                    if (device.service.get() != service)
                        return;
                    device.ownerChangeToTell = false;
                    device.actedOnTheOwner = true;
                },
        });
    const std::optional<LocalCopy> copy = device.disk->Stored();
    device.copyAtLaunch = copy ? copy->payload : nullptr;
    Note("device {} starts", device.index);
    device.game->Launch({
        .service = *device.served,
        .deviceTime = [clock = device.clock] { return clock->UtcNow(); },
        .seconds = [this] { return SecondsNow(); },
        .player = Player(),
    });
}

std::function<void(bool)> Simulation::HandedOver(Device& device, const SharedBytes& payload,
                                                 const CloudSaveServiceCore* service) {
    device.handedOver = PayloadHashOf(View(payload));
    const std::optional<std::string> owed = WriteBegins(device, payload);
    // Farms packed as they lay, as the start packs them, are no save of the player's to acknowledge; where
    // they still hold the save that the game runs on, as after slots come back beside it, they carry it on.
    const bool saved = saves.IsAGameSave(payload);
    const std::optional<std::string> ranOn =
        saves.GameFile(device.index) ? saves.FollowedTag(*saves.GameFile(device.index)) : std::nullopt;
    const std::optional<std::string> carried =
        !saved && ranOn && device.game->CarriesCode(payload, *ranOn) ? ranOn : std::nullopt;
    if (!saved)
        saves.Packed(payload);
    Note("device {} hands {} to the library", device.index, carried ? *carried : saves.Tag(payload));
    return [this, &device, payload, owed, saved, carried, service](bool written) {
        // A write of a service that a kill replaced meanwhile was never acknowledged to its game.
        if (device.service.get() != service)
            return;
        if (!written) {
            Note("device {} write of {} failed", device.index, saves.Tag(payload));
            device.writeFailed = true;
            return;
        }
        Note("device {} wrote {}", device.index, saves.Tag(payload));
        if (saved)
            saves.Acknowledge(device.index, payload);
        else if (carried)
            saves.CarriedOn(device.index, payload);
        // A write over a copy still owed to the game's save file replaces it: the game never ran on it.
        if (owed)
            saves.Replaced(*owed);
    };
}

void Simulation::WatchTheSync(Device& device, const engine::Task<CloudSyncResult>& sync,
                              const CloudSaveServiceCore* service) {
    if (device.service.get() != service)
        return;
    device.replacedUnseen.clear();
    Note("device {} syncs", device.index);
    ++device.syncsBegun;
    device.sync = sync;
    device.callFrames = 0;
    watchers.push_back(Answered(*this, device.index, sync, device.service.get()));
}

bool Simulation::CloudWorkRuns(const Device& device) const {
    return (device.sync && device.sync->IsRunning()) ||
           (device.game && (device.game->Booting() || !device.game->CloudIsIdle()));
}

// Until nothing runs, or as long as a call may take.
void Simulation::AwaitTheCloud(Device& device) {
    for (int frame = 0; frame < LONGEST_CALL_FRAMES && CloudWorkRuns(device); ++frame)
        Frames(1);
}

policies::Picker Simulation::Player() {
    return [this](SharedConflict conflict, engine::CancellationToken) {
        // Settling, the player picks the same save on every device, as a person would.
        if (settling)
            return Chosen(
                *std::ranges::max_element(conflict->saves, {},
                                          [](const SharedSave& save) { return save->metadata.payloadHash; }),
                false);
        const int choice = Pick(3);
        // Over a game, the player picks any of the versions, which the game keeps whichever it is.
        const SharedSave picked = options.games
                                      ? conflict->saves[Pick(static_cast<int>(conflict->saves.size()))]
                                      : conflict->saves.front();
        return Chosen(choice == 0 ? picked : nullptr, choice == 2 && !settling);
    };
}

CloudSaveConflictResolver Simulation::Rule(int index) {
    const policies::Picker picker = [this, index, player = Player()](SharedConflict conflict,
                                                                     engine::CancellationToken token) {
        saves.Judged(index, *conflict);
        devices[index].judged = true;
        Note("device {} asks the player between {} saves", index, conflict->saves.size());
        if (options.oneDevice)
            result.problems.push_back(
                fmt::format("step {}: the rule asked the player with one device and no faults", step));
        // Through the game's own cloud code, which shows the player its conflict screen where it can.
        if (devices[index].game)
            return devices[index].game->PickConflict(std::move(conflict), std::move(token));
        return player(std::move(conflict), std::move(token));
    };
    const policies::MergeFunction merge = [this](SharedConflict conflict, engine::CancellationToken) {
        return Merged(saves.Merge(*conflict));
    };
    // The game merges nothing: a tie goes to the first.
    if (options.games)
        return policies::Chain(
            {policies::AskPlayer(picker), policies::HighestProgress, policies::NewestWins});
    return policies::Chain({policies::AskPlayer(picker), policies::HighestProgress, policies::NewestWins,
                            policies::Merge(merge)});
}

engine::Task<SharedSave> Simulation::Chosen(SharedSave save, bool cancelled) {
    if (cancelled)
        throw engine::TaskCancelled();
    co_return save;
}

engine::Task<SharedBytes> Simulation::Merged(SharedBytes bytes) {
    co_return bytes;
}

SaveFileWriter Simulation::Writer(int index) {
    return [this, index](std::string document, SharedBytes payload, engine::CancellationToken token) {
        if (std::exchange(writerThrows[index], false))
            throw std::runtime_error("The simulated save file could not be written.");
        Note("device {} writes {} into its save file", index, saves.Tag(payload));
        if (devices[index].game)
            return Applied(*this, index, std::move(document), std::move(payload), std::move(token));
        saves.HandedToTheGame(index, payload, result, "the writer");
        return Done();
    };
}

// Through the game's own writer.
engine::Task<> Simulation::Applied(Simulation& simulation, int index, std::string document,
                                   SharedBytes payload, engine::CancellationToken token) {
    Device& device = simulation.devices[index];
    const std::optional<std::string> before = simulation.saves.GameFile(index);
    co_await device.game->Apply(std::move(document), payload, device.judged, std::move(token));
    // A farm of another account, or of nobody, is put aside on purpose when the device changes hands.
    if (const auto tag = before ? simulation.saves.FollowedTag(*before) : std::nullopt;
        tag && !simulation.reachedTheCloud.contains(*before) && *before != PayloadHashOf(View(payload)) &&
        simulation.saves.MadeFor(*before, device.signIn->PlayerId()))
        device.replacedUnseen.push_back(*tag);
    simulation.saves.HandedToTheGame(index, payload, simulation.result, "the writer");
}

engine::Task<> Simulation::Done() {
    co_return;
}

bool Simulation::Idle(const Device& device) const {
    return !CloudWorkRuns(device) && (!device.write || !device.write->IsRunning()) &&
           device.service->IsIdle();
}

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

void Simulation::GameFault(Device& device) {
    device.game->TearTheNextWrite();
    Note("device {} tears its next write", device.index);
    if (const SharedBytes payload = NewSave(device))
        Note("device {} saved {} all the same", device.index, saves.Tag(payload));
    Kill(device);
}

void Simulation::PowerCut(Device& device) {
    device.game->CutThePowerSoon(random);
    Note("device {} will lose its power", device.index);
    if (Chance(2)) {
        if (const SharedBytes payload = NewSave(device))
            Note("device {} saved {} before the power went", device.index, saves.Tag(payload));
    } else {
        Sync(device);
        Frames(1 + Pick(30));
    }
    Kill(device);
}

void Simulation::Wipe(Device& device) {
    if (!Idle(device))
        return;
    if (device.game)
        device.game->Closed();
    device.service->Dispose();
    device.disk = std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    device.disk->pointerWriteSeen = [this, &device](const OwnerPointer& written, bool failed) {
        SeeThePointerWrite(device, written, failed);
    };
    device.install = std::make_shared<FixedCloudSaveInstallIdentity>(
        fmt::format("install-{}-{}", device.index, ++device.wipes), std::string(DEVICE_NAMES[device.index]));
    device.ownerChangeToTell = false;
    saves.Wiping([&](std::string_view tag) {
        return std::ranges::any_of(
            Active(), [&](Device& other) { return other.index != device.index && other.game->Keeps(tag); });
    });
    device.game->Wipe();
    Note("device {} is wiped and joins again", device.index);
    // Before the game's launch, whose sync may hand it a save at once.
    saves.Forget(device.index, AllHeld(), Kept());
    Start(device);
}

void Simulation::DamageTheCloud(Device& device) {
    Note("the cloud of device {} {}", device.index, cloud->Corrupt(*device.store, random));
    saves.Forget(std::nullopt, AllHeld(), Kept());
}

std::function<bool(std::string_view)> Simulation::Kept() {
    if (!options.games)
        return {};
    return [this](std::string_view tag) {
        return std::ranges::any_of(Active(), [&](Device& device) { return device.game->Keeps(tag); });
    };
}

void Simulation::StoreFault(Device& device) {
    Note("device {} store {}", device.index, cloud->Fault(*device.store, *device.options, random));
}

void Simulation::Kill(Device& device, const std::function<void()>& whileClosed) {
    if (Chance(3)) {
        device.service->Dispose();
        device.disposed = true;
        Note("device {} disposes of its service", device.index);
        Frames(1 + Pick(3));
    }
    Note("device {} killed", device.index);
    if (device.game)
        device.game->Closed();
    if (whileClosed)
        whileClosed();
    Start(device);
}

void Simulation::StartOffline(Device& device) {
    if (device.offline || !device.game)
        return;
    device.offline = true;
    device.backOnlineAt = step + 1 + Pick(20);
    Note("device {} loses its connection", device.index);
    Kill(device);
    device.startedOfflineAlone = device.signIn->IsSignedIn();
    device.connectedAgainAt.reset();
}

void Simulation::ConnectAgainWhereDue() {
    for (Device& device : Active()) {
        if (!device.offline || (step < device.backOnlineAt && !settling))
            continue;
        device.offline = device.watched->offline = false;
        device.connectedAgainAt = SecondsNow();
        Note("device {} has its connection back", device.index);
    }
}

void Simulation::DamageWhileClosed(Device& device) {
    Kill(device, [&] {
        Note("device {} is closed, and its disk {}", device.index, device.game->DamageWhileClosed(random));
        // What only the damaged code held is lost with it, which no device can help; as after a wipe, a save
        // whose code no game keeps now is only the library's, for a choice to let go.
        saves.DamagedTheGamesFiles(device.index, AllHeld(), Kept());
        saves.Wiping(Kept());
    });
}

void Simulation::DeviceFault(Device& device) {
    switch (Pick(3)) {
    case 0: device.disk->failNextWrite = true; break;
    case 1: device.disk->failNextKeptRead = true; break;
    default: writerThrows[device.index] = true; break;
    }
    Note("device {} disk fault", device.index);
}

void Simulation::CompetingVersion(Device& device) {
    if (!device.signIn->IsSignedIn() || !cloud->TakesForeignVersions())
        return;
    const SharedBytes payload =
        elsewhere ? saves.GamePayload(DEVICES, device.signIn->PlayerId(), *elsewhere, random, clock->UtcNow())
                  : saves.NewPayload(DEVICES, device.signIn->PlayerId(), random);
    cloud->CompetingVersion(*device.store, payload, clock->UtcNow());
    saves.Foreign(payload);
    Note("another device wrote {} for {}", saves.Tag(payload), device.signIn->PlayerId());
}

void Simulation::RestartWhereThePowerWent() {
    for (Device& device : Active())
        if (std::exchange(device.powerWent, false))
            Kill(device);
}

double Simulation::SecondsNow() const {
    return static_cast<double>(clock->UtcNow().ticks) / engine::UtcTime::TICKS_PER_SECOND;
}

void Simulation::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock->Advance(FRAME_SECONDS);
        world.Step(FRAME_SECONDS);
        // Answers from workers take a moment of real time.
        if (options.fromWorkers)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        for (Device& device : Active()) {
            if (device.sync && device.sync->IsRunning())
                ++device.callFrames;
            // The app goes with the power, and starts again after the step.
            if (device.game && !device.powerWent && device.game->PowerWent()) {
                device.powerWent = true;
                device.service->Dispose();
                device.disposed = true;
                Note("device {} lost its power", device.index);
            }
        }
    }
    std::erase_if(watchers, [](const engine::Task<>& watcher) { return !watcher.IsRunning(); });
}

} // namespace qeld::cloudsave::simulation

namespace qeld::cloudsave {

CloudSaveSimulationResult RunCloudSaveSimulation(std::uint64_t seed, int steps) {
    return RunCloudSaveSimulation(seed, CloudSaveSimulationOptions{.steps = steps});
}

CloudSaveSimulationResult RunCloudSaveSimulation(std::uint64_t seed,
                                                 const CloudSaveSimulationOptions& options) {
    return simulation::Simulation(seed, options).Run(options.steps);
}

std::string ReplayLine(std::uint64_t seed, const CloudSaveSimulationOptions& options) {
    const std::string_view test = options.standIn ? (options.fromWorkers ? "ThreadedStandIn*" : "StandIn*")
                                  : options.oneDevice ? "OneDevice*"
                                                      : "Keeps*";
    return fmt::format(
        "QELD_CLOUD_SEED={} build/release/cloudsave_test --gtest_filter='CloudSaveSimulation.{}'", seed,
        test);
}

} // namespace qeld::cloudsave