/*
 * Builds the leaderboard panel and fills it from what the platform answers. OnCreated makes the
 * labels and the list, and has to run first, because FillLeaderboard and the two receivers use
 * those pointers unchecked. FillLeaderboard clears the panel and hands the platform two callbacks,
 * one for the player's own entry and one for the board's rows. Rows are kept between fills and
 * their number is matched to the new data.
 */
#include "workspace/hud/leaderboard/leaderboard.h"

#include "content/catalogue/resource_manager.h"
#include "engine/base/text/format.h"
#include "platform/platform_manager.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"

#include <fmt/format.h>

#include <chrono>

namespace qeld {
namespace {

using engine::TextAlignment;

// Indexed by rank minus one, so the order must stay first, second, third.
constexpr std::string_view TROPHY_HATS[] = {"gold_trophy_hat", "silver_trophy_hat", "wood_trophy_hat"};
constexpr std::u16string_view UNKNOWN = u"-";

constexpr engine::TextFormat FIGURE{.font = engine::Font::Code, .size = style::BODY.size};
// Names are shown as plain text, so markup in a name has no effect on the label.
constexpr engine::TextFormat PLAYER_NAME{.size = style::BODY.size, .richText = false};
constexpr float RANK_WIDTH = 64;
constexpr float LIST_HEIGHT = 130;

std::u16string ScoreText(int milliseconds) {
    return StringFromTimeSpan({std::chrono::nanoseconds(std::chrono::milliseconds(milliseconds)).count()});
}

std::u16string RankText(int rank) {
    return engine::Format(u"#{0}", rank);
}

engine::Label& AddFigure(engine::Node line, std::string_view captionKey) {
    line.Row({.spacing = style::GAP});
    AddLabel(line.Child("Caption").Flexible(engine::X), captionKey, style::BODY, PortColor::MutedText);
    return AddPlainLabel(line.Child("Figure"), FIGURE, PortColor::Text, TextAlignment::Right);
}

} // namespace

// Cuts off anything below a millisecond. Hours appear only from one hour on, are not padded and do
// not roll over into days: 3,723,004 ms gives "1:02:03.004", 25 hours begin with "25:".
std::u16string StringFromTimeSpan(Duration span) {
    using namespace std::chrono;
    const hh_mm_ss time(duration_cast<milliseconds>(nanoseconds(span.nanoseconds)));
    const std::string hours = time.hours().count() > 0 ? fmt::format("{}:", time.hours().count()) : "";
    return engine::ToUtf16(fmt::format("{}{:02}:{:02}.{:03}", hours, time.minutes().count(),
                                       time.seconds().count(), time.subseconds().count()));
}

void Leaderboard::OnCreated() {
    const engine::Node board = engine::Node(*this).Column(
        {.spacing = style::SMALL_GAP, .padding = engine::Edges::All(style::GAP), .expandWidth = true});
    AddPanel(board, PortColor::Well);
    highScoreText = &AddFigure(board.Child("HighScore"), "leaderboard_high_score");
    rankText = &AddFigure(board.Child("Rank"), "leaderboard_rank");

    // Hidden until OnEntriesLoaded. `list` is the outer object that is switched on and off, `rows`
    // the scrolled content that AddEntry puts its lines under.
    const engine::Node entries = board.Child("Entries").Height(LIST_HEIGHT).Active(false);
    list = &entries.GetObject();
    rows = &AddScrollList(entries, {.spacing = style::SMALL_GAP, .expandWidth = true}).GetObject();
}

void Leaderboard::FillLeaderboard(std::string_view boardName, int score) {
    highScoreText->SetText(UNKNOWN);
    rankText->SetText(UNKNOWN);
    list->SetActive(false);

    // The answers may come after the scene is gone.
    const auto whileAlive = [board = engine::Ref(*this)](void (Leaderboard::*receive)(LeaderboardEntries)) {
        // The reference is tested when the answer arrives, not when the callback is made, so a
        // late answer to a destroyed board is dropped.
        return [board, receive](LeaderboardEntries data) {
            if (board)
                std::invoke(receive, *board, data);
        };
    };
    // Without a platform there is no board to load, and the unknown marks stay.
    if (PlatformHandler* handler = PlatformManager::Handler())
        handler->LoadLeaderboard(boardName, score, whileAlive(&Leaderboard::OnPlayerLoaded),
                                 whileAlive(&Leaderboard::OnEntriesLoaded));
}

void Leaderboard::OnPlayerLoaded(LeaderboardEntries data) {
    if (data.empty())
        return;
    // The first entry is taken as the player's own. With no entry the dashes stay.
    const LeaderboardEntryData& player = data.front();
    highScoreText->SetText(ScoreText(player.score));
    rankText->SetText(RankText(player.rank));
    // Ranks 1 to 3 map to indices 0 to 2; a rank of 0 or 4 unlocks nothing.
    if (player.rank >= 1 && player.rank <= std::ssize(TROPHY_HATS))
        sim.UnlockHat(*ResourceManager::GetHat(TROPHY_HATS[player.rank - 1]));
}

void Leaderboard::OnEntriesLoaded(LeaderboardEntries data) {
    list->SetActive(true);
    // Afterwards there is one row per entry, which the indexing below relies on. Going from 5 rows
    // to 3 entries destroys the last two, and each object goes before its pointers are popped.
    for (; leaderboardEntries.size() > data.size(); leaderboardEntries.pop_back())
        leaderboardEntries.back().row->Destroy();
    while (leaderboardEntries.size() < data.size())
        leaderboardEntries.push_back(AddEntry());

    for (size_t i = 0; i < data.size(); ++i) {
        leaderboardEntries[i].rankText->SetText(RankText(data[i].rank));
        leaderboardEntries[i].playerNameText->SetText(engine::ToUtf16(data[i].playerName));
        leaderboardEntries[i].timeText->SetText(ScoreText(data[i].score));
    }
}

Leaderboard::LeaderboardEntry Leaderboard::AddEntry() const {
    const engine::Node row = engine::Node(*rows).Child("Entry").Row({.spacing = style::GAP});
    // Braces evaluate from left to right, so the children are created in the order rank, name,
    // time. The name asks for no width of its own and takes what the others leave.
    return {&row.GetObject(),
            &AddPlainLabel(row.Child("Rank").Width(RANK_WIDTH), FIGURE, PortColor::MutedText),
            &AddPlainLabel(row.Child("Name").Preferred(engine::X, 0).Flexible(engine::X), PLAYER_NAME),
            &AddPlainLabel(row.Child("Time"), FIGURE, PortColor::Text, TextAlignment::Right)};
}

} // namespace qeld
