/*
 * Gathers a frame's ground, standing shapes and flying casters in farm space, and writes the
 * resulting textures and values to a property block. Standing shapes go into the cells, from which
 * the cache makes the sun shadows; flying ones go into a list that the caster map draws as blobs.
 * Apply does the drawing, so it must come after everything has been added. Settings such as the
 * sun and the caster look stay from frame to frame, while Begin empties the cells and the casters.
 */
#include "render/shadows/grid_shadows.h"

#include "render/farm_assets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {

using engine::Mat4;
using engine::PropertyBlock;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float MIN_FADE_HEIGHT = 0.1f;
constexpr engine::PropertyId PARAMS = "_GridShadowParams";
constexpr std::string_view LOW_KEYWORD = "_GRID_SHADOWS_LOW";
constexpr std::string_view HIGH_KEYWORD = "_GRID_SHADOWS_HIGH";

// Mirrors x; applied twice it gives back the farm's vector.
Vec3 FarmToGrid(Vec3 v) {
    return {-v.x, v.y, v.z};
}

shadow_cache::BoxMeshBoxes BoxesOf(const TracedMeshes& meshes) {
    shadow_cache::BoxMeshBoxes boxes;
    for (const TracedMeshes::Entry& entry : meshes.Entries()) {
        boxes.boxes.push_back(entry.asset->boxes);
        // Starts at the lowest float so that boxes wholly below zero still give their true top.
        float top = std::numeric_limits<float>::lowest();
        for (const engine::Bounds& box : entry.asset->boxes)
            top = std::max(top, box.max.z);
        boxes.tops.push_back(top);
    }
    return boxes;
}

} // namespace

GridShadows::GridShadows(std::span<const GridShadowBoxMesh> boxMeshes) : tracedMeshes(boxMeshes) {}

void GridShadows::Begin(engine::Vec2i gridSize) {
    cells.Begin(gridSize);
    casterMap.Resize(gridSize);
    casters.clear();
}

// Rounds the scales first, so that the stamp, the ellipsoid and the fitted parts all describe the
// same size.
void GridShadows::AddShape(MeshId mesh, const Mat4& transform) {
    const Mat4 stepped = StepGrowth(transform);
    cells.AddStamp(mesh, stepped);
    // A mesh with boxes is shadowed by these alone. Any other gets an ellipsoid from its bounds
    // and, if it has an entry, fitted parts too, which mark its cells as `fitted`.
    if (const TracedMeshes::Entry* boxMesh = tracedMeshes.Find(mesh)) {
        cells.AddBoxMesh(boxMesh->index, boxMesh->proxyBox.max.z, stepped);
    } else if (const engine::MeshPtr& model = MeshOf(mesh)) {
        // Read when the first such mesh arrives, and kept for all later frames.
        if (!fittedShapes)
            fittedShapes = GridShadowShapes::Load();
        cells.AddEllipsoid(model->bounds, stepped);
        cells.AddFittedParts(fittedShapes->PartsOf(mesh), model->bounds, stepped);
    }
}

void GridShadows::AddCaster(const engine::Bounds& bounds, const Mat4& transform) {
    const std::optional<engine::Bounds> box = TryGetFarmBounds(bounds, transform);
    // The mirror moves the centre but leaves the size of an axis-aligned box as it is. Bounds that
    // are too thin or not finite are dropped and do not count towards the limit.
    if (box && casters.size() < MAX_CASTERS)
        casters.push_back(engine::Bounds::FromCenter(FarmToGrid(box->Center()), box->Size()));
}

void GridShadows::SetCasterLook(float darkness, float fadeHeight) {
    // fmax returns the other number when one is NaN, so a broken setting falls back to the
    // minimum. The fade height must stay above zero because the caster map divides by it.
    casterLook = {std::fmax(darkness, 0.0f), std::fmax(fadeHeight, MIN_FADE_HEIGHT)};
}

void GridShadows::SetSun(Vec3 towardSunFarm) {
    towardSunGrid = FarmToGrid(towardSunFarm);
}

void GridShadows::Apply(PropertyBlock& block, engine::KeywordSet& keywords, const Mat4& worldToFarm,
                        float strength, bool high, int cacheResolution, double now) {
    // Needs this frame's ground in `cells`, since a blob fades with the height of its caster above
    // it.
    casterMap.Draw(casters, towardSunGrid, casterLook, cells);
    // Made at the first Apply, with the box meshes as they are then.
    if (!cache)
        cache = std::make_unique<GridShadowCache>(BoxMeshes());
    cache->LimitTextureSide(largestTextureSide);
    cache->SetDrawOn(cacheOn);
    cache->UseGpu(passes, gpuShaders, floatTargets);
    cache->Update(cells, towardSunGrid, cacheResolution, now);
    // Until the cache has something to show, its inputs are unbound, so that the block does not
    // keep those of an earlier frame.
    if (cache->Ready())
        cache->Bind(block);
    else
        GridShadowCache::Unbind(block);
    block.Set("_GridShadowWorldToFarm", worldToFarm);
    // The grid's size lies in xy and the softness in w. Disable writes zeros here, so a size of
    // zero marks a farm without shadows.
    block.Set(PARAMS, Vec4(cells.Size(), 0, CasterMap::SOFTNESS));
    block.Set("_GridShadowStrength", strength);
    block.Set("_GridShadowCasterMap", casterMap.GetTexture());
    block.Set("_GridShadowCasterMapFrame", casterMap.Frame());
    // Exactly one of the two keywords is on after this; Disable turns both off.
    keywords.Set(LOW_KEYWORD, !high);
    keywords.Set(HIGH_KEYWORD, high);
}

void GridShadows::DrawCacheOn(GridShadowDrawOn where, engine::OffscreenPasses* passList,
                              shadow_cache::GpuShaders shaders, bool canDrawFloats) {
    cacheOn = where;
    passes = passList;
    gpuShaders = std::move(shaders);
    floatTargets = canDrawFloats;
}

shadow_cache::BoxMeshBoxes GridShadows::BoxMeshes() const {
    return BoxesOf(tracedMeshes);
}

void GridShadows::Disable(PropertyBlock& block, engine::KeywordSet& keywords) {
    block.Set(PARAMS, Vec4(0));
    GridShadowCache::Unbind(block);
    keywords.Set(LOW_KEYWORD, false);
    keywords.Set(HIGH_KEYWORD, false);
}

void GridShadows::SetBoxes(PropertyBlock& block, int coverageSteps) const {
    block.Set("_GridShadowBoxes", tracedMeshes.BoxTexture());
    block.Set("_TracedCoverageSteps", static_cast<float>(coverageSteps));
}

// Leaves `block` untouched when the mesh has no boxes or no traced material. Otherwise the light
// field is prepared before the entry's proxy and material are handed out.
std::optional<GridShadows::Traced> GridShadows::TryGetTraced(MeshId mesh, PropertyBlock& block) {
    const TracedMeshes::Entry* entry = tracedMeshes.Find(mesh);
    if (!entry || !entry->asset->tracedMaterial)
        return std::nullopt;
    PrepareLightField();
    block.Set("_TracedBoxMesh", static_cast<float>(entry->index));
    return Traced{entry->proxy, entry->material};
}

} // namespace qeld
