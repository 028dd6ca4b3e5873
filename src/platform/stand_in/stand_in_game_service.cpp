/*
 * Plays a phone's game service from text files in a service folder, so that sign-in, achievements
 * and scores can be tried without a network. Apart from the leaderboard screen, a call hands Serve
 * a reply function; Serve waits as the settings ask, then runs the reply with the value of one
 * settings line and logs the text it returns. The replies share signedIn: a sign-in sets it, and
 * the achievement and score calls fail while it is empty, since it names the account folder they
 * read and write. Progress goes through ChangeSteps, scores through KeepBestScore, and both
 * rewrite the account's file at once, so no progress is kept in memory.
 */
#include "platform/stand_in/stand_in_game_service.h"

#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/scene/time.h"
#include "platform/achievements/achievement_ids.h"
#include "platform/achievements/achievement_progress.h"
#include "platform/stand_in/service_screens.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Task;

// Both files lie in the folder of the signed-in account, so switching accounts switches progress
// and scores too.
constexpr std::string_view PROGRESS_FILE = "achievements.txt";
constexpr std::string_view SCORES_FILE = "leaderboards.txt";
constexpr std::string_view DONE = "done";
// Handled by Serve for whichever line a call names; a reply is not run while its line has this
// value.
constexpr std::string_view HOLD = "hold";

// The steps of an achievement on the service; 0 for one that is plain, unlocked at once.
int TotalStepsOf(std::string_view androidId) {
    const AchievementId* entry = AchievementIds::ByAndroidId(androidId);
    // An unknown id gives -1, apart from the 0 of a plain one, so that ChangeSteps can refuse it
    // instead of unlocking it.
    if (!entry)
        return -1;
    for (const AchievementProgressDef& def : AchievementProgressTable::All()) {
        if (def.name == entry->name && def.KindFor(true) == AchievementProgressKind::Incremental)
            return def.totalSteps;
    }
    return 0;
}

// One account's achievements: "ID = STEPS" or "ID = done" lines.
struct Progress {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> lines;

    // Keeps just the ids in the achievement table that have a value. A line with another id is
    // dropped here and so disappears from the file at the next Write.
    static Progress Read(const engine::Path& file) {
        Progress progress;
        const ServiceSettings read = ServiceSettings::Read(file);
        for (const AchievementId& entry : AchievementIds::All()) {
            if (const std::string_view value = read.Text(entry.id.android); !value.empty())
                progress.lines.emplace(entry.id.android, value);
        }
        return progress;
    }
    void Write(const engine::Path& file) const {
        std::string text;
        for (const auto& [id, value] : lines)
            text += fmt::format("{} = {}\n", id, value);
        FileSystem::WriteAtomically(file, text);
    }
    bool Done(std::string_view id) const {
        const auto found = lines.find(id);
        return found != lines.end() && found->second == DONE;
    }
    // Text that is no integer counts as 0, and that includes "done", so ask Done first.
    int Steps(std::string_view id) const {
        const auto found = lines.find(id);
        return found == lines.end() ? 0 : static_cast<int>(engine::ParseInteger(found->second).value_or(0));
    }
};

std::string_view AnswerText(bool taken) {
    return taken ? "ok" : "failed";
}

} // namespace

// Without screens the service still runs: a chooser set to "ask" and the achievements screen then
// answer as failures.
StandInGameService::StandInGameService(ServiceFolder folder, IServiceScreens* screens)
    : folder(std::move(folder)), screens(screens) {}

