#pragma once

#include "engine/base/threads/jobs.h"
#include "engine/gfx/property_block.h"
#include "engine/gfx/resources/texture.h"
#include "render/shadows/cache/draw_on.h"
#include "render/shadows/cache/gpu_shadow_map.h"
#include "render/shadows/cache/shadow_jobs.h"

#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qeld {

// A precomputed sun shadow of the farm.
//
// The sun of the farm never moves, so every point can be projected along it onto a plane of texels, and each
// texel keeps the stretch of its ray that a ground column or a plant blocks. The farm's shaders look a point
// up there instead of tracing. The cache covers farms up to 32 x 32 cells and a window 44 blocks high below
// the highest top; it draws everything anew only when it must, and otherwise only the texels that a change
// can have touched, at most ten times a second. The drawing runs on worker jobs that the frame never waits
// for: the textures keep the last finished drawing until the next one is done.
//
// The same drawing can also be made on the GPU, recorded into the off-screen passes of the next rendered
// frame, or on both at once to compare them.
class GridShadowCache {
public:
    using DrawOn = GridShadowDrawOn;

    static constexpr float MIN_UPDATE_INTERVAL = 0.1f;
    static constexpr int WINDOW_SLACK = 3;
    static constexpr int MAX_SCROLL_BLOCKS = 8;
    static constexpr float FULL_REDRAW_SHARE = 0.7f;
    static constexpr int TILE_SIDE = 32;
    static constexpr int ROW_CHUNK = 64;
    // The most workers that one job of a drawing takes at once.
    static constexpr int WORKER_LANES = 2;
    // A full drawing on the CPU goes into the depth texture that is not shown, this many bytes a frame, and
    // is shown once all of it is there: no frame copies or sends the whole map.
    static constexpr size_t SLICE_BYTES = size_t{4} << 20;

    // The fixed sun of grid space.
    static constexpr engine::Vec3 TowardSunGrid() { return shadow_cache::TOWARD_SUN; }

    // What the last drawing cost.
    struct Drawn {
        bool full = false;
        int texels = 0;
        size_t bytesUploaded = 0;
        double workerSeconds = 0;
    };

    explicit GridShadowCache(shadow_cache::BoxMeshBoxes boxMeshes);
    // Completes an update in flight.
    ~GridShadowCache();
    GridShadowCache(const GridShadowCache&) = delete;
    GridShadowCache& operator=(const GridShadowCache&) = delete;

    // The finer layout needs a texture of 3970 x 4096, which a device need not take: past `side` the
    // coarser one stands in for it.
    void LimitTextureSide(int side) { largestTextureSide = side; }

    // Where the next drawings are made. The GPU needs its pass list, the shaders and targets of float texels
    // that it can draw into; without them the CPU draws. A change of where draws everything anew, and binds
    // nothing until that drawing is done.
    void SetDrawOn(DrawOn where) { drawOn = where; }
    void UseGpu(engine::OffscreenPasses* passes, shadow_cache::GpuShaders shaders, bool floatTargets);
    // Where the shown drawing was made: on the GPU also for Both.
    DrawOn DrawnOn() const { return drawnOn; }

    // Once a frame. `resolution` above 3 asks for the finer layout; `now` is real time in seconds.
    void Update(const ShadowCells& cells, engine::Vec3 towardSun, int resolution, double now);

    bool Ready() const { return usable && shown; }
    // The next update draws everything anew.
    void RedrawNext() { redrawNext = true; }
    void Bind(engine::PropertyBlock& block) const;
    static void Unbind(engine::PropertyBlock& block);

    // For tests and benchmarks: waits for the update in flight and shows it.
    void Complete();
    bool IsBusy() const { return pending.has_value(); }
    const shadow_cache::Layout& CurrentLayout() const { return *layout; }
    const shadow_cache::ShadowWork& Work() const { return *work; }
    int WindowTop() const { return shownWindowTop; }
    const Drawn& LastDrawn() const { return lastDrawn; }
    engine::TexturePtr DepthTexture() const { return depthTexture; }
    engine::TexturePtr FarTexture() const { return farTexture; }
    // None while nothing is drawn on the GPU.
    const shadow_cache::GpuMap* Gpu() const { return gpuMap.get(); }
    // The memory that the cache keeps, textures included.
    size_t MemoryBytes() const;

private:
    struct Pending {
        engine::JobHandle handle;
        DrawOn on = DrawOn::Cpu;
        // Done once the pass list has run through this mark.
        std::optional<uint64_t> gpuMark;
        // The records that the GPU's drawing sends.
        size_t gpuBytes = 0;
        bool full = false;
        bool farFull = false;
        // (x, y, width, height) of far texels.
        std::vector<engine::PixelRect> farRuns;
        int windowTop = 0;
        int texels = 0;
        // Nanoseconds on the workers.
        std::shared_ptr<std::atomic<int64_t>> workerNanoseconds;
        // Of a full drawing on the CPU: the depth rows copied into the texture that is not shown, and the
        // pass that sends the last of them.
        int copiedRows = 0;
        size_t copiedBytes = 0;
        std::optional<uint64_t> sentMark;
        // The jobs built the blockers, and the texels of the shapes come from them.
        bool blockersOnWorkers = false;
    };

