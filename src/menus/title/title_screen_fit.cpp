#include "menus/title/title_screen_fit.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "menus/title/menu_backdrop.h"
#include "menus/title/title_code_window.h"
#include "ui/panels/window_stack.h"
#include "ui/scale/canvas_scalers.h"
#include "ui/widgets/templates.h"

namespace qeld {

using engine::LayoutElement;
using engine::RectTransform;
using engine::Vec2;
using engine::X;
using engine::Y;

namespace {

constexpr float FARM_SHARE_OF_HEIGHT = 0.4f;

} // namespace

TitleScreenFit::TitleScreenFit(const Parts& parts)
    : parts(parts),
      authoredLift(parts.column.GetRect().AnchoredPosition().y),
      socialsPosition(parts.socials.AnchoredPosition()) {}

void TitleScreenFit::LateUpdate() {
    parts.farmRoom.Owner().Get<LayoutElement>()->SetPreferred(
        Y, std::round(RoomAtPlayerSize().y * FARM_SHARE_OF_HEIGHT));

    const TitleLayout layout = FitTitle(Measure(), UIScale::Applies());
    FitSize(layout.size);
    parts.codeWindowRoom.Owner().Get<LayoutElement>()->SetIgnoreLayout(layout.fit !=
                                                                       TitleLayout::Fit::Stacked);
    SetLift(layout.lift);
    PlaceSocials(layout);

    // The first frame shows nothing, since its measures come from before the layout.
    ShowMenuUi(laidOut);
    TitleCodeWindow& code = MenuBackdrop::Ensure().CodeWindow();
    if (!std::exchange(laidOut, true))
        code.Arrive();
    // It shrinks with the title, so that it keeps to the room that the title leaves it, and stands clear of
    // the menu's buttons.
    TitleWindowSpot spot{StandingPoint(layout)};
    if (layout.fit == TitleLayout::Fit::CodeWindowAboveSocials) {
        const float toScreen = code.GetRect().ParentRect()->WorldScale().x * layout.size;
        spot = KeepClearOfMenu(spot.bottomCentre, TitleCodeWindow::SIZE * toScreen, parts.menu.WorldRect(),
                               SafeRect().WorldRect(), style::GAP * SafeRect().WorldScale().x);
    }
    const float scale = layout.size * spot.scale;
    code.GetRect().SetLocalScale({scale, scale, 1});
    code.StandOn(spot.bottomCentre);
}

RectTransform& TitleScreenFit::SafeRect() const {
    return *parts.column.GetRect().ParentRect();
}

ShapeCanvasScaler& TitleScreenFit::Scaler() const {
    return *Owner().Get<ShapeCanvasScaler>();
}

// In units of the player's UI size, whatever the fit has shrunk.
Vec2 TitleScreenFit::RoomAtPlayerSize() const {
    return SafeRect().Size() / Scaler().Shrink();
}

void TitleScreenFit::FitSize(float size) const {
    Scaler().SetShrink(1 / size);
}

void TitleScreenFit::SetLift(float lift) const {
    parts.column.GetRect().SetAnchoredPosition({0, lift});
}

void TitleScreenFit::ShowMenuUi(bool shown) const {
    if (!WindowStack::OverMenuBackdrop())
        Owner().Get<engine::CanvasGroup>()->SetAlpha(shown ? 1 : 0);
}

TitleMeasures TitleScreenFit::Measure() const {
    Vec2 column = parts.column.GetRect().Size();
    if (parts.codeWindowRoom.Owner().Get<LayoutElement>()->IgnoresLayout())
        column.y += parts.column.Spacing() + engine::PreferredHeight(parts.codeWindowRoom);
    return {.room = RoomAtPlayerSize(),
            .column = column,
            .topMargin = parts.column.Padding().top,
            .bottomMargin = parts.column.Padding().bottom,
            .authoredLift = authoredLift,
            .socialsTop = parts.socials.RectIn(SafeRect()).max.y - SafeRect().LocalRect().min.y};
}

void TitleScreenFit::PlaceSocials(const TitleLayout& layout) const {
    if (layout.socialsInCorner) {
        parts.socials.SetAnchoredPosition(socialsPosition);
        StackSocials(RowOverMenu());
    } else {
        StackSocials(false);
        AlignSocialsWithMenu();
    }
}

void TitleScreenFit::StackSocials(bool stack) const {
    parts.socials.SetSize(ArrangeSocials(stack ? Y : X, true));
}

void TitleScreenFit::AlignSocialsWithMenu() const {
    const float menuRight = parts.menu.RectIn(SafeRect()).max.x;
    parts.socials.SetAnchoredPosition({menuRight - SafeRect().LocalRect().max.x, socialsPosition.y});
}

bool TitleScreenFit::RowOverMenu() const {
    return SocialsRow().Overlaps(parts.menu.RectIn(SafeRect()));
}

// The social buttons as a row would lay them out, in the safe area's space, from their corner.
engine::Rect TitleScreenFit::SocialsRow() const {
    const engine::Rect socials = parts.socials.RectIn(SafeRect());
    const Vec2 row = ArrangeSocials(X, false);
    return engine::Rect::FromSize({socials.max.x - row.x, socials.min.y}, row);
}

// From the corner outward, last child first: leftward in a row, or upward in a stack. Answers the size of
// what they take, and with `lay` puts them there.
Vec2 TitleScreenFit::ArrangeSocials(engine::Axis axis, bool lay) const {
    Vec2 extent(0);
    for (int i = parts.socials.Owner().ChildCount() - 1; i >= 0; --i) {
        RectTransform& button = *parts.socials.ChildRect(i);
        if (!button.Owner().IsActive())
            continue;
        Vec2 offset(0);
        offset[axis] = extent[axis] > 0 ? extent[axis] + style::GAP : 0;
        if (lay)
            engine::Node(button).At(engine::Anchor::LowerRight, {-offset.x, offset.y}, button.Size());
        extent = glm::max(extent, offset + button.Size());
    }
    return extent;
}

Vec2 TitleScreenFit::StandingPoint(const TitleLayout& layout) const {
    if (layout.fit == TitleLayout::Fit::Stacked) {
        const engine::Rect room = parts.codeWindowRoom.WorldRect();
        return {room.Center().x, room.min.y};
    }
    // Centred over the buttons, as far as it then stays on the screen.
    const engine::Rect socials = parts.socials.RectIn(SafeRect());
    const float halfWidth = TitleCodeWindow::SIZE.x / 2;
    const float x = std::min(socials.Center().x, socials.max.x - halfWidth);
    return SafeRect().ToWorld({x, socials.max.y + TitleMeasures().gap});
}

} // namespace qeld
