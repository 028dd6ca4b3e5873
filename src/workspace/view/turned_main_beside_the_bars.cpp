/*
 * Looks for a place for a chain by handing PlaceClear a copy of the sights with a smaller gap at
 * each try. The first fit ends the search with true; false means that no try fitted. The searches
 * for a whole chain first turn away one larger than their area, then try `behind` before the
 * sights hung behind the front.
 */
#include "workspace/view/turned_main_beside_the_bars.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_hung_past_the_edge.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace qeld::placement {

bool PlaceBesideTheBars(const Workspace& workspace, Window& top, const Sights& sights) {
    Sights beside = BarsKept(workspace, sights);
    // The list copies the caller's gap before the loop overwrites it.
    for (const float gap : {beside.gap, HAIR, 0.0f}) {
        beside.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), beside))
            return true;
    }
    return false;
}

bool PlaceWholeBesideTheBars(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                             const Sights& behind, const Sights& around) {
    const Rect screen = HeaderRoomToTheEdges(workspace);
    // A chain exactly as large as the screen still gets its tries.
    if (ChainRect(top).Height() > screen.Height() || ChainRect(top).Width() > screen.Width())
        return false;
    for (const Sights& sights : {OnTheScreen(workspace, behind), HungBehind(workspace, top, drawn, around)}) {
        Sights beside = BarsKept(workspace, sights);
        // Two sets of sights at two gaps make at most four searches, both gaps of the first set
        // coming first.
        for (const float gap : {HAIR, 0.0f}) {
            beside.gap = gap;
            if (PlaceClear(top, screen, beside))
                return true;
        }
    }
    return false;
}

bool PlaceWholeUpInTheStrip(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                            const Sights& behind) {
    const Rect screen = ScreenIn(workspace);
    if (ChainRect(top).Height() > screen.Height() || ChainRect(top).Width() > screen.Width())
        return false;
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    const Sights around = SightsAround(workspace, top, true, false);
    for (const Sights& sights : {OnTheScreen(workspace, behind), HungBehind(workspace, top, drawn, around)}) {
        Sights beside = sights;
        // The bars are added here, since this search doesn't go through BarsKept.
        std::ranges::copy(bars, std::back_inserter(beside.kept));
        std::ranges::copy(bars, std::back_inserter(beside.besideAlways));
        for (const float gap : {GAP, HAIR, 0.0f}) {
            beside.gap = gap;
            if (PlaceClear(top, screen, beside))
                return true;
        }
    }
    return false;
}

bool PlaceBesideTheDronesPicture(const Workspace& workspace, Window& top, const Sights& sights) {
    // Two closer sets at three gaps each make at most six searches.
    for (const Sights& closer : CloserToTheDrone(workspace, sights)) {
        if (PlaceBesideTheBars(workspace, top, closer))
            return true;
    }
    return false;
}

} // namespace qeld::placement
