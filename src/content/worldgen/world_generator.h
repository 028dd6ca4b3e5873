#pragma once

#include "sim/grid/ground_data.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

class GridManager;
class GroundFeature;

// The features that `jump` is looking for. They are not left to chance.
using JumpTargets = std::span<const GroundFeature* const>;

struct WorldGenSettings {
    bool generateUnderground = true; // Without it everything is dirt.

    // A leaderboard gives every chunk of the loop one feature, whatever the research. For all other
    // features that chunk pretends to have the loop index, and if given the depth, listed for it.
    std::vector<const GroundFeature*> leaderboardFeatures{};
    std::vector<int> pretendedFeatureChunks{};
    std::vector<int> pretendedChunkDepths{};
};

// Fills new chunks by running the catalogue's ground features over them.
//
// The underground repeats in a loop of chunks, and each feature names its places in that loop. The loop
// grows as the research of deeper features is bought. A chunk depends only on the ground seed, its
// index and the research, never on the thread that asks for it.
class WorldGenerator {
public:
    WorldGenerator(GridManager& grid, WorldGenSettings settings);

    // The caller stores the chunk. A feature that fails is logged and left out.
    std::shared_ptr<GroundData::Chunk> GenerateChunk(int chunkIndex, JumpTargets droneJumpTargets);

    // Makes a new world and digs all of it down to `jumpPadding` levels above the next of these
    // features. Throws a script error, and changes nothing, when the loop holds none of them.
    void JumpToFeature(JumpTargets features, int jumpPadding);

    // In chunks, by the research bought so far.
    int GetChunkLoopSize() const;

private:
    enum class Turn { Skipped, ByChance, Certain };

    bool IsLeaderboard() const { return !settings.leaderboardFeatures.empty(); }
    int AdvanceLoopTo(int chunkIndex);
    Turn TurnOnFarm(const GroundFeature& feature, int loopedChunkIndex, JumpTargets targets) const;
    Turn TurnOnLeaderboard(const GroundFeature& feature, int loopedChunkIndex) const;
    void RunFeatures(GroundData::Chunk& chunk, int loopedChunkIndex, JumpTargets targets);

    std::optional<int> GetFirstChunkWhereFeatureSpawns(const GroundFeature& feature) const;
    std::optional<int> FindTopOfFeature(JumpTargets features, int chunkIndex);

    GridManager& grid;
    const WorldGenSettings settings;
};

} // namespace qeld
