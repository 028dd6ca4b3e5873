#pragma once

#include "cloud/cloud_save_bridge.h"
#include "cloudsave/simulation/simulated_game.h"
#include "engine/base/files/file_system.h"
#include "engine/base/files/power_cut.h"
#include "saves/files/save_folders.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The game's side of a simulated device: a data folder of its own on the disk, whose farms lie in "Saves"
// and whose copies lie in "Backup", taken, thinned, set aside, restored, packed and unpacked by the game's
// own saves code. A save writes one of three farms, with the save's tag in its code, as the game saves
// the farm being played. Each launch makes the game's own cloud bridge over the service of that run, which
// runs the boot's sync, hands every save over, writes what a sync brings down and hands over on the way to
// the background; it works in place, on the device's clocks. Every step of the saves is handed the
// device's folders and its own event of their changes, so the devices of one run share nothing but the
// process.
namespace qeld {
class OpenSlot;
struct SavesAtStart;
} // namespace qeld

namespace qeld::cloudsave::tool {

// Small breakages of the game's side, switched on only to see that a check of the simulation catches them.
// The game's code stays as it ships: each is a disk that loses changes, or a device that skips a step.
struct FarmBreakage {
    // The disk loses the mark that sets a copy aside, so that thinning takes it as any other.
    bool setAsideMarksLost = false;
    // The disk keeps none of a copy's files through a power cut, though its name is kept.
    bool copyFlushesLost = false;
    // A version that the player or a rule chose replaces the farms, and the disk loses the copies that
    // set the farms aside.
    bool dropUnchosen = false;
    // Going to the background saves and tells the player so, but hands nothing over.
    bool skipBackgroundHandOver = false;
    // The start packs the farms for the cloud before it mends them.
    bool uploadBeforeRepair = false;
    // A boot's sync that did not get through is the last call to the cloud until the app ends.
    bool noRetryAfterAFailedBoot = false;
    // A save that the cloud, having moved on, keeps on the device until a sync waits for one that the player
    // asks for: the device's own syncs give way at once.
    bool noSyncForAWaitingSave = false;
};

// Whether the change is one that a copy of a farm makes as it takes its name in the backups.
bool CopyTakesItsName(engine::FileOperation operation, const engine::Path& path);
// The changes to the disk that the breakage loses for the whole run, on every device; none without one.
std::unique_ptr<engine::LostFileChanges> LostForTheRun(const FarmBreakage& breakage);

class SimulatedFarms final : public SimulatedGame, public engine::Referable {
public:
    SimulatedFarms(engine::Path folder, int device, FarmBreakage breakage);
    ~SimulatedFarms() override;
    SimulatedFarms(const SimulatedFarms&) = delete;
    SimulatedFarms& operator=(const SimulatedFarms&) = delete;

    void Launch(const SimulatedLaunch& launch) override;
    void Closed() override;
    bool Booting() const override { return booting; }
    void PressPlay() override;
    void ToTheTitle() override;
    void SyncNow() override;
    bool CloudIsIdle() const override;
    bool OwesASync() const override { return bridge && bridge->IsASyncOwed(); }
    engine::Task<SharedSave> PickConflict(SharedConflict conflict, engine::CancellationToken token) override;
    SharedBytes Save(const std::string& tag, std::mt19937_64& random, engine::UtcTime now) override;
    engine::Task<> Apply(std::string document, SharedBytes payload, bool judged,
                         engine::CancellationToken token) override;
    bool Keeps(std::string_view tag) override;
    void Wipe() override;
    void ToTheBackground() override;
    void TearTheNextWrite() override { tearTheNextWrite = true; }
    void CutThePowerSoon(std::mt19937_64& random) override;
    bool PowerWent() const override { return power && power->IsCut(); }
    std::string DamageWhileClosed(std::mt19937_64& random) override;
    std::optional<std::string> DamageIn(const SharedBytes& payload) const override;
    std::optional<CodeAfterTheStart> CodeDeletedBeforeTheStart() override;
    bool CarriesCode(const SharedBytes& payload, std::string_view tag) const override;

private:
    CloudSaveBridgePorts Ports();
    engine::Task<> BootAsync(int run);
    void WatchForAWaitingSave();
    engine::Task<> PlayOnceTheSyncEndsAsync(int run);
    void Play();
    void PowerComesBack();
    OpenSlot OpenTheFarm(const std::string& slot) const;
    void WriteTheFarm(const std::string& slot, const std::string& tag, engine::UtcTime now);
    // The tag of the farm's code; none without code.
    std::optional<std::string> CodeIn(std::string_view slot) const;
    // The saves folder as the game packs it for the library; none without a farm.
    SharedBytes Pack() const;

    const engine::Path folder;
    const SaveFolders saves;
    const int device;
    const FarmBreakage breakage;
    // The slot that the player's options name, kept on the disk through kills.
    std::string activeSlot;

    // The app's run since its launch, counted so that the work of an ended run stops.
    int run = 0;
    engine::Event<> saved;
    CloudSaveHooks hooks;
    std::unique_ptr<CloudSaveBridge> bridge;
    cloudsave::ICloudSaveService* served = nullptr;
    std::function<engine::UtcTime()> deviceTime;
    std::function<double()> seconds;
    SimulatedPlayer player;
    // What the start mended, which the boot's sync takes back from the device's copy of the cloud's save.
    std::unique_ptr<SavesAtStart> start;
    bool booting = false;
    bool playPressed = false;
    bool playing = false;
    // The cloud heard the last of this run.
    bool silenced = false;
    // The cloud keeps the device's save waiting for a sync; watched only for the breakage.
    bool saveWaits = false;
    std::vector<engine::Subscription> waitWatch;

    bool tearTheNextWrite = false;
    // Watches the device's folder from the moment a cut is due until the next launch.
    std::unique_ptr<engine::PowerCut> power;
    // The power goes so many changes after a copy takes its name in the next apply of a chosen version.
    std::optional<std::int64_t> cutInTheNextChoice;
    // The code of each copy in Backup, read once: a copy never changes under its name.
    std::map<std::string, std::string, std::less<>> copies;
    // The farm whose code the disk deleted while the app was closed, and the tag of that code; then the same
    // for the start that found it.
    std::optional<std::pair<std::string, std::string>> deletedWhileClosed;
    std::optional<std::pair<std::string, std::string>> deletedBeforeTheStart;
    std::optional<CodeAfterTheStart> afterTheStart;
};

} // namespace qeld::cloudsave::tool
