#pragma once

#include "render/shadows/cache/shadow_jobs.h"
#include "render/shadows/cache/shadow_pieces.h"
#include "render/shadows/cache/stamp_atlas.h"
#include "render/shadows/shadow_cells.h"

#include <memory>
#include <string>

namespace qeld::shadow_cache {

// The shader files of the GPU's drawing.
struct GpuShaders {
    std::string map;
    std::string stamp;
    std::string far;

    // Takes the names that the design constants give: the shaders' own names, or files under assets/Shaders.
    static GpuShaders Named(std::string_view map, std::string_view stamp, std::string_view far);
};

// Draws on the GPU what the worker jobs work out on the CPU: the depth map of the texel plane, the heights
// over the farm's samples and the far shadow. Boxes are drawn from records; meshes are stamped, each pose
// once into the stamp atlas, and every instance copies its stamp into place. All of it is recorded into an
// off-screen pass list and runs before the cameras of the next rendered frame. Main thread only.
class GpuMap {
public:
    static constexpr int RECORDS_WIDTH = 1024;
    static constexpr float DEPTH_SCALE = 0.00390625f;
    static constexpr float DEPTH_OFFSET = 0.5f;
    static constexpr float TOPS_DEPTH_SCALE = 0.00390625f;

    struct Drawing {
        bool full = false;
        Vec2i size{0};
        int windowTop = 0;
        // (v, first u, last u) to draw again; a full drawing draws everything.
        std::span<const Vec3i> spans;
        std::span<const Blocker> blockers;
        // The cells whose stamps are placed, and their entries: those of cell c are
        // entries[entryOrder[entryStarts[c]] ... entryOrder[entryStarts[c + 1] - 1]].
        std::span<const int> cells;
        std::span<const ShadowCells::StampEntry> entries;
        std::span<const int> entryOrder;
        std::span<const int> entryStarts;
        std::span<const Vec4i> topsStripes;
        // (x, y, width, height) of far texels.
        std::span<const engine::PixelRect> farRuns;
    };

    GpuMap(const Layout& layout, const GpuShaders& shaders, engine::OffscreenPasses& passes);

    void Draw(const Drawing& drawing, engine::OffscreenPasses& passes);

    const engine::TexturePtr& Map() const { return map; }
    const engine::TexturePtr& Tops() const { return tops; }
    const engine::TexturePtr& Far() const { return far; }
    const StampAtlas& Stamps() const { return stamps; }
    // Of the last drawing.
    std::span<const Vec4> Records() const { return pieceRecords; }
    const std::array<int, PASS_COUNT + 1>& PassStarts() const { return passStarts; }
    size_t MemoryBytes() const;

private:
    void EnsureFar(Vec2i size, engine::OffscreenPasses& passes);
    void Upload();

    const Layout& layout;
    std::array<engine::MaterialPtr, PASS_COUNT> materials;
    std::array<engine::PropertyBlock, PASS_COUNT> passProperties;
    StampAtlas stamps;
    engine::TexturePtr map;
    std::shared_ptr<engine::Texture> storedRows;
    std::shared_ptr<engine::Texture> records;
    engine::TexturePtr tops;
    engine::TexturePtr far;
    std::vector<Vec4> pieceRecords;
    std::array<int, PASS_COUNT + 1> passStarts{};
    std::vector<StampPlace> stampPlaces;
    std::vector<Vec4i> runs;
};

} // namespace qeld::shadow_cache
