/*
 * Keeps the blocks in one row of chunks, found by subtracting the index of the first chunk from
 * that of the depth. SetChunk extends the row at either end, and may cut air off its top.
 * MarkPositionChanged records a change twice, as a dirty column and as a higher chunk revision,
 * and CopyFrom compares those revisions to skip unchanged chunks. Code that writes to a tile
 * directly must therefore mark the position afterwards, or snapshots keep the old block.
 */
#include "sim/grid/ground_data.h"

#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace qeld {
namespace {

// Leaves the target's revision alone, since a snapshot keeps the source's revision in
// `copiedChunks`.
void CopyBlocks(const GroundData::Chunk& from, GroundData::Chunk& to) {
    to.startingDepth = from.startingDepth;
    to.size = from.size;
    to.tiles = from.tiles;
    to.blockPresence = from.blockPresence;
}

} // namespace

GroundData::Ground GroundData::Ground::Of(const GroundSO& kind) {
    return {&kind, kind.maxHardness, kind.stability};
}

// The scale is the same for every kind: hardness 5 is evaluated at 0.5, whatever the kind's own
// maximum. The tile must have a ground, as the pointer is not checked.
engine::Color GroundData::Ground::GetColor() const {
    return groundSo->colorGradient.Evaluate(static_cast<float>(hardness) / MAX_HARDNESS);
}

GroundData::Chunk::Chunk(int chunkIndex, engine::Vec2i size)
    : startingDepth(chunkIndex * CHUNK_EXTENT),
      size(size),
      tiles(static_cast<std::size_t>(size.x * size.y * CHUNK_EXTENT)),
      blockPresence(size.x * size.y * CHUNK_EXTENT) {}

std::shared_ptr<GroundData::Chunk> GroundData::Chunk::CreateEmpty(int chunkIndex, engine::Vec2i size) {
    auto chunk = std::make_shared<Chunk>(chunkIndex, size);
    // Only the kind is given, so hardness and stability stay 0.
    std::ranges::fill(chunk->tiles, Ground{ResourceManager::GetGround("dirt")});
    return chunk;
}

void GroundData::Chunk::FailPosition(engine::Vec3i pos) {
    throw std::out_of_range(fmt::format("Block ({}, {}, {}) lies outside its chunk.", pos.x, pos.y, pos.z));
}

GroundData::GroundData(engine::Vec2i size) : sizexy(size), positionsDirty(size.x * size.y) {}

void GroundData::CopyFrom(const GroundData& live) {
    sizexy = live.sizexy;
    startChunkIndex = live.startChunkIndex;
    positionsDirty = live.positionsDirty;

    chunks.resize(live.chunks.size());
    copiedChunks.resize(live.chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::shared_ptr<Chunk>& from = live.chunks[i];
        CopiedChunk& copied = copiedChunks[i];
        // Compared by place in the row, so chunks that shift after an insertion or a trim at the
        // top are copied again. The weak pointer keeps a new chunk at a freed chunk's address from
        // passing as the old one. This must be worked out before the record is overwritten below.
        const bool isCopied =
            chunks[i] && from && copied.revision == from->revision && copied.chunk.lock() == from;
        copied = {from, from ? from->revision : 0};
        if (!from)
            chunks[i].reset();
        else if (!isCopied)
            CopyBlocks(*from, chunks[i] ? *chunks[i] : *(chunks[i] = std::make_shared<Chunk>(0, sizexy)));
    }
}

const std::shared_ptr<GroundData::Chunk>& GroundData::SharedChunkAt(int depth) const {
    // Gives the function something to refer to where nothing is stored, so that it can return a
    // reference and lookups need not touch a reference count.
    static const std::shared_ptr<Chunk> none;
    return IsStored(depth) ? StoredChunkAt(depth) : none;
}

// Ignores presence, so a removed block still yields its ground. Where a chunk is stored, x or y
// outside it throws.
GroundData::Ground GroundData::GroundAt(engine::Vec3i pos) const {
    const Chunk* chunk = ChunkAt(pos.z);
    return chunk ? chunk->GroundAt(pos) : Ground{};
}

bool GroundData::IsBlockPresent(engine::Vec3i pos) const {
    const Chunk* chunk = ChunkAt(pos.z);
    return chunk && chunk->Contains(pos) && chunk->IsBlockPresent(pos);
}

void GroundData::SetChunk(int chunkIndex, std::shared_ptr<Chunk> chunk, bool trimEmptyTopChunks) {
    if (startChunkIndex > chunkIndex) {
        // Putting chunk -2 into a store that starts at 0 inserts two null entries, the first of
        // which is filled below.
        chunks.insert(chunks.begin(), static_cast<std::size_t>(startChunkIndex - chunkIndex), nullptr);
        startChunkIndex = chunkIndex;
    }
    if (EndChunkIndex() <= chunkIndex)
        chunks.resize(static_cast<std::size_t>(chunkIndex - startChunkIndex + 1));
    chunks[static_cast<std::size_t>(chunkIndex - startChunkIndex)] = std::move(chunk);

    // If a trimmed level is asked for again, GridManager::ChunkAt adds it back as fresh air.
    if (trimEmptyTopChunks && chunks.size() > longestObservedNumberOfChunks)
        TrimEmptyTopChunks();
    longestObservedNumberOfChunks = std::max(longestObservedNumberOfChunks, chunks.size());
    positionsDirty.SetAll(true);
}

void GroundData::MarkPositionChanged(engine::Vec3i pos) {
    // Without this test, x = 10 and y = 2 in a grid 10 wide would give index 30 and mark column
    // (0, 3).
    if (pos.x < 0 || pos.x >= sizexy.x || pos.y < 0 || pos.y >= sizexy.y)
        return;
    positionsDirty.Set(pos.x + pos.y * sizexy.x, true);
    if (Chunk* chunk = ChunkAt(pos.z))
        ++chunk->revision;
}

void GroundData::TrimEmptyTopChunks() {
    const auto isAir = [](const std::shared_ptr<Chunk>& chunk) { return !chunk || chunk->IsEmpty(); };
    const auto firstSolid = std::ranges::find_if_not(chunks, isAir);
    // Counted before the erase, which invalidates the iterator. If all chunks are air, the store
    // becomes empty and starts at its former end.
    startChunkIndex += static_cast<int>(firstSolid - chunks.begin());
    chunks.erase(chunks.begin(), firstSolid);
}

} // namespace qeld
