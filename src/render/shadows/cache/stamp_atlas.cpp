/*
 * Keeps a cache of mesh poses, each drawn into the same slot number of a sun-depth atlas and a
 * tops atlas. TryGet rounds a transform to a key, looks up its slot or takes one from FreeSlot,
 * and has Draw fill both images. The slot table and the key map must always agree, since the map
 * finds a pose and the table says which pose to evict. BeginDraw has to be called between draws:
 * it advances the counter that makes older slots available again.
 */
#include "render/shadows/cache/stamp_atlas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace qeld::shadow_cache {

using engine::BlendMode;
using engine::Color;
using engine::CullMode;
using engine::DepthCompare;
using engine::Mat4;
using engine::Material;
using engine::TextureFilter;
using engine::TextureFormat;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float NOTHING_TOPS = NOTHING;

// Culling is off because Model mirrors x, which reverses the winding of the triangles.
engine::MaterialPtr PassMaterial(const std::string& shader, std::string keyword, BlendMode blend,
                                 DepthCompare compare, bool depthTest) {
    return std::make_shared<Material>(Material{.shader = shader,
                                               .keywords = {std::move(keyword)},
                                               .blend = blend,
                                               .cull = CullMode::None,
                                               .depthTest = depthTest,
                                               .depthCompare = compare});
}

} // namespace

// The mesh material keeps the larger value per channel, so triangle order does not matter and no
// depth test is needed. The tops material leaves that choice to the depth test. The clear material
// overwrites whatever an earlier pose left.
StampAtlas::StampAtlas(const Layout& layout, const std::string& shader, Vec2i size, int topsSide,
                       engine::OffscreenPasses& passes)
    : meshMaterial(PassMaterial(shader, "_STAMP_MESH", BlendMode::Max, DepthCompare::LessEqual, false)),
      clearMaterial(PassMaterial(shader, "_STAMP_CLEAR", BlendMode::Opaque, DepthCompare::Always, true)),
      topsMaterial(PassMaterial(shader, "_STAMP_MESH_TOPS", BlendMode::Opaque, DepthCompare::Less, true)),
      atlasSize(size),
      topsSide(topsSide) {
    // For the coarse layout this box covers u from -31 to 30 and v from -25 to 76, a slot of 62 x
    // 102 texels. The tops slot is 32 x 32 samples.
    const TexelRect slot = Texels(SLOT_MIN, SLOT_MAX, layout.across, layout.up);
    slotFirst = {slot.x, slot.y};
    slotSize = Vec2i(slot.z, slot.w) - slotFirst + Vec2i(1);
    topsFirst = Vec2i(glm::ceil((Vec2(SLOT_MIN) + 0.5f) * float(TOPS_PER_CELL) - 0.5f));
    const Vec2i topsLast(glm::floor((Vec2(SLOT_MAX) + 0.5f) * float(TOPS_PER_CELL) - 0.5f));
    topsSize = topsLast - topsFirst + Vec2i(1);
    // A slot number must be valid in both atlases, so the smaller count wins on each axis. A 2048
    // x 2048 atlas with 62 x 102 slots and a tops side of 1024 gives min(33, 32) by min(20, 32),
    // or 640 slots.
    slotsAcross = {std::min(size.x / slotSize.x, topsSide / topsSize.x),
                   std::min(size.y / slotSize.y, topsSide / topsSize.y)};

    // Slots touch without a gap, and point filtering keeps neighbouring poses from blending into
    // each other.
    atlas = engine::Texture::CreateRenderTarget(
        {.size = size, .format = TextureFormat::Rg16F, .filter = TextureFilter::Point}, false);
    topsAtlas = engine::Texture::CreateRenderTarget(
        {.size = Vec2i(topsSide), .format = TextureFormat::R32F, .filter = TextureFilter::Point}, true);
    passes.Clear(atlas, {NOTHING, NOTHING, 0, 0});
    passes.Clear(topsAtlas, {NOTHING_TOPS, 0, 0, 0});

    properties.Set("_StampAtlasSize", Vec4(Vec2(size), 1.0f / Vec2(size)));
    properties.Set("_StampAcross", Vec4(Vec3(layout.across), 0));
    properties.Set("_StampUp", Vec4(Vec3(layout.up), 0));
    // The third value is three texels as a length in grid units, about 0.068 for the coarse
    // layout.
    properties.Set("_StampDepthAxis",
                   Vec4(layout.depthAxis.x, layout.depthAxis.y, THICKNESS_TEXELS / layout.texelsPerUnit, 0));
    properties.Set("_StampToSun", Vec4(layout.toSun, 0));
    properties.Set("_StampDepthRange", Vec4(DEPTH_SCALE, DEPTH_OFFSET, 0, 0));
    const float side = static_cast<float>(topsSide);
    topsProperties.Set("_StampAtlasSize", Vec4(side, side, 1 / side, 1 / side));
    topsProperties.Set("_StampSamples", Vec4(TOPS_PER_CELL, 0, 0, 0));
    topsProperties.Set("_StampDepthRange", Vec4(DEPTH_SCALE, DEPTH_OFFSET, 0, 0));
}

size_t StampAtlas::KeyHash::operator()(const Key& key) const {
    size_t hash = key.mesh;
    for (const int value : {key.quarterTurns, key.steps.x, key.steps.y, key.steps.z})
        hash = hash * 1000003u + static_cast<uint32_t>(value);
    return hash;
}

