/*
 * Paints one frame of a farm from a snapshot and a FarmFrame. Paint takes in the snapshot, works
 * out fog, shadow reach and level of detail, brings the kept ground and the grid shadows up to
 * date, and then draws. The steps hand results on through members: the fog floor, the mesh lists
 * and above all fogMpb, which fog and grid shadows write and the draws read. The updates therefore
 * have to run before the draws.
 */
#include "render/farm/farm_painter.h"

#include "engine/base/profiler.h"
#include "render/farm/shadow_casters.h"
#include "render/farm/sun_and_shadow_distance.h"
#include "sim/grid/grid_manager.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>

namespace qeld {

using engine::Mat4;
using engine::ProfileSection;
using engine::RenderParams;
using engine::ShadowCasting;
using engine::Vec3;

namespace {

// Works on a copy, so the receiver flag is not set on the palette material that the farm meshes
// use. Without a palette there is no decoration material either.
engine::MaterialPtr CreateDecorationMaterial(const engine::MaterialPtr& palette) {
    if (!palette)
        return nullptr;
    auto material = std::make_shared<engine::Material>(*palette);
    material->properties.Set("_GridShadowSolidReceiver", 1.0f);
    return material;
}

// Traced pixels are dear, so the near ones go first and the depth test spares those behind them.
void SortFrontToBack(std::span<Mat4> instances, Vec3 eye) {
    std::ranges::sort(instances, {}, [eye](const Mat4& instance) {
        const Vec3 offset = Vec3(instance[3]) - eye;
        return glm::dot(offset, offset);
    });
}

} // namespace

// Design constants, assets and graphics are kept by reference and must outlive the painter.
// Whether slides are animated is read once, here.
FarmPainter::FarmPainter(const DesignConstants& constants, const FarmAssets& assets,
                         engine::Graphics& graphics)
    : design(constants.farmRenderer),
      slidesAreAnimated(constants.vfx.blockSlideEffectDuration > 0),
      assets(assets),
      graphics(graphics),
      decorationMaterial(CreateDecorationMaterial(assets.paletteMaterial)),
      drawer(graphics.world),
      detail(assets.reducedQualityMeshes, assets.gridShadowBoxMeshes),
      chunkMesh(design.minimumAmbientOcclusionBrightness),
      drones(design, assets),
      gridShadows(assets.gridShadowBoxMeshes),
      gpuShaders(shadow_cache::GpuShaders::Named(design.gridShadowMapShader, design.gridShadowStampShader,
                                                 design.gridShadowFarShader)) {}

void FarmPainter::Paint(const RenderPackage& package, const FarmFrame& frame) {
    // Has to come before the terrain is built, since it sizes the suppression grid and hides the
    // targets of slides in it.
    const SnapshotKind kind = TakeIn(package);
    const Terrain terrain(package, suppression);
    drawer.SetView(frame.view);
    detail.UpdateZoom(frame.zoom, ReducedMeshZoom(design, frame.quality.meshTier));
    SetFog(terrain.size, frame);
    UpdateShadowDistance(package, frame);
    drones.Collect(package.droneMeshes, frame.sceneTransform, frame.time, frame.deltaTime);
    CollectFarmMeshes(package, frame.sceneTransform);
    UpdateGround(terrain, kind);
    UpdateGridShadows(terrain, frame);

    if (design.renderFarm)
        DrawFarm(frame);
    if (design.renderDecorations)
        DrawDecorations(frame);
    if (design.renderDrones)
        drones.Draw(drawer, frame.layer);
    if (design.renderChunks)
        graphics.world.Draw(chunkMesh.GetMesh(), FarmParams(assets.vertexColorLitMaterial, frame),
                            frame.sceneTransform);
    if (design.renderHover)
        DrawHover(frame);
}

// Tells how the snapshot relates to the one drawn last. After serial 7, another 7 is Same, 8 is
// Successor and 9 is Unrelated, as are an 8 with rebuildMeshes set and the very first snapshot.
SnapshotKind FarmPainter::TakeIn(const RenderPackage& package) {
    suppression.EnsureGrid(package.groundData.sizexy);
    const std::optional<uint64_t> previous = std::exchange(drawnSerial, package.serial);
    // Leaving before the slides matters: a block released while the same snapshot is still on show
    // would otherwise be suppressed again on the next frame.
    if (previous == package.serial)
        return SnapshotKind::Same;

    // The slide's effect hides its target too, but may start only after this frame's ground is built.
    for (const SlidingBlockCall& slide : package.slidingBlocks) {
        if (slidesAreAnimated && slide.sourcePos != slide.targetPos && !slide.popEffect)
            suppression.SuppressBlock(slide.targetPos);
    }
    const bool follows = previous == package.serial - 1 && !package.rebuildMeshes;
    return follows ? SnapshotKind::Successor : SnapshotKind::Unrelated;
}

void FarmPainter::UpdateGround(const Terrain& terrain, SnapshotKind kind) {
    {
        const ProfileSection sample("FarmRenderer.Decorations");
        decorations.Update(terrain, kind);
    }
    const ProfileSection sample("FarmRenderer.ChunkMesh");
    chunkMesh.Update(terrain, kind);
    // Both updates get the terrain that was built over the suppression, so its changes are cleared
    // only after the second. Cleared between them, they would be lost to the ground mesh.
    suppression.ClearChanges();
}

void FarmPainter::SetFog(engine::Vec2i gridSize, const FarmFrame& frame) {
    // FarmRenderer lifts the scene by the offset times its scale. Taking the offset off here
    // cancels that, so the fog keeps its world height while the farm rises: with scale 2, fog
    // height -10 and offset 3, the result is 2 * -13 + 6 = -20, the same as 2 * -10 without an
    // offset.
    const float fogLevel = design.EffectiveFogHeight(gridSize) - frame.heightOffset;
    const float fogTop = (frame.sceneTransform * engine::Vec4(0, 0, fogLevel, 1)).z;
    // The length of the third column is the scene's vertical scale, which turns the fade from
    // levels into world units.
    const float fadeDistance = design.EffectiveFogFade(gridSize) * glm::length(Vec3(frame.sceneTransform[2]));
    fogFloor = fogTop - fadeDistance;
    fogMpb.Set("_MinZ", fogTop);
    fogMpb.Set("_MinFadeDistance", fadeDistance);
    fogMpb.Set("_MinFogColor", frame.fogColor);
    fogMpb.Set("_MaxZ", design.maxFarmRenderHeight);
    fogMpb.Set("_FadeDistance", design.maxRenderFadeDistance);
}

void FarmPainter::UpdateShadowDistance(const RenderPackage& package, const FarmFrame& frame) {
    const engine::Vec2i size = package.groundData.sizexy;
    const bool covers = frame.view && FarmCoversMoreThanHalf(*frame.view, frame.sceneTransform, size,
                                                             package.cellDepths, package.averageDepth);
    // The qualified name reaches the free function, which the member function of the same name
    // hides.
    shadowDistance = qeld::ShadowDistance({.heightOffset = frame.heightOffset,
                                           .maxDepth = package.maxDepth,
                                           .fogHeight = design.EffectiveFogHeight(size),
                                           .fogFade = design.EffectiveFogFade(size),
                                           .sceneScale = glm::length(Vec3(frame.sceneTransform[2])),
                                           .farmCoversHalfTheScreen = covers});
}

// Turns the shared sun itself, so later readers get the snapped direction. The rotation found on
// the first call stays the base; one set on the sun afterwards is overwritten.
void FarmPainter::SnapSun(const FarmFrame& frame) {
    engine::Sun& sun = graphics.shading.sun;
    if (!unsnappedSunRotation)
        unsnappedSunRotation = sun.rotation;
    sun.rotation =
        qeld::SnapSun(*unsnappedSunRotation, frame.sceneTransform, GridShadowCache::TowardSunGrid());
}

// A mesh that has left the farm stays in the map with an empty list. The height limit tests an
// instance's origin in the world, not its extent.
void FarmPainter::CollectFarmMeshes(const RenderPackage& package, const Mat4& sceneTransform) {
    for (auto& [mesh, instances] : farmMeshes)
        instances.clear();
    for (const MeshInstance& instance : package.farmMeshes) {
        const Mat4 toWorld = sceneTransform * instance.transform;
        if (toWorld[3].z <= design.maxFarmRenderHeight)
            farmMeshes[instance.mesh].push_back(toWorld);
    }
}

void FarmPainter::UpdateGridShadows(const Terrain& terrain, const FarmFrame& frame) {
    const ProfileSection sample("FarmRenderer.GridShadows");
    engine::Shading& shading = graphics.shading;
    // Traced grass is prepared before the test for grid shadows, since DrawTraced is used with
    // them off too.
    if (frame.quality.tracedGrass) {
        gridShadows.PrepareLightField();
        gridShadows.SetBoxes(fogMpb, frame.view ? std::max(shading.settings.msaaSamples, 1) : 1);
    }
    if (!frame.quality.gridShadows) {
        GridShadows::Disable(fogMpb, shading.keywords);
        return;
    }

    const Mat4 worldToFarm = glm::inverse(frame.sceneTransform);
    CollectShadowCasters(terrain, assets.droneMesh, gridShadows);
    if (frame.piggyBankBounds)
        gridShadows.AddCaster(*frame.piggyBankBounds, worldToFarm);
    // The sun must be snapped before SetSun reads its direction. A w of 0 keeps the translation
    // out, and normalizing removes the scale of the inverse transform.
    SnapSun(frame);
    gridShadows.SetSun(
        engine::NormalizedOrZero(Vec3(worldToFarm * engine::Vec4(shading.sun.TowardSun(), 0))));
    gridShadows.SetCasterLook(design.casterShadowDarkness, design.casterShadowFadeHeight);
    if (const std::optional<int> side = graphics.LargestTextureSide())
        gridShadows.LimitTextureSide(*side);
    gridShadows.DrawCacheOn(frame.quality.shadowCacheOn, &graphics.offscreen, gpuShaders,
                            graphics.FloatTargets().value_or(false));

    const ProfileSection applySample("FarmRenderer.GridShadows.Apply");
    gridShadows.Apply(fogMpb, shading.keywords, worldToFarm, shading.sun.shadowStrength,
                      frame.quality.shadowsHigh, frame.quality.shadowCacheResolution, frame.realTime);
}

// The params point to fogMpb and hold no copy of it. With grid shadows on, the meshes cast no
// shadows of their own, or the farm would be shadowed twice.
RenderParams FarmPainter::FarmParams(const engine::MaterialPtr& material, const FarmFrame& frame) const {
    return {.material = material,
            .properties = &fogMpb,
            .layer = frame.layer,
            .shadowCasting = frame.quality.gridShadows ? ShadowCasting::Off : ShadowCasting::On,
            .receiveShadows = true};
}

void FarmPainter::DrawFarm(const FarmFrame& frame) {
    const ProfileSection sample("FarmRenderer.DrawFarm");
    const RenderParams params = FarmParams(assets.paletteMaterial, frame);
    const bool mayTrace = frame.quality.tracedGrass;
    const float cellPixels =
        CellPixels(frame.view, frame.sceneTransform, graphics.shading.settings.renderScale);
    // Each mesh takes the first way that fits: its full mesh where HybridExact allows it at this
    // cell size, else a traced proxy if there is one, else the mesh that the level of detail
    // picks.
    for (auto& [mesh, instances] : farmMeshes) {
        if (mayTrace && detail.HybridExact(mesh, cellPixels))
            drawer.RenderInstanced(MeshOf(mesh), instances, params);
        else if (const auto traced = mayTrace ? gridShadows.TryGetTraced(mesh, fogMpb) : std::nullopt)
            DrawTraced(mesh, *traced, instances, frame);
        else
            drawer.RenderInstanced(MeshOf(detail.ResolveMesh(mesh)), instances, params);
    }
}

// Draws the proxy in place of the mesh and, with grid shadows off, the resolved mesh once more for
// its shadow alone. Sorting reorders the caller's list, which is refilled next frame.
void FarmPainter::DrawTraced(MeshId mesh, const GridShadows::Traced& traced, std::span<Mat4> instances,
                             const FarmFrame& frame) {
    if (frame.view)
        SortFrontToBack(instances, frame.view->position);
    RenderParams params = FarmParams(traced.material, frame);
    params.shadowCasting = ShadowCasting::Off;
    drawer.RenderInstanced(traced.proxy, instances, params);
    if (frame.quality.gridShadows)
        return;

    // The proxy would cast the shadow of a box.
    params.material = assets.paletteMaterial;
    params.shadowCasting = ShadowCasting::ShadowsOnly;
    drawer.RenderInstanced(MeshOf(detail.ResolveMesh(mesh)), instances, params);
}

// Skips decorations whose origin is at or below the floor that SetFog found for this frame. One
// buffer serves the meshes in turn, so nothing may hold on to it after a draw.
void FarmPainter::DrawDecorations(const FarmFrame& frame) {
    const RenderParams params = FarmParams(decorationMaterial, frame);
    for (const auto& [mesh, placements] : decorations.Placements()) {
        decorationRenderBuffer.clear();
        for (const Decorations::Placement& placement : placements) {
            const Mat4 toWorld = frame.sceneTransform * placement.transform;
            if (toWorld[3].z > fogFloor)
                decorationRenderBuffer.push_back(toWorld);
        }
        drawer.RenderInstanced(MeshOf(detail.ResolveMesh(mesh)), decorationRenderBuffer, params);
    }
}

void FarmPainter::DrawHover(const FarmFrame& frame) {
    if (frame.hoveredBlock)
        graphics.world.Draw(
            MeshOf(assets.hoverMesh), FarmParams(assets.paletteMaterial, frame),
            glm::translate(frame.sceneTransform, GridManager::CellToLocal(*frame.hoveredBlock)));
}

} // namespace qeld
