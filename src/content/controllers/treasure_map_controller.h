#pragma once

#include "content/controllers/grid_controller.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qeld {

class Farm;

// Treasure hunts. Measuring basalt tells where the map block lies below it, and measuring that block
// lays out a path and spells it. The drone that digs the map must follow the path to its end, where a
// chest appears. The path breaks when that drone leaves it, or when a block ahead is destroyed.
class TreasureMapController : public GridController {
public:
    static constexpr std::string_view GROUND_STRATUM_NAME = "basalt";
    static constexpr std::string_view GROUND_MAP_NAME = "treasure_map";
    static constexpr std::string_view GROUND_PATH_NAME = "treasure_path";
    static constexpr std::string_view GROUND_GOAL_NAME = "treasure_goal";
    static constexpr std::string_view ENTITY_TREASURE_NAME = "underground_treasure";
    static constexpr std::string_view TREASURE_MAP_UNLOCK = "treasure_map";
    static constexpr int BASE_TREASURE_DEPTH = 4;
    static constexpr int DEPTH_PER_UNLOCK_LEVEL = 1;
    // A dig on the path lays the path blocks of the new level bare.
    static constexpr bool REVEAL_PATH_ON_DIG = true;

    using GridController::GridController;

    void ClearGrid() override;
    void OnChunksAddedOrRemoved(int startDepth, int endDepth) override;
    Value Measure(engine::Vec3i pos) override;
    int OnMove(Drone& drone, engine::Vec2i newPos) override;
    void OnAfterDig(Drone& drone, engine::Vec2i dugPosition) override;
    void OnDroneRemoved(int droneId) override;
    void OnDroneChangedId(int oldDroneId, int newDroneId) override;

    // The levels that a path descends. Research changes it only from the next world on, since the
    // strata of this one left room for no more.
    int CurrentPathDepth() const { return currentPathDepth; }
    static int GetPathDepth(const Farm& farm);

private:
    static constexpr int UNCLAIMED = -1;

    struct PathData {
        std::vector<engine::Vec3i> path; // From the map block to the goal.
        int droneId = UNCLAIMED;
        std::size_t droneFurthestIndex = 0;
        std::size_t pathMinIndex = 1;             // What lies before it is gone or cleared.
        std::vector<engine::Vec3i> visitedBlocks; // Since the last dig.
        bool visitedBlockMultipleTimes = false;
    };
    using Path = std::shared_ptr<PathData>;

    Path PathFrom(engine::Vec3i mapBlock) const;
    Path PathOf(int droneId) const;
    Value FindMapBelow(int depth);
    Path LayOutPath(engine::Vec3i mapBlock);

    void CheckDronePosition(int droneId, engine::Vec3i pos, bool revealPath);
    void RevealLevel(const PathData& data, int depth);
    void PlaceTreasure(const PathData& data);

    void ScheduleCheckPaths();
    void CheckPaths();
    bool CheckPathIsValid(PathData& data);
    bool CheckPathPositionIsValid(engine::Vec3i pos) const;
    void ClearPath(Path data, bool breakPath);
    void ClearBlock(engine::Vec3i pos, bool breakPath);

    std::vector<Path> activePaths;
    int currentPathDepth = BASE_TREASURE_DEPTH;
};

} // namespace qeld