    DrawOn Where() const;
    bool UsesCpu() const { return where != DrawOn::Gpu; }
    bool UsesGpu() const { return where != DrawOn::Cpu; }
    bool IsDone(const Pending& drawing) const;
    void ReadGrid(const ShadowCells& cells);
    void GroupEntries(const ShadowCells& cells);
    void EnsureTextures();
    void DrawOnGpu(bool full);
    int NewWindowTop() const;
    void DrawAll(const shadow_cache::Layout& wanted, int top);
    void BuildBlockers(std::span<const int> cellList, bool add, std::span<shadow_cache::TexelRect> texels);
    shadow_cache::BlockerSource Source() const;
    void EnsureFarTiles();

    // Parts of a partial update.
    void UpdateChanged(int top, double now);
    shadow_cache::TexelRect ColumnTexels(int cell, float from, float to) const;
    void AddDirty(const shadow_cache::TexelRect& texels, float reachesUpTo);
    void MarkFarTiles(std::vector<bool>& tiles, const engine::PixelRect& rect, int perCell) const;
    engine::PixelRect GroundUnder(const shadow_cache::TexelRect& texels, float reachesUpTo) const;
    void MarkNearTops();
    void BuildRowBounds();
    bool MeetsSpans(const shadow_cache::TexelRect& texels) const;

    // Scheduling and upload.
    void Schedule(bool full, bool farFull);
    engine::JobHandle ScheduleJobs(int bandCount, bool buildBlockers,
                                   const std::shared_ptr<std::atomic<int64_t>>& nanoseconds);
    engine::JobHandle ScheduleBlockers(const std::shared_ptr<std::atomic<int64_t>>& nanoseconds);
    void BuildTileRuns();
    void MarkTiles();
    void MarkRow(int row, int first, int last);
    bool CopySlices(int rows);
    void Finish();
    size_t UploadTiles();
    size_t UploadFar(std::span<const engine::PixelRect> runs);

    // A full drawing on the CPU alone builds its blockers on a worker.
    bool blockersPending = false;
    const shadow_cache::Layout* layout = &shadow_cache::Layout::High();
    std::shared_ptr<shadow_cache::ShadowWork> work = std::make_shared<shadow_cache::ShadowWork>();
    std::shared_ptr<engine::Texture> depthTexture;
    // Where the next full drawing on the CPU goes while `depthTexture` shows the last one.
    std::shared_ptr<engine::Texture> backDepthTexture;
    std::shared_ptr<engine::Texture> farTexture;
    int largestTextureSide = std::numeric_limits<int>::max();
    bool usable = false;
    bool shown = false;
    DrawOn drawOn = DrawOn::Cpu;
    // Of this frame's drawing, and of the last one that was scheduled and shown.
    DrawOn where = DrawOn::Cpu;
    DrawOn scheduledOn = DrawOn::Cpu;
    DrawOn drawnOn = DrawOn::Cpu;
    engine::OffscreenPasses* passes = nullptr;
    shadow_cache::GpuShaders gpuShaders;
    bool floatTargets = false;
    std::unique_ptr<shadow_cache::GpuMap> gpuMap;
    std::optional<Pending> pending;
    engine::Vec2i size{0};
    engine::Vec2i drawnSize{0};
    bool hasDrawn = false;
    bool redrawNext = false;
    int windowTop = 0;
    int shownWindowTop = 0;
    double lastUpdateStart = -1e30;
    Drawn lastDrawn;

    // This frame's grid, read from the cells.
    shadow_cache::BlockerGrid grid;
    std::vector<ShadowCells::Cell>& cells = grid.cells;
    std::vector<GridShadowShapes::Part>& fitted = grid.fitted;
    std::vector<float>& tops = grid.tops;
    std::vector<float>& bottoms = grid.bottoms;
    std::vector<int>& partStarts = grid.partStarts;
    std::vector<int>& parts = grid.parts;
    std::vector<uint32_t> keys;
    std::vector<ShadowCells::StampEntry> entries;
    // The entries of cell c are entries[entryOrder[entryStarts[c]] ... entryOrder[entryStarts[c + 1] - 1]].
    std::vector<int> entryOrder;
    std::vector<int> entryStarts;
    float lowestTop = 0;
    float highestTop = 0;

    // What the scheduled drawings covered.
    std::vector<float> drawnTops;
    std::vector<float> drawnBottoms;
    std::vector<uint32_t> drawnKeys;
    std::vector<shadow_cache::TexelRect> drawnShapeTexels;
    std::vector<shadow_cache::TexelRect> shapeTexelsNow;

    std::vector<int> blockerCells;
    std::vector<shadow_cache::TexelRect> dirtyTexels;
    std::vector<float> dirtyTops;
    std::vector<engine::Vec3i> spanList;
    shadow_cache::SpanScratch spanScratch;
    // One flag per 2 x 2 cells.
    std::vector<bool> farTiles;
    std::vector<bool> topsTiles;
    std::vector<bool> nearTops;
    std::vector<engine::PixelRect> farRuns;
    // Of the depth texture, 32 x 32 texels each.
    std::vector<bool> dirtyTiles;
    // By chunk of 64 texel rows, the u ranges of the spans to draw.
    std::map<int, std::vector<engine::Vec2i>> chunkRanges;
};

} // namespace qeld
