/*
 * Pure geometry that decides where an error's message goes, with y growing upwards, so that below
 * means a smaller y. ErrorPopupPlacement finds the move for a box that already has its size, or
 * the space that a cover leaves, while ErrorPopupLayout sizes and places a notice from scratch.
 * For a notice the caller asks Widths first, fills in heightAt, which Widths leaves empty, and
 * then passes the result to Place.
 */
#include "workspace/errors/error_placement.h"

#include "workspace/window/window_frame.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qeld {

using engine::Rect;

std::optional<float> ErrorPopupPlacement::Place(const Rect& line, const Rect& body, const Rect& room) {
    if (line.Center().y < room.min.y || line.Center().y > room.max.y)
        return std::nullopt;
    if (body.min.y >= room.min.y)
        return 0;
    // Mirrors the box across the line with the same gap: for a line from 100 to 120 and a box from
    // 20 to 95, the bottom above is 120 + 100 - 95 = 125. A room from 40 to 400 has 275 above
    // against 55 below, so the answer is a move of 105.
    const float bottomAbove = line.max.y + line.min.y - body.max.y;
    const float roomAbove = room.max.y - bottomAbove;
    const float bottom = roomAbove > body.max.y - room.min.y ? bottomAbove : body.min.y;
    // The room's bottom is applied last, so a box taller than the room sticks out at the top.
    return std::max(std::min(bottom, room.max.y - body.Height()), room.min.y) - body.min.y;
}

Rect ErrorPopupPlacement::Uncovered(Rect room, const Rect& cover) {
    if (cover.min.y >= room.max.y || cover.max.y <= room.min.y)
        return room;
    if (room.max.y - cover.max.y >= cover.min.y - room.min.y)
        room.min.y = std::max(room.min.y, cover.max.y);
    else
        room.max.y = std::min(room.max.y, cover.min.y);
    return room;
}

Rect ErrorPopupPlacement::RoomBeside(const Rect& room, const Rect& cover, engine::Vec2 size) {
    // Above, below, left and right of the cover. A part may have a negative size, which share and
    // area count as zero.
    const std::array<Rect, 4> parts{
        Rect{{room.min.x, std::max(room.min.y, cover.max.y)}, room.max},
        Rect{room.min, {room.max.x, std::min(room.max.y, cover.min.y)}},
        Rect{room.min, {std::min(room.max.x, cover.min.x), room.max.y}},
        Rect{{std::max(room.min.x, cover.max.x), room.min.y}, room.max},
    };
    const auto share = [](float length, float needed) {
        return needed > 0 ? std::clamp(length / needed, 0.0f, 1.0f) : 1.0f;
    };
    // For a box of 200 by 100, a part of 100 by 300 scores 0.5 and one of 400 by 60 scores 0.6, so
    // the second wins.
    const auto fit = [&](const Rect& part) {
        return share(part.Width(), size.x) * share(part.Height(), size.y);
    };
    const auto area = [](const Rect& part) {
        return std::max(part.Width(), 0.0f) * std::max(part.Height(), 0.0f);
    };
    return *std::ranges::max_element(parts, [&](const Rect& a, const Rect& b) {
        return std::pair(fit(a), area(a)) < std::pair(fit(b), area(b));
    });
}

namespace ErrorPopupLayout {
namespace {

constexpr float TIP_GAP = 2;
// In the window's units.
constexpr float INSET = 12;
constexpr float MAX_WIDTH = 520;
constexpr float MIN_BESIDE_WIDTH = 240;

float ClampStart(float start, float length, float min, float max) {
    return std::max(std::min(start, max - length), min);
}

float AcrossView(const ErrorPopupTarget& target, float width) {
    const Rect view = target.view.Expanded(-INSET * target.unit);
    if (width >= view.Width())
        return view.Center().x - width / 2;
    return ClampStart(target.line.Center().x - width / 2, width, view.min.x, view.max.x);
}

} // namespace

float Scale(float unit) {
    return unit * WINDOW_HEADER_HEIGHT / HEADER_HEIGHT;
}

Wanted Widths(const ErrorPopupTarget& target, float oneLineWidth, float headerWidth) {
    const float widest = std::min(target.view.Width() - 2 * INSET * target.unit, MAX_WIDTH * target.unit);
    // The header's need outranks the widest width, so the title and button keep their space even
    // in a narrow view.
    const float width = std::max(std::min(oneLineWidth, widest), headerWidth);
    return {.width = width,
            .besideWidth = std::min(width, std::max(headerWidth, MIN_BESIDE_WIDTH * target.unit))};
}

Placed Place(const ErrorPopupTarget& target, const Wanted& wanted) {
    const float inset = INSET * target.unit;
    // The line grows by the tip's reach and a gap on every side, so the edges used below already
    // leave space for the tip.
    const Rect line = target.line.Expanded(Scale(target.unit) * (TIP_REACH + TIP_GAP));
    const float x = AcrossView(target, wanted.width);
    const auto below = [&](float height) {
        return Placed{Rect::FromSize({x, line.min.y - height}, {wanted.width, height})};
    };
    const float needed = wanted.heightAt(wanted.width);
    if (!target.inView)
        return below(std::min(needed, target.tallest));

    const float available = std::max(target.view.Height() - 2 * inset, 0.0f);
    // The height that the view has left without the line; a message that needs more cannot stand
    // above or below it whole.
    const float besideLine = available - (target.line.max.y - line.min.y);
    if (needed <= besideLine) {
        const float roomBelow = line.min.y - target.room.min.y;
        if (needed <= roomBelow || roomBelow >= target.room.max.y - line.max.y)
            return below(needed);
        return {Rect::FromSize({x, line.max.y}, {wanted.width, needed}), Side::Above};
    }

    const float right = target.view.max.x - inset - line.max.x;
    const float left = line.min.x - target.view.min.x - inset;
    if (std::max(right, left) < wanted.besideWidth)
        return below(std::max(besideLine, 0.0f));
    const float width = std::min(wanted.width, std::max(right, left));
    // A narrower notice wraps into more lines, so its height is measured again at the final width.
    const float height = std::min(wanted.heightAt(width), available);
    const float y = ClampStart(line.Center().y - height / 2, height, target.room.min.y + inset,
                               target.room.max.y - inset);
    return {Rect::FromSize({right >= left ? line.max.x : line.min.x - width, y}, {width, height}),
            right >= left ? Side::Right : Side::Left};
}

} // namespace ErrorPopupLayout

} // namespace qeld
