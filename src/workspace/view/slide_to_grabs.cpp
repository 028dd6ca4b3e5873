#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// The chains drawn behind that of `top` whose title bars have a grab on the screen where it stands.
std::vector<const Window*> GrabbedBehind(const Workspace& workspace, const Window& top,
                                         const DrawnAt& drawn) {
    std::vector<const Window*> grabbed;
    for (const auto& [other, place] : drawn) {
        if (other != &top && IsPlaced(*other) && place < DrawnPlace(drawn, top) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, *other, drawn))
            grabbed.push_back(other);
    }
    return grabbed;
}

// The slide of `SlideToAGrabBehind`, in which the title bars `grabbedBehind` keep their grabs.
bool SlideAlongItsRow(Workspace& workspace, Window& top, const DrawnAt& drawn, SlideLeaves leaves,
                      std::span<const Window* const> grabbedBehind) {
    const Rect room = HeaderRoom(workspace);
    const Rect chain = ChainRect(top);
    if (top.DockedChild() || chain.Width() > room.Width())
        return false;
    const Rect titleBar = TitleBarOf(top);
    const std::vector<Rect> front = InFrontOf(top, drawn);
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && chain.Overlaps(*drone);
    // The counters' items push a title bar that comes under them down again once the windows settle, off the
    // place that it slid to.
    const bool underTheItems = !TitleBarsClearOfTheItems(workspace, top);
    const auto clearWithItsLead = [&](float lead) {
        const Rect title = TitleBarOf(top);
        const Rect leading{title.min, {title.min.x + lead, title.max.y}};
        return ScreenIn(workspace).Contains(leading.min) &&
               std::ranges::none_of(front, [&](const Rect& other) { return other.Overlaps(leading); }) &&
               !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
               (overTheDrone || !drone || !ChainRect(top).Overlaps(*drone)) &&
               (underTheItems || TitleBarsClearOfTheItems(workspace, top)) &&
               std::ranges::none_of(grabbedBehind, [&](const Window* other) {
                   return TitleBarWithoutAGrabOnTheScreen(workspace, *other, drawn);
               });
    };
    const float grab = titleBar.Height();
    std::vector<float> leads{std::max(grab, RunButtonsReach(workspace, top).value_or(grab))};
    if (clearWithItsLead(leads.front()))
        return true;
    if (leaves == SlideLeaves::ItsRunButtonsOrAGrab)
        leads.push_back(grab);
    for (const float lead : leads) {
        std::vector<float> lefts{room.min.x, room.max.x - chain.Width(), RoomInView(workspace).min.x,
                                 RoomInView(workspace).max.x - chain.Width()};
        for (const Rect& other : front) {
            if (other.min.y < titleBar.max.y && other.max.y > titleBar.min.y) {
                lefts.push_back(other.max.x + GAP);
                lefts.push_back(other.min.x - GAP - lead);
            }
        }
        std::erase_if(lefts,
                      [&](float left) { return left < room.min.x || left + chain.Width() > room.max.x; });
        std::ranges::sort(lefts, {}, [&](float left) { return std::abs(left - chain.min.x); });
        for (const float left : lefts) {
            const Vec2 move(left - ChainRect(top).min.x, 0);
            MoveChainBy(top, move);
            if (clearWithItsLead(lead))
                return true;
            MoveChainBy(top, -move);
        }
    }
    return false;
}

// Whether a window in front lies over no more than an edge of a title bar of the chain, above or below it,
// less deep than the gap that a title bar keeps from a window just beside it: the row beside that window is
// as near, and leaves the title bar clear of it.
bool UnderTheEdgeOfAWindowInFront(const Window& top, std::span<const Rect> front, float gap) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        for (const Rect& other : front) {
            if (!other.Overlaps(titleBar))
                continue;
            const Rect over = other.Intersection(titleBar);
            if (over.Height() < std::min(gap, titleBar.Height()))
                return true;
        }
    }
    return false;
}

} // namespace

