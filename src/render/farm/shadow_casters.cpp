/*
 * Passes the drawn ground, the farm's meshes and the drones to the shadows, after Begin has set
 * the grid size.
 */
#include "render/farm/shadow_casters.h"

#include "content/catalogue/hat_so.h"
#include "render/farm_assets.h"

namespace qeld {
namespace {

// `body` is a copy, so a hat enlarges the bounds of its own drone only.
engine::Bounds DroneBounds(engine::Bounds body, const HatSO* hat) {
    if (const engine::MeshPtr& hatMesh = MeshOf(hat ? hat->hatMesh : MeshId()))
        body.Encapsulate(hatMesh->bounds);
    return body;
}

} // namespace

void CollectShadowCasters(const Terrain& terrain, MeshId droneMesh, GridShadows& shadows) {
    shadows.Begin(terrain.size);
    for (int i = 0; i < terrain.CellCount(); ++i) {
        const engine::Vec2i cell = terrain.CellAt(i);
        // Heights go up and depths go down, so a top at depth 3 is set as -3. Columns with nothing
        // drawn are left out.
        if (const int depth = terrain.GetRenderDepth(cell); depth < terrain.maxChunkDepth)
            shadows.SetGround(cell, static_cast<float>(-depth));
    }
    for (const MeshInstance& instance : terrain.package.farmMeshes)
        shadows.AddShape(instance.mesh, instance.transform);

    if (const engine::MeshPtr& body = MeshOf(droneMesh)) {
        for (const DroneMesh& drone : terrain.package.droneMeshes)
            shadows.AddCaster(DroneBounds(body->bounds, drone.hat), drone.transform);
    }
}

} // namespace qeld