StampAtlas::Key StampAtlas::KeyOf(uint32_t mesh, const Mat4& transform) {
    // The turn comes from where the x axis points. A turn of -90 degrees gives q = -1 and wraps to
    // 3, and -180 and 180 both end as 2. Scales are column lengths in eighths: 1.05 gives 8.4,
    // rounded to 8, while one below 1/16 gives 0 and gets no stamp.
    const double degrees = glm::degrees(std::atan2(static_cast<double>(transform[0][1]), transform[0][0]));
    const int q = engine::RoundToInt(degrees / 90);
    const auto step = [&](int column) {
        return engine::RoundToInt(glm::length(Vec3(transform[column])) / SCALE_STEP);
    };
    return {mesh, ((q % 4) + 4) % 4, {step(0), step(1), step(2)}};
}

bool StampAtlas::TryGet(uint32_t meshIndex, const engine::MeshPtr& mesh, const Mat4& transform,
                        engine::OffscreenPasses& passes, Stamp& stamp) {
    stamp = {};
    const Key key = KeyOf(meshIndex, transform);
    if (!mesh || key.steps.x <= 0 || key.steps.y <= 0 || key.steps.z <= 0 ||
        key.steps.x == std::numeric_limits<int>::max() || key.steps.y == std::numeric_limits<int>::max() ||
        key.steps.z == std::numeric_limits<int>::max())
        return false;
    int slot = 0;
    if (const auto found = slotOfKey.find(key); found != slotOfKey.end()) {
        slot = found->second;
    } else {
        slot = FreeSlot();
        if (slot < 0)
            return false;
        // A reused slot must lose its old key first, or the old pose would still be found and show
        // the new pose's image.
        if (slot < std::ssize(slots))
            slotOfKey.erase(slots[slot].key);
        else
            slots.emplace_back();
        slotOfKey[key] = slot;
        Draw(key, mesh, slot, passes);
    }
    // Hits are marked too, which protects the slot from eviction until the next BeginDraw, so
    // stamps handed out in this draw stay valid.
    slots[slot] = {key, draw};
    const Vec2i cell(slot % slotsAcross.x, slot / slotsAcross.x);
    stamp = {cell * slotSize, cell * topsSize};
    return true;
}

// Unused slots are handed out first, then the one unused for longest. Slots of the current draw
// are passed over, and -1 means that nothing is left.
int StampAtlas::FreeSlot() const {
    if (std::ssize(slots) < Capacity())
        return static_cast<int>(slots.size());
    int best = -1;
    for (int i = 0; i < std::ssize(slots); ++i) {
        if (slots[i].lastDraw != draw && (best < 0 || slots[i].lastDraw < slots[best].lastDraw))
            best = i;
    }
    return best;
}

void StampAtlas::Draw(const Key& key, const engine::MeshPtr& mesh, int slot,
                      engine::OffscreenPasses& passes) {
    ++drawnStamps;
    const Mat4 model = Model(key);
    const Vec2i cell(slot % slotsAcross.x, slot / slotsAcross.x);
    const Vec2i at = cell * slotSize;
    properties.Set("_StampRect", Vec4(Vec2(at), Vec2(at + slotSize)));
    properties.Set("_StampNothing", Vec4(NOTHING, NOTHING, 0, 0));
    properties.Set("_StampModel", model);
    properties.Set("_StampPlace", Vec4(Vec2(slotFirst), Vec2(at)));
    // Clearing must come before the meshes: max blending would otherwise keep the larger depths of
    // the slot's previous pose.
    passes.DrawQuads(atlas, clearMaterial, properties, 1);
    const Vec2i topsAt = cell * topsSize;
    topsProperties.Set("_StampRect", Vec4(Vec2(topsAt), Vec2(topsAt + topsSize)));
    topsProperties.Set("_StampNothing", Vec4(NOTHING_TOPS, 0, 0, 0));
    topsProperties.Set("_StampModel", model);
    topsProperties.Set("_StampPlace", Vec4(Vec2(topsFirst), Vec2(topsAt)));
    passes.DrawQuads(topsAtlas, clearMaterial, topsProperties, 1);
    // A mesh that lists no submeshes is still drawn once, as submesh 0.
    for (int subMesh = 0; subMesh < std::max<int>(1, std::ssize(mesh->subMeshes)); ++subMesh) {
        passes.DrawMesh(atlas, mesh, subMesh, meshMaterial, properties);
        passes.DrawMesh(topsAtlas, mesh, subMesh, topsMaterial, topsProperties);
    }
}

// Built from the rounded key and not from an instance's transform, so all instances of a pose
// share one image. Scale applies first, then the turn, then the mirror: with one quarter turn, (0,
// 1, 0) goes to (-1, 0, 0) and ends at (1, 0, 0).
Mat4 StampAtlas::Model(const Key& key) {
    const Mat4 mirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    const Mat4 turn = glm::rotate(Mat4(1), glm::radians(90.0f * key.quarterTurns), Vec3(0, 0, 1));
    return mirror * turn * glm::scale(Mat4(1), Vec3(key.steps) * SCALE_STEP);
}

// Rg16F takes 4 bytes a texel; the tops atlas counts 8, of which R32F is 4. The casts come first
// so that the products are computed in size_t.
size_t StampAtlas::MemoryBytes() const {
    return static_cast<size_t>(atlasSize.x) * atlasSize.y * 4 + static_cast<size_t>(topsSide) * topsSide * 8;
}

} // namespace qeld::shadow_cache
