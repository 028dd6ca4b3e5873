// One seeded run of the cloud save simulation: its devices, the cloud they share, and what it follows of
// the saves they make. simulation.cpp sets the devices up, launches their games and moves the clocks;
// simulation_moves.cpp plays the player's moves and hears the answers; simulation_faults.cpp plays the
// kills and the faults of the store, the disk and the device; simulation_player.cpp is the player before
// a choice, the rule and the save-file writer; simulation_checks.cpp checks what the library promises and
// settles the devices at the end. A seed replays exactly only while the random draws keep their order,
// wherever they are made.
#pragma once

#include "cloudsave/device/memory_storage.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave/simulation/simulated_clouds.h"
#include "cloudsave/simulation/simulated_saves.h"
#include "cloudsave/simulation/simulation.h"
#include "cloudsave/simulation/watched_service.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qeld::cloudsave {
class CommitWatchingStore;
} // namespace qeld::cloudsave

namespace qeld::cloudsave::simulation {

inline constexpr int DEVICES = 3;
// Longer than any store call may take, so a call still running then never ends.
inline constexpr int LONGEST_CALL_FRAMES = 30 * 30;
inline constexpr std::array<std::string_view, 2> ACCOUNTS = {"ada", "bea"};
inline constexpr std::array<std::string_view, DEVICES> DEVICE_NAMES = {"", "Pixel 7", "Tablette de Zoé"};

// A device's clock, which may be set wrong: it moves with the others, ahead of them or behind.
class SkewedClock final : public ICloudSaveClock {
public:
    explicit SkewedClock(std::shared_ptr<ICloudSaveClock> shared) : shared(std::move(shared)) {}

    engine::UtcTime UtcNow() override {
        engine::UtcTime now = shared->UtcNow();
        now.ticks += skewSeconds * engine::UtcTime::TICKS_PER_SECOND;
        return now;
    }

