#pragma once

#include "cloudsave/decide/reconciler.h"
#include "cloudsave/records/sync_result.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qeld::cloudsave {

// Collects what one sync or upload met and did, and at its end writes one English account of it: the
// report attached to the sync's answer, logged as one line. The lines are for developers, never shown to the
// player. The round counters alone may be touched from a store's thread, under the trace's own lock; a round
// that arrives once the trace was written is not counted, so that the service keeps it as a late one.
class CloudSaveTrace {
public:
    // How a sync that took nothing from the cloud ended.
    enum class SyncEnding { None, Unreachable, AnUnreadableRound, RefusedTwice, TheCloudChanged };
    enum class Failure { None, EveryRuleDeclined, TheRuleThrew, TheWriterThrew };

    CloudSaveTrace(CloudSaveCall call, std::string documentName);

    CloudSaveCall Call() const { return call; }

    void Met(std::vector<CloudSaveReportSave> saves);
    void EngineDecided(CloudSaveStep step, std::string winnerHash);
    void RuleAsked(CloudSaveStep step);
    void RuleDecided(const CloudSaveConflict& conflict, std::string winnerHash);
    void RuleFailed(const CloudSaveConflict& conflict, std::exception_ptr failure);
    void WroteTheCloud() { wroteTheCloud = true; }
    void Recorded(CloudSyncOutcome outcome) { recorded = outcome; }
    void SaveFileTook(std::string payloadHash) { saveFileTook = std::move(payloadHash); }
    void WriterThrew() { failure = Failure::TheWriterThrew; }
    void Ended(SyncEnding how) { ending = how; }
    void Settled(std::string why);
    void Told(CloudSaveOwnerChange change, bool previousOwnerHasUnsentSave);
    void ClaimedTheSignedOutSave() { claimed = true; }
    void WaitedForTheStore(std::chrono::duration<double> waited) { waitedForTheStore += waited; }
    void UploadEnded(CloudSaveDecider by, std::string name, std::string happened);
    bool UploadHasEnded() const { return uploadHappened.has_value(); }

    // False once the trace was written or closed: the round came too late to be told.
    bool CountRound(bool unreadable);
    bool MetARound() const;

    // For a sync: the answer it gives, or the failure it throws instead.
    CloudSaveReport WriteSync(const std::optional<CloudSyncResult>& result, std::exception_ptr thrown,
                              bool disposed);
    CloudSaveReport WriteUpload();
    // Ends the trace without an account.
    void Close();

    SyncEnding Ending() const { return ending; }

    bool handedOverOwed = false;
    bool readTheCloudAgain = false;
    bool saveMadeDuringTheSyncStays = false;
    bool startFresh = false;

private:
    std::string SyncText(const std::optional<CloudSyncResult>& result, std::exception_ptr thrown,
                         bool disposed);
    std::string AnsweredText(const CloudSyncResult& result, bool disposed);
    std::string FailedText(std::exception_ptr thrown);
    std::string AppliedText(CloudSyncOutcome outcome) const;
    std::string Extras();
    void SetDecider(std::string name);
    CloudSaveReport Write(std::string account);

    const CloudSaveCall call;
    const std::string documentName;
    mutable std::mutex gate;
    bool closed = false;
    int rounds = 0;
    int unreadableRounds = 0;

    std::vector<std::string> declined;
    std::vector<CloudSaveReportSave> saves;
    std::optional<std::string> winnerHash;
    std::optional<CloudSaveStep> step;
    CloudSaveDecider decidedBy = CloudSaveDecider::Nobody;
    std::optional<std::string> decider;
    std::optional<CloudSyncOutcome> recorded;
    SyncEnding ending = SyncEnding::None;
    Failure failure = Failure::None;
    std::optional<std::string> uploadHappened;
    bool wroteTheCloud = false;
    std::optional<std::string> saveFileTook;
    std::chrono::duration<double> waitedForTheStore{0};
    CloudSaveOwnerChange ownerChange = CloudSaveOwnerChange::None;
    bool claimed = false;
    bool previousOwnerHasUnsentSave = false;
};

// How a trace names a failure: the library's own by their names, any other by its type, none as "an
// exception".
std::string NameOfFailure(std::exception_ptr failure);
std::string NameOfException(const std::exception& failure);
// A failure's message; "an exception" for one that is not a std::exception.
std::string MessageOfFailure(const std::exception_ptr& failure);

} // namespace qeld::cloudsave
