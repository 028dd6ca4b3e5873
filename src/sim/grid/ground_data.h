#pragma once

#include "content/worldgen/generated_feature.h"
#include "core/bit_set.h"
#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qeld {

struct GroundSO;

// The blocks below one farm, in chunks of 16 levels. A block is at (x, y, depth), and depth grows
// downward. This is only the store: the grid decides when chunks are generated.
//
// The grid owns the live store, and every render snapshot owns a copy.
class GroundData {
public:
    static constexpr int CHUNK_EXTENT = 16;
    static constexpr float MAX_HARDNESS = 10;

    struct Ground {
        const GroundSO* groundSo = nullptr;
        int hardness = 0;
        int stability = 0;

        // A fresh block, with the kind's own hardness and stability.
        static Ground Of(const GroundSO& kind);
        engine::Color GetColor() const;
    };

    // A position given to a chunk must lie inside it; any other throws std::out_of_range.
    struct Chunk {
        // Tiles without a ground, and no block present.
        Chunk(int chunkIndex, engine::Vec2i size);
        // Air: tiles of dirt, and no block present.
        static std::shared_ptr<Chunk> CreateEmpty(int chunkIndex, engine::Vec2i size);

        bool Contains(engine::Vec3i pos) const {
            return pos.x >= 0 && pos.x < size.x && pos.y >= 0 && pos.y < size.y && pos.z >= startingDepth &&
                   pos.z < startingDepth + CHUNK_EXTENT;
        }
        int TileIndex(engine::Vec3i pos) const {
            if (!Contains(pos))
                FailPosition(pos);
            return pos.x + (pos.y + size.y * (pos.z - startingDepth)) * size.x;
        }

        Ground& GroundAt(engine::Vec3i pos) { return tiles[static_cast<std::size_t>(TileIndex(pos))]; }
        const Ground& GroundAt(engine::Vec3i pos) const {
            return tiles[static_cast<std::size_t>(TileIndex(pos))];
        }
        bool IsBlockPresent(engine::Vec3i pos) const { return blockPresence.Get(TileIndex(pos)); }
        void SetBlockPresent(engine::Vec3i pos, bool isPresent) {
            blockPresence.Set(TileIndex(pos), isPresent);
        }
        bool IsEmpty() const { return !blockPresence.HasAnySet(); }

        int startingDepth;
        engine::Vec2i size;
        std::vector<Ground> tiles; // a tile keeps its ground after its block is gone
        BitSet blockPresence;

        // Counts the changes marked in this chunk, so that a snapshot copies only the chunks that changed.
        std::uint64_t revision = 0;

        // What world generation placed here. Snapshots carry neither.
        std::vector<GeneratedFeature> features;
        std::map<std::string, std::vector<engine::Vec3i>, std::less<>> oreCache; // by the ore's ground name

    private:
        [[noreturn]] static void FailPosition(engine::Vec3i pos);
    };

    // Rounds down, so the levels -16 to -1 are chunk -1.
    static constexpr int ChunkIndexOf(int depth) {
        return depth >= 0 ? depth / CHUNK_EXTENT : (depth + 1) / CHUNK_EXTENT - 1;
    }

    GroundData() = default;
    explicit GroundData(engine::Vec2i size);
    GroundData(GroundData&&) = default;
    GroundData& operator=(GroundData&&) = default;

    // Makes this a snapshot of `live`. It allocates only when it has to grow, and copies no chunk that it
    // took from the same one before, with no change marked in it since.
    void CopyFrom(const GroundData& live);

    // One past the last stored chunk.
    int EndChunkIndex() const { return startChunkIndex + static_cast<int>(chunks.size()); }

    // Null where no chunk is stored. Every look at a block asks this, so it is inline.
    Chunk* ChunkAt(int depth) { return IsStored(depth) ? StoredChunkAt(depth).get() : nullptr; }
    const Chunk* ChunkAt(int depth) const { return IsStored(depth) ? StoredChunkAt(depth).get() : nullptr; }
    const std::shared_ptr<Chunk>& SharedChunkAt(int depth) const;

    // A tile without a ground where no chunk is stored.
    Ground GroundAt(engine::Vec3i pos) const;
    // False also outside the grid and where no chunk is stored.
    bool IsBlockPresent(engine::Vec3i pos) const;

    // Trimming drops the chunks of air at the top, but only when the store has never been this long.
    void SetChunk(int chunkIndex, std::shared_ptr<Chunk> chunk, bool trimEmptyTopChunks);

    // Marks the block's column for the view and its chunk for the snapshots. Ignores a position outside
    // the grid.
    void MarkPositionChanged(engine::Vec3i pos);

    engine::Vec2i sizexy{0};
    // From `startChunkIndex` down; an entry may be null. Chunks are added and dropped at the top only
    // now and then, while every look at a block indexes them.
    std::vector<std::shared_ptr<Chunk>> chunks;
    int startChunkIndex = 0;
    BitSet positionsDirty;          // the columns that changed since the last snapshot, at x + y * width
    int currentGroundLoopStart = 0; // the chunk where world generation last began its cycle anew

private:
    bool IsStored(int depth) const {
        const int chunkIndex = ChunkIndexOf(depth);
        return chunkIndex >= startChunkIndex && chunkIndex < EndChunkIndex();
    }
    const std::shared_ptr<Chunk>& StoredChunkAt(int depth) const {
        return chunks[static_cast<std::size_t>(ChunkIndexOf(depth) - startChunkIndex)];
    }
    void TrimEmptyTopChunks();

    std::size_t longestObservedNumberOfChunks = 0;
    // Of a snapshot: the chunk that each of its chunks copies, and that chunk's revision then.
    struct CopiedChunk {
        std::weak_ptr<const Chunk> chunk;
        std::uint64_t revision = 0;
    };
    std::vector<CopiedChunk> copiedChunks;
};

} // namespace qeld
