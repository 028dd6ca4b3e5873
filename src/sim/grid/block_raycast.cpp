#include "sim/grid/block_raycast.h"

#include "sim/grid/ground_data.h"

#include <cmath>
#include <limits>

namespace qeld {
namespace {

using engine::Vec3;
using engine::Vec3i;
using engine::Vec4;

constexpr int MAX_VISITED_CELLS = 100;
constexpr float MIN_DIRECTION_LENGTH = 1e-5f;
constexpr float MAX_ORIGIN_DISTANCE = 1e9f; // keeps every visited cell within an int
constexpr int DEPTH_AXIS = 2;

// In block space, block (x, y, depth) fills the unit cube that starts at those coordinates.
constexpr Vec3 LOCAL_TO_BLOCK_AXES{-1, 1, -1};
constexpr Vec3 CELL_CENTER{0.5f, 0.5f, 0};

// Visits the unit cubes that a ray passes through, in order.
struct CellWalk {
    CellWalk(Vec3 origin, Vec3 direction) : cell(glm::floor(origin)) {
        for (int axis = 0; axis < 3; ++axis) {
            step[axis] = direction[axis] >= 0 ? 1 : -1;
            if (direction[axis] == 0)
                continue;
            const float intoCell = origin[axis] - std::floor(origin[axis]);
            spacing[axis] = std::abs(1 / direction[axis]);
            nextCrossing[axis] = spacing[axis] * (step[axis] > 0 ? 1 - intoCell : intoCell);
        }
    }

    // Returns the axis along which it stepped.
    int Advance() {
        int axis = nextCrossing.x <= nextCrossing.y ? 0 : 1;
        if (nextCrossing.z < nextCrossing[axis])
            axis = DEPTH_AXIS;
        entryDistance = nextCrossing[axis];
        nextCrossing[axis] += spacing[axis];
        cell[axis] += step[axis];
        return axis;
    }

    Vec3i cell;
    float entryDistance = 0;
    Vec3i step{0};
    Vec3 spacing{std::numeric_limits<float>::infinity()};
    Vec3 nextCrossing{std::numeric_limits<float>::infinity()};
};

} // namespace

std::optional<BlockHit> RaycastBlocks(const GroundData& ground, const engine::Ray& ray,
                                      const engine::Mat4& sceneScale, int maxDepth) {
    const engine::Mat4 toLocal = glm::inverse(sceneScale);
    const Vec3 origin = Vec3(toLocal * Vec4(ray.origin, 1)) * LOCAL_TO_BLOCK_AXES + CELL_CENTER;
    const Vec3 heading = Vec3(toLocal * Vec4(ray.direction, 0)) * LOCAL_TO_BLOCK_AXES;

    // Written so that the NaN of a scene scaled to nothing also misses.
    if (!(glm::length(heading) > MIN_DIRECTION_LENGTH && glm::length(origin) < MAX_ORIGIN_DISTANCE))
        return std::nullopt;

    const Vec3 direction = glm::normalize(heading);
    CellWalk walk(origin, direction);
    for (int visited = 0; visited < MAX_VISITED_CELLS; ++visited) {
        if (ground.IsBlockPresent(walk.cell))
            return BlockHit{walk.cell, origin + direction * walk.entryDistance - CELL_CENTER};
        if (walk.Advance() == DEPTH_AXIS && walk.cell.z >= maxDepth)
            break;
    }
    return std::nullopt;
}

} // namespace qeld
