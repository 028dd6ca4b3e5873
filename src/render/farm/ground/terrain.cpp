/*
 * Works out which ground blocks are drawn from the snapshot's cell depths and the suppressed
 * blocks.
 */
#include "render/farm/ground/terrain.h"

namespace qeld {

Terrain::Terrain(const RenderPackage& package, const BlockSuppression& suppression)
    : package(package),
      suppression(suppression),
      size(package.groundData.sizexy),
      maxChunkDepth(package.groundData.EndChunkIndex() * GroundData::CHUNK_EXTENT) {}

int Terrain::GetRenderDepth(engine::Vec2i cell) const {
    if (!Contains(cell))
        return maxChunkDepth;
    const int depth = package.cellDepths[IndexOf(cell)];
    // A suppressed top at depth 3 gives 4. An empty column stays at `maxChunkDepth`, so the result
    // never passes that limit.
    return depth < maxChunkDepth && suppression.IsBlockSuppressed(cell) ? depth + 1 : depth;
}

bool Terrain::IsBlockPresent(engine::Vec3i block) const {
    return block.z < maxChunkDepth && block.z >= GetRenderDepth({block.x, block.y});
}

} // namespace qeld
