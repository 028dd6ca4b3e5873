// The rows and columns where "main", turned into reach with others, may hang beside them, and the place
// behind them where one wider than the room keeps its title bar clear. Both are declared with the rest of
// main's placement after a turn, in turned_main_placement.h.

#include "engine/canvas/layout/layout.h"
#include "workspace/view/grabs_beside_the_front.h"
#include "workspace/view/placement_room.h"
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

namespace {

// The places that `PlacesToHangBeside` offers a lone "main", found from the columns that its left edge may
// take and the rows that its title bar may lie in. The columns grow as the search goes up into the counters'
// strip, where the room's top no longer bounds its title bar.
class HangingPlaces {
public:
    HangingPlaces(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                  std::span<const Window* const> standing, MainWasLeft left, TitleBarLeft clear, float reach)
        : workspace(workspace),
          drawn(drawn),
          standing(standing),
          left(left),
          clear(clear),
          chain(ChainRect(top)),
          titleBar(TitleBarOf(top)),
          room(HeaderRoom(workspace)),
          screen(ScreenIn(workspace)),
          lead(reach + MarginIn(workspace, GAP)),
          drone(DroneSight(workspace)),
          lefts(Lefts()),
          picture(drone ? std::optional(CloserToTheDrone(workspace, Sights{{*drone}}).front().kept.front())
                        : std::nullopt),
          place(DrawnPlace(drawn, top)),
          onlyHeaders(OnlyHeaders(top)),
          bars(BarsOverWindows(workspace)),
          came(chain.min.x, chain.max.y),
          highest(room.max.y) {}

    std::vector<Vec2> InTurn() {
        const auto [rows, tightRows] = Rows();
        std::vector<Vec2> places = NearestFree(rows);
        std::ranges::copy(NearestFree(tightRows), std::back_inserter(places));
        std::ranges::copy(UpInTheStrip(), std::back_inserter(places));
        return places;
    }

private:
    // Its left edge at the room's, in view or out to the margins, or out past the screen's right edge where
    // the player left it there.
    std::vector<float> Lefts() const {
        std::vector<float> lefts{RoomInView(workspace).min.x, room.min.x};
        if (left == MainWasLeft::PastTheRightEdge)
            lefts.push_back(room.max.x - lead);
        // Beside the drone too, where the room's edge would lay it over the drone. Where that takes it past
        // the screen's right edge, which the player left it within, also as near the drone as keeps it whole.
        if (drone) {
            const float beside = drone->max.x + MarginIn(workspace, GAP);
            const float wholeUpTo = RoomInView(workspace).max.x - chain.Width();
            lefts.push_back(beside);
            if (left == MainWasLeft::WithinTheRightEdge && beside > wholeUpTo && wholeUpTo >= room.min.x)
                lefts.push_back(wholeUpTo);
        }
        return lefts;
    }

    // The tops of its title bar's rows, with the usual gap, and then those a hair from the windows that
    // stand.
    std::pair<std::vector<float>, std::vector<float>> Rows() const {
        std::vector<float> tops{room.max.y, RoomInView(workspace).max.y};
        // A header may lie along the screen's bottom edge, where a finger takes it, and so may a chain that
        // the screen holds whole there.
        if (onlyHeaders || chain.Height() <= room.Height())
            tops.push_back(room.min.y + chain.Height());
        // Between the windows that stand, the gap beside each, and then a hair from them, where a row leaves
        // no more room than the title bar's height: those places come after all the others.
        std::vector<float> tightTops;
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
        return {tops, tightTops};
    }

    // The rect moved as its top left corner moves to `at`.
    Rect Moved(const Rect& rect, Vec2 at) const {
        const Vec2 move = at - came;
        return {rect.min + move, rect.max + move};
    }

    bool Free(Vec2 at) const {
        const Rect hung = Moved(chain, at);
        const Rect title = Moved(titleBar, at);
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
    }

    // A turn moves a chain only as far as keeps it whole on the screen: those places come before the nearer
    // ones where it hangs past the bottom edge, or past the right edge that the player left it within, and
    // then those beside the drone before those over it, and those over the band of its flight alone before
    // those over its picture.
    auto Precedence(Vec2 at) const {
        const Rect hung = Moved(chain, at);
        const bool pastTheRightEdge =
            left == MainWasLeft::WithinTheRightEdge && hung.max.x > screen.max.x + HAIR;
        return std::tuple(at.y - chain.Height() < screen.min.y - HAIR || pastTheRightEdge,
                          drone && hung.Overlaps(*drone), picture && hung.Overlaps(*picture),
                          glm::distance(at, came));
    }

    std::vector<Vec2> NearestFree(std::span<const float> rows) const {
        std::vector<Vec2> found;
        for (const float x : lefts) {
            for (const float y : rows) {
                if (Free({x, y}))
                    found.emplace_back(x, y);
            }
        }
        std::ranges::sort(found, {}, [&](Vec2 at) { return Precedence(at); });
        return found;
    }

    // Last, its title bar up in the counters' strip, where the strip shows nothing beside the counters and
    // the buttons: as high as the buttons above it let it, which leaves the others the most room below, and
    // beside the drone before over it.
    std::vector<Vec2> UpInTheStrip() {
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
        std::vector<Vec2> inTheStrip = NearestFree(stripTops);
        std::ranges::stable_partition(inTheStrip,
                                      [&](Vec2 at) { return !drone || !Moved(chain, at).Overlaps(*drone); });
        return inTheStrip;
    }

    const Workspace& workspace;
    const DrawnAt& drawn;
    std::span<const Window* const> standing;
    MainWasLeft left;
    TitleBarLeft clear;
    Rect chain;
    Rect titleBar;
    Rect room;
    Rect screen;
    // How much of its title bar, from its start, shows its run buttons with the gap beside them.
    float lead;
    std::optional<Rect> drone;
    std::vector<float> lefts;
    std::optional<Rect> picture;
    int place;
    bool onlyHeaders;
    std::vector<Rect> bars;
    // Its top left corner.
    Vec2 came;
    // How high its title bar may reach.
    float highest;
};

} // namespace

std::vector<Vec2> PlacesToHangBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> standing, MainWasLeft left,
                                     TitleBarLeft clear) {
    const std::optional<float> reach = RunButtonsReach(workspace, top);
    if (top.DockedChild() || !reach)
        return {};
    return HangingPlaces(workspace, top, drawn, standing, left, clear, *reach).InTurn();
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
