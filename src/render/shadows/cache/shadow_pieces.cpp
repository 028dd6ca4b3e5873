/*
 * Turns one update of the shadow maps into a flat list of records, grouped by pass. Execute walks
 * the passes in enum order and notes where each starts. Depth-map rectangles go through Split,
 * which cuts them at strip borders, then Columns, which cuts them where the texture wraps in u,
 * and Piece, which appends the records. The tops and far passes have no strips, so they append
 * their records directly.
 */
#include "render/shadows/cache/shadow_pieces.h"

#include <algorithm>
#include <cmath>

namespace qeld::shadow_cache {

void PiecesJob::Execute() {
    records->clear();
    std::array<int, PASS_COUNT + 1>& starts = *passStarts;
    // A pass ends where the next one starts, so begin must be called in enum order, also for
    // passes that turn out empty. The piece count is that difference divided by the pass's
    // PASS_RECORDS.
    const auto begin = [&](int pass) { starts[pass] = static_cast<int>(records->size()); };
    const Vec3 o = TRACE_ORIGIN;

    begin(CLEAR_PASS);
    for (const Vec3i& span : spans) {
        Split({span.y, span.x, span.z, span.x}, Vec4(0), Vec4(0), 2);
        // The padding row below a strip stands for the next row of the plane. With 2047 rows to a
        // strip, clearing v = 2046 also clears texture row 2047 over the same u range.
        if (Mod(span.x, strips.stripRows) == strips.stripRows - 1)
            Padding(span.x + 1, span.y, span.z, Vec4(0), Vec4(0), 2);
    }

    begin(BOXES_PASS);
    for (const Blocker& blocker : blockers) {
        if (blocker.kind != GRID_BOX || blocker.fromMesh)
            continue;
        TexelRect rect = blocker.texels;
        rect.y = std::max(rect.y, firstStoredRow);
        rect.w = std::min(rect.w, lastStoredRow + 1);
        // Clipping can leave rect.y above rect.w; Split then adds nothing.
        Split(rect, Vec4(blocker.a, 0), Vec4(blocker.b, 0), 4);
    }

    begin(STAMPS_PASS);
    for (const StampPlace& stamp : stamps) {
        const glm::dvec3 q = glm::dvec3(stamp.at) - glm::dvec3(o);
        // Stamps move by whole texels, so their atlas image is copied without resampling. With the
        // coarse vectors, q = (1, 0, 0) gives u = 20 and v = 32.
        const int u = engine::RoundToInt(glm::dot(glm::dvec3(across), q));
        const int v = engine::RoundToInt(glm::dot(glm::dvec3(up), q));
        const Vec2i first = traceCenter + slotFirst + Vec2i(u, v);
        const TexelRect rect{first.x, first.y, first.x + slotSize.x - 1, first.y + slotSize.y - 1};
        const Vec4 a(static_cast<float>(stamp.atlas.x - first.x), static_cast<float>(stamp.atlas.y - first.y),
                     static_cast<float>(glm::dot(glm::dvec3(toSun), q)), 0);
        Split(rect, a, Vec4(0), 3);
    }

    begin(TOPS_CLEAR_PASS);
    for (const Vec4i& stripe : topsStripes)
        records->push_back(Vec4(stripe));

    begin(TOPS_BOXES_PASS);
    const float scale = static_cast<float>(perCell);
    for (const Blocker& blocker : blockers) {
        if (blocker.kind != GRID_BOX || blocker.fromMesh)
            continue;
        // Sample s has its centre at (s + 0.5) / scale - 0.5 in grid space. At 32 samples per
        // cell, a box from 2.5 to 3.5 gives 95.5 and 127.5, so it covers samples 96 to 127.
        const Vec2 low = (Vec2(o) + Vec2(blocker.a) + 0.5f) * scale - 0.5f;
        const Vec2 high = (Vec2(o) + Vec2(blocker.b) + 0.5f) * scale - 0.5f;
        const int x0 = std::max(0, engine::CeilToInt(low.x));
        const int y0 = std::max(0, engine::CeilToInt(low.y));
        const int x1 = std::min(samples.x - 1, engine::FloorToInt(high.x));
        const int y1 = std::min(samples.y - 1, engine::FloorToInt(high.y));
        const float top = o.z + blocker.b.z;
        if (x0 > x1 || y0 > y1 || !std::isfinite(top))
            continue;
        records->push_back(Vec4(x0, y0, x1 + 1, y1 + 1));
        records->push_back(Vec4(top, 0, 0, 0));
    }

    begin(TOPS_STAMPS_PASS);
    for (const StampPlace& stamp : stamps) {
        const Vec2i r(engine::RoundToInt(stamp.at.x * scale), engine::RoundToInt(stamp.at.y * scale));
        const Vec2i first = topsFirst + r;
        const int x0 = std::max(0, first.x);
        const int y0 = std::max(0, first.y);
        const int x1 = std::min(samples.x, first.x + topsSize.x);
        const int y1 = std::min(samples.y, first.y + topsSize.y);
        if (x0 >= x1 || y0 >= y1)
            continue;
        records->push_back(Vec4(x0, y0, x1, y1));
        // The offsets use the unclipped corner, so a stamp cut at the border keeps its alignment:
        // with first.x = -5, sample 0 takes atlas column 5 of the slot.
        records->push_back(Vec4(stamp.topsAtlas.x - first.x, stamp.topsAtlas.y - first.y, stamp.at.z, 0));
    }

    begin(FAR_PASS);
    for (const Vec4i& run : farRuns)
        records->push_back(Vec4(run));
    begin(PASS_COUNT);
}

void PiecesJob::Split(TexelRect rect, Vec4 a, Vec4 b, int stride) {
    if (rect.x > rect.z || rect.y > rect.w)
        return;
    const int rows = strips.stripRows;
    // With 2047 rows, v from 2040 to 2050 gives texture rows 2040 to 2046 in strip 0 and 0 to 3 in
    // strip 1. As strip 1 begins inside the rectangle, its first row is also drawn into the
    // padding of strip 0.
    for (int s = FloorDiv(rect.y, rows); s <= FloorDiv(rect.w, rows); ++s) {
        const int offset = s * rows;
        const int rowFrom = std::max(rect.y, offset) - offset;
        const int rowTo = std::min(rect.w, offset + rows - 1) - offset + 1;
        Columns(rect.x, rect.z, rowFrom, rowTo, s, offset, 0, a, b, stride);
        if (offset >= rect.y)
            Padding(offset, rect.x, rect.z, a, b, stride);
    }
}

// v must be the first row of a strip. The piece belongs to the strip before it, and the offset v -
// rows leads texture row `rows` back to v.
void PiecesJob::Padding(int v, int first, int last, Vec4 a, Vec4 b, int stride) {
    const int rows = strips.stripRows;
    Columns(first, last, rows, rows + 1, FloorDiv(v, rows) - 1, v - rows, -1, a, b, stride);
}

void PiecesJob::Columns(int first, int last, int rowFrom, int rowTo, int strip, int rowOffset, int storedRow,
                        Vec4 a, Vec4 b, int stride) {
    const int columns = strips.columns;
    const int c = Mod(first - strip * strips.shift, columns);
    // More than one full turn would draw texels twice, so the count stops at the texture's width.
    // With 1995 columns in strip 0, u from 1990 to 1999 becomes columns 1990 to 1994 and, with
    // offset 1995, columns 0 to 4.
    const int count = std::min(last - first + 1, columns);
    const int n = std::min(count, columns - c);
    const auto f = [](int value) { return static_cast<float>(value); };
    Piece({f(c), f(rowFrom), f(c + n), f(rowTo)}, {f(first - c), f(rowOffset), f(storedRow), 0}, a, b,
          stride);
    if (count > columns - c) {
        Piece({0, f(rowFrom), f(count - n), f(rowTo)}, {f(first + n), f(rowOffset), f(storedRow), 0}, a, b,
              stride);
    }
}

// The stride must equal the pass's entry in PASS_RECORDS, or every later piece of that pass would
// be read from the wrong record.
void PiecesJob::Piece(Vec4 storage, Vec4 offset, Vec4 a, Vec4 b, int stride) {
    records->push_back(storage);
    records->push_back(offset);
    if (stride >= 3)
        records->push_back(a);
    if (stride >= 4)
        records->push_back(b);
}

} // namespace qeld::shadow_cache
