/*
 * Gathers the facts of one sync or upload as they happen and turns them into a single report at
 * the end. The setters only store state; the wording is chosen later, when WriteSync or
 * WriteUpload builds the main sentence, appends the Extras and passes both to Write, which marks
 * the winning saves and logs the summary. The winner is tracked by payload hash alone, and the
 * sentences about applied saves are found by matching it against the saves met. The lock covers
 * just the round counters and the closed flag, so the other calls belong on one thread at a time.
 */
#include "cloudsave/sync/sync_trace.h"

#include "cloudsave/store/store_contract.h"
#include "engine/base/log.h"
#include "services/platform_result.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace qeld::cloudsave {
namespace {

using enum CloudSyncOutcome;

constexpr std::string_view PREFIX = "[Ivro.Mobile] ";

std::string DeviceOf(const CloudSaveReportSave& save) {
    return save.deviceName.empty() ? "a device with no name" : save.deviceName;
}

// The demangler allocates its result with malloc, hence std::free as the deleter. When it reports
// a failure, the raw type name is used instead.
std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

} // namespace

// The casts also match derived classes, so a subclass of either library exception is reported
// under the base's name. Other exceptions go by their dynamic type.
std::string NameOfException(const std::exception& failure) {
    if (dynamic_cast<const CloudSaveException*>(&failure))
        return "CloudSaveException";
    if (dynamic_cast<const CloudStoreException*>(&failure))
        return "CloudStoreException";
    return Demangled(typeid(failure).name());
}

std::string NameOfFailure(std::exception_ptr failure) {
    // Rethrowing a null exception_ptr is undefined, so null has to be answered before the try.
    if (!failure)
        return "an exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& other) {
        return NameOfException(other);
    } catch (...) {
        return "an exception";
    }
}

std::string MessageOfFailure(const std::exception_ptr& failure) {
    if (!failure)
        return "an exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception";
    }
}

CloudSaveTrace::CloudSaveTrace(CloudSaveCall call, std::string documentName)
    : call(call), documentName(std::move(documentName)) {}

void CloudSaveTrace::Met(std::vector<CloudSaveReportSave> met) {
    saves = std::move(met);
}

void CloudSaveTrace::EngineDecided(CloudSaveStep decided, std::string winner) {
    step = decided;
    decidedBy = CloudSaveDecider::Engine;
    decider = std::string(PhraseOf(decided));
    winnerHash = std::move(winner);
}

// Drops whatever an earlier decision left behind. If the rule then fails, the report shows nobody
// as decider and no winner, rather than those of the previous round of deciding.
void CloudSaveTrace::RuleAsked(CloudSaveStep asked) {
    step = asked;
    decidedBy = CloudSaveDecider::Nobody;
    decider.reset();
    winnerHash.reset();
    declined.clear();
}

void CloudSaveTrace::RuleDecided(const CloudSaveConflict& conflict, std::string winner) {
    decidedBy = conflict.decidedBy;
    decider = conflict.decider;
    winnerHash = std::move(winner);
    declined = conflict.declined;
}

// Tells a refusal from a crash. It counts as every rule declining only if the conflict says the
// rule answered and the exception is a CloudSaveException; a std::runtime_error, or a null
// pointer, counts as the rule throwing even when theRuleAnswered is set.
void CloudSaveTrace::RuleFailed(const CloudSaveConflict& conflict, std::exception_ptr thrown) {
    declined = conflict.declined;
    bool refusal = false;
    try {
        if (thrown)
            std::rethrow_exception(thrown);
    } catch (const CloudSaveException&) {
        refusal = true;
    } catch (...) {
    }
    failure = conflict.theRuleAnswered && refusal ? Failure::EveryRuleDeclined : Failure::TheRuleThrew;
}

void CloudSaveTrace::Settled(std::string why) {
    SetDecider(std::move(why));
}

// Also forgets the winner, so Write marks no save as winning. AppliedText needs that hash, so the
// branches below that call AppliedText leave the decider alone.
void CloudSaveTrace::SetDecider(std::string name) {
    decidedBy = CloudSaveDecider::Nobody;
    decider = std::move(name);
    winnerHash.reset();
}