bool placement::SlideToAGrabBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                   SlideLeaves leaves) {
    if (leaves == SlideLeaves::ItsRunButtonsOrAGrab &&
        !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn))
        return true;
    return SlideAlongItsRow(workspace, top, drawn, leaves, GrabbedBehind(workspace, top, drawn));
}

bool placement::SlideToItsRunButtonsInAnotherRow(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                                 SlideLeaves leaves) {
    const Rect room = HeaderRoom(workspace);
    const Rect chain = ChainRect(top);
    if (top.DockedChild() || chain.Width() > room.Width())
        return false;
    const float height = TitleBarOf(top).Height();
    const float came = TitleBarOf(top).max.y;
    // The rows the usual gap from those windows first, then those a hair from them, where the room is a
    // title bar's height and a gap too short.
    std::vector<float> rowTops;
    for (const float gap : {MarginIn(workspace, GAP), MarginIn(workspace, HAIR)}) {
        std::vector<float> rows;
        for (const Rect& other : InFrontOf(top, drawn)) {
            rows.push_back(other.min.y - gap);
            rows.push_back(other.max.y + gap + height);
        }
        std::erase_if(rows, [&](float rowTop) {
            return rowTop > room.max.y || rowTop - height < room.min.y || engine::Approximately(rowTop, came);
        });
        std::ranges::sort(rows, {}, [&](float rowTop) { return std::abs(rowTop - came); });
        std::ranges::copy(rows, std::back_inserter(rowTops));
    }
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && chain.Overlaps(*drone);
    // The title bars behind it that had a grab where it came keep one in the row that it goes to, also those
    // that it comes to lie over there.
    const std::vector<const Window*> grabbedBehind = GrabbedBehind(workspace, top, drawn);
    for (const float rowTop : rowTops) {
        MoveChainBy(top, Vec2(0, rowTop - TitleBarOf(top).max.y));
        if (SlideAlongItsRow(workspace, top, drawn, leaves, grabbedBehind) &&
            (overTheDrone || !drone || !ChainRect(top).Overlaps(*drone)))
            return true;
        MoveChainBy(top, chain.min - ChainRect(top).min);
    }
    return false;
}

bool placement::SlideUpOrDownToGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                           std::span<const Window* const> under,
                                           const std::function<bool()>& accepts, DroneLeft left) {
    const Reach reach(workspace);
    const std::vector<Rect> front = InFrontOf(top, drawn);
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, drawn);
    const bool runButtonsCovered = RunButtonsUnderAWindowInFront(workspace, top, drawn);
    const std::optional<Rect> drone =
        left == DroneLeft::Whole ? DroneSight(workspace) : DronePicture(workspace);
    const bool overTheDrone = drone && ChainRect(top).Overlaps(*drone);
    const float gap = MarginIn(workspace, GAP);
    const bool underAnEdge = UnderTheEdgeOfAWindowInFront(top, front, gap);
    // The counters' items would push a title bar under them down again, over what it has just come clear of.
    const auto clearOfTheItems = [&] { return TitleBarsClearOfTheItems(workspace, top); };
    // Each title bar just above or just below a window in front that lies across it.
    std::vector<float> moves;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        for (const Rect& other : front) {
            if (other.min.x < titleBar.max.x && other.max.x > titleBar.min.x) {
                moves.push_back(other.max.y + GAP - titleBar.min.y);
                moves.push_back(other.min.y - GAP - titleBar.max.y);
            }
        }
    }
    std::ranges::sort(moves, {}, [](float move) { return std::abs(move); });
    // A title bar that the player left under a window in front keeps no grab, but stays on the screen.
    const auto inReach = [&] {
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (!reach.Shown(TitleBarOf(*link)))
                return false;
        }
        return !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn, under);
    };
    const auto othersKeepTheirGrabs = [&] {
        return std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, drawn), [&](const Window* link) {
            return &ChainTop(*link) != &top && Among(grablessBefore, *link);
        });
    };
    for (const float move : moves) {
        MoveChainBy(top, Vec2(0, move));
        if (inReach() && othersKeepTheirGrabs() && clearOfTheItems() &&
            (runButtonsCovered || !RunButtonsUnderAWindowInFront(workspace, top, drawn)) &&
            (overTheDrone || !drone || !ChainRect(top).Overlaps(*drone)) &&
            (underAnEdge || !UnderTheEdgeOfAWindowInFront(top, front, gap)) && (!accepts || accepts()))
            return true;
        MoveChainBy(top, Vec2(0, -move));
    }
    return false;
}

