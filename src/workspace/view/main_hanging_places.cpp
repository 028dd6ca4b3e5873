#include "engine/canvas/layout/layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/places_leaving_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace qeld {
namespace placement {

std::vector<Vec2> PlacesToHangBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> standing, MainWasLeft left,
                                     TitleBarLeft clear) {
    const std::optional<float> reach = RunButtonsReach(workspace, top);
    if (top.DockedChild() || !reach)
        return {};
    const Rect chain = ChainRect(top);
    const Rect titleBar = TitleBarOf(top);
    const Rect room = HeaderRoom(workspace);
    const Rect screen = ScreenIn(workspace);
    const float lead = *reach + MarginIn(workspace, GAP);
    std::vector<float> lefts{RoomInView(workspace).min.x, room.min.x};
    if (left == MainWasLeft::PastTheRightEdge)
        lefts.push_back(room.max.x - lead);
    // Beside the drone too, where the room's edge would lay it over the drone. Where that takes it past the
    // screen's right edge, which the player left it within, also as near the drone as keeps it whole.
    const std::optional<Rect> drone = DroneSight(workspace);
    if (drone) {
        const float beside = drone->max.x + MarginIn(workspace, GAP);
        const float wholeUpTo = RoomInView(workspace).max.x - chain.Width();
        lefts.push_back(beside);
        if (left == MainWasLeft::WithinTheRightEdge && beside > wholeUpTo && wholeUpTo >= room.min.x)
            lefts.push_back(wholeUpTo);
    }
    const std::optional<Rect> picture =
        drone ? std::optional(CloserToTheDrone(workspace, Sights{{*drone}}).front().kept.front())
              : std::nullopt;
    std::vector<float> tops{room.max.y, RoomInView(workspace).max.y};
    // A header may lie along the screen's bottom edge, where a finger takes it, and so may a chain that the
    // screen holds whole there.
    if (OnlyHeaders(top) || chain.Height() <= room.Height())
        tops.push_back(room.min.y + chain.Height());
    // Between the windows that stand, the gap beside each, and then a hair from them, where a row leaves no
    // more room than the title bar's height: those places come after all the others.
    std::vector<float> tightTops;
    const int place = DrawnPlace(drawn, top);
    for (const Window* window : standing) {
        const Rect other = WindowContainerRect(*window);
        tops.push_back(other.min.y - GAP);
        tops.push_back(other.max.y + GAP + titleBar.Height());
        tightTops.push_back(other.min.y - HAIR);
        tightTops.push_back(other.max.y + HAIR + titleBar.Height());
        // Over the body of one drawn behind it, just below that one's title bar.
        if (DrawnPlace(drawn, ChainTop(*window)) < place) {
            tops.push_back(TitleBarOf(*window).min.y - GAP);
            tightTops.push_back(TitleBarOf(*window).min.y - HAIR);
        }
    }
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    const Vec2 came(chain.min.x, chain.max.y);
    float highest = room.max.y;
    const auto free = [&](Vec2 at) {
        const Vec2 move = at - came;
        const Rect hung{chain.min + move, chain.max + move};
        const Rect title{titleBar.min + move, titleBar.max + move};
        const Rect shown = title.Intersection(screen);
        if (title.min.y < room.min.y || title.max.y > highest || title.min.x < room.min.x ||
            title.min.x + lead > room.max.x ||
            std::ranges::any_of(bars, [&](const Rect& bar) { return bar.Overlaps(shown); }))
            return false;
        const Rect kept = clear == TitleBarLeft::Whole
                              ? shown
                              : Rect{title.min, {title.min.x + lead, title.max.y}}.Intersection(screen);
        return std::ranges::none_of(standing, [&](const Window* window) {
            return DrawnPlace(drawn, ChainTop(*window)) > place
                       ? WindowContainerRect(*window).Overlaps(kept)
                       : hung.Overlaps(TitleBarOf(*window)) &&
                             !LeftWithoutAGrab(workspace, *window, drawn, standing);
        });
    };
    const auto nearestFree = [&](std::span<const float> rows) {
        std::vector<Vec2> found;
        for (const float x : lefts) {
            for (const float y : rows) {
                if (free({x, y}))
                    found.emplace_back(x, y);
            }
        }
        // A turn moves a chain only as far as keeps it whole on the screen: those places come before the
        // nearer ones where it hangs past the bottom edge, or past the right edge that the player left it
        // within, and then those beside the drone before those over it, and those over the band of its
        // flight alone before those over its picture.
        std::ranges::sort(found, {}, [&](Vec2 at) {
            const Vec2 move = at - came;
            const Rect hung{chain.min + move, chain.max + move};
            const bool pastTheRightEdge =
                left == MainWasLeft::WithinTheRightEdge && hung.max.x > screen.max.x + HAIR;
            return std::tuple(at.y - chain.Height() < screen.min.y - HAIR || pastTheRightEdge,
                              drone && hung.Overlaps(*drone), picture && hung.Overlaps(*picture),
                              glm::distance(at, came));
        });
        return found;
    };
    std::vector<Vec2> places = nearestFree(tops);
    std::ranges::copy(nearestFree(tightTops), std::back_inserter(places));
    // Last, its title bar up in the counters' strip, where the strip shows nothing beside the counters and
    // the buttons: as high as the buttons above it let it, which leaves the others the most room below, and
    // beside the drone before over it.
    highest = screen.max.y - HAIR;
    if (const std::optional<Rect> items = ResourceItemsIn(workspace))
        lefts.push_back(items->max.x + MarginIn(workspace, GAP));
    std::vector<float> stripTops;
    for (const float x : lefts) {
        const float right = std::min(x + titleBar.Width(), screen.max.x);
        float y = highest;
        for (const Rect& bar : bars) {
            if (bar.min.x < right && bar.max.x > x)
                y = std::min(y, bar.min.y - HAIR);
        }
        if (y > room.max.y)
            stripTops.push_back(y);
    }
    std::vector<Vec2> inTheStrip = nearestFree(stripTops);
    std::ranges::stable_partition(inTheStrip, [&](Vec2 at) {
        const Vec2 move = at - came;
        return !drone || !Rect{chain.min + move, chain.max + move}.Overlaps(*drone);
    });
    std::ranges::copy(inTheStrip, std::back_inserter(places));
    return places;
}

