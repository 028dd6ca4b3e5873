#include "workspace/view/making_way.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace qeld::placement {

namespace {

// A lone header that main's whole title bar left no room, and that so came to lie over main's run buttons,
// lies instead over no more of main's title bar than the strip along its bottom below the buttons, a hair
// from the others where the usual gap leaves no room, and over the drone where every such place hides it, as
// it would before another's title bar, where that leaves main a grab of its title bar. It stays where it came
// where there is no such place.
void OffMainsRunButtons(Workspace& workspace, Window& header, const DrawnAt& drawn, const Sights& sights) {
    const Window* main = OpenMain(workspace);
    if (!main || !header.IsMinimized() || header.DockedChild() || &ChainTop(*main) == &header)
        return;
    const std::optional<Rect> row = RunButtonsRow(workspace, *main);
    const Rect chain = ChainRect(header);
    if (!row || !ButtonsUnder(std::span(&chain, 1), RunButtonsShown(workspace, *main)))
        return;
    const Rect titleBar = TitleBarOf(*main);
    Sights aboveTheStrip = sights;
    std::ranges::replace(aboveTheStrip.kept, titleBar, Rect{{titleBar.min.x, row->min.y}, titleBar.max});
    Window* const self = &header;
    const StandsHeld stood(std::span(&self, 1));
    for (const Sights& beside : {aboveTheStrip, DroneSpared(workspace, aboveTheStrip)}) {
        if (PlaceHeadersClear(workspace, header, RoomInView(workspace), beside) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, ChainTop(*main), drawn))
            return;
        stood.PutBack(workspace);
    }
}

// The link of the chain that stands whose title bar the header lies over, the first from the top.
const Window* CoveredLink(const Window& header, const Window& standing) {
    const Window* covered = &standing;
    while (covered && !ChainRect(header).Overlaps(TitleBarOf(*covered)))
        covered = covered->DockedChild();
    return covered;
}

// Whether the header lies over none of the run buttons that the windows `stand`ing in front of theirs leave
// in sight: the player runs their code from them, and those that this placement moves over them may make way
// for them yet.
bool OverNoRunButtonsLeftInSight(const Workspace& workspace, const Window& header, const DrawnAt& drawn,
                                 std::span<Window* const> stand) {
    const Rect chain = ChainRect(header);
    const int place = DrawnPlace(drawn, header);
    return std::ranges::none_of(drawn, [&](const DrawnAt::value_type& other) {
        if (other.second >= place)
            return false;
        DrawnAt standsDrawn = drawn;
        std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
            return at.first != other.first && !Stays(stand, *at.first);
        });
        const std::vector<Rect> front = LinksInFrontOf(*other.first, standsDrawn);
        for (const Window* link = other.first; link; link = link->DockedChild()) {
            const std::vector<Rect> buttons = RunButtonsShown(workspace, *link);
            if (ButtonsUnder(std::span(&chain, 1), buttons) && !ButtonsUnder(front, buttons))
                return true;
        }
        return false;
    });
}

// Where the header, `narrow`, may slide to along its row, the nearest first: leaving the grab at the left end
// of what the screen shows of the title bar, or at its right; past the run buttons there first, which the
// player saw and which a grab beside them would leave under it.
std::vector<float> LeftsToTry(const Workspace& workspace, const Window& covered, const Rect& shown,
                              const Rect& narrow) {
    const float grab = shown.Height();
    std::vector<float> lefts{shown.min.x + grab + GAP, shown.max.x - grab - GAP - narrow.Width()};
    std::ranges::sort(lefts, {}, [&](float left) { return std::abs(left - narrow.min.x); });
    if (const std::optional<float> reach = RunButtonsReach(workspace, covered);
        reach && TitleBarOf(covered).min.x + *reach > shown.min.x + grab)
        lefts.insert(lefts.begin(), TitleBarOf(covered).min.x + *reach + GAP);
    return lefts;
}

// Whether every title bar without a grab on the screen now, but the header's own, had none before.
bool OthersKeepTheirGrabs(const Workspace& workspace, const Window& header, const DrawnAt& drawn,
                          std::span<const Window* const> grablessBefore) {
    return std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, drawn), [&](const Window* link) {
        return link != &header && Among(grablessBefore, *link);
    });
}

} // namespace

bool PlaceClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> under) {
    const Rect room = RoomInView(workspace);
    const Sights sights = SightsBehind(workspace, top, drawn);
    if (&top != FramedChain(workspace)) {
        PlaceClearOrMinimized(workspace, top, room, sights);
        OffMainsRunButtons(workspace, top, drawn, sights);
    } else if (!PlaceClear(top, room, sights) && WiderThanTheRoom(top, room)) {
        // The nearest place, whatever else it covers.
        Sights kept = sights;
        kept.spared.clear();
        PlaceClearInItsColumn(top, room, kept);
    }
    return !TitleBarUnderAWindowInFront(top, drawn, under);
}

bool MakeWayInFront(const Workspace& workspace, Window& top, const DrawnAt& drawn) {
    const Rect room = RoomInView(workspace);
    const Sights sights = SightsBehind(workspace, top, drawn);
    if (PlaceClear(top, room, sights))
        return true;
    if (&top != FramedChain(workspace) || top.IsMinimized())
        return false;
    Rect down = room;
    down.min.y = std::min(room.min.y, LowestInSight(workspace, ChainRect(top), Reaches::ToTheEdge));
    return WiderThanTheRoom(top, down) ? PlaceClearInItsColumn(top, down, sights)
                                       : PlaceClear(top, down, sights);
}

bool SlideAsideAlongItsRow(Workspace& workspace, Window& header, const Window& standing, const DrawnAt& drawn,
                           std::span<const Window* const> under, std::span<Window* const> stand,
                           Slides slides) {
    const bool widerThanTheRoom = NarrowestWiderThan(header, RoomInView(workspace));
    if (!header.IsMinimized() || header.DockedChild() ||
        (slides == Slides::WiderThanTheRoom && !widerThanTheRoom))
        return false;
    const Window* covered = CoveredLink(header, standing);
    const std::optional<Rect> shown = covered ? Reach(workspace).Shown(TitleBarOf(*covered)) : std::nullopt;
    if (!shown)
        return false;
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, drawn);
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && ChainRect(header).Overlaps(*drone);
    Window* const self = &header;
    const StandsHeld stood(std::span(&self, 1));
    header.minimizedSize.x = header.LeastHeaderWidth();
    header.UpdateSize();
    const Rect narrow = ChainRect(header);
    for (const float left : LeftsToTry(workspace, *covered, *shown, narrow)) {
        MoveChainBy(header, Vec2(left - narrow.min.x, 0));
        // One that the room would hold at its narrowest, but for the others, keeps clear of run buttons.
        if (!TitleBarWithoutAGrabOnTheScreen(workspace, standing, drawn, under) &&
            OthersKeepTheirGrabs(workspace, header, drawn, grablessBefore) &&
            (widerThanTheRoom || OverNoRunButtonsLeftInSight(workspace, header, drawn, stand)) &&
            (overTheDrone || !drone || !ChainRect(header).Overlaps(*drone)))
            return true;
        MoveChainBy(header, narrow.min - ChainRect(header).min);
    }
    stood.PutBack(workspace);
    return false;
}

} // namespace qeld::placement