void CloudSaveTrace::Told(CloudSaveOwnerChange change, bool unsent) {
    ownerChange = change;
    // The flag is kept only along with a real change of owner; without one there is no previous
    // owner to speak of.
    previousOwnerHasUnsentSave = change != CloudSaveOwnerChange::None && unsent;
}

void CloudSaveTrace::UploadEnded(CloudSaveDecider by, std::string name, std::string happened) {
    decidedBy = by;
    decider = std::move(name);
    uploadHappened = std::move(happened);
}

// The closed test and the increment share one lock with Close, so a round arriving from another
// thread is either counted before the closing or refused after it.
bool CloudSaveTrace::CountRound(bool unreadable) {
    const std::scoped_lock lock(gate);
    if (closed)
        return false;
    // Both operands are int members, so the conditional yields the counter itself and the
    // increment lands on it.
    ++(unreadable ? unreadableRounds : rounds);
    return true;
}

bool CloudSaveTrace::MetARound() const {
    const std::scoped_lock lock(gate);
    return rounds > 0 || unreadableRounds > 0;
}

void CloudSaveTrace::Close() {
    const std::scoped_lock lock(gate);
    closed = true;
}

CloudSaveReport CloudSaveTrace::WriteSync(const std::optional<CloudSyncResult>& result,
                                          std::exception_ptr thrown, bool disposed) {
    // The text is built before Write closes the trace, and SyncText may still change the decider
    // and winner that Write then puts into the report.
    return Write(SyncText(result, thrown, disposed) + Extras());
}

CloudSaveReport CloudSaveTrace::WriteUpload() {
    // An upload that never called UploadEnded is told as having written nothing.
    return Write(uploadHappened.value_or("Wrote nothing.") + Extras());
}

std::string CloudSaveTrace::AppliedText(CloudSyncOutcome outcome) const {
    const auto wins = [&](const CloudSaveReportSave& save) {
        return winnerHash && save.payloadHash == *winnerHash;
    };
    // The local copy is looked for first, so a winner held by both sides reads as this device's
    // save. With a local save "a" and a cloud save "b", winner "a" keeps the local one, "b" names
    // the device of the cloud save, and "c" matches neither and is told as a merge.
    if (outcome == ResolvedConflict) {
        if (std::ranges::any_of(saves, [&](auto& save) {
                return wins(save) && save.location == CloudSaveLocation::LocalCopy;
            }))
            return "Kept this device's save on both sides.";
        const auto other = std::ranges::find_if(saves, [&](auto& save) { return wins(save); });
        return other != saves.end() ? "Took the save from " + DeviceOf(*other) + "."
                                    : "Wrote the merged save the rule returned on both sides.";
    }
    if (outcome == PulledCloud) {
        // The local copy is skipped because it may carry the same hash as the cloud's save, and
        // the sentence must name where the save came from.
        const auto other = std::ranges::find_if(
            saves, [&](auto& save) { return wins(save) && save.location != CloudSaveLocation::LocalCopy; });
        return "Took the cloud's save from " + (other != saves.end() ? DeviceOf(*other) : "another device") +
               ".";
    }
    if (outcome == PushedLocal)
        return "Uploaded this device's save.";
    return step == CloudSaveStep::NoSaveExists ? "Nothing to sync." : "Changed nothing.";
}