// Reads the settings at most once a frame, however many held calls poll them. The next frame's
// read replaces the object, so keep no view into it across a co_await.
const ServiceSettings& StandInGameService::CurrentSettings() {
    if (const std::int64_t frame = engine::Time::FrameCount(); frame != settingsFrame) {
        settingsFrame = frame;
        settings = folder.ReadSettings();
    }
    return settings;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first wait.
Task<> StandInGameService::Serve(std::string call, std::string line, std::string fallback, Reply reply) {
    // Read once, as the call starts, so a later change of "slow" does not affect a call already
    // waiting. With no value, 0 or less, the call still waits a frame, so no callback runs inside
    // the caller's own call.
    const std::optional<double> slow = folder.ReadSettings().Number("slow");
    if (slow && *slow > 0)
        co_await engine::RealDelay(*slow);
    else
        co_await engine::NextFrame();
    if (CurrentSettings().Text(line, fallback) == HOLD) {
        // Said as it starts to wait, so that a tester sees the call before the line is changed.
        folder.LogCall(Account(), call, "held");
        while (CurrentSettings().Text(line, fallback) == HOLD)
            co_await engine::NextFrame();
    }
    // Checked after the waiting, so a helper object created during a delay or hold is still in
    // time. Without one the reply is not run at all: nobody is signed in, nothing is stored and
    // the callback stays uncalled.
    if (!hasHelperObject) {
        engine::LogError("The game service answered {} with no helper object to take it to the main thread.",
                         call);
        folder.LogCall(Account(), call, "lost, no helper object");
        co_return;
    }
    // Copied because the text may lie in the settings, which CurrentSettings can replace.
    const std::string value(CurrentSettings().Text(line, fallback));
    // The reply runs the caller's callback itself. Logging comes afterwards, so a sign-in is
    // logged under the account it has just signed in.
    const std::string answer = reply(value);
    folder.LogCall(Account(), call, answer);
}

// Call it before the callback that reports success, which may at once ask IsAuthenticated or
// GetUserId.
void StandInGameService::SignInTo(const ServiceAccount& account) {
    engine::CallLogged([&] { folder.EnsureAccount(account); });
    signedIn = account;
}

void StandInGameService::Authenticate(std::function<void(SignInStatus)> callback) {
    Serve("silent sign in", "silent sign in", "on", [this, callback](std::string_view value) -> std::string {
        const std::optional<ServiceAccount> account = folder.DeviceAccount(CurrentSettings());
        // Both causes give the caller the same status; the log alone tells them apart. A missing
        // account is named first, even when the line is "off".
        if (value != "on" || !account) {
            callback(SignInStatus::InternalError);
            return account ? "failed, no network" : "failed, no account on the device";
        }
        SignInTo(*account);
        callback(SignInStatus::Success);
        return "signed in " + account->id;
    });
}

void StandInGameService::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
    Serve("account chooser", "chooser", "ask", [this, callback](std::string_view value) -> std::string {
        if (value == "cancel") {
            callback(SignInStatus::Canceled);
            return "canceled";
        }
        std::optional<ServiceAccount> account = folder.DeviceAccount(CurrentSettings());
        const std::vector<ServiceAccount> accounts = folder.Accounts();
        // Unlike the silent sign-in, the chooser can do without a device account: it takes the
        // first one in the folder.
        if (!account && !accounts.empty())
            account = accounts.front();
        if (value == "ask" && screens) {
            // The player may answer many frames later, when the service may be gone; the Ref
            // tells, and then the callback is dropped. Canceling leaves an earlier sign-in as it
            // was.
            screens->ChooseAccount(accounts, [this, callback, self = engine::Ref<StandInGameService>(this)](
                                                 std::optional<ServiceAccount> chosen) {
                if (!self)
                    return;
                if (chosen)
                    SignInTo(*chosen);
                folder.LogCall(Account(), "account chosen", chosen ? "signed in " + chosen->id : "canceled");
                callback(chosen ? SignInStatus::Success : SignInStatus::Canceled);
            });
            return "shown";
        }
        // Also reached by "ask" when there are no screens, which therefore fails.
        if (value != "sign in" || !account) {
            callback(SignInStatus::InternalError);
            return "failed";
        }
        SignInTo(*account);
        callback(SignInStatus::Success);
        return "signed in " + account->id;
    });
}

