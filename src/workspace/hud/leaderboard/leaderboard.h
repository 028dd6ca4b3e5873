#pragma once

#include "core/duration.h"
#include "engine/canvas/node.h"
#include "platform/leaderboard_entry_data.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

class MainSim;

// "01:23.500", and from an hour on "1:02:03.004".
std::u16string StringFromTimeSpan(Duration span);

// The player's best time and rank, and the board's entries, as far as the platform keeps leaderboards.
class Leaderboard : public engine::Widget {
public:
    // The trophy hats go to `sim`.
    explicit Leaderboard(MainSim& sim) : sim(sim) {}

    // Hands the score to the platform, and shows dashes until it answers.
    void FillLeaderboard(std::string_view boardName, int score);

    // A rank among the first three earns a trophy hat.
    void OnPlayerLoaded(LeaderboardEntries data);
    void OnEntriesLoaded(LeaderboardEntries data);

protected:
    void OnCreated() override;

private:
    struct LeaderboardEntry {
        engine::Object* row;
        engine::Label* rankText;
        engine::Label* playerNameText;
        engine::Label* timeText;
    };

    LeaderboardEntry AddEntry() const;

    engine::Label* highScoreText = nullptr;
    MainSim& sim;
    engine::Label* rankText = nullptr;
    engine::Object* list = nullptr;
    engine::Object* rows = nullptr;
    std::vector<LeaderboardEntry> leaderboardEntries;
};

} // namespace qeld
