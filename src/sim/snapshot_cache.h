// What the snapshots of one runner share: the meshes of the farm's entities and the columns of its cells,
// kept from frame to frame and brought up to date only where the farm has changed.
//
// An idle farm changes nothing but its clock, and its clock moves only the entities that are animating, a
// growing plant or one being swapped. So after a change that the simulation counts (`EntityChanges`) every
// cell is asked for its meshes again; in every other frame only those entities are, and a farm at rest
// costs next to nothing. The cells' depths and water are copied only after a change to either.
#pragma once

#include "core/duration.h"
#include "core/mesh_id.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qeld {

class Farm;
class Simulation;

class SnapshotCache {
public:
    struct Columns {
        // By cell, at x + y * width.
        std::vector<int> depths;
        std::vector<double> waterVolumes;
        int minDepth = 0;
        int maxDepth = 0;
        float averageDepth = 0;
    };

    // Brings both up to the farm as it is now, and does nothing when called again before it changes. Call
    // it under the simulation's lock.
    void Update(const Simulation& sim);
    // Another simulation is shown, so nothing collected so far holds.
    void Forget();

    // In the order of the cells, and of each entity's meshes.
    const std::vector<MeshInstance>& Meshes() const { return meshes; }
    const Columns& CellColumns() const { return columns; }

    // Each changes whenever what it counts does, and never comes back to an earlier value.
    std::uint64_t MeshesRevision() const { return meshesRevision; }
    std::uint64_t ColumnsRevision() const { return columnsRevision; }

private:
    // The instances of one animating entity, at `first` in `meshes`.
    struct Animated {
        std::size_t cell;
        std::size_t first;
        std::size_t count;
    };

    void CollectMeshes(const Farm& farm, Duration now);
    // False when an entity now has more or fewer meshes than it had, which needs a whole collection.
    bool TryMoveAnimated(const Farm& farm, Duration now);
    void CopyColumns(const Farm& farm);

    std::vector<MeshInstance> meshes;
    std::vector<Animated> animated;
    std::vector<MeshInstance> scratch;
    Columns columns;

    // The simulation's counts when they were last brought up to date.
    std::optional<std::uint64_t> entityChanges;
    std::optional<std::uint64_t> waterChanges;
    std::optional<Duration> updatedAt;
    std::uint64_t meshesRevision = 0;
    std::uint64_t columnsRevision = 0;
};

} // namespace qeld
