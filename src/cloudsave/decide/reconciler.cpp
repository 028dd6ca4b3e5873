/*
 * Settles what a sync does by ruling cases out in order. Decide drops repeats by payload hash,
 * answers at once when no save or a single one is left, and only then weighs the last local and
 * the last cloud entry against the hash both sides last agreed on. Later tests lean on what
 * earlier ones excluded, so their order is part of the logic. The full list travels beside the
 * distinct one, because dropping repeats loses track of which sides held a save. Nothing here
 * keeps state between calls.
 */
#include "cloudsave/decide/reconciler.h"

#include <algorithm>
#include <set>

namespace qeld::cloudsave {
namespace {

using enum CloudSaveReconciliation;
using enum CloudSaveStep;

bool IsLocal(const SharedSave& save) {
    return save->metadata.origin == CloudSaveOrigin::Local;
}

// Searches from the back, so of several saves on one side the last in list order is returned, or
// null when that side has none.
SharedSave LastOf(const std::vector<SharedSave>& saves, bool local) {
    const auto found = std::ranges::find_if(saves.rbegin(), saves.rend(),
                                            [&](const SharedSave& save) { return IsLocal(save) == local; });
    return found == saves.rend() ? nullptr : *found;
}

// Expects exactly one competing save. The sides are read from the full list because Distinct keeps
// just the first holder: local A and cloud A leave only the local A, yet both flags must be set to
// reach AlreadyAgreed.
CloudSaveDecision OneVersion(const std::vector<SharedSave>& versions, std::vector<SharedSave> competing) {
    const SharedSave only = competing.front();
    bool local = false, cloud = false;
    for (const SharedSave& version : versions) {
        if (version->metadata.payloadHash == only->metadata.payloadHash)
            (IsLocal(version) ? local : cloud) = true;
    }
    const auto [action, step] = local && cloud ? std::pair(AlreadyAgreed, BothHoldTheSameSave)
                                : local        ? std::pair(TakeLocal, OnlyThisDeviceHoldsASave)
                                               : std::pair(TakeCloud, OnlyTheCloudHoldsASave);
    return {action, step, only, std::move(competing), false};
}

// Differing playthroughs replace whatever step the caller names. The winner stays null, since the
// rule has yet to pick one.
CloudSaveDecision AskTheRuleAt(CloudSaveStep step, std::vector<SharedSave> competing, bool differ) {
    return {AskTheRule, differ ? TwoPlaythroughs : step, nullptr, std::move(competing), differ};
}

} // namespace

// There is no default label, so a compiler that warns about unhandled enumerators can point out a
// new step without a phrase.
std::string_view PhraseOf(CloudSaveStep step) {
    switch (step) {
    case NoSaveExists: return "No save exists on either side";
    case BothHoldTheSameSave: return "Both sides already hold the same save";
    case OnlyThisDeviceHoldsASave: return "Only this device holds a save";
    case OnlyTheCloudHoldsASave: return "Only the cloud holds a save";
    case OnlyThisDeviceChanged: return "Only this device changed";
    case OnlyTheOtherDeviceChanged: return "Only the other device changed";
    case TwoPlaythroughs: return "Two different playthroughs";
    case TheStoreReportedAConflict: return "The store reported a conflict";
    case NoAgreement: return "No save both sides agreed on";
    case AConflictMetEarlier: return "The cloud earlier reported a conflict it could not hand over";
    case SavesKeptEarlier: return "Saves kept from an earlier conflict";
    case AnEarlierUploadOfThisDevice: return "The cloud holds an earlier upload of this device";
    case BothChanged: break;
    }
    return "Both devices changed";
}

namespace reconciler {

// The first holder of each hash stays, so a local copy at the front outlasts a cloud entry with
// the same bytes. Decide calls this before anything else, and the throw on null lets the other
// functions dereference entries unchecked.
std::vector<SharedSave> Distinct(const std::vector<SharedSave>& versions) {
    std::vector<SharedSave> competing;
    std::set<std::string, std::less<>> seen;
    for (const SharedSave& version : versions) {
        if (!version)
            throw ArgumentError("versions", "A version set contains no save at one of its positions.");
        if (seen.insert(version->metadata.payloadHash).second)
            competing.push_back(version);
    }
    return competing;
}

// Needs the full list. From local A, cloud A and cloud B, Distinct leaves local A and cloud B,
// which looks like one save per side, while the cloud really holds two.
bool TheStoreReportedAConflict(const std::vector<SharedSave>& versions) {
    std::set<std::string, std::less<>> fingerprints;
    for (const SharedSave& version : versions) {
        if (!IsLocal(version))
            fingerprints.insert(version->metadata.payloadHash);
    }
    return fingerprints.size() > 1;
}

bool PlaythroughsDiffer(const std::vector<SharedSave>& competing, bool localHoldsAPlaythrough) {
    // The outer optional tells whether a reference was taken yet, the inner one whether that save
    // knows its start. Two unknown starts therefore match, while an unknown and a known one
    // differ.
    std::optional<std::optional<engine::UtcTime>> reference;
    for (const SharedSave& version : competing) {
        if (IsLocal(version) && !localHoldsAPlaythrough)
            continue;
        if (!reference)
            reference = version->metadata.playthroughStartedUtc;
        else if (*reference != version->metadata.playthroughStartedUtc)
            return true;
    }
    return false;
}

// A cloud hash equal to the agreed one is no earlier upload but the agreement itself, and is left
// to the other tests in Decide. Any missing piece of knowledge also answers false.
bool IsAnEarlierUpload(const std::optional<std::string>& cloudHash,
                       const std::optional<std::string>& syncedHash,
                       const std::optional<std::vector<std::string>>& uploadedHere) {
    if (!cloudHash || !syncedHash || !uploadedHere || *cloudHash == *syncedHash)
        return false;
    return std::ranges::find(*uploadedHere, *cloudHash) != uploadedHere->end();
}

CloudSaveDecision Decide(const std::vector<SharedSave>& versions,
                         const std::optional<std::string>& syncedHash, bool conflictMet,
                         bool localHoldsAPlaythrough,
                         const std::optional<std::vector<std::string>>& uploadedHere) {
    std::vector<SharedSave> competing = Distinct(versions);
    if (competing.empty())
        return {NothingToReconcile, NoSaveExists, nullptr, {}, false};
    if (competing.size() == 1)
        return OneVersion(versions, std::move(competing));

    const SharedSave local = LastOf(competing, true);
    const SharedSave cloud = LastOf(competing, false);
    const bool differ = PlaythroughsDiffer(competing, localHoldsAPlaythrough);
    const bool unclear = !local || !cloud || TheStoreReportedAConflict(versions);
    // Past this point local and cloud are both non-null and the agreed hash is known, which the
    // dereferences below rely on.
    if (!syncedHash || unclear)
        return AskTheRuleAt(unclear ? CloudSaveStep::TheStoreReportedAConflict : NoAgreement,
                            std::move(competing), differ);

    const bool cloudSynced = cloud->metadata.payloadHash == *syncedHash;
    const bool localSynced = local->metadata.payloadHash == *syncedHash;
    // Has to come before the tests below. Say this device uploaded A, B and C, C is agreed and
    // still held locally, and the cloud shows A: further down, that would pass for another
    // device's change and A would replace the newer C.
    if (IsAnEarlierUpload(cloud->metadata.payloadHash, syncedHash, uploadedHere))
        return {TakeLocal, AnEarlierUploadOfThisDevice, local, std::move(competing), false};
    // The cloud still holds the agreed save, so a different playthrough or an earlier conflict
    // does not matter here.
    if (cloudSynced && !localSynced)
        return {TakeLocal, OnlyThisDeviceChanged, local, std::move(competing), false};
    // The competing hashes are distinct and the case of a synced cloud is gone, so an unsynced
    // local save means that both sides moved on.
    if (differ || !localSynced || conflictMet)
        return AskTheRuleAt(localSynced ? AConflictMetEarlier : BothChanged, std::move(competing), differ);
    return {TakeCloud, OnlyTheOtherDeviceChanged, cloud, std::move(competing), false};
}

} // namespace reconciler
} // namespace qeld::cloudsave