bool StandInGameService::ChangeSteps(std::string_view id, std::optional<int> atLeast, int add) {
    const int total = TotalStepsOf(id);
    if (!signedIn || total < 0)
        return false;
    const engine::Path file = folder.AccountFolder(signedIn->id) / PROGRESS_FILE;
    Progress progress = Progress::Read(file);
    if (progress.Done(id))
        return true;
    // With 4 steps stored, atLeast 7 gives 7, atLeast 2 leaves 4, and add 3 gives 7.
    int steps = std::max(progress.Steps(id), atLeast.value_or(0)) + add;
    // A plain achievement is done whatever the steps, so ReportProgress must keep smaller shares
    // away from here. Done is final: the early return above keeps later calls from turning it back
    // into a number.
    if (total == 0 || steps >= total)
        progress.lines[std::string(id)] = DONE;
    else
        progress.lines[std::string(id)] = std::to_string(std::max(steps, 0));
    progress.Write(file);
    return true;
}

void StandInGameService::UnlockAchievement(std::string id, Answer callback) {
    Serve("unlock " + id, "achievements", "answer", [this, id, callback](std::string_view value) {
        // Asking for the full total completes an achievement in steps; a plain one has total 0 and
        // is done anyway, and an unknown id is refused.
        const bool taken = value == "answer" && ChangeSteps(id, TotalStepsOf(id), 0);
        callback(taken);
        return std::string(AnswerText(taken));
    });
}

// A plain achievement unlocks at 100 %; one in steps takes the share of its total, rounded down.
void StandInGameService::ReportProgress(std::string id, double percent, Answer callback) {
    Serve(fmt::format("progress of {} at {}%", id, percent), "achievements", "answer",
          [this, id, percent, callback](std::string_view value) {
              const int total = TotalStepsOf(id);
              // NaN and infinities count as 0; NaN would pass through clamp and make the cast to
              // int undefined.
              const double share = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) / 100 : 0;
              // With 10 steps, 55 % is 5.5 and becomes 5. A plain one gives 0 at 99.9 % and 1 at
              // 100 %.
              const int steps = total > 0 ? static_cast<int>(share * total) : (share >= 1 ? 1 : 0);
              // Progress on a plain achievement below 100 % is accepted from a signed-in player
              // but stored nowhere.
              const bool untouched = total == 0 && steps == 0;
              const bool taken =
                  value == "answer" && (untouched ? signedIn.has_value() : ChangeSteps(id, steps, 0));
              callback(taken);
              return std::string(AnswerText(taken));
          });
}

void StandInGameService::IncrementAchievement(std::string id, int steps, Answer callback) {
    Serve(fmt::format("increment {} by {}", id, steps), "achievements", "answer",
          [this, id, steps, callback](std::string_view value) {
              // Adds to what is stored, so repeating the call counts again, whereas repeating
              // SetStepsAtLeast changes nothing.
              const bool taken = value == "answer" && ChangeSteps(id, std::nullopt, steps);
              callback(taken);
              return std::string(AnswerText(taken));
          });
}

void StandInGameService::SetStepsAtLeast(std::string id, int steps, Answer callback) {
    Serve(fmt::format("steps of {} at least {}", id, steps), "achievements", "answer",
          [this, id, steps, callback](std::string_view value) {
              const bool taken = value == "answer" && ChangeSteps(id, steps, 0);
              callback(taken);
              return std::string(AnswerText(taken));
          });
}

void StandInGameService::LoadAchievements(std::function<void(std::vector<ClientAchievement>)> callback) {
    Serve("load achievements", "achievements", "answer",
          [this, callback](std::string_view value) -> std::string {
              // Stays empty on failure, which is how the caller learns of it; a success lists the
              // whole table, untouched achievements at 0 %.
              std::vector<ClientAchievement> list;
              if (value == "answer" && signedIn) {
                  const Progress progress =
                      Progress::Read(folder.AccountFolder(signedIn->id) / PROGRESS_FILE);
                  for (const AchievementId& entry : AchievementIds::All()) {
                      const int total = TotalStepsOf(entry.id.android);
                      const bool done = progress.Done(entry.id.android);
                      // Done is tested first because Steps reads it as 0, and the total before
                      // dividing by it. 3 of 12 steps give 25.
                      const double percent = done        ? 100
                                             : total > 0 ? 100.0 * progress.Steps(entry.id.android) / total
                                                         : 0;
                      list.push_back({entry.id.android, percent, done});
                  }
              }
              callback(list);
              return list.empty() ? "failed" : fmt::format("{} achievements", list.size());
          });
}

