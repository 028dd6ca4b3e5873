/*
 * Draws the sun-shadow cache on the GPU as a list of off-screen passes. Each Draw gathers mesh
 * stamps and far areas, lets a PiecesJob write one flat list of records grouped by pass, uploads
 * that list as a texture and issues quads that find their records in it. The passes go from depth
 * map to tops to far shadow, because the later ones are bound to the targets of the earlier ones.
 * Values that depend on the layout alone are bound once in the constructor; targets that depend on
 * the farm's size are made again when it changes.
 */
#include "render/shadows/cache/gpu_shadow_map.h"

#include "render/farm_assets.h"

#include <bit>
#include <cmath>

namespace qeld::shadow_cache {

using engine::BlendMode;
using engine::CullMode;
using engine::DepthCompare;
using engine::Material;
using engine::PixelRect;
using engine::Texture;
using engine::TextureFilter;
using engine::TextureFormat;

namespace {

constexpr int TOPS_SAMPLES_ACROSS = 2;
// Fine layouts take the large stamp atlas.
constexpr float LARGE_ATLAS_TEXELS_PER_UNIT = 60;

// The keyword picks one pass from a shader file that several passes share. With Always, a clearing
// pass overwrites whatever depth is there; with Less, the smallest depth wins, so overlapping
// pieces may be drawn in either order.
engine::MaterialPtr PassMaterial(const std::string& shader, std::string keyword, DepthCompare compare,
                                 bool depthTest = true) {
    return std::make_shared<Material>(Material{.shader = shader,
                                               .keywords = {std::move(keyword)},
                                               .blend = BlendMode::Opaque,
                                               .cull = CullMode::None,
                                               .depthTest = depthTest,
                                               .depthCompare = compare});
}

// Keeps a sun direction that lies along an axis from dividing by zero: 0 gives 1,000,000. A tiny
// negative value gives the same positive result, so its sign is lost.
float SafeInverse(float c) {
    return 1 / (std::abs(c) < 1e-6f ? 1e-6f : c);
}

// For 1024 by 2048 this is (1024, 2048, 1/1024, 1/2048), so that shaders can scale both ways
// without dividing.
Vec4 SizeAndInverse(Vec2i size) {
    return {Vec2(size), 1.0f / Vec2(size)};
}

// A name that is not in the table is taken to be a file already and comes back unchanged. An empty
// name therefore stays empty, which GridShadowCache::Where takes as a reason to stay on the CPU.
std::string ShaderFileOf(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> FILES{{
        {"Hidden/Grid Shadow Map", "farm/grid_shadow_map"},
        {"Hidden/Grid Shadow Stamp", "farm/grid_shadow_stamp"},
        {"Hidden/Grid Shadow Far", "farm/grid_shadow_far"},
    }};
    for (const auto& [shader, file] : FILES) {
        if (name == shader)
            return std::string(file);
    }
    return std::string(name);
}

} // namespace

GpuShaders GpuShaders::Named(std::string_view map, std::string_view stamp, std::string_view far) {
    return {ShaderFileOf(map), ShaderFileOf(stamp), ShaderFileOf(far)};
}

// The materials stand in pass order, three for the map, three for the tops and one for the far
// shadow, and Draw picks its targets by the same order. The layout is kept by reference and must
// outlive this object.
GpuMap::GpuMap(const Layout& layout, const GpuShaders& shaders, engine::OffscreenPasses& passes)
    : layout(layout),
      materials{PassMaterial(shaders.map, "_MAP_CLEAR", DepthCompare::Always),
                PassMaterial(shaders.map, "_MAP_BOXES", DepthCompare::Less),
                PassMaterial(shaders.map, "_MAP_STAMPS", DepthCompare::Less),
                PassMaterial(shaders.far, "_FAR_TOPS_CLEAR", DepthCompare::Always),
                PassMaterial(shaders.far, "_FAR_TOPS_BOXES", DepthCompare::Less),
                PassMaterial(shaders.far, "_FAR_TOPS_STAMPS", DepthCompare::Less),
                PassMaterial(shaders.far, "_FAR_SHADOW", DepthCompare::Always, false)},
      stamps(layout, shaders.stamp,
             layout.texelsPerUnit > LARGE_ATLAS_TEXELS_PER_UNIT ? Vec2i(4096, 2048) : Vec2i(2048, 1024), 1024,
             passes) {
    map = Texture::CreateRenderTarget({.size = {layout.Width(), layout.Height()},
                                       .format = TextureFormat::Rg16F,
                                       .filter = TextureFilter::Point},
                                      true);
    // One texel per stored row, wrapped into lines of RECORDS_WIDTH and rounded up: 2500 rows take
    // 3 lines, and row 2100 lies at x 52, y 2.
    const int rowCount = static_cast<int>(layout.storedRows.size());
    storedRows = std::make_shared<Texture>(
        engine::TextureDesc{.size = {RECORDS_WIDTH, (rowCount + RECORDS_WIDTH - 1) / RECORDS_WIDTH},
                            .format = TextureFormat::Rg32F,
                            .filter = TextureFilter::Point});
    const std::span<glm::vec2> rows = storedRows->Texels<glm::vec2>();
    for (int i = 0; i < rowCount; ++i)
        rows[i] = Vec2(layout.storedRows[i]);
    storedRows->MarkChanged({0, 0, storedRows->Size().x, storedRows->Size().y});

    const Vec2i center = layout.TraceCenter();
    const Vec3 toSun = layout.toSun;
    // Draw does not set these again, so they must hold for as long as this object lives. What can
    // be replaced between drawings, such as the records and the far targets, is bound there
    // instead.
    for (engine::PropertyBlock& block : passProperties) {
        block.Set("_MapSize", SizeAndInverse({layout.Width(), layout.Height()}));
        block.Set("_MapStoredRows", engine::TexturePtr(storedRows));
        block.Set("_MapStoredRowsSize", Vec4(RECORDS_WIDTH, rowCount, 0, 0));
        block.Set("_MapTraceCenter", Vec4(center.x, center.y, layout.tilt, 0));
        block.Set("_MapAcrossStep", Vec4(layout.acrossStep, 0));
        block.Set("_MapUpStep", Vec4(layout.upStep, 0));
        block.Set("_MapInverseToSun",
                  Vec4(SafeInverse(toSun.x), SafeInverse(toSun.y), SafeInverse(toSun.z), 0));
        block.Set("_MapDepthRange", Vec4(DEPTH_SCALE, DEPTH_OFFSET, 0, 0));
        block.Set("_MapNothing", Vec4(NOTHING, 0, 0, 0));
        block.Set("_StampAtlas", stamps.Atlas());
        block.Set("_StampTopsAtlas", stamps.TopsAtlas());
    }
    pieceRecords.reserve(4096);
    stampPlaces.reserve(1024);
    runs.reserve(64);
}

// The order matters: EnsureFar provides the targets, the stamps are requested before the quads
// that copy them are recorded, and the records are uploaded before any pass binds them.
void GpuMap::Draw(const Drawing& drawing, engine::OffscreenPasses& passes) {
    EnsureFar(drawing.size, passes);
    stamps.BeginDraw();

    stampPlaces.clear();
    for (const int c : drawing.cells) {
        for (int i = drawing.entryStarts[c]; i < drawing.entryStarts[c + 1]; ++i) {
            const ShadowCells::StampEntry& entry = drawing.entries[drawing.entryOrder[i]];
            // A mesh that lies nowhere casts nothing.
            const Vec3 t(entry.transform[3]);
            // One sum tests all three coordinates, since an infinity or a NaN in any of them makes
            // it non-finite, even when two infinities of opposite sign meet.
            if (!std::isfinite(t.x + t.y + t.z) || std::abs(t.x) + std::abs(t.y) + std::abs(t.z) > 1e6f)
                continue;
            // An instance whose stamp cannot be had is left out of this drawing. The x is negated
            // because the entries' transforms run the other way along x than the grid.
            StampAtlas::Stamp stamp;
            if (stamps.TryGet(entry.mesh.Index(), MeshOf(entry.mesh), entry.transform, passes, stamp))
                stampPlaces.push_back({{-t.x, t.y, t.z}, stamp.atlas, stamp.topsAtlas});
        }
    }
    runs.clear();
    for (const PixelRect& run : drawing.farRuns) {
        // A run may have a negative width or height. It becomes a lower corner and an exclusive
        // upper one: x 10 with width -4 gives 6 to 10.
        const int x0 = std::min(run.x, run.x + run.width);
        const int y0 = std::min(run.y, run.y + run.height);
        runs.emplace_back(x0, y0, x0 + std::abs(run.width), y0 + std::abs(run.height));
    }

    const Vec2i center = layout.Center(drawing.windowTop);
    PiecesJob job{.spans = drawing.full ? std::span<const Vec3i>() : drawing.spans,
                  .blockers = drawing.blockers,
                  .stamps = stampPlaces,
                  .topsStripes = drawing.topsStripes,
                  .farRuns = runs,
                  .records = &pieceRecords,
                  .passStarts = &passStarts,
                  .strips = layout.strips,
                  .across = layout.across,
                  .up = layout.up,
                  .toSun = layout.toSun,
                  .traceCenter = layout.TraceCenter(),
                  .firstStoredRow = center.y - layout.storedRowsBelow,
                  .lastStoredRow = center.y + layout.storedRowsBelow,
                  .slotFirst = stamps.SlotFirst(),
                  .slotSize = stamps.SlotSize(),
                  .topsFirst = stamps.TopsFirst(),
                  .topsSize = stamps.TopsSize(),
                  .samples = drawing.size * StampAtlas::TOPS_PER_CELL,
                  .perCell = StampAtlas::TOPS_PER_CELL};
    // Runs right here, not on a worker, and fills pieceRecords and passStarts, which Upload and
    // the loop below depend on.
    job.Execute();
    Upload();

    // A full drawing hands the job no spans and empties the whole map at once. This has to be
    // recorded before the passes that draw into the map.
    if (drawing.full)
        passes.Clear(map, {NOTHING, NOTHING, 0, 0});
    const float bottom = static_cast<float>(drawing.windowTop - WINDOW_BLOCKS);
    for (int pass = 0; pass < PASS_COUNT; ++pass) {
        const engine::TexturePtr& target = pass < TOPS_CLEAR_PASS ? map : pass < FAR_PASS ? tops : far;
        engine::PropertyBlock& block = passProperties[pass];
        block.Set("_MapRecords", engine::TexturePtr(records));
        // Tells the shader where this pass's records begin and how many belong to one quad.
        block.Set("_MapPieces", Vec4(passStarts[pass], PASS_RECORDS[pass], 0, 0));
        block.Set("_MapCenter", Vec4(center.x, center.y, layout.storedRowsBelow, 0));
        if (pass >= TOPS_CLEAR_PASS) {
            const Vec2i size = target->Size();
            block.Set("_FarTarget", SizeAndInverse(size));
            block.Set("_FarDepthRange", Vec4(TOPS_DEPTH_SCALE, DEPTH_OFFSET, 0, 0));
            block.Set("_FarSamples", Vec4(StampAtlas::TOPS_PER_CELL, TOPS_SAMPLES_ACROSS,
                                          1.0f / StampAtlas::TOPS_PER_CELL, 0));
            block.Set("_FarTops", tops);
            block.Set("_FarDepthMap", map);
            block.Set("_FarStrips",
                      Vec4(layout.strips.columns, layout.strips.stripRows, layout.strips.shift, 0));
            block.Set("_FarStripsInverse",
                      Vec4(1.0f / layout.strips.columns, 1.0f / layout.strips.stripRows, 0, 0));
            block.Set("_FarAcross", Vec4(Vec3(layout.across), layout.tilt));
            block.Set("_FarUp", Vec4(Vec3(layout.up), layout.depthZero));
            block.Set("_FarDepthAxis",
                      Vec4(layout.depthAxis.x, layout.depthAxis.y, 1.5f / layout.texelsPerUnit, bottom));
        }
        // passStarts counts records, not quads: with 3 records to a piece, a range of 12 draws 4
        // quads. An empty range records no pass.
        const int count = (passStarts[pass + 1] - passStarts[pass]) / PASS_RECORDS[pass];
        if (count > 0)
            passes.DrawQuads(target, materials[pass], block, count);
    }
    // Has to come after the far pass, since the smaller mips are made from what it drew.
    passes.GenerateMips(far);
}

// The tops and the far texture are replaced together, so comparing the size of one is enough.
// Fresh targets are cleared because a pass may cover just part of them; the far shadow starts at
// 1, which matches the 255 in the CPU's buffer.
void GpuMap::EnsureFar(Vec2i size, engine::OffscreenPasses& passes) {
    const Vec2i farSize = size * FAR_TEXELS_PER_CELL;
    if (far && far->Size() == farSize)
        return;
    tops = Texture::CreateRenderTarget({.size = size * StampAtlas::TOPS_PER_CELL,
                                        .format = TextureFormat::R32F,
                                        .filter = TextureFilter::Point},
                                       true);
    far = Texture::CreateRenderTarget(
        {.size = farSize, .format = TextureFormat::R8, .filter = TextureFilter::Linear, .mipmaps = true},
        false);
    passes.Clear(tops, {NOTHING, 0, 0, 0});
    passes.Clear(far, {1, 1, 1, 1});
}

// The height is rounded up to a power of two and does not shrink, so a list that varies in length
// seldom needs a new texture: 5000 records fill 5 rows of a texture 8 high. With no records there
// is still one row, so the passes have a texture to bind.
void GpuMap::Upload() {
    const int rows = static_cast<int>((pieceRecords.size() + RECORDS_WIDTH - 1) / RECORDS_WIDTH);
    const int height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(rows, 1))));
    if (!records || records->Size().y < height) {
        records = std::make_shared<Texture>(engine::TextureDesc{.size = {RECORDS_WIDTH, height},
                                                                .format = TextureFormat::Rgba32F,
                                                                .filter = TextureFilter::Point});
    }
    if (pieceRecords.empty())
        return;
    const std::span<Vec4> texels = records->Texels<Vec4>();
    std::copy(pieceRecords.begin(), pieceRecords.end(), texels.begin());
    // The end of the last row may still hold older records. They are not drawn, because passStarts
    // bounds what each pass reads.
    records->MarkChanged({0, 0, RECORDS_WIDTH, rows});
}

// The map's two half floats and its depth make 8 bytes a texel, as do the single float and depth
// of the tops. Targets that have not been made yet count as nothing.
size_t GpuMap::MemoryBytes() const {
    size_t bytes = stamps.MemoryBytes() + storedRows->Texels().size();
    // The map keeps a depth buffer as large as itself; the far texture's mips add a third.
    bytes += static_cast<size_t>(map->Size().x) * map->Size().y * 8;
    if (tops)
        bytes += static_cast<size_t>(tops->Size().x) * tops->Size().y * 8;
    if (far)
        bytes += static_cast<size_t>(far->Size().x) * far->Size().y * 4 / 3;
    if (records)
        bytes += records->Texels().size() * 2;
    return bytes + pieceRecords.capacity() * sizeof(Vec4);
}

} // namespace qeld::shadow_cache
