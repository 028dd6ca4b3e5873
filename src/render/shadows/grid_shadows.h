#pragma once

#include "engine/gfx/shading.h"
#include "render/shadows/cache/grid_shadow_cache.h"
#include "render/shadows/caster_map.h"
#include "render/shadows/traced_meshes.h"

#include <limits>
#include <optional>
#include <vector>

namespace qeld {

// Collects everything that casts a shadow on one farm and hands it to the farm's shaders.
//
// A frame is Begin, any of the Set and Add calls, and Apply. Positions and directions come in farm space.
class GridShadows {
public:
    static constexpr size_t MAX_CASTERS = 32;

    struct Traced {
        engine::MeshPtr proxy;
        engine::MaterialPtr material;
    };

    // The box meshes must outlive it.
    explicit GridShadows(std::span<const GridShadowBoxMesh> boxMeshes);

    void Begin(engine::Vec2i gridSize);
    void SetGround(engine::Vec2i cell, float top) { cells.SetGround(cell, top); }
    // Something that stands on the farm.
    void AddShape(MeshId mesh, const engine::Mat4& transform);
    // Something that flies, and gets a soft blob. Those beyond MAX_CASTERS are dropped.
    void AddCaster(const engine::Bounds& bounds, const engine::Mat4& transform);
    void SetCasterLook(float darkness, float fadeHeight);
    void SetSun(engine::Vec3 towardSunFarm);
    // What the GPU takes, once it is known.
    void LimitTextureSide(int side) { largestTextureSide = side; }
    // Where the sun-shadow cache is drawn, and what the GPU needs for it: `passes` null or no float targets
    // keep it on the CPU.
    void DrawCacheOn(GridShadowDrawOn where, engine::OffscreenPasses* passes,
                     shadow_cache::GpuShaders shaders, bool floatTargets);
    // `cacheResolution` above 3 draws the sun shadows finer; `now` is real time in seconds.
    void Apply(engine::PropertyBlock& block, engine::KeywordSet& keywords, const engine::Mat4& worldToFarm,
               float strength, bool high, int cacheResolution, double now);

    static void Disable(engine::PropertyBlock& block, engine::KeywordSet& keywords);

    void PrepareLightField() { tracedMeshes.PrepareLightField(); }
    // What every traced draw needs. `coverageSteps` is the number of samples per pixel.
    void SetBoxes(engine::PropertyBlock& block, int coverageSteps) const;
    // How to draw a box mesh traced; it also tells `block` which mesh that is.
    std::optional<Traced> TryGetTraced(MeshId mesh, engine::PropertyBlock& block);

    const ShadowCells& Cells() const { return cells; }
    const CasterMap& Blobs() const { return casterMap; }
    // The boxes of the box meshes, as the cache takes them.
    shadow_cache::BoxMeshBoxes BoxMeshes() const;
    // None until the first Apply.
    GridShadowCache* Cache() { return cache.get(); }

private:
    TracedMeshes tracedMeshes;
    std::optional<GridShadowShapes> fittedShapes;
    ShadowCells cells;
    CasterMap casterMap;
    // In grid space.
    std::vector<engine::Bounds> casters;
    engine::Vec3 towardSunGrid{0, 1, 0};
    BlobLook casterLook;
    int largestTextureSide = std::numeric_limits<int>::max();
    GridShadowDrawOn cacheOn = GridShadowDrawOn::Cpu;
    engine::OffscreenPasses* passes = nullptr;
    shadow_cache::GpuShaders gpuShaders;
    bool floatTargets = false;
    std::unique_ptr<GridShadowCache> cache;
};

} // namespace qeld
