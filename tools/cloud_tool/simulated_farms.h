#pragma once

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
// the farm being played. Every step of the saves is handed the device's folders, so the devices of one run
// share nothing but the process.
namespace qeld {
class OpenSlot;
}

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
};

// Whether the change is one that a copy of a farm makes as it takes its name in the backups.
bool CopyTakesItsName(engine::FileOperation operation, const engine::Path& path);
// The changes to the disk that the breakage loses for the whole run, on every device; none without one.
std::unique_ptr<engine::LostFileChanges> LostForTheRun(const FarmBreakage& breakage);

class SimulatedFarms final : public SimulatedGame {
public:
    SimulatedFarms(engine::Path folder, int device, FarmBreakage breakage);
    ~SimulatedFarms() override;
    SimulatedFarms(const SimulatedFarms&) = delete;
    SimulatedFarms& operator=(const SimulatedFarms&) = delete;

    SharedBytes Save(const std::string& tag, std::mt19937_64& random, engine::UtcTime now) override;
    void Apply(const SharedBytes& payload, bool judged) override;
    SharedBytes Launch(const SharedBytes& deviceCopy) override;
    bool Keeps(std::string_view tag) override;
    void Wipe() override;
    bool HandsOverOnTheWayToTheBackground() const override { return !breakage.skipBackgroundHandOver; }
    void TearTheNextWrite() override { tearTheNextWrite = true; }
    void CutThePowerSoon(std::mt19937_64& random) override;
    bool PowerWent() const override { return power && power->IsCut(); }
    void StartFresh(bool putBack) override;
    std::string DamageWhileClosed(std::mt19937_64& random) override;
    std::optional<std::string> DamageIn(const SharedBytes& payload) const override;
    std::optional<CodeAfterTheStart> CodeDeletedBeforeTheStart() override;
    bool CarriesCode(const SharedBytes& payload, std::string_view tag) const override;

private:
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
    bool tearTheNextWrite = false;
    // Watches the device's folder from the moment a cut is due until the next launch.
    std::unique_ptr<engine::PowerCut> power;
    // The power goes so many changes after a copy takes its name in the next apply of a chosen version.
    std::optional<std::int64_t> cutInTheNextChoice;
    // The code of each copy in Backup, read once: a copy never changes under its name.
    std::map<std::string, std::string, std::less<>> copies;
    // The farm whose code the disk deleted while the app was closed, and the tag of that code.
    std::optional<std::pair<std::string, std::string>> deletedWhileClosed;
    std::optional<CodeAfterTheStart> afterTheStart;
};

} // namespace qeld::cloudsave::tool