void StandInGameService::ShowAchievementsUI(std::function<void(UIStatus)> callback) {
    Serve("show achievements", "achievements", "answer",
          [this, callback](std::string_view value) -> std::string {
              // Comes before the line's value, so a signed-out player gets NotAuthorized even when
              // the line says "fail".
              if (!signedIn) {
                  callback(UIStatus::NotAuthorized);
                  return "not signed in";
              }
              if (value != "answer" || !screens) {
                  callback(UIStatus::NetworkError);
                  return "failed";
              }
              const Progress progress = Progress::Read(folder.AccountFolder(signedIn->id) / PROGRESS_FILE);
              std::vector<ServiceAchievementRow> rows;
              for (const AchievementId& entry : AchievementIds::All()) {
                  const std::string key = fmt::format("achievement_{}", engine::ToLower(entry.name));
                  const int total = TotalStepsOf(entry.id.android);
                  const bool done = progress.Done(entry.id.android);
                  const double percent = done        ? 100
                                         : total > 0 ? 100.0 * progress.Steps(entry.id.android) / total
                                                     : 0;
                  rows.push_back(
                      {Localizer::Localize(key), Localizer::Localize(key + "_descr"), percent, done});
              }
              // The callback waits for the player to close the screen, while the log says "shown"
              // right away.
              screens->ShowAchievements(std::move(rows),
                                        [callback, self = engine::Ref<StandInGameService>(this)] {
                                            if (self)
                                                callback(UIStatus::UserClosedUI);
                                        });
              return "shown";
          });
}

} // namespace qeld

namespace qeld {

// The service keeps each leaderboard's best score of the account, the fastest, since the game's
// leaderboards time their runs: "ID = SCORE" lines.
void StandInGameService::ReportScore(std::int64_t score, std::string leaderboardId, Answer callback) {
    Serve(fmt::format("score {} on {}", score, leaderboardId), "leaderboards", "answer",
          [this, score, leaderboardId, callback](std::string_view value) {
              // True means the score was received, not that it is a new best. The check also
              // guards KeepBestScore, which uses signedIn unchecked.
              const bool taken = value == "answer" && signedIn;
              if (taken)
                  engine::CallLogged([&] { KeepBestScore(leaderboardId, score); });
              callback(taken);
              return std::string(AnswerText(taken));
          });
}

void StandInGameService::KeepBestScore(std::string_view leaderboardId, std::int64_t score) {
    const engine::Path file = folder.AccountFolder(signedIn->id) / SCORES_FILE;
    std::map<std::string, std::string, std::less<>> scores = ServiceSettings::Read(file).Lines();
    const auto best = scores.find(leaderboardId);
    // Lower is better: against a best of 950, 1000 and 950 leave the file alone and 900 replaces
    // it.
    if (best != scores.end() && engine::ParseInteger(best->second).value_or(score) <= score)
        return;
    scores[std::string(leaderboardId)] = std::to_string(score);
    std::string text;
    for (const auto& [id, value] : scores)
        text += fmt::format("{} = {}\n", id, value);
    FileSystem::WriteAtomically(file, text);
}

// Bypasses Serve, so it is logged at once, with no delay, hold or helper object.
void StandInGameService::ShowLeaderboardUI(std::string leaderboardId) {
    folder.LogCall(Account(), "show leaderboard " + leaderboardId,
                   "not shown, the stand-in has no such screen");
}

} // namespace qeld
