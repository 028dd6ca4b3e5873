#pragma once

#include "cloudsave/records/save_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The decision table of a sync: what to do with the versions of one document.
//
// It weighs the local copy's memory of the last agreement with the cloud and this device's recent uploads,
// so that most syncs settle without a rule: nothing to do, both sides agree, only one side changed, or the
// cloud merely holds an earlier upload of this device. Only when it cannot tell does it ask the rule.
// Fingerprints compare by their bytes; a missing one counts as "".
namespace qeld::cloudsave {

enum class CloudSaveReconciliation {
    NothingToReconcile = 0,
    AlreadyAgreed = 1,
    // This device's save wins and is uploaded.
    TakeLocal = 2,
    // The cloud's save wins and is brought down.
    TakeCloud = 3,
    AskTheRule = 4,
};

// The row that decided. Its phrase is what reports and log lines show.
enum class CloudSaveStep {
    NoSaveExists = 0,
    BothHoldTheSameSave = 1,
    OnlyThisDeviceHoldsASave = 2,
    OnlyTheCloudHoldsASave = 3,
    OnlyThisDeviceChanged = 4,
    OnlyTheOtherDeviceChanged = 5,
    TwoPlaythroughs = 6,
    TheStoreReportedAConflict = 7,
    NoAgreement = 8,
    AConflictMetEarlier = 9,
    BothChanged = 10,
    // The service's own, in place of TheStoreReportedAConflict when the competition comes from kept sets.
    SavesKeptEarlier = 11,
    AnEarlierUploadOfThisDevice = 12,
};

// A value past the table reads as "Both devices changed".
std::string_view PhraseOf(CloudSaveStep step);

struct CloudSaveDecision {
    CloudSaveReconciliation action = CloudSaveReconciliation::NothingToReconcile;
    CloudSaveStep step = CloudSaveStep::NoSaveExists;
    // For AlreadyAgreed, TakeLocal and TakeCloud.
    SharedSave winner;
    // One per fingerprint, in the order of the input; what a conflict is built from.
    std::vector<SharedSave> competing;
    // Only ever set with AskTheRule.
    bool playthroughsDiffer = false;
};

namespace reconciler {

// `versions`: the local copy first when it holds a payload, then the store's versions in its order, then
// the kept ones; the same save may appear more than once. `syncedHash`: the last agreement, if known.
// `uploadedHere`: this device's last uploads.
CloudSaveDecision Decide(const std::vector<SharedSave>& versions,
                         const std::optional<std::string>& syncedHash, bool conflictMet,
                         bool localHoldsAPlaythrough,
                         const std::optional<std::vector<std::string>>& uploadedHere);

std::vector<SharedSave> Distinct(const std::vector<SharedSave>& versions);
// Whether the cloud's entries, kept ones and duplicates included, carry more than one fingerprint.
bool TheStoreReportedAConflict(const std::vector<SharedSave>& versions);
// The local copy is left out of the comparison when its playthrough is not known.
bool PlaythroughsDiffer(const std::vector<SharedSave>& competing, bool localHoldsAPlaythrough);
bool IsAnEarlierUpload(const std::optional<std::string>& cloudHash,
                       const std::optional<std::string>& syncedHash,
                       const std::optional<std::vector<std::string>>& uploadedHere);

} // namespace reconciler
} // namespace qeld::cloudsave
