#pragma once

#include "render/shadows/cache/shadow_blockers.h"

#include <array>
#include <span>
#include <vector>

// The pieces that the GPU passes of the sun-shadow cache draw, one quad each.
//
// A piece is a rectangle of a target and the way back to what it stands for. Its first record is the
// rectangle (x0, y0, x1, y1), ends exclusive. On the depth map the second is (offset u, offset v, stored row,
// 0): texture texel (x, y) stands for texel (x + offset u, y + offset v) of the plane, and the stored row is
// -1 for a piece of a strip's padding row. A texel rectangle of the plane becomes up to two pieces for each
// strip it touches, because the texture wraps around in u, and more for the padding rows.
namespace qeld::shadow_cache {

using engine::Vec2;
using engine::Vec4;

// A mesh instance whose stamp goes into the maps.
struct StampPlace {
    // In grid space.
    Vec3 at{0};
    // The stamp's corner in the depth atlas and in the tops atlas.
    Vec2i atlas{0};
    Vec2i topsAtlas{0};
};

enum PiecePass : int {
    CLEAR_PASS,
    BOXES_PASS,
    STAMPS_PASS,
    TOPS_CLEAR_PASS,
    TOPS_BOXES_PASS,
    TOPS_STAMPS_PASS,
    FAR_PASS,
    PASS_COUNT
};
inline constexpr std::array<int, PASS_COUNT> PASS_RECORDS{2, 4, 3, 1, 2, 2, 1};

struct PiecesJob {
    // (v, first u, last u) to clear; empty for a full drawing, which clears everything.
    std::span<const Vec3i> spans;
    std::span<const Blocker> blockers;
    std::span<const StampPlace> stamps;
    // Of tops samples and of far texels: (x0, y0, x1, y1), ends exclusive.
    std::span<const Vec4i> topsStripes;
    std::span<const Vec4i> farRuns;
    std::vector<Vec4>* records = nullptr;
    // The first record of each pass, then the record count.
    std::array<int, PASS_COUNT + 1>* passStarts = nullptr;

    Strips strips;
    Vec3i across{0};
    Vec3i up{0};
    Vec3 toSun{0};
    Vec2i traceCenter{0};
    // The stored rows' v range; a box is clipped to it (and the padding row after it), because nothing
    // outside is stored and a piece there would fold onto stored texels.
    int firstStoredRow = 0;
    int lastStoredRow = -1;
    Vec2i slotFirst{0};
    Vec2i slotSize{0};
    Vec2i topsFirst{0};
    Vec2i topsSize{0};
    Vec2i samples{0};
    int perCell = 32;

    void Execute();

    // The piece builders; a and b are the extra records, `stride` the records per piece.
    void Split(TexelRect rect, Vec4 a, Vec4 b, int stride);
    void Padding(int v, int first, int last, Vec4 a, Vec4 b, int stride);
    void Columns(int first, int last, int rowFrom, int rowTo, int strip, int rowOffset, int storedRow, Vec4 a,
                 Vec4 b, int stride);
    void Piece(Vec4 storage, Vec4 offset, Vec4 a, Vec4 b, int stride);
};

} // namespace qeld::shadow_cache
