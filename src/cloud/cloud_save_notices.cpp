/*
 * Keeps what the player must still be told about cloud saves and builds the localized text for it.
 * The Owe methods store a fact in a member and log it, raise an event or both, and the Take
 * methods in the header hand the fact out and clear it in one step. A later notice of one kind
 * overwrites the earlier one, so there is no queue. The text builders are static and work from
 * their arguments alone, so a notice can be taken first and worded afterwards.
 */
#include "cloud/cloud_save_notices.h"

#include "cloud/standing.h"
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "platform/sign_in/player_sign_in.h"

#include <fmt/format.h>

namespace qeld {

using cloudsave::CloudSaveOwnerChange;

std::string OwnerChangeNotice::ToString() const {
    return fmt::format("{}, fresh start {}, previous owner's unsent save {}", cloudsave::NameOf(Change),
                       StartedFresh ? "True" : "False", PreviousOwnerHasUnsentSave ? "True" : "False");
}

// A good or canceled sign-in returns before the flag is touched, so an earlier failure that nobody
// has taken yet stays owed.
void CloudSaveNotices::OweForTheSignIn(SignInOutcome outcome) {
    if (outcome == SignInOutcome::SignedIn || outcome == SignInOutcome::Canceled)
        return;
    engine::LogWarning(
        "Cloud save: a sign in the player started answered {}, the sign in failed message is owed.",
        NameOf(outcome));
    // Set before the event, so that a handler can already take the notice.
    signInFailed = true;
    signInFailedOwed.Raise();
}

void CloudSaveNotices::OweTheSaveFailed(std::string saveName, bool refused) {
    // Name and flag are both in place before the event, so a handler reads a matching pair. Taking
    // the name leaves saveRefused as it is until the next failure or Reset.
    saveFailed = std::move(saveName);
    saveRefused = refused;
    saveFailedOwed.Raise();
}

void CloudSaveNotices::OweTheNewerSave() {
    newerSave = true;
    engine::LogInfo("Cloud save: the cloud holds a save of a newer version of the game, a notice is owed.");
}

void CloudSaveNotices::OweForTheOwner(const cloudsave::CloudSyncResult& answer) {
    if (answer.ownerChange == CloudSaveOwnerChange::None)
        return;
    accountChange =
        OwnerChangeNotice{answer.ownerChange, answer.startFresh, answer.previousOwnerHasUnsentSave};
    engine::LogInfo("Cloud save: the save the game runs on changed owner, a notice is owed: {}.",
                    accountChange->ToString());
}

void CloudSaveNotices::ForgoTheAccountChange() {
    if (accountChange)
        engine::LogInfo(
            "Cloud save: no change of account notice, every save set aside by the move is back ({}).",
            accountChange->ToString());
    accountChange.reset();
}

// Drops the facts without raising an event; the subscribers of both events stay.
void CloudSaveNotices::Reset() {
    accountChange.reset();
    newerSave = false;
    signInFailed = false;
    saveFailed.reset();
    saveRefused = false;
}

std::u16string CloudSaveNotices::SignInFailedMessage() {
    return Localizer::Localize("cloud_sign_in_failed_google_play_games");
}

namespace {

std::u16string WithSaveName(std::string_view key, std::string_view saveName) {
    // With "a</b" the tag start is found at 1, the zero width space goes in at 2, and the search
    // resumes at 3, on the slash, so the loop always moves forward.
    std::u16string name = engine::ToUtf16(saveName);
    // A name holding the closing tag would end the literal stretch early.
    for (size_t at = name.find(u"</"); at != std::u16string::npos; at = name.find(u"</", at + 2))
        name.insert(at + 1, u"\u200B");
    return engine::Format(Localizer::Localize(key), u"<noparse>" + name + u"</noparse>");
}

} // namespace

std::u16string CloudSaveNotices::SaveFailedMessage(std::string_view saveName, bool refused) {
    return WithSaveName(refused ? "cloud_notice_save_refused" : "cloud_notice_save_failed", saveName);
}

std::u16string CloudSaveNotices::BackupFailedMessage(std::string_view saveName) {
    return WithSaveName("cloud_notice_backup_failed", saveName);
}

std::u16string CloudSaveNotices::AccountChangeHeadline(const OwnerChangeNotice& notice) {
    return Localizer::Localize(notice.Change == CloudSaveOwnerChange::SignedOut
                                   ? "cloud_notice_account_signed_out_headline"
                                   : "cloud_notice_account_changed_headline");
}

std::u16string CloudSaveNotices::AccountChangeBody(const OwnerChangeNotice& notice) {
    // Signing in has one text whatever StartedFresh says; the other changes pick between two by
    // it.
    const char* key = nullptr;
    switch (notice.Change) {
    case CloudSaveOwnerChange::SignedIn: key = "cloud_notice_account_signed_in"; break;
    case CloudSaveOwnerChange::SignedOut:
        key = notice.StartedFresh ? "cloud_notice_account_signed_out_no_saves"
                                  : "cloud_notice_account_signed_out";
        break;
    default:
        key = notice.StartedFresh ? "cloud_notice_account_no_saves" : "cloud_notice_account_saves";
        break;
    }
    return engine::Format(Localizer::Localize(key), StoreName());
}

std::optional<std::u16string> CloudSaveNotices::AccountChangeUnsentLine(const OwnerChangeNotice& notice) {
    if (!notice.PreviousOwnerHasUnsentSave || notice.Change == CloudSaveOwnerChange::SignedIn)
        return std::nullopt;
    return engine::Format(Localizer::Localize("cloud_notice_account_unsent"), StoreName());
}

} // namespace qeld
