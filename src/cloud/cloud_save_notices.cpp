#include "cloud/cloud_save_notices.h"

#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "platform/sign_in/player_sign_in.h"

namespace qeld {

void CloudSaveNotices::OweForTheSignIn(SignInOutcome outcome) {
    if (outcome == SignInOutcome::SignedIn || outcome == SignInOutcome::Canceled)
        return;
    engine::LogWarning(
        "Cloud save: a sign in the player started answered {}, the sign in failed message is owed.",
        NameOf(outcome));
    signInFailed = true;
    signInFailedOwed.Raise();
}

void CloudSaveNotices::OweTheSaveFailed(std::string saveName) {
    saveFailed = std::move(saveName);
    saveFailedOwed.Raise();
}

void CloudSaveNotices::Reset() {
    signInFailed = false;
    saveFailed.reset();
}

std::u16string CloudSaveNotices::SignInFailedMessage() {
    return Localizer::Localize("cloud_sign_in_failed_google_play_games");
}

} // namespace qeld
