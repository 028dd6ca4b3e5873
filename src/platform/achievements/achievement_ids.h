#pragma once

#include "services/platform_id.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <span>
#include <string_view>

namespace qeld {

struct AchievementId {
    std::string_view name; // as the game raises it
    PlatformId id;
};

// From an achievement's name to its entry of the table, which lives for the run.
using AchievementIdMap = boost::unordered_flat_map<std::string_view, const AchievementId*>;

// The 57 achievements that the game service knows, in the order of the store listing. A name that the game
// raises and this table lacks is never sent.
class AchievementIds {
public:
    static std::span<const AchievementId> All();
    static AchievementIdMap Map();
    // Null for a name without an identifier.
    static const PlatformId* Find(std::string_view name);
    static const AchievementId* ByAndroidId(std::string_view androidId);
};

} // namespace qeld
