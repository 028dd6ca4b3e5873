/*
 * Switches between the workspace and the result screen around a leaderboard attempt. OnCreated
 * builds the hidden screen and subscribes to the simulation's run events, which show or remove the
 * overlay or end in StopLeaderboardRun. That method hides the workspace, shows the result and
 * starts the leaderboard's loading. OkPressed, which Close also calls, undoes the switch and has
 * the simulation restore the main one.
 */
#include "workspace/hud/leaderboard/leaderboard_manager.h"

#include "core/localization/localizer.h"
#include "engine/base/text/unicode.h"
#include "script/values/operations/code_utilities.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "workspace/hud/leaderboard/leaderboard.h"
#include "workspace/hud/leaderboard/run_overlay.h"
#include "workspace/workspace.h"

#include <chrono>

namespace qeld {
namespace {

using engine::TextAlignment;

constexpr float CARD_WIDTH = 440;
constexpr float SMALLEST_TITLE = 14;
constexpr engine::TextFormat FINISH_TIME{.font = engine::Font::Code, .size = 44};

// The whole milliseconds; none for more than a leaderboard can hold.
std::optional<int> ScoreOf(Duration time) {
    const std::chrono::nanoseconds span(time.nanoseconds);
    // An int of milliseconds reaches 2,147,483,647, a little under 25 days. The check comes before
    // the cast, which would otherwise cut the number down to a wrong score.
    if (span > std::chrono::milliseconds(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
}

ThemeColor StatusColor(bool finished) {
    if (finished)
        return PortColor::Title;
    // A function instead of a fixed color, so the error color is looked up in the theme it is
    // given.
    return [](const ColorTheme& theme) { return theme.code.errorTitle; };
}

// Called for finished runs only. A finished "fastest_reset" unlocks both achievements.
void AwardAchievements(std::string_view leaderboardName) {
    Achievements::UnlockAchievement("COMPETITIVE_FARMING");
    if (leaderboardName == "fastest_reset")
        Achievements::UnlockAchievement("FULL_AUTOMATION");
}

} // namespace

void LeaderboardManager::OnCreated() {
    // The screen is built before the subscriptions, since StopLeaderboardRun uses the labels that
    // are set here.
    BuildResultScreen();
    LeaderboardRuns& runs = sim.leaderboard;
    Keep(runs.runStarted.Subscribe([this](bool averaged) { overlay.StartLeaderboardRun(averaged); }));
    Keep(runs.overlayRemoved.Subscribe([this] { overlay.RemoveOverlay(); }));
    Keep(
        runs.attemptEnded.Subscribe([this](const LeaderboardResult& result) { StopLeaderboardRun(result); }));
}

void LeaderboardManager::BuildResultScreen() {
    const engine::Node canvas = engine::Node(*this).Active(false);
    const engine::Node backdrop = canvas.Child("Backdrop").Stretch();
    backdrop.AddFill(engine::Color::WHITE);
    backdrop.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.ui.warningOverlay; });

    // The width is fixed; the height of 0 is only a start, as the card is fitted to its content
    // vertically.
    const engine::Node card = canvas.Child("Result").Size({CARD_WIDTH, 0});
    card.Column({.spacing = style::GAP, .padding = engine::Edges::All(style::PADDING), .expandWidth = true})
        .FitContent(engine::Fit::None, engine::Fit::Preferred);
    AddCard(card);

    leaderboardTitle =
        &AddPlainLabel(card.Child("Title"), style::TITLE, PortColor::Title, TextAlignment::Center);
    // A long title stays on one line and shrinks, down to SMALLEST_TITLE at the least.
    leaderboardTitle->SetWrap(false);
    leaderboardTitle->SetAutoSize(engine::Label::SizeRange{SMALLEST_TITLE, style::TITLE.size});
    finishTimeText =
        &AddPlainLabel(card.Child("FinishTime"), FINISH_TIME, PortColor::Accent, TextAlignment::Center);
    statusText = &AddLabel(card.Child("Status"), "run_completed", style::BODY, PortColor::Title,
                           TextAlignment::Center);
    leaderboard = &card.Child("Leaderboard").Add<Leaderboard>(sim);
    Keep(AddTextButton(card.Child("Ok"), "ok", ButtonLook::Primary).onClick.Subscribe([this] {
        OkPressed();
    }));
}

void LeaderboardManager::StopLeaderboardRun(const LeaderboardResult& result) {
    overlay.RemoveOverlay();
    // Closing the result shows the workspace, which must not happen under the research screen.
    if (qeld::IsOpen(workspace.overlays.researchMenu))
        workspace.overlays.researchMenu->Close();
    workspace.Owner().SetActive(false);
    Owner().SetActive(true);

    // Empty only for a finished run that is too long, which then shows the time limit text. A
    // finished run of 83.5 s gives 83500; a cancelled one gives 0 and still shows its average
    // time.
    const std::optional<int> score = result.finished ? ScoreOf(result.averageTime) : 0;
    leaderboardTitle->SetText(engine::ToUtf16(CodeUtilities::ToUpperSnake(result.leaderboardName)));
    finishTimeText->SetText(score
                                ? StringFromTimeSpan(result.averageTime)
                                : u"<size=60%>" + Localizer::Localize("leaderboard_time_limit") + u"</size>");
    statusText->SetText(result.finished ? u"run_completed" : u"run_cancelled");
    statusText->Owner().Get<ThemedGraphic>()->SetColor(StatusColor(result.finished));
    // Both a cancelled run and one beyond the limit are handed over with a score of 0.
    leaderboard->FillLeaderboard(result.steamLeaderboardName, score.value_or(0));
    if (result.finished)
        AwardAchievements(result.leaderboardName);
}

void LeaderboardManager::OkPressed() {
    // The workspace comes back only if neither the menu nor the research screen is open. The
    // namespace is spelled out because this class's own IsOpen would hide the free function.
    workspace.Owner().SetActive(!qeld::IsOpen(workspace.overlays.menu) &&
                                !qeld::IsOpen(workspace.overlays.researchMenu));
    Owner().SetActive(false);
    sim.RestoreMainSim();
}

} // namespace qeld
