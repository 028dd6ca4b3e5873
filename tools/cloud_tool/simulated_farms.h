#pragma once

#include "cloudsave/simulation/simulated_game.h"
#include "engine/base/files/file_system.h"
#include "engine/base/files/power_cut.h"
#include "saves/files/backups.h"

#include <map>
#include <memory>
#include <string>

// The game's side of a simulated device: a data folder of its own on the disk, whose farms lie in "Saves"
// and whose copies lie in "Backup", taken, thinned, set aside, restored, packed and unpacked by the game's
// own saves code. A save writes one of three farms, with the save's tag in its code, as the game saves
// the farm being played. Every call points the file system's data folder at this device first, so the
// devices of one run must be played one at a time.
namespace qeld::cloudsave::tool {

// Small breakages of the game's side, switched on only to see that a check of the simulation catches them.
struct FarmBreakage {
    BackupBreakage backups;
    // A version that the player or a rule chose replaces the farms without setting them aside.
    bool dropUnchosen = false;
    // Going to the background saves and tells the player so, but hands nothing over.
    bool skipBackgroundHandOver = false;
};

class SimulatedFarms final : public SimulatedGame {
public:
    SimulatedFarms(engine::Path folder, int device, FarmBreakage breakage);
    ~SimulatedFarms() override;
    SimulatedFarms(const SimulatedFarms&) = delete;
    SimulatedFarms& operator=(const SimulatedFarms&) = delete;

    SharedBytes Save(const std::string& tag, std::mt19937_64& random) override;
    void Apply(const SharedBytes& payload, bool judged) override;
    void Launch() override;
    bool Keeps(std::string_view tag) override;
    void Wipe() override;
    bool HandsOverOnTheWayToTheBackground() const override { return !breakage.skipBackgroundHandOver; }
    void TearTheNextWrite() override { tearTheNextWrite = true; }
    void CutThePowerSoon(std::mt19937_64& random) override;

private:
    void Use() const;
    void PowerComesBack();
    void WriteTheFarm(const std::string& slot, const std::string& tag);

    const engine::Path folder;
    const int device;
    const FarmBreakage breakage;
    bool tearTheNextWrite = false;
    // Watches the device's folder from the moment a cut is due until the next launch.
    std::unique_ptr<engine::PowerCut> power;
    // The code of each copy in Backup, read once: a copy never changes under its name.
    std::map<std::string, std::string, std::less<>> copies;
};

} // namespace qeld::cloudsave::tool
