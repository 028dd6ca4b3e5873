#include "workspace/view/turned_main_behind_the_front.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_beside_the_bars.h"
#include "workspace/view/turned_main_hung_past_the_edge.h"
#include "workspace/workspace.h"

#include <array>
#include <span>
#include <vector>

namespace qeld::placement {

bool PlaceBehindTheFrontBesideTheDrone(const Workspace& workspace, Window& top, const Rect& room,
                                       const DrawnAt& drawn) {
    for (const Sights& closer : CloserToTheDrone(workspace, SightsAround(workspace, top, true, false))) {
        if (PlaceClear(top, room, HungBehind(workspace, top, drawn, closer)))
            return true;
    }
    return false;
}

bool PlaceBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn) {
    const Sights around = SightsAround(workspace, top, true, false);
    const Sights sights = HungBehind(workspace, top, drawn, around);
    if (PlaceClear(top, room, sights) || PlaceBesideTheBars(workspace, top, sights))
        return true;
    // The sights behind hold only what the screen shows of the drone's flight: its picture takes the flight's
    // place before they are cut to the screen.
    for (const Sights& closer : CloserToTheDrone(workspace, around)) {
        if (PlaceBesideTheBars(workspace, top, HungBehind(workspace, top, drawn, closer)))
            return true;
    }
    return false;
}

bool PlaceWholeBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                              std::span<const Window* const> standing, bool droneKept) {
    if (WiderThanTheRoom(top, room) || ChainRect(top).Height() > room.Height())
        return false;
    Sights sights = SightsAround(workspace, top, droneKept, false);
    const int place = DrawnPlace(drawn, top);
    for (const Window* window : standing) {
        if (DrawnPlace(drawn, ChainTop(*window)) < place)
            sights.kept.push_back(TitleBarOf(*window));
    }
    // Those in front that came into view with it make way for it after: only those that stand hide its title
    // bar.
    std::vector<Rect> front;
    for (const auto& [other, at] : drawn) {
        if (at > place && IsPlaced(*other) && Among(standing, *other))
            front.push_back(ChainRect(*other));
    }
    // Where the drone's flight leaves it none, beside the drone's picture, as a header does.
    const std::array<Sights, 2> closer = CloserToTheDrone(workspace, sights);
    const std::array<const Sights*, 3> kept{&sights, &closer[0], &closer[1]};
    for (const Sights* around : kept) {
        if (PlaceTitleBarClearOfTheFront(top, room, *around, front))
            return true;
    }
    for (const Sights* around : kept) {
        if (PlaceTitleBarClearOfTheFront(top, HeaderRoom(workspace), BarsKept(workspace, *around), front))
            return true;
    }
    return false;
}

} // namespace qeld::placement
