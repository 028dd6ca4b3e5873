/*
 * Sorts the parts of all drones into lists of transforms, one for each combination of mesh,
 * material and submesh, and draws each list with one call. Collect empties and refills the lists,
 * so it has to run before Draw in each frame. The drill sizes are what carries over from frame to
 * frame, since a drill shrinks away over time.
 */
#include "render/farm/drone_instances.h"

#include "content/catalogue/hat_so.h"
#include "engine/gfx/resources/graphics_assets.h"
#include "render/farm/propeller_blur.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace qeld {

using engine::Mat4;
using engine::MaterialPtr;

namespace {

// Catches NaN as well as infinity, so a drone with a broken transform is left out instead of
// reaching the drawer.
bool IsFinite(const Mat4& matrix) {
    for (int column = 0; column < Mat4::length(); ++column) {
        const engine::Vec4& v = matrix[column];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w))
            return false;
    }
    return true;
}

} // namespace

void DroneInstances::Collect(std::span<const DroneMesh> drones, const Mat4& sceneTransform, double time,
                             float deltaTime) {
    // Only the transforms are cleared. The parts stay, so their memory is reused and TransformsOf
    // finds them again.
    for (Part& part : parts)
        part.transforms.clear();
    blurQuads.clear();
    // Never shrinks, so each drone in the list has an entry. New entries are 0, which means no
    // drill is showing.
    drillSizes.resize(std::max(drillSizes.size(), drones.size()));
    // The two blur quads depend on the time but not on the drone, so they are worked out once for
    // all.
    plainQuad = PropellerBlur::QuadLocal(design, false, time);
    mirroredQuad = PropellerBlur::QuadLocal(design, true, time);

    for (size_t i = 0; i < drones.size(); ++i) {
        const DroneMesh& drone = drones[i];
        const Mat4 toWorld = sceneTransform * drone.transform;
        if (!IsFinite(toWorld))
            continue;
        TransformsOf(assets.droneMesh, assets.unclampedPaletteMaterial).push_back(toWorld);
        AddDrill(drillSizes[i], drone, toWorld, deltaTime);
        if (drone.hat)
            AddHat(*drone.hat, toWorld);
        // Assigning instead of appending leaves a single arrow, at the last paused drone in the
        // list. It replaces the whole list, so no other part may share this mesh and material.
        if (drone.paused)
            TransformsOf(assets.droneHighlightArrowMesh, assets.unclampedPaletteMaterial).assign(1, toWorld);
        AddPropellers(toWorld);
    }
}

void DroneInstances::Draw(InstancedDrawer& drawer, int layer) const {
    for (const Part& part : parts) {
        drawer.RenderInstanced(MeshOf(part.mesh), part.transforms,
                               {.material = part.material,
                                .layer = layer,
                                .shadowCasting = engine::ShadowCasting::On,
                                .receiveShadows = true},
                               part.subMesh);
    }
    drawer.RenderInstanced(PropellerBlur::Quad(), blurQuads,
                           {.material = PropellerBlur::ActiveMaterial(design), .layer = layer});
}

// Finds the list for this combination or adds an empty one. Adding a part can move the others, so
// the reference must be used before the next call, as the callers here do.
std::vector<Mat4>& DroneInstances::TransformsOf(MeshId mesh, const MaterialPtr& material, int subMesh) {
    for (Part& part : parts) {
        if (part.mesh == mesh && part.material == material && part.subMesh == subMesh)
            return part.transforms;
    }
    return parts.emplace_back(Part{mesh, material, subMesh, {}}).transforms;
}

void DroneInstances::AddDrill(float& size, const DroneMesh& drone, const Mat4& toWorld, float deltaTime) {
    // Digging brings the drill out at once, and afterwards it shrinks steadily: at a speed of 4 it
    // is gone after 0.25 s. The size may drop below 0, which the check below treats as gone.
    size = drone.diggingTimeRemaining > 0 ? 1 : size - design.drillShrinkSpeed * deltaTime;
    if (size > 0)
        TransformsOf(assets.drillMesh, assets.drillMaterial)
            .push_back(glm::scale(toWorld, engine::Vec3(size)));
}

void DroneInstances::AddHat(const HatSO& hat, const Mat4& toWorld) {
    const MaterialPtr& usual = hat.isGolden ? assets.goldenHatMaterial : assets.unclampedPaletteMaterial;
    const engine::MeshPtr& mesh = MeshOf(hat.hatMesh);
    // Without a loaded mesh or materials of its own, a hat is added once, as submesh 0.
    const size_t subMeshCount = mesh && !hat.subMeshMaterials.empty() ? mesh->subMeshes.size() : 1;
    for (size_t i = 0; i < subMeshCount; ++i) {
        // The material list may be shorter than the mesh's submeshes or have empty names. With 3
        // submeshes and only the first one named, the other two get the usual material, as does
        // one whose material comes back null.
        const bool hasOwn = i < hat.subMeshMaterials.size() && !hat.subMeshMaterials[i].empty();
        const MaterialPtr own = hasOwn ? engine::LoadMaterial(hat.subMeshMaterials[i]) : nullptr;
        TransformsOf(hat.hatMesh, own ? own : usual, static_cast<int>(i)).push_back(toWorld);
    }
}

void DroneInstances::AddPropellers(const Mat4& toWorld) {
    // Neighbours in the list alternate, so propellers 1 and 3 are mirrored and 2 and 4 are not.
    // Reordering the offsets would change which ones are.
    bool mirrored = true;
    for (const engine::Vec3& offset : {design.propellerOffset1, design.propellerOffset2,
                                       design.propellerOffset3, design.propellerOffset4}) {
        const Mat4 hub = glm::translate(toWorld, offset);
        if (design.renderPropellerMeshes)
            TransformsOf(assets.propellerMesh, assets.propellerMaterial)
                .push_back(mirrored ? hub * PropellerBlur::MirrorRotation() : hub);
        // The blur is added whether or not the propeller meshes are drawn.
        blurQuads.push_back(hub * (mirrored ? mirroredQuad : plainQuad));
        mirrored = !mirrored;
    }
}

} // namespace qeld
