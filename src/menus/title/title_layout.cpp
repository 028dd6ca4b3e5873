#include "menus/title/title_layout.h"

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

constexpr float EXTRA_SIDE_MARGIN = 6;
constexpr float WIDTH_SLACK = 0.01f;
constexpr float SOCIALS_CORNER_ROOM = 200;

float StackedWidth(const TitleMeasures& m) {
    return m.column.x + 2 * EXTRA_SIDE_MARGIN;
}

bool WidthFits(const TitleMeasures& m) {
    return StackedWidth(m) <= m.room.x + WIDTH_SLACK;
}

float WidthSize(const TitleMeasures& m) {
    return WidthFits(m) ? 1 : m.room.x / StackedWidth(m);
}

// The column at its lift, kept in the middle of the screen.
float LiftedHeight(const TitleMeasures& m) {
    return m.column.y + 2 * std::abs(m.authoredLift);
}

bool Overflows(const TitleMeasures& m) {
    return LiftedHeight(m) > m.room.y;
}

bool StackedFits(const TitleMeasures& m) {
    const float clearOfTop = m.column.y - 2 * m.topMargin + 2 * m.authoredLift;
    const float clearOfSocials = m.column.y - 2 * m.bottomMargin - 2 * m.authoredLift + 2 * m.socialsTop;
    return m.room.y >= std::max(clearOfTop, clearOfSocials) && WidthFits(m);
}

bool RoomForSocialsCorner(const TitleMeasures& m) {
    return m.room.x - StackedWidth(m) > SOCIALS_CORNER_ROOM;
}

// What the social buttons and the gap above them add below the column's content.
float UnderColumn(const TitleMeasures& m) {
    return m.socialsTop + m.gap - m.bottomMargin;
}

float ShrunkStackSize(const TitleMeasures& m) {
    return std::min({1.0f, m.room.y / (m.column.y + UnderColumn(m)), WidthSize(m)});
}

// The column, centred in what the social buttons leave; the same at every size.
float ShrunkStackLift(const TitleMeasures& m) {
    return UnderColumn(m) / 2;
}

} // namespace

TitleLayout FitTitle(const TitleMeasures& m, bool mayShrink) {
    // With the code window beside them, the buttons still must stand clear of the screen's bottom edge.
    if (Overflows(m)) {
        const float size = mayShrink ? std::min(WidthSize(m), m.room.y / LiftedHeight(m)) : 1;
        return {.fit = TitleLayout::Fit::CodeWindowAboveSocials, .size = size};
    }

    TitleLayout layout{.lift = m.authoredLift, .socialsInCorner = RoomForSocialsCorner(m)};
    if (mayShrink && !StackedFits(m)) {
        layout.size = ShrunkStackSize(m);
        if (layout.size < 1)
            layout.lift = ShrunkStackLift(m);
    }
    return layout;
}

TitleWindowSpot KeepClearOfMenu(engine::Vec2 bottomCentre, engine::Vec2 windowSize, const engine::Rect& menu,
                                const engine::Rect& safe, float gap) {
    const engine::Rect window =
        engine::Rect::FromSize({bottomCentre.x - windowSize.x / 2, bottomCentre.y}, windowSize);
    if (!window.Overlaps(menu) || windowSize.x <= 0)
        return {bottomCentre, 1};
    const float right = safe.max.x - menu.max.x - 2 * gap;
    const float left = menu.min.x - safe.min.x - 2 * gap;
    const float room = std::max({right, left, 0.0f});
    const float scale = std::min(1.0f, room / windowSize.x);
    const float halfWidth = windowSize.x * scale / 2;
    const float x = right >= left ? menu.max.x + gap + halfWidth : menu.min.x - gap - halfWidth;
    return {{x, bottomCentre.y}, scale};
}

} // namespace qeld
