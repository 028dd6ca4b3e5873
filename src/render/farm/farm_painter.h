#pragma once

#include "engine/gfx/graphics.h"
#include "render/farm/drone_instances.h"
#include "render/farm/farm_frame.h"
#include "render/farm/ground/chunk_mesh.h"
#include "render/farm/ground/decorations.h"
#include "render/farm/mesh_detail.h"
#include "render/shadows/grid_shadows.h"

#include <optional>

namespace qeld {

// Turns the snapshots of one farm into draws. It knows no scene; FarmRenderer tells it about that.
//
// The ground and its decorations are kept from frame to frame and brought up to date; everything else is
// collected anew into lists that keep their memory.
class FarmPainter {
public:
    FarmPainter(const DesignConstants& design, const FarmAssets& assets, engine::Graphics& graphics);

    void Paint(const RenderPackage& package, const FarmFrame& frame);

    // The fog and shadow values of the last frame, which the materials that fade with depth need.
    const engine::PropertyBlock& FogProperties() const { return fogMpb; }
    const ChunkMesh& Ground() const { return chunkMesh; }
    // How far the farm camera's sun shadows must reach; none before the first frame.
    std::optional<float> ShadowDistance() const { return shadowDistance; }
    GridShadows& Shadows() { return gridShadows; }

    BlockSuppression suppression;

private:
    SnapshotKind TakeIn(const RenderPackage& package);
    void UpdateGround(const Terrain& terrain, SnapshotKind kind);
    void SetFog(engine::Vec2i gridSize, const FarmFrame& frame);
    void UpdateShadowDistance(const RenderPackage& package, const FarmFrame& frame);
    void SnapSun(const FarmFrame& frame);
    void CollectFarmMeshes(const RenderPackage& package, const engine::Mat4& sceneTransform);
    void UpdateGridShadows(const Terrain& terrain, const FarmFrame& frame);

    engine::RenderParams FarmParams(const engine::MaterialPtr& material, const FarmFrame& frame) const;
    void DrawFarm(const FarmFrame& frame);
    void DrawTraced(MeshId mesh, const GridShadows::Traced& traced, std::span<engine::Mat4> instances,
                    const FarmFrame& frame);
    void DrawDecorations(const FarmFrame& frame);
    void DrawHover(const FarmFrame& frame);

    const DesignConstants::FarmRendererDesignConstants& design;
    const bool slidesAreAnimated;
    const FarmAssets& assets;
    engine::Graphics& graphics;

    std::optional<uint64_t> drawnSerial;
    engine::PropertyBlock fogMpb;
    // The world height below which the fog hides everything.
    float fogFloor = 0;
    std::optional<float> shadowDistance;
    // The sun as it was made, which every frame's snapping starts from.
    std::optional<engine::Quat> unsnappedSunRotation;
    engine::MaterialPtr decorationMaterial;

    InstancedDrawer drawer;
    MeshDetail detail;
    ChunkMesh chunkMesh;
    Decorations decorations;
    DroneInstances drones;
    GridShadows gridShadows;
    const shadow_cache::GpuShaders gpuShaders;
    PerMesh<std::vector<engine::Mat4>> farmMeshes;
    std::vector<engine::Mat4> decorationRenderBuffer;
};

} // namespace qeld
