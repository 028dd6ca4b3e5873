#pragma once

#include "core/mesh_id.h"
#include "core/vfx_call.h"
#include "engine/base/math/math.h"
#include "sim/grid/ground_data.h"

#include <vector>

namespace qeld {

class Simulation;
class SnapshotCache;
struct HatSO;

// A block that starts to tumble.
struct CrumblingBlockCall {
    engine::Vec3i pos;
};

// A block that slides to another cell, or bursts, or both.
struct SlidingBlockCall {
    engine::Vec2i sourcePos{0};
    engine::Vec2i targetPos{0};
    int targetDepth = 0;
    int lifetimeCount = 1;      // how many ordinary slides it lasts
    bool popEffect = false;     // it bursts at the end
    bool startAtTarget = false; // it does not travel
    bool overrideDuration = false;
    float duration = 0; // seconds
    bool overridePopVelocity = false;
    engine::Vec3 popVelocity{0};
};

struct DroneMesh {
    const HatSO* hat;
    bool paused; // the drone whose program is halted or being stepped through
    engine::Mat4 transform;
    float diggingTimeRemaining; // seconds
};

// Everything that the view needs of one frame of a farm, copied out so that it is read without a
// lock. Positions are in the farm's local space.
//
// A runner rotates three packages: one stays intact during the frame after its own, and a reader
// knows a new one by its serial number.
struct RenderPackage {
    // Copies the farm's state and leaves the effects as they are. It allocates only to grow. The meshes and
    // the cells come from `cache`, brought up to date before, and are copied only when they changed since
    // this package took them.
    void Fill(Simulation& sim, bool markMainDronePaused, const SnapshotCache& cache);
    void ClearEffects();

    std::uint64_t serial = 0; // counts the packages that one runner has built, from 1

    std::vector<MeshInstance> farmMeshes;
    std::vector<DroneMesh> droneMeshes;

    // What was requested since the previous package, in order.
    std::vector<VFXCall> vfxCalls;
    std::vector<CrumblingBlockCall> crumblingBlocks;
    std::vector<SlidingBlockCall> slidingBlocks;

    // By cell, at x + y * groundData.sizexy.x.
    std::vector<int> cellDepths;
    std::vector<double> cellWaterVolumes;
    GroundData groundData;
    int minDepth = 0;
    int maxDepth = 0;
    float averageDepth = 0;

    engine::Vec3i dronePos{0}; // the top block below the main drone
    engine::Vec3 mainDroneLocalPosition{0};

    bool rebuildMeshes = false; // another farm is shown now, so nothing built so far is valid

private:
    // What the meshes and the cells were last copied from.
    const SnapshotCache* copiedFrom = nullptr;
    std::uint64_t copiedMeshes = 0;
    std::uint64_t copiedColumns = 0;
};

} // namespace qeld