namespace {

// The moves of the chain along one axis that lay one of its title bars the gap beyond a side of a window in
// front, so that a `lead` of it lies clear of that window across the screen and the whole of it up or down,
// and those that lay the chain against the sides of the room, within which each leaves it.
std::vector<float> MovesBeside(const Window& top, std::span<const Rect> front, const Rect& room, float lead,
                               engine::Axis axis) {
    const Rect chain = ChainRect(top);
    std::vector<float> moves{0, room.min[axis] - chain.min[axis], room.max[axis] - chain.max[axis]};
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        for (const Rect& other : front) {
            moves.push_back(other.max[axis] + GAP - titleBar.min[axis]);
            moves.push_back(other.min[axis] - GAP - (axis == engine::Axis::X ? lead : titleBar.Size()[axis]) -
                            titleBar.min[axis]);
        }
    }
    std::erase_if(moves, [&](float move) {
        return chain.min[axis] + move < room.min[axis] - HAIR ||
               chain.max[axis] + move > room.max[axis] + HAIR;
    });
    return moves;
}

// Whether the chain lies over a title bar of a window drawn behind it, which it would hide.
bool OverATitleBarBehind(const Window& top, const DrawnAt& drawn) {
    const Rect chain = ChainRect(top);
    const int place = DrawnPlace(drawn, top);
    return std::ranges::any_of(drawn, [&](const DrawnAt::value_type& other) {
        if (other.second >= place || !IsPlaced(*other.first))
            return false;
        for (const Window* link = other.first; link; link = link->DockedChild()) {
            if (chain.Overlaps(TitleBarOf(*link)))
                return true;
        }
        return false;
    });
}

} // namespace

bool placement::MoveToGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                                  const std::function<bool()>& accepts, float pastTheSides) {
    const std::vector<Rect> front = InFrontOf(top, drawn);
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, drawn);
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && ChainRect(top).Overlaps(*drone);
    const Sights bars = BarsKept(workspace, {});
    float lead = 0;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const float grab = TitleBarOf(*link).Height();
        lead = std::max(lead, std::max(grab, RunButtonsReach(workspace, *link).value_or(grab)));
    }
    const auto othersKeepTheirGrabs = [&] {
        return std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, drawn), [&](const Window* link) {
            return &ChainTop(*link) != &top && Among(grablessBefore, *link);
        });
    };
    const auto grabsLeft = [&] {
        return !OverATitleBarBehind(top, drawn) && !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
               !RunButtonsThemselvesUnderAWindowInFront(workspace, top, drawn) && othersKeepTheirGrabs() &&
               TitleBarsClearOfTheItems(workspace, top) && !CoversKept(ChainRect(top), bars) &&
               (overTheDrone || !drone || !ChainRect(top).Overlaps(*drone)) && (!accepts || accepts());
    };
    // Within the margins first, and then out to the screen's edges beside the bars, where the run buttons of
    // a link may find room beside the windows in front only there.
    for (Rect room : {RoomInView(workspace), HeaderRoom(workspace)}) {
        room.min.x -= pastTheSides;
        room.max.x += pastTheSides;
        std::vector<Vec2> moves;
        for (const float x : MovesBeside(top, front, room, lead, engine::Axis::X)) {
            for (const float y : MovesBeside(top, front, room, lead, engine::Axis::Y))
                moves.emplace_back(x, y);
        }
        std::ranges::sort(moves, {}, [](Vec2 move) { return glm::length(move); });
        for (const Vec2& move : moves) {
            MoveChainBy(top, move);
            if (grabsLeft())
                return true;
            MoveChainBy(top, -move);
        }
    }
    return false;
}

} // namespace qeld
