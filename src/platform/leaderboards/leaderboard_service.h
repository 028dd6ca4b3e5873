#pragma once

#include "engine/scene/task.h"
#include "services/platform_result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qeld {

class IPlayGamesClient;
struct MobileSettings;
struct PlatformId;

// The game service's leaderboards. Like the achievements, calls take identifiers of the running platform,
// answer a failure of the service as a result, and a cancelled token ends only the caller's wait.
//
// The game keeps its leaderboard runs on the device, so nothing in it submits a score yet; the service is
// here for the build that does.
class ILeaderboardService {
public:
    using Token = engine::CancellationToken;

    virtual ~ILeaderboardService() = default;

    virtual engine::Task<PlatformResult> SubmitScoreAsync(std::string leaderboardId, std::int64_t score,
                                                          Token token = {}) = 0;
    // Answers as soon as the screen was asked for; how it closes is not told.
    virtual engine::Task<PlatformResult> ShowLeaderboardUIAsync(std::string leaderboardId,
                                                                Token token = {}) = 0;
};

// The same calls with both stores' identifiers, resolved for the running platform.
engine::Task<PlatformResult> SubmitScoreAsync(ILeaderboardService& service, const PlatformId& leaderboardId,
                                              std::int64_t score, engine::CancellationToken token = {});
engine::Task<PlatformResult> ShowLeaderboardUIAsync(ILeaderboardService& service,
                                                    const PlatformId& leaderboardId,
                                                    engine::CancellationToken token = {});

// Over the phone's game service client, which must outlive it.
class GpgsLeaderboardService : public ILeaderboardService {
public:
    explicit GpgsLeaderboardService(IPlayGamesClient& client) : client(client) {}

    engine::Task<PlatformResult> SubmitScoreAsync(std::string leaderboardId, std::int64_t score,
                                                  Token token = {}) override;
    engine::Task<PlatformResult> ShowLeaderboardUIAsync(std::string leaderboardId, Token token = {}) override;

private:
    IPlayGamesClient& client;
};

// Leaderboards share the achievements' switch. Throws ServiceDisabledException when it is off.
std::unique_ptr<ILeaderboardService> CreateLeaderboards(const MobileSettings& settings,
                                                        IPlayGamesClient& client);

} // namespace qeld
