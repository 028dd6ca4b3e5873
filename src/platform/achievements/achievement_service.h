#pragma once

#include "engine/scene/task.h"
#include "platform/achievements/mobile_stats.h"
#include "services/platform_result.h"

#include <memory>
#include <span>
#include <string>

namespace qeld {

struct MobileSettings;
class IPlayGamesClient;

// An achievement as the service lists it.
struct LoadedAchievement {
    std::string id;
    double percentCompleted = 0;
    bool isUnlocked = false;
};

// The steps of `id` among the listed achievements. A percent that is not a number reads as 0 steps, and
// the steps never leave 0 to `totalSteps`.
PlatformResultOf<AchievementSteps> ReadSteps(std::span<const LoadedAchievement> list, std::string_view id,
                                             int totalSteps);

// The game service's achievements. Calls take identifiers of the running platform and never throw for a
// failure of the service.
class IAchievementService {
public:
    virtual ~IAchievementService() = default;

    virtual engine::Task<PlatformResult> UnlockAchievementAsync(std::string id) = 0;
    virtual engine::Task<PlatformResult> IncrementAchievementStepsAsync(std::string id, int steps,
                                                                        int totalSteps) = 0;
    virtual engine::Task<PlatformResult> SetAchievementStepsAsync(std::string id, int steps,
                                                                  int totalSteps) = 0;
    virtual engine::Task<PlatformResultOf<AchievementSteps>> GetAchievementStepsAsync(std::string id,
                                                                                      int totalSteps) = 0;
    virtual engine::Task<PlatformResult> ShowAchievementsUIAsync() = 0;
};

// Over the phone's game service client, which must outlive it.
class GpgsAchievementService : public IAchievementService {
public:
    explicit GpgsAchievementService(IPlayGamesClient& client) : client(client) {}

    engine::Task<PlatformResult> UnlockAchievementAsync(std::string id) override;
    engine::Task<PlatformResult> IncrementAchievementStepsAsync(std::string id, int steps,
                                                                int totalSteps) override;
    engine::Task<PlatformResult> SetAchievementStepsAsync(std::string id, int steps, int totalSteps) override;
    engine::Task<PlatformResultOf<AchievementSteps>> GetAchievementStepsAsync(std::string id,
                                                                              int totalSteps) override;
    engine::Task<PlatformResult> ShowAchievementsUIAsync() override;

private:
    IPlayGamesClient& client;
};

// Throws ServiceDisabledException when the shipped settings switch achievements off.
std::unique_ptr<IAchievementService> CreateAchievements(const MobileSettings& settings,
                                                        IPlayGamesClient& client);

} // namespace qeld
