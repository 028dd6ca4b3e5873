#pragma once

#include "engine/scene/task.h"
#include "platform/achievements/mobile_stats.h"
#include "services/platform_result.h"

#include <memory>
#include <span>
#include <string>

namespace qeld {

struct MobileSettings;
struct PlatformId;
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
// failure of the service. A cancelled token ends the caller's wait with engine::TaskCancelled; the call
// that went to the service is not recalled.
class IAchievementService {
public:
    using Token = engine::CancellationToken;

    virtual ~IAchievementService() = default;

    virtual engine::Task<PlatformResult> UnlockAchievementAsync(std::string id, Token token = {}) = 0;
    virtual engine::Task<PlatformResult> ReportProgressAsync(std::string id, double percent,
                                                             Token token = {}) = 0;
    virtual engine::Task<PlatformResult> IncrementAchievementStepsAsync(std::string id, int steps,
                                                                        int totalSteps, Token token = {}) = 0;
    virtual engine::Task<PlatformResult> SetAchievementStepsAsync(std::string id, int steps, int totalSteps,
                                                                  Token token = {}) = 0;
    virtual engine::Task<PlatformResultOf<AchievementSteps>>
    GetAchievementStepsAsync(std::string id, int totalSteps, Token token = {}) = 0;
    virtual engine::Task<PlatformResult> ShowAchievementsUIAsync(Token token = {}) = 0;
};

// The same calls with both stores' identifiers, resolved for the running platform; they throw on a platform
// that has no store.
engine::Task<PlatformResult> UnlockAchievementAsync(IAchievementService& service, const PlatformId& id,
                                                    engine::CancellationToken token = {});
engine::Task<PlatformResult> ReportProgressAsync(IAchievementService& service, const PlatformId& id,
                                                 double percent, engine::CancellationToken token = {});
engine::Task<PlatformResult> IncrementAchievementStepsAsync(IAchievementService& service,
                                                            const PlatformId& id, int steps, int totalSteps,
                                                            engine::CancellationToken token = {});
engine::Task<PlatformResult> SetAchievementStepsAsync(IAchievementService& service, const PlatformId& id,
                                                      int steps, int totalSteps,
                                                      engine::CancellationToken token = {});
engine::Task<PlatformResultOf<AchievementSteps>>
GetAchievementStepsAsync(IAchievementService& service, const PlatformId& id, int totalSteps,
                         engine::CancellationToken token = {});

// Over the phone's game service client, which must outlive it.
class GpgsAchievementService : public IAchievementService {
public:
    explicit GpgsAchievementService(IPlayGamesClient& client) : client(client) {}

    engine::Task<PlatformResult> UnlockAchievementAsync(std::string id, Token token = {}) override;
    engine::Task<PlatformResult> ReportProgressAsync(std::string id, double percent,
                                                     Token token = {}) override;
    engine::Task<PlatformResult> IncrementAchievementStepsAsync(std::string id, int steps, int totalSteps,
                                                                Token token = {}) override;
    engine::Task<PlatformResult> SetAchievementStepsAsync(std::string id, int steps, int totalSteps,
                                                          Token token = {}) override;
    engine::Task<PlatformResultOf<AchievementSteps>> GetAchievementStepsAsync(std::string id, int totalSteps,
                                                                              Token token = {}) override;
    engine::Task<PlatformResult> ShowAchievementsUIAsync(Token token = {}) override;

private:
    IPlayGamesClient& client;
};

// Throws ServiceDisabledException when the shipped settings switch achievements off.
std::unique_ptr<IAchievementService> CreateAchievements(const MobileSettings& settings,
                                                        IPlayGamesClient& client);

} // namespace qeld
