#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qeld {

enum class AchievementProgressKind {
    Incremental,     // pushed to the service in steps as the stat grows
    ThresholdUnlock, // sent as one unlock once the stat reaches the threshold
};

// An achievement that a stat earns.
struct AchievementProgressDef {
    std::string_view name;
    std::string_view statKey;
    std::int64_t threshold = 0;
    AchievementProgressKind kind = AchievementProgressKind::Incremental;
    int totalSteps = 0;
    std::int64_t unitsPerStep = 1;
    // Play Games lists it as a plain achievement, so there it is unlocked at the threshold.
    bool standardOnPlayGames = false;

    static constexpr AchievementProgressDef Incremental(std::string_view name, std::string_view statKey,
                                                        std::int64_t threshold, int totalSteps) {
        return {name,       statKey,
                threshold,  AchievementProgressKind::Incremental,
                totalSteps, totalSteps == 0 ? 0 : threshold / totalSteps,
                false};
    }
    static constexpr AchievementProgressDef Threshold(std::string_view name, std::string_view statKey,
                                                      std::int64_t threshold) {
        return {name, statKey, threshold, AchievementProgressKind::ThresholdUnlock, 0, 1, false};
    }
    constexpr AchievementProgressDef StandardOnPlayGames() const {
        AchievementProgressDef copy = *this;
        copy.standardOnPlayGames = true;
        return copy;
    }

    AchievementProgressKind KindFor(bool playGames) const {
        return playGames && standardOnPlayGames ? AchievementProgressKind::ThresholdUnlock : kind;
    }
    // The steps that a stat value has earned, at most the total.
    int StepsFor(std::int64_t statValue) const;
};

// The achievements that stats earn: records per minute, totals and the flip counter.
class AchievementProgressTable {
public:
    static std::span<const AchievementProgressDef> All();
    // In the order of All; empty for a stat that earns nothing.
    static std::span<const AchievementProgressDef* const> ByStat(std::string_view statKey);
};

} // namespace qeld