std::string CloudSaveTrace::AnsweredText(const CloudSyncResult& result, bool disposed) {
    constexpr std::string_view KEEPS_LOCAL =
        "Took nothing and wrote nothing, so the game keeps its local copy.";
    switch (result.outcome) {
    case UpToDate:
    case PushedLocal:
    case PulledCloud:
    case ResolvedConflict: return AppliedText(result.outcome);
    case NotSignedIn: SetDecider("Nobody is signed in"); return "Took nothing and wrote nothing.";
    case Unavailable:
        // The ending refines the reason for an unavailable cloud. An ending that was never set, or
        // is Unreachable, takes the default; TheCloudChanged returns its own longer text, and the
        // others share KEEPS_LOCAL.
        switch (ending) {
        case SyncEnding::AnUnreadableRound:
            SetDecider("The cloud reported a save it could not hand over");
            break;
        case SyncEnding::TheCloudChanged:
            SetDecider("Another device wrote the cloud during this sync");
            return "Took nothing and wrote nothing, so the game keeps its local copy: a save reached the "
                   "cloud after "
                   "this sync read it, and the next sync decides again with that save among the others.";
        case SyncEnding::RefusedTwice: SetDecider("Another device kept writing the cloud"); break;
        default: SetDecider("The cloud could not be reached"); break;
        }
        return std::string(KEEPS_LOCAL);
    case Canceled:
        // The cases run from the furthest progress to the least: recorded on the device, then
        // written to the cloud only, then nothing applied. The first two keep the decider and
        // winner, since that decision did take effect; the last replaces them.
        if (recorded)
            return AppliedText(*recorded) + (disposed ? " The service was then disposed before the sync "
                                                        "answered, so the save stays owed to "
                                                        "the game's save file for the next sync."
                                                      : " The sync was then canceled before it answered, so "
                                                        "the save stays owed to the game's "
                                                        "save file for the next sync.");
        if (wroteTheCloud)
            return disposed
                       ? "Wrote the winning save to the cloud, and the service was disposed before this "
                         "device "
                         "recorded it."
                       : "Wrote the winning save to the cloud, and the sync was canceled before this device "
                         "recorded it.";
        SetDecider(disposed ? "The service was disposed" : "The game canceled the sync");
        return "Stopped before anything was applied.";
    case Overtaken:
        // The applied text is used only if the save file took the very save that won. With
        // PulledCloud recorded and winner "b", a save file that took "b" gets that text plus the
        // note on the newer save; one that took "a", or nothing, is told as nothing applied.
        if (recorded && *recorded != Overtaken && saveFileTook && winnerHash && *saveFileTook == *winnerHash)
            return AppliedText(*recorded) +
                   " A save the game made before the sync answered is newer, so the device "
                   "keeps that one, and the rule decides between the two at the next sync.";
        return "Applied nothing to this device: a save the game made during the sync is newer, and the rule "
               "decides "
               "between the two at the next sync.";
    case UpdateRequired:
        SetDecider("A newer version of the game wrote a save here");
        return "Took nothing and wrote nothing until the app is updated.";
    }
    // Every case above returns, so only an outcome the switch does not list gets here.
    return "Changed nothing.";
}

// Describes a sync that threw instead of answering. The recorded failure kind picks the sentence,
// and the exception merely supplies a name for it.
std::string CloudSaveTrace::FailedText(std::exception_ptr thrown) {
    const std::string name = NameOfFailure(thrown);
    switch (failure) {
    case Failure::TheWriterThrew:
        // With an outcome recorded, the writer threw on the save this sync applied. Without one,
        // it threw on a save still owed from before, so there is no applied text to give.
        if (recorded)
            return AppliedText(*recorded) + " The game's save file writer then threw " + name +
                   ", so the save stays owed to it for the next sync.";
        SetDecider("The game's save file writer threw");
        return "Handed the save still owed to the game's save file to its writer, which threw " + name +
               ", so the save stays owed for the next sync.";
    case Failure::TheRuleThrew:
        SetDecider("The conflict rule threw");
        return "Wrote nothing: the conflict rule threw " + name + ".";
    case Failure::EveryRuleDeclined:
        SetDecider("Every rule declined");
        return "Wrote nothing: both saves stay where they are, and the next sync asks again.";
    case Failure::None: break;
    }
    // An exception that neither the rule nor the writer caused. What was already recorded on the
    // device still stands, so it is told before the failure.
    if (recorded)
        return AppliedText(*recorded) + " The sync then failed with " + name + ".";
    SetDecider("The sync failed");
    return "Wrote nothing: the sync failed with " + name + ".";
}

