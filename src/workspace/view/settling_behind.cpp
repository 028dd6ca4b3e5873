/*
 * Moves a chain off what it covers, or out from under windows in front of it, and lets the caller
 * judge the outcome. `KeptBehind` gathers what must stay visible, and `SettleBehind` looks for a
 * place clear of that, putting the chain back when no try is accepted. `accepts` runs with the
 * chain already at its new place, so it can measure the workspace as it would be left.
 */
#include "workspace/view/settling_behind.h"

#include "workspace/view/covered_by_the_front.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>

namespace qeld {

using placement::IsPlaced;

namespace {

// The sights with the drone's body and the hubs of its propellers kept whole besides.
Sights WithTheDronesParts(const Workspace& workspace, const Sights& sights) {
    const std::optional<engine::Rect> drone = placement::DroneSight(workspace);
    if (!drone)
        return sights;
    Sights whole = sights;
    // Only the drone's rectangle is passed in, so this adds its parts and leaves the sights
    // already gathered as they were.
    std::ranges::copy(placement::BesideTheDronesParts(workspace, Sights{{*drone}}).kept,
                      std::back_inserter(whole.kept));
    return whole;
}

} // namespace

Sights KeptBehind(const Workspace& workspace, const Window& top, bool droneKept) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    // An open window hides only more than an edge of the drone, as where a placement has put it.
    Sights sights = placement::BarsKept(
        workspace, placement::Cores(workspace, placement::SightsAround(workspace, top, droneKept, false)));
    const int place = placement::DrawnPlace(drawn, top);
    for (const auto& [other, at] : drawn) {
        // Title bars of chains drawn behind join after `Cores` has run, so they are kept whole.
        // With `top` at place 3, chains at 1 and 2 add theirs here and one at 4 adds none.
        for (const Window* link = other; at < place && IsPlaced(*other) && link; link = link->DockedChild())
            sights.kept.push_back(placement::TitleBarOf(*link));
    }
    return sights;
}

bool SettleBehind(Workspace& workspace, Window& top, const std::function<bool()>& accepts,
                  std::span<const engine::Rect> keptClear) {
    Sights sights = KeptBehind(workspace, top, true);
    // This success comes without asking `accepts`, and before `keptClear` joins the sights: a
    // chain that covers nothing but a `keptClear` rectangle stays put.
    if (top.IsMinimized() || !CoversKept(placement::ChainRect(top), sights))
        return true;
    std::ranges::copy(keptClear, std::back_inserter(sights.kept));
    Window* const self = &top;
    const placement::StandsHeld stood(std::span(&self, 1));
    // The stricter sights go first; the second try drops the drone's parts. Putting the chain back
    // after each failure starts both tries from the same place and leaves it there on false.
    for (const Sights& clearOf : {WithTheDronesParts(workspace, sights), sights}) {
        if (placement::PlaceClear(top, RoomInView(workspace), clearOf) && accepts())
            return true;
        stood.PutBack(workspace);
    }
    return false;
}

void SettleBehind(Workspace& workspace, Window& top, const Covered& before) {
    // `Covered` is built anew at each try, so `before` must be taken before the chain moves.
    SettleBehind(workspace, top, [&] { return Covered(workspace).LessThan(before); });
}

void ClearItsTitleBarsBehind(Workspace& workspace, Window& top, std::span<const Window* const> under,
                             const std::function<bool()>& accepts) {
    if (!placement::TitleBarUnderAWindowInFront(top, placement::DrawnNow(workspace), under))
        return;
    placement::SlideUpOrDownToGrabsBehind(workspace, top, placement::DrawnNow(workspace), under, [&] {
        // The order is read again for each check, and `accepts` is asked only once the title bars
        // are clear of the windows in front.
        return !placement::TitleBarUnderAWindowInFront(top, placement::DrawnNow(workspace), under) &&
               accepts();
    });
}

} // namespace qeld
