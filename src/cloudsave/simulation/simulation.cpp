/*
 * Plays simulated devices against one shared cloud and one clock, and stops at the first broken
 * rule. The constructor equips the devices and starts them; Run then plays a step, lets frames
 * pass, restarts or reconnects devices where due, and checks the outcome, settling at the end if
 * no problem came up. Start rebuilds the service over the disk that outlives it, and Launch puts a
 * watched wrapper between the service and the game, so that writes and syncs are recorded in the
 * shared saves ledger. Callbacks carry the service they were made for and do nothing once a
 * restart has replaced it.
 */
#include "cloudsave/simulation/simulation.h"

#include "cloudsave/records/bytes.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/simulation/simulation_run.h"
#include "cloudsave/simulation/watched_store.h"

#include <fmt/format.h>

#include <thread>

namespace qeld::cloudsave::simulation {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 30;
constexpr std::string_view DOCUMENT = "meadow";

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
    // One game more than the devices need, under the index just past the last device.
    // CompetingVersion takes from it the payloads that a device outside the run writes.
    if (options.games)
        elsewhere = options.games(DEVICES);
    for (Device& device : Active()) {
        // The index is the device's offset within the devices array, so Active() has to yield
        // references into that array and not copies.
        const int i = device.index = static_cast<int>(&device - devices.data());
        device.install = std::make_shared<FixedCloudSaveInstallIdentity>(fmt::format("install-{}", i),
                                                                         std::string(DEVICE_NAMES[i]));
        device.clock = std::make_shared<SkewedClock>(clock);
        if (options.games)
            device.game = options.games(i);
        // Set before Start, so that pointer writes of the very first launch are seen too. The hook
        // belongs to the disk object, so whoever replaces the disk has to set it again, as Wipe
        // does.
        device.disk->pointerWriteSeen = [this, &device](const OwnerPointer& written, bool failed) {
            SeeThePointerWrite(device, written, failed);
        };
        Start(device);
    }
}

CloudSaveSimulationResult Simulation::Run(int steps) {
    // The step counter is a member because checks called from hooks put it in their messages. The
    // first step that adds a problem is the last one played.
    for (; step < steps && result.problems.empty(); ++step) {
        PlayOneStep();
        Frames(1 + Pick(4));
        // Comes before the checks: a device whose power went has a disposed service until this
        // restarts it.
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
    // Settling takes a run without problems, since its checks would only pile further messages on
    // the first failure.
    if (result.problems.empty())
        SettleWithTheFaultsOff();
    result.acknowledged = saves.Acknowledged();
    result.trace = std::move(trace);
    // The result is a member, so without the move it would be copied. It is left moved-from along
    // with the trace, which makes Run good for one call per Simulation.
    return std::move(result);
}

// Serves the first launch and every restart alike. The disk, sign-in, clock, store options and
// install identity carry over, while the store, its watcher and the service are built anew.
void Simulation::Start(Device& device) {
    // What the disk holds untold is told again by the next launch: it never learnt of the telling.
    if (device.disk->pointer && device.disk->pointer->untoldOwnerChange != CloudSaveOwnerChange::None)
        device.ownerChangeToTell = true;
    if (device.game)
        device.game->Closed();
    // The wrapper goes before the service it was built over, and the game that was launched with
    // the wrapper has been closed before both.
    device.served.reset();
    device.service.reset();
    device.store = cloud->StoreFor(device.signIn, device.options);
    CloudSaveConfiguration configuration(PlatformId{std::string(DOCUMENT), std::string(DOCUMENT)},
                                         Rule(device.index), Writer(device.index));
    configuration.payloadWork = payloadWork;
    device.watched = std::make_shared<CommitWatchingStore>(
        device.store, [this, &device](std::optional<CloudSaveCall> call, const SharedBytes& bytes) {
            reachedTheCloud.insert(FingerprintOf(CloudStoreVersion{bytes, {}, {}}));
            // Without a call there is no commit to judge, but the bytes are still recorded and
            // searched for damage.
            if (call)
                CheckTheCommit(device, *call);
            CheckNoDamageTravels(device, bytes);
        });
    // The watcher is new at each start, so a device that is offline has to be cut off again here.
    device.watched->offline = device.offline;
    device.service = std::make_unique<CloudSaveServiceCore>(std::move(configuration), device.signIn,
                                                            device.watched, EPlatform::Android, device.disk,
                                                            device.clock, nullptr, device.install);
    // The service is new at each start and the disk after each wipe, so the breakages asked for
    // are applied again every time.
    device.service->Break(options.breakage);
    device.disk->losesCopiesThatWait = options.disks.losesCopiesThatWait;
    device.disk->readsEveryCopyAsAgreed = options.disks.readsEveryCopyAsAgreed;
    device.disposed = false;
    device.powerWent = false;
    device.actedOnTheOwner = false;
    device.watching.clear();
    // An event that arrives while the service is marked as disposed is noted here and turned into
    // a problem by CheckCalls.
    device.watching.push_back(device.service->StatusChanged().Subscribe([&device](CloudSyncStatus) {
        if (device.disposed)
            device.eventAfterDispose = true;
    }));
    device.sync.reset();
    device.write.reset();
    device.replacedUnseen.clear();
    saves.JudgementEnded(device.index);
    // StartOffline relies on this reset: it sets the flag after its Kill has come through here,
    // and any later restart ends the offline check.
    device.startedOfflineAlone = false;
    device.waitingForASyncSince.reset();
    if (device.game)
        Launch(device);
}

void Simulation::Launch(Device& device) {
    // Kept as a mark of which service the callbacks belong to, to be compared with the device's
    // current one.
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
                    // SeeThePointerWrite uses this up when the disk records the change as told; a
                    // record without it is a problem.
                    device.actedOnTheOwner = true;
                },
        });
    // Read before the launch, because the game may sync at once and replace the copy. Run compares
    // the started game with this one after each step.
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

