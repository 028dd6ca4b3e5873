#pragma once

#include "cloudsave/records/conflict.h"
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
// the game continued from it or a rule judged it.
namespace qeld::cloudsave {

// A fingerprint held somewhere, viewed where it lies, for the length of one check.
struct HeldSave {
    std::string_view hash;
};

class SimulatedSaves {
public:
    // Some compress, some do not, a few are empty.
    SharedBytes NewPayload(int device, const std::string& account, std::mt19937_64& random);
    std::string Tag(const SharedBytes& payload) const;

    // The game on the device runs on the payload now, continuing from what it ran on before.
    void Acknowledge(int device, const SharedBytes& payload);
    // A payload handed to the game must be whole and made by some device or a merge.
    void HandedToTheGame(int device, const SharedBytes& payload, CloudSaveSimulationResult& result,
                         std::string_view by);
    // The rule saw every save of the conflict.
    void Judged(const CloudSaveConflict& conflict);
    SharedBytes Merge(const CloudSaveConflict& conflict);
    // Replaced by the game before it ever ran on it.
    void Replaced(const std::string& hash) { Settle(hash); }
    // Written into the cloud by a device the simulation does not play.
    void Foreign(const SharedBytes& payload);

    // Written while the device's service still had to hand its copy over to the account now signed in, so
    // it belongs to the account before; such a save may reach either.
    void MadeBeforeTheHandOver(const SharedBytes& payload) { beforeTheHandOver.insert(HashOf(payload)); }
    // A save of one account found in another's cloud. Saves made while nobody was signed in may be claimed
    // by anyone, and a merge or an empty save names no account.
    std::optional<std::string> StrayedFrom(const std::string& hash, std::string_view account) const;

    // True while some acknowledged save is neither settled nor found lost, so that there is a check to make.
    bool Following() const { return !tracked.empty(); }
    // At a step, or at the end without one.
    void CheckNothingLost(std::vector<HeldSave> held, CloudSaveSimulationResult& result,
                          std::optional<int> step);
    int Acknowledged() const { return acknowledged; }
    // The payload hash of what the game on the device runs on now.
    const std::optional<std::string>& GameFile(int device) const { return gameFile[device]; }

private:
    struct Save {
        std::string hash;
        std::string tag;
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
    std::array<std::optional<std::string>, 4> gameFile;
    int sequence = 0;
    int acknowledged = 0;
};

} // namespace qeld::cloudsave
