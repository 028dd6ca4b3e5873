#pragma once

#include "cloudsave/records/conflict.h"
#include "cloudsave/simulation/simulated_game.h"
#include "cloudsave/simulation/simulation.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The saves of a simulation and what became of them. Each payload tells its history: the device that wrote
// it, its account and a sequence number; an empty one tells nothing and is not followed. A save the game
// acknowledged must stay somewhere (a device's copy, a kept set, the cloud or the game's own file) until
// the game continued from it, or, where no game keeps what it replaced, a rule judged it.
//
// A payload that a game made names its save by a tag the game keeps in its farms, and the game says
// whether it still keeps it: a choice is then no excuse.
namespace qeld::cloudsave {

// A fingerprint held somewhere, viewed where it lies, for the length of one check.
struct HeldSave {
    std::string_view hash;
};

class SimulatedSaves {
public:
    // Some compress, some do not, a few are empty.
    SharedBytes NewPayload(int device, const std::string& account, std::mt19937_64& random);
    // What the game hands over once it saved, which the game on the device runs on from then on, whether or
    // not the library takes it. Throws what the game's saving throws.
    SharedBytes GamePayload(int device, const std::string& account, SimulatedGame& game,
                            std::mt19937_64& random, engine::UtcTime now);
    std::string Tag(const SharedBytes& payload) const;
    // None for a save that is not followed, or no longer.
    std::optional<std::string> FollowedTag(const std::string& hash) const;

    // The game on the device runs on the payload now, continuing from what it ran on before.
    void Acknowledge(int device, const SharedBytes& payload);
    // A payload handed to the game must be whole and made by some device or a merge.
    void HandedToTheGame(int device, const SharedBytes& payload, CloudSaveSimulationResult& result,
                         std::string_view by);
    // The rule saw every save of the conflict that a sync of the device met, and decides between them; what
    // it decides lands as that sync ends.
    void Judged(int device, const CloudSaveConflict& conflict);
    void JudgementEnded(int device) { judging[device].clear(); }
    SharedBytes Merge(const CloudSaveConflict& conflict);
    // Replaced by the game before it ever ran on it.
    void Replaced(const std::string& hash) { Settle(hash); }
    // Written into the cloud by a device the simulation does not play.
    void Foreign(const SharedBytes& payload);
    // The game packed its farms as they lie at its start, which makes no save of the player's.
    void Packed(const SharedBytes& payload) { Known(payload); }
    // Such a pack still holds the save that the game on the device runs on, and carries it on: the save is
    // held wherever the pack is, and settled when the game goes on from either.
    void CarriedOn(int device, const SharedBytes& payload);
    bool IsKnown(const SharedBytes& payload) { return known.contains(HashOf(payload)); }
    // Whether a game saved it, rather than packed it as it lay.
    bool IsAGameSave(const SharedBytes& payload) { return gameTags.contains(HashOf(payload)); }

    // Written while the device's service still had to hand its copy over to the account now signed in, so
    // it belongs to the account before; such a save may reach either.
    void MadeBeforeTheHandOver(const SharedBytes& payload) { beforeTheHandOver.insert(HashOf(payload)); }
    // Whether the save was made for the account, and not before a hand-over to it.
    bool MadeFor(const std::string& hash, std::string_view account) const;
    // A save of one account found in another's cloud. Saves made while nobody was signed in may be claimed
    // by anyone, and a merge or an empty save names no account.
    std::optional<std::string> StrayedFrom(const std::string& hash, std::string_view account) const;

    // True while some acknowledged save is neither settled nor found lost, so that there is a check to make.
    bool Following() const { return !tracked.empty(); }
    // At a step, or at the end without one. `kept` answers whether some game keeps a tagged save.
    void CheckNothingLost(std::vector<HeldSave> held, CloudSaveSimulationResult& result,
                          std::optional<int> step,
                          const std::function<bool(std::string_view tag)>& kept = {});
    // The player cleared a device's data: what it alone held goes with it, and what only the cloud holds
    // now is the player's to let go in a choice, as in one that a rule already made and whose sync still
    // runs. `keptElsewhere` answers for a tagged save.
    void Wiping(const std::function<bool(std::string_view tag)>& keptElsewhere);
    // The disk damaged the files of the device's game: what only they held goes, though the game still runs
    // on what it saved.
    void DamagedTheGamesFiles(int device, const std::vector<HeldSave>& held,
                              const std::function<bool(std::string_view tag)>& kept);
    // Without a device, what the cloud lost goes.
    void Forget(std::optional<int> device, const std::vector<HeldSave>& held,
                const std::function<bool(std::string_view tag)>& kept);
    int Acknowledged() const { return acknowledged; }
    // The payload hash of what the game on the device runs on now.
    const std::optional<std::string>& GameFile(int device) const { return gameFile[device]; }

private:
    struct Save {
        std::string hash;
        std::string tag;
        // Packs that carry it on.
        std::vector<std::string> carriers;

        bool Is(std::string_view other) const {
            return hash == other || std::ranges::find(carriers, other) != carriers.end();
        }
    };

    void Settle(const std::string& hash);
    SharedBytes Known(SharedBytes payload);
    // Payloads are shared and never change, so each is read once.
    const std::string& HashOf(const SharedBytes& payload);

    // Only the saves still followed: a settled or lost one leaves.
    std::vector<Save> tracked;
    std::unordered_set<std::string> known;
    std::unordered_map<SharedBytes, std::string> hashes;
    // The account each save was written for, by its fingerprint.
    std::unordered_map<std::string, std::string> accounts;
    std::unordered_set<std::string> beforeTheHandOver;
    // The tags of the payloads that games made, by fingerprint.
    std::unordered_map<std::string, std::string> gameTags;
    std::unordered_set<std::string> acknowledgedOnce;
    // Saves of games that a choice may let go all the same.
    std::unordered_set<std::string> choosable;
    // The saves of the conflict that each device's running sync decides.
    std::array<std::unordered_set<std::string>, 4> judging;
    std::array<std::optional<std::string>, 4> gameFile;
    // The payloads that they name, whose farms the next save of each goes on from.
    std::array<SharedBytes, 4> gameBytes;
    int sequence = 0;
    int acknowledged = 0;
};

} // namespace qeld::cloudsave
