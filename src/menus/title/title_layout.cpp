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

float WidthSize(const TitleMeasures& m) {
    return StackedWidth(m) <= m.room.x + WIDTH_SLACK ? 1 : m.room.x / StackedWidth(m);
}

bool StackedFits(const TitleMeasures& m) {
    const float clearOfTop = m.column.y - 2 * m.topMargin + 2 * m.authoredLift;
    const float clearOfSocials = m.column.y - 2 * m.bottomMargin - 2 * m.authoredLift + 2 * m.socialsTop;
    return m.room.y >= std::max(clearOfTop, clearOfSocials) && WidthSize(m) == 1;
}

} // namespace

TitleLayout FitTitle(const TitleMeasures& m, bool mayShrink) {
    // With the code window beside them, the buttons still must stand clear of the screen's bottom edge.
    if (const float tall = m.column.y + 2 * std::abs(m.authoredLift); tall > m.room.y) {
        const float size = mayShrink ? std::min(WidthSize(m), m.room.y / tall) : 1;
        return {.fit = TitleLayout::Fit::CodeWindowAboveSocials, .size = size};
    }

    TitleLayout layout{.lift = m.authoredLift,
                       .socialsInCorner = m.room.x - StackedWidth(m) > SOCIALS_CORNER_ROOM};
    if (mayShrink && !StackedFits(m)) {
        const float underColumn = m.socialsTop + m.gap - m.bottomMargin;
        layout.size = std::min({1.0f, m.room.y / (m.column.y + underColumn), WidthSize(m)});
        if (layout.size < 1)
            layout.lift = underColumn / 2;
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
