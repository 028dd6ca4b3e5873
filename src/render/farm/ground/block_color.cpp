/*
 * Finds the colour to draw a block in. A ground's own colour is used unless its kind matches its
 * surroundings; then growing rings around the block are searched for kinds that may lend theirs.
 */
#include "render/farm/ground/block_color.h"

#include "content/catalogue/ground_so.h"

#include <array>

namespace qeld {

using engine::Color;
using engine::Vec3i;

namespace {

constexpr std::array<Vec3i, 8> SURROUNDING_GROUND_COLOR_OFFSETS{
    {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}}};

// Grounds that match their own surroundings lend nothing, since their stored colour need not be
// the one they are drawn in.
std::optional<Color> TryGetNonAdaptiveGroundColor(const GroundData& groundData, Vec3i pos) {
    const std::optional<GroundData::Ground> ground = TryGetGround(groundData, pos);
    const GroundSO* kind = ground ? ground->groundSo : nullptr;
    if (!kind || kind->matchSurroundingGroundColor || !kind->isWhitelistedToSpreadGroundColor)
        return std::nullopt;
    return ground->GetColor();
}

// A ring is eight points, not a full square: ring 2 looks at (2, 0) and (2, 2) but not at (2, 1).
// The first ring with a hit ends the search, so reds of 0.2 and 0.6 there give 0.4, whatever lies
// further out.
std::optional<Color> TryGetSurroundingGroundColor(const GroundData& groundData, Vec3i origin) {
    for (int ring = 1; ring <= std::max(groundData.sizexy.x, groundData.sizexy.y); ++ring) {
        Color sum = Color::CLEAR;
        float count = 0;
        for (const Vec3i& offset : SURROUNDING_GROUND_COLOR_OFFSETS) {
            if (const auto color = TryGetNonAdaptiveGroundColor(groundData, origin + ring * offset)) {
                sum = sum + *color;
                ++count;
            }
        }
        if (count > 0)
            return sum * (1 / count);
    }
    return std::nullopt;
}

} // namespace

std::optional<GroundData::Ground> TryGetGround(const GroundData& groundData, Vec3i pos) {
    const GroundData::Chunk* chunk = groundData.ChunkAt(pos.z);
    if (!chunk || !chunk->Contains(pos))
        return std::nullopt;
    return chunk->GroundAt(pos);
}

std::optional<Color> TryGetBlockColor(const GroundData& groundData, Vec3i pos) {
    const std::optional<GroundData::Ground> ground = TryGetGround(groundData, pos);
    if (!ground || !ground->groundSo)
        return std::nullopt;
    if (ground->groundSo->matchSurroundingGroundColor) {
        // If no ring has a lender, the block falls back to its own colour.
        if (const std::optional<Color> surrounding = TryGetSurroundingGroundColor(groundData, pos))
            return surrounding;
    }
    return ground->GetColor();
}

} // namespace qeld