std::string CloudSaveTrace::SyncText(const std::optional<CloudSyncResult>& result, std::exception_ptr thrown,
                                     bool disposed) {
    // A result takes precedence; the exception is looked at only when there is none.
    return result ? AnsweredText(*result, disposed) : FailedText(thrown);
}

// Each sentence starts with a space, so any subset can follow the main text directly. The
// conditions are checked independently, and several may apply to one sync.
std::string CloudSaveTrace::Extras() {
    std::string text;
    // The waits are summed over the sync and shown with one decimal, so 1.5 s and 0.96 s read as
    // 2.5 s.
    if (waitedForTheStore.count() > 0)
        text += fmt::format(
            " Waited {:.1f} s before reading the cloud, since the store can answer with saves from "
            "before a sign-in for a few seconds after it.",
            waitedForTheStore.count());
    if (claimed)
        text +=
            " The save made while nobody was signed in is now the signed in player's, who held none on this "
            "device or in their cloud.";
    switch (ownerChange) {
    case CloudSaveOwnerChange::OtherAccount:
        text += " Another account is signed in, so the game now runs on that account's save.";
        break;
    case CloudSaveOwnerChange::SignedOut:
        text += " A sign-in answered that nobody is signed in, so the game now runs on the save made while "
                "nobody was.";
        break;
    case CloudSaveOwnerChange::SignedIn:
        text += " A player signed in, so the game now runs on that player's own save rather than the one "
                "made while "
                "nobody was.";
        break;
    case CloudSaveOwnerChange::None: break;
    }
    if (ownerChange != CloudSaveOwnerChange::None && previousOwnerHasUnsentSave)
        text += " The save it left never reached its cloud and stays on this device.";
    if (startFresh)
        text += " The game has no save on this device or in the cloud to run on, so it starts fresh.";
    if (handedOverOwed)
        text += " A save still owed to the game's save file was handed to its writer first.";
    // Left out for RefusedTwice, whose ending already stands for another device that kept writing.
    if (readTheCloudAgain && ending != SyncEnding::RefusedTwice)
        text += " Another device wrote while this sync was writing, so it read the cloud again.";
    if (saveMadeDuringTheSyncStays)
        text += " A save the game made during the sync stays on the device over it.";
    // The counters are copied out under the lock, because a store thread may still be adding
    // rounds, and the text is formatted without holding it.
    int settled = 0, withoutBytes = 0;
    {
        const std::scoped_lock lock(gate);
        settled = rounds;
        withoutBytes = unreadableRounds;
    }
    if (settled == 1)
        text +=
            " The store settled a conflict on its own and set one save aside, which is kept on this device.";
    else if (settled > 1)
        text += fmt::format(
            " The store settled {0} conflicts on its own and set {0} saves aside, which are kept on "
            "this device.",
            settled);
    if (withoutBytes == 1)
        text += " The store settled a conflict on its own without the bytes of one of its saves.";
    else if (withoutBytes > 1)
        text +=
            fmt::format(" The store settled {} conflicts on its own without the bytes of one of their saves.",
                        withoutBytes);
    return text;
}

CloudSaveReport CloudSaveTrace::Write(std::string account) {
    // From here on CountRound refuses, so a round that comes in while the report is built is
    // pushed as late.
    Close();
    // Marks a copy, leaving the collected saves as they were met. Every save with the winning hash
    // is marked, so two places holding the same payload both show as winners.
    std::vector<CloudSaveReportSave> marked = saves;
    if (winnerHash) {
        for (CloudSaveReportSave& save : marked) {
            if (save.payloadHash == *winnerHash)
                save = save.Winning();
        }
    }
    CloudSaveReport report(
        call, documentName, std::move(account), decidedBy, decider.value_or("Nothing was decided"),
        step ? std::optional(std::string(PhraseOf(*step))) : std::nullopt, declined, std::move(marked));
    engine::Log(engine::LogLevel::Info, std::string(PREFIX) + report.summary);
    return report;
}

} // namespace qeld::cloudsave