    std::int64_t skewSeconds = 0;

private:
    const std::shared_ptr<ICloudSaveClock> shared;
};

// One simulated install: its disk outlives its kills, its service and store do not.
struct Device {
    int index = 0;
    std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> disk =
        std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    std::shared_ptr<ICloudSaveInstallIdentity> install;
    std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
    std::shared_ptr<MockCloudStoreOptions> options = std::make_shared<MockCloudStoreOptions>();
    std::shared_ptr<ICloudSaveStoreAdapter> store;
    std::shared_ptr<CommitWatchingStore> watched;
    std::unique_ptr<CloudSaveServiceCore> service;
    std::unique_ptr<SimulatedGame> game;
    // The service as the game's own code calls it, for the run of the app since its launch.
    std::unique_ptr<WatchedService> served;
    // The payload that the device kept for the cloud as the app last started.
    SharedBytes copyAtLaunch;
    // The last payload that the game's code began to hand over, and the syncs that it began.
    std::string handedOver;
    int syncsBegun = 0;
    // Without a connection every call of the store fails, until the step at which it comes back.
    bool offline = false;
    int backOnlineAt = 0;
    // The app started without a connection and nothing but its coming back touched the device since: a
    // minute later the farm has reached the cloud. The clock's seconds once it came back.
    bool startedOfflineAlone = false;
    std::optional<double> connectedAgainAt;
    // The clock's seconds when the faults went off while the cloud, having moved on, kept the device's save
    // waiting for a sync: a minute later on the title, the save has reached the cloud.
    std::optional<double> waitingForASyncSince;
    std::shared_ptr<SkewedClock> clock;
    // Whether a rule judged a conflict since a sync last answered, which a download that the judgement
    // left owed may follow in a later sync or launch; and the followed saves that the running sync's
    // downloads put aside although the cloud never saw them.
    bool judged = false;
    std::vector<std::string> replacedUnseen;
    bool writeFailed = false;
    int wipes = 0;
    // Owner changes recorded on the disk and not yet told, or told while their telling went unrecorded.
    bool ownerChangeToTell = false;
    // The game said that it acted on a change of owner, which the device may now record as told.
    bool actedOnTheOwner = false;
    std::optional<engine::Task<CloudSyncResult>> sync;
    // What the last sync that ended answered, none when it threw.
    std::optional<CloudSyncOutcome> answered;
    std::optional<engine::Task<>> write;
    std::string writing;
    engine::CancellationToken cancel;
    int callFrames = 0;
    bool disposed = false;
    bool powerWent = false;
    bool eventAfterDispose = false;
    std::vector<engine::Subscription> watching;
};

class Simulation {
public:
    Simulation(std::uint64_t seed, const CloudSaveSimulationOptions& options);
    CloudSaveSimulationResult Run(int steps);

private:
    template <class... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args) {
        trace.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    std::span<Device> Active() { return std::span(devices).first(active); }
    std::span<const Device> Active() const { return std::span(devices).first(active); }

    bool Chance(int oneIn) { return random() % static_cast<std::uint64_t>(oneIn) == 0; }
    int Pick(int count) { return static_cast<int>(random() % static_cast<std::uint64_t>(count)); }

    void Start(Device& device);
    CloudSaveConflictResolver Rule(int index);
    // The player before a conflict screen.
    policies::Picker Player();
    static engine::Task<SharedSave> Chosen(SharedSave save, bool cancelled);
    static engine::Task<SharedBytes> Merged(SharedBytes bytes);
    SaveFileWriter Writer(int index);
    static engine::Task<> Done();
    static engine::Task<> Applied(Simulation& simulation, int index, std::string document,
                                  SharedBytes payload, engine::CancellationToken token);
    // The app of a device with a game starts over the service of its launch.
    void Launch(Device& device);
    // The game's code begins to hand a payload over, and the answer hears whether it is on the device.
    std::function<void(bool)> HandedOver(Device& device, const SharedBytes& payload,
                                         const CloudSaveServiceCore* service);
    void WatchTheSync(Device& device, const engine::Task<CloudSyncResult>& sync,
                      const CloudSaveServiceCore* service);
    // A sync runs for the device, or its game's code is busy with the cloud.
    bool CloudWorkRuns(const Device& device) const;
    void AwaitTheCloud(Device& device);

    // Accounts change only between calls, uploads behind the game included.
    bool Idle(const Device& device) const;

    void PlayOneStep();

    // The payload that the device's game hands over, or none when its saving failed.
    SharedBytes NewSave(Device& device);

    void Write(Device& device);
    // The player of a device with a game plays on and saves; during the boot's sync Play waits for its end.
    void Play(Device& device);

    // Hands a save to the library.
    void WriteOut(Device& device, const SharedBytes& payload);
    // A write of the payload begins: answers the copy still owed to the game's save file, which it replaces.
    std::optional<std::string> WriteBegins(Device& device, const SharedBytes& payload);

    // A write over a copy still owed to the game's save file replaces it: the game never ran on it.
    static engine::Task<> Written(Simulation& simulation, int index, SharedBytes payload,
                                  CloudSavePlaythrough playthrough, std::optional<std::string> owed);

    void Sync(Device& device);
    static engine::Task<> Answered(Simulation& simulation, int index, engine::Task<CloudSyncResult> sync,
                                   CloudSaveServiceCore* service);
    void ChangeTheSignIn(Device& device);

    // The game saves on its way to the background and hands the save over at once; the system may end the
    // app a moment later.
    void ToTheBackground(Device& device);

    // A save of the game is cut off half-way through a file, and the app dies with it.
    void GameFault(Device& device);

    // The power goes while the game writes its files, saving or applying what a sync brought, and the app
    // goes with it.
    void PowerCut(Device& device);

    // The player clears the app's data, and the device joins again as a new install; what it alone held
    // goes with it.
    void Wipe(Device& device);

    // What only the damaged version held is lost by the cloud, which no device can help.
    void DamageTheCloud(Device& device);

    // Whether some device's game keeps a tagged save; none without games.
    std::function<bool(std::string_view)> Kept();

    void StoreFault(Device& device);

    // A kill ends the app at once. Sometimes the game disposes of the service first, which only marks and
    // cancels: nothing it raises may follow.
    void Kill(Device& device, const std::function<void()>& whileClosed = {});
    // The connection goes, the app starts again without it, and the connection comes back some steps later.
    void StartOffline(Device& device);
    void ConnectAgainWhereDue();

    // The disk damages a farm's code while the app is closed, and the app starts again over it.
    void DamageWhileClosed(Device& device);

    void DeviceFault(Device& device);
    void CompetingVersion(Device& device);
    void Frames(int count);
    // The shared clock, which no device's setting moves.
    double SecondsNow() const;
    // A device whose power went during the step starts again, with the power back.
    void RestartWhereThePowerWent();

    // A save made on the way to the background is the device's copy a moment later, unless its write
    // failed or a sync took the copy meanwhile.
    void CheckTheHandOver(const Device& device, const SharedBytes& payload, bool syncing);

    void CheckCalls(int step);
    void CheckEveryCloudHoldsItsOwnAccountsSaves(int step);

    // No upload commits over a copy that diverged, that the game's save file is still owed, while uploads
    // are paused or wait for an update, or for a player who is not the copy's owner.
    void CheckTheCommit(const Device& device, CloudSaveCall call);
    // What the disk damaged while the game was closed is no save of the player's, and never travels.
    void CheckNoDamageTravels(const Device& device, const SharedBytes& bytes);
    // Code that the disk deleted while the game was closed comes back at the start where the device's copy
    // of the cloud's save holds it.
    void CheckTheStartTookTheCodeBack(Device& device, const SharedBytes& copy);
    // A device that started offline has handed its farm to the cloud a minute after the connection came
    // back, without a restart.
    void CheckTheFarmWentOutOnceConnected();

    // A change of owner recorded on the disk is one to tell; so is one whose telling was not recorded.
    void SeeThePointerWrite(Device& device, const OwnerPointer& written, bool failed);

    std::vector<HeldSave> AllHeld() const;

    // Buffers are shared and never change, so each is read once.
    const std::string& FingerprintOf(const CloudStoreVersion& version) const;

    void SettleWithTheFaultsOff();
    // One sync of the device with nothing left running: whether it answered UpToDate and left every
    // device's copy, every game and the cloud as they were.
    bool SyncChangesNothing(Device& device);
    std::string StateOfTheDevices() const;

    // A device that could not record that the game took a save keeps owing it on its disk until its next
    // write or launch, and only then: the launch hands the game the same save once more and records it.
    void RelaunchWhereTheAnswerWentUnrecorded();

    void CheckAgreement();

    engine::World world;
    std::mt19937_64 random;
    const std::shared_ptr<ManualCloudSaveClock> clock = std::make_shared<ManualCloudSaveClock>();
    const std::unique_ptr<SimulatedCloud> cloud;
    const CloudSaveSimulationOptions options;
    const int active;
    int step = 0;
    // At once, so that a seed replays exactly.
    const std::shared_ptr<ICloudSavePayloadWork> payloadWork = std::make_shared<ImmediatePayloadWork>();
    bool settling = false;
    std::array<Device, DEVICES> devices;
    // The game of a device that the simulation does not play, which writes competing versions.
    std::unique_ptr<SimulatedGame> elsewhere;
    std::array<bool, DEVICES> writerThrows{};
    SimulatedSaves saves;
    std::vector<engine::Task<>> watchers;
    // The fingerprints of everything a device committed, landed or not.
    std::unordered_set<std::string> reachedTheCloud;
    mutable std::unordered_map<SharedBytes, std::string> fingerprints;
    std::vector<std::string> trace;
    CloudSaveSimulationResult result;
    // The library's log lines would drown the report of a failing seed.
    const engine::LogRedirect quiet{[](engine::LogLevel, std::string_view) {}};
};

} // namespace qeld::cloudsave::simulation