bool PlaceTitleBarClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                              std::span<const Window* const> standing) {
    const Rect room = RoomInView(workspace);
    if (top.DockedChild() || !WiderThanTheRoom(top, room))
        return false;
    const Rect chain = ChainRect(top);
    const Rect titleBar = TitleBarOf(top);
    Sights sights;
    for (const Window* window : standing) {
        const bool inFront = DrawnPlace(drawn, ChainTop(*window)) > DrawnPlace(drawn, top);
        sights.kept.push_back(inFront ? ChainRect(ChainTop(*window)) : TitleBarOf(*window));
    }
    if (const std::optional<Rect> drone = DroneSight(workspace))
        sights.kept.push_back(*drone);
    // As low as leaves the body in the room.
    const Rect titleBarRoom{{chain.min.x, room.min.y + titleBar.min.y - chain.min.y},
                            {chain.max.x, room.max.y}};
    const std::optional<Rect> place = ClearPlace(titleBarRoom, titleBar, titleBar.Size(), sights);
    if (!place)
        return false;
    const Vec2 move = place->min - titleBar.min;
    MoveChainBy(top, move);
    for (const Window* other : standing) {
        if (DrawnPlace(drawn, ChainTop(*other)) < DrawnPlace(drawn, top) &&
            ChainRect(top).Overlaps(TitleBarOf(*other))) {
            MoveChainBy(top, -move);
            return false;
        }
    }
    return true;
}

} // namespace placement
} // namespace qeld