// Works out what the payload means before the write begins to matter, and returns the function
// that books the outcome once the write has ended.
std::function<void(bool)> Simulation::HandedOver(Device& device, const SharedBytes& payload,
                                                 const CloudSaveServiceCore* service) {
    device.handedOver = PayloadHashOf(View(payload));
    const std::optional<std::string> owed = WriteBegins(device, payload);
    // Farms packed as they lay, as the start packs them, are no save of the player's to acknowledge; where
    // they still hold the save that the game runs on, as after slots come back beside it, they carry it on.
    const bool saved = saves.IsAGameSave(payload);
    const std::optional<std::string> ranOn =
        saves.GameFile(device.index) ? saves.FollowedTag(*saves.GameFile(device.index)) : std::nullopt;
    // Set when the payload is no save of the player's but still carries the code of the save the
    // game runs on. The ledger then follows that save on into the new payload.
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
            // From here on CheckTheHandOver leaves this device alone, since its copy may rightly
            // lack the payload.
            device.writeFailed = true;
            return;
        }
        Note("device {} wrote {}", device.index, saves.Tag(payload));
        // A payload that is neither a game save nor carries one on is written without any entry as
        // acknowledged or carried.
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
    // Frames counts this up while the sync runs, and CheckCalls compares it with the longest a
    // call may take.
    device.callFrames = 0;
    watchers.push_back(Answered(*this, device.index, sync, device.service.get()));
}

bool Simulation::CloudWorkRuns(const Device& device) const {
    return (device.sync && device.sync->IsRunning()) ||
           (device.game && (device.game->Booting() || !device.game->CloudIsIdle()));
}

// Until nothing runs, or as long as a call may take.
void Simulation::AwaitTheCloud(Device& device) {
    // Running out of frames is not reported here; a sync that still hangs is caught by CheckCalls
    // or CheckAgreement.
    for (int frame = 0; frame < LONGEST_CALL_FRAMES && CloudWorkRuns(device); ++frame)
        Frames(1);
}

// Stricter than CloudWorkRuns alone: local writes and the service's own work must have ended too.
// Wipe depends on this before it takes the disk away.
bool Simulation::Idle(const Device& device) const {
    return !CloudWorkRuns(device) && (!device.write || !device.write->IsRunning()) &&
           device.service->IsIdle();
}

double Simulation::SecondsNow() const {
    return static_cast<double>(clock->UtcNow().ticks) / engine::UtcTime::TICKS_PER_SECOND;
}

void Simulation::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the world, so whatever resumes in this frame already reads the
        // new time.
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
                // The flag keeps one cut from being handled again in later frames. The service is
                // marked disposed after Dispose returns, so events raised during Dispose itself do
                // not count as late.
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
