#pragma once

#include "cloudsave/records/bytes.h"
#include "engine/base/utc_time.h"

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

class SimulatedGame {
public:
    virtual ~SimulatedGame() = default;

    // The player played on one of the farms and the game saved it at `now` by the device's clock: answers
    // the payload that it hands to the library, everything that it keeps. Throws what the game's saving
    // throws.
    virtual SharedBytes Save(const std::string& tag, std::mt19937_64& random, engine::UtcTime now) = 0;
    // The save-file writer: the payload replaces the farms. `judged` when the player or a rule chose it
    // over another version. Throws for a payload the game cannot read, before anything changed.
    virtual void Apply(const SharedBytes& payload, bool judged) = 0;
    // A launch, after the app was killed: the game mends what a cut-off save or the disk left, taking back
    // what it can from `deviceCopy`, the payload that the library keeps on the device, and answers what its
    // boot's sync then packs for the library: the farms as they lie, none without a farm.
    virtual SharedBytes Launch(const SharedBytes& deviceCopy) = 0;
    // Whether a farm or a set-aside copy of the device still holds the save.
    virtual bool Keeps(std::string_view tag) = 0;
    // The player cleared the app's data.
    virtual void Wipe() = 0;

    // Going to the background hands the last save over to the library at once, unless the game was
    // broken on purpose.
    virtual bool HandsOverOnTheWayToTheBackground() const { return true; }
    // A write of the game's files fails half-way the next time, as a disk cut off mid-write would.
    virtual void TearTheNextWrite() = 0;
    // The power goes at one of the next changes to the game's files, or in the next apply of a version that
    // the player chose, and the app with it: what the disk had not been told to keep is lost. The next
    // launch comes with the power back.
    virtual void CutThePowerSoon(std::mt19937_64& random) = 0;
    // The power went, and the app is gone until its next launch.
    virtual bool PowerWent() const { return false; }
    // A sync found that the player now signed in has no save anywhere, and the game sets its farms aside;
    // `putBack` when they are the player's own, made while nobody was signed in, and come back at once.
    virtual void StartFresh(bool putBack) = 0;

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
