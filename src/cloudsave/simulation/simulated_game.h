#pragma once

#include "cloudsave/records/bytes.h"
#include "cloudsave/records/conflict.h"
#include "engine/base/utc_time.h"
#include "engine/scene/task.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// The game on one device of a simulation, as far as its saves go: a library that knows no game is handed
// one by whoever can build it over the game's own saves. A save is named by a tag that the game keeps in
// the farm it saved, so that it can still be found when the payload it travelled in is gone: in a farm of
// the device, or in a copy that the device set aside before the cloud replaced its farms.
//
// Without a game, a device's game is the payload it ran on last, and a choice between versions lets the
// others go.
namespace qeld::cloudsave {

class ICloudSaveService;

// A conflict screen's answer: the save that the player chose, none for none.
using SimulatedPlayer = std::function<engine::Task<SharedSave>(SharedConflict, engine::CancellationToken)>;

// What a launch of the app hands its game: the service that the platform made for this run, the device's
// clock, which may be set wrong, the seconds of a steady clock, which no setting moves, and the player before
// a conflict screen.
struct SimulatedLaunch {
    ICloudSaveService& service;
    std::function<engine::UtcTime()> deviceTime;
    std::function<double()> seconds;
    SimulatedPlayer player;
};

class SimulatedGame {
public:
    virtual ~SimulatedGame() = default;

    // The app starts, after a kill or for the first time: the game mends what a cut-off save or the disk
    // left, and its boot's sync runs through the game's own cloud code, which from then on hands every save
    // to the service and writes what the service brings down. Throws nothing.
    virtual void Launch(const SimulatedLaunch& launch) = 0;
    // The app is gone, and its code with it: the service it used is let go next.
    virtual void Closed() = 0;
    // The boot's sync still runs, and the player waits on the title.
    virtual bool Booting() const = 0;
    // The player presses Play: during the boot's sync the press waits for its end.
    virtual void PressPlay() = 0;
    // The player goes back to the title, where a sync may replace the farm.
    virtual void ToTheTitle() = 0;
    // The player asks for a sync, unless one runs.
    virtual void SyncNow() = 0;
    // The game's cloud code is on, and no sync, upload or apply of it runs: a save is handed over at once.
    virtual bool CloudIsIdle() const = 0;
    // A sync that did not get through is owed to the cloud, and tried again.
    virtual bool OwesASync() const = 0;
    // The rule of the service asks the player: the game's own cloud code shows its conflict screen where the
    // screen in front lets it, and answers none, or stops the sync, where not.
    virtual engine::Task<SharedSave> PickConflict(SharedConflict conflict,
                                                  engine::CancellationToken token) = 0;

    // The player played on one of the farms and the game saved it at `now` by the device's clock: answers
    // the saves folder as it then lies, which the game's cloud code packs for the service once the save is
    // told. Throws what the game's saving throws.
    virtual SharedBytes Save(const std::string& tag, std::mt19937_64& random, engine::UtcTime now) = 0;
    // The game's save-file writer: the payload replaces the farms. `judged` when the player or a rule chose
    // it over another version. Fails for a payload the game cannot read, before anything changed.
    virtual engine::Task<> Apply(std::string document, SharedBytes payload, bool judged,
                                 engine::CancellationToken token) = 0;
    // Whether a farm or a set-aside copy of the device still holds the save.
    virtual bool Keeps(std::string_view tag) = 0;
    // The player cleared the app's data.
    virtual void Wipe() = 0;

    // The app goes to the background, right after a save: the game hands the save over before it returns.
    virtual void ToTheBackground() = 0;
    // A write of the game's files fails half-way the next time, as a disk cut off mid-write would.
    virtual void TearTheNextWrite() = 0;
    // The power goes at one of the next changes to the game's files, or in the next apply of a version that
    // the player chose, and the app with it: what the disk had not been told to keep is lost. The next
    // launch comes with the power back.
    virtual void CutThePowerSoon(std::mt19937_64& random) = 0;
    // The power went, and the app is gone until its next launch.
    virtual bool PowerWent() const { return false; }
    // While the app is closed, the disk damages a farm's code: answers what it did, for the trace.
    virtual std::string DamageWhileClosed(std::mt19937_64& random) = 0;
    // Code in a payload whose bytes the disk damaged rather than the player wrote; none without.
    virtual std::optional<std::string> DamageIn(const SharedBytes& payload) const = 0;
    // Once, after the start that followed the disk's deletion of a farm's code: the tags of the save whose
    // code was deleted and of the code that the start left in its place, none for none.
    struct CodeAfterTheStart {
        std::string deleted;
        std::optional<std::string> now;
    };
    virtual std::optional<CodeAfterTheStart> CodeDeletedBeforeTheStart() = 0;
    // Whether a payload holds the code of a tagged save.
    virtual bool CarriesCode(const SharedBytes& payload, std::string_view tag) const = 0;
};

// One game for each device, by its index; none plays the library alone.
using SimulatedGameMaker = std::function<std::unique_ptr<SimulatedGame>(int device)>;

} // namespace qeld::cloudsave
