#include "workspace/view/headers_after_turn.h"

#include "workspace/view/clear_place.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/stacking_kept.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bar_taken.h"
#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/turn_placement.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/turned_window.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace qeld {

using placement::IsPlaced;

namespace {

// What of main's chain may move again once the others have made way: none of it, or main folded to its header
// alone, which came into reach as any lone header does and hides the drone as little.
enum class MainsChain {
    Stays,
    MovesAsALoneHeader,
};

// A header that this placement laid where it stands, and that may move again: not one `standing` as the
// player left it, nor main's chain but as `mains` lets it.
bool LaidByThisPlacement(const Workspace& workspace, const TurnedWindow& turnedWindow,
                         std::span<Window* const> standing, MainsChain mains = MainsChain::Stays) {
    const Window* top = turnedWindow.window.Get();
    if (!top || !IsPlaced(*top) || top->DockedParent() || placement::Stays(standing, *top) ||
        StandOf(workspace, *top).SameAs(turnedWindow.after) || !placement::OnlyHeaders(*top))
        return false;
    const bool loneHeader = top->IsMinimized() && !top->DockedChild();
    return top != placement::FramedChain(workspace) ||
           (mains == MainsChain::MovesAsALoneHeader && loneHeader);
}

// Where a header takes its place: behind the windows drawn in front of it, or in front of them all, over
// their bodies, as a header lies over main's body where nothing behind leaves the drone in sight.
enum class DrawnAs {
    BehindTheFront,
    InFrontOfAll,
};

// In front of them all, a header lies over the others' bodies wherever it goes: it takes the nearest place
// that leaves the drone, their title bars and their run buttons in sight, rather than the one over least of
// their bodies, which would take it as far past the right edge as its own run buttons let it, its name off
// the screen. Their run buttons stay clear even where the windows in front of them hide them, where the
// player finds them when those move.
Sights SightsInFrontOfAll(const Workspace& workspace, const Window& top) {
    Sights sights{placement::OthersThan(workspace, top).titleBars};
    if (const std::optional<engine::Rect> drone = placement::DroneSight(workspace))
        sights.kept.push_back(*drone);
    sights.spared.push_back({placement::FarmFootprint(workspace)});
    for (const Window* other : workspace.OpenWindows()) {
        if (IsPlaced(*other) && &placement::ChainTop(*other) != &top)
            std::ranges::copy(placement::RunButtonsShown(workspace, *other), std::back_inserter(sights.kept));
    }
    return sights;
}

Sights SightsAsDrawn(Workspace& workspace, const Window& top, DrawnAs drawn) {
    return drawn == DrawnAs::BehindTheFront
               ? placement::SightsBehind(workspace, top, placement::DrawnNow(workspace))
               : SightsInFrontOfAll(workspace, top);
}

// The nearest place, drawn so, that leaves the drone and every title bar in sight.
bool PlaceClearAsDrawn(Workspace& workspace, Window& top, DrawnAs drawn) {
    return placement::PlaceHeadersClear(workspace, top, RoomInView(workspace),
                                        SightsAsDrawn(workspace, top, drawn));
}

// Beside the drone's body and the hubs of its propellers, narrower where it must, out to the screen's very
// edges: where the place nearest as wide as the header lies over the drone, one as narrow as its header may
// be up against an edge of the screen leaves the header whole on it, rather than hung past a side.
bool PlaceBesideTheDronesPartsToTheEdges(Workspace& workspace, Window& top, DrawnAs drawn) {
    Sights beside = placement::BarsKept(
        workspace, placement::BesideTheDronesParts(workspace, SightsAsDrawn(workspace, top, drawn)));
    for (const float gap : {placement::HAIR, 0.0f}) {
        beside.gap = gap;
        if (placement::PlaceClear(top, placement::HeaderRoomToTheEdges(workspace), beside,
                                  placement::Gives::HeaderWidth))
            return true;
    }
    return false;
}

// The sights with each other title bar kept only where the windows drawn in front of it, but the chain of
// `top`, leave it shown: a header hung past a side of the screen over a title bar that one of those already
// hides there hides nothing of it.
Sights TitleBarsAsShown(const Workspace& workspace, const Window& top, Sights sights) {
    placement::DrawnAt drawn = placement::DrawnNow(workspace);
    std::erase_if(drawn, [&](const placement::DrawnAt::value_type& at) { return at.first == &top; });
    for (const Window* other : workspace.OpenWindows()) {
        if (!IsPlaced(*other) || &placement::ChainTop(*other) == &top)
            continue;
        const engine::Rect titleBar = placement::TitleBarOf(*other);
        const auto kept = std::ranges::find(sights.kept, titleBar);
        if (kept == sights.kept.end())
            continue;
        // Of a window in front that lies across the whole height of the title bar, the stretch under it.
        std::vector<engine::Rect> shown{titleBar};
        for (const engine::Rect& front : placement::LinksInFrontOf(placement::ChainTop(*other), drawn)) {
            if (front.min.y > titleBar.min.y || front.max.y < titleBar.max.y)
                continue;
            std::vector<engine::Rect> beside;
            for (const engine::Rect& part : shown) {
                if (front.min.x > part.min.x)
                    beside.push_back({part.min, {std::min(part.max.x, front.min.x), part.max.y}});
                if (front.max.x < part.max.x)
                    beside.push_back({{std::max(part.min.x, front.max.x), part.min.y}, part.max});
            }
            shown = std::move(beside);
        }
        sights.kept.erase(kept);
        std::ranges::copy(shown, std::back_inserter(sights.kept));
    }
    return sights;
}

bool PlaceLoneHeaderHangingClearIn(Workspace& workspace, Window& top, DrawnAs drawn, float past);

// For a lone header that finds no such place on the screen, the nearest that hangs past a side of it, as
// wide as it is, with a grab as wide as its title bar is high, and a gap, on the screen: a header that
// leaves the drone in sight so keeps its title bar in reach, as a slide aside leaves one. It may lie over
// what the windows in front of another title bar hide of it. A code window's goes only past the right edge,
// as far as leaves its run buttons on the screen. Where the room kept for the drone's flight leaves none, it
// goes closer to the drone's picture, as a header on the screen does, beside the picture rather than over it.
// Where the margins kept from the screen's edges and the bars leave none either, it goes out to the edges
// themselves, up against the bars, as a header whole on the screen does. Where the counters' strip leaves it
// no row, it reaches up under the strip beside its items.
bool PlaceLoneHeaderHangingClear(Workspace& workspace, Window& top, DrawnAs drawn) {
    if (!top.IsMinimized() || top.DockedChild())
        return false;
    const engine::Rect header = placement::ChainRect(top);
    const float past = header.Width() - header.Height() - placement::GAP;
    if (!(past > 0))
        return false;
    if (PlaceLoneHeaderHangingClearIn(workspace, top, drawn, past))
        return true;
    // Up under the counters' strip beside its items, out to the screen's top edge, where the strip leaves the
    // header no row past the side between the drone and the top, as a crowded screen's headers reach.
    const placement::RoomUnderTheStrip besideTheItems(workspace);
    return PlaceLoneHeaderHangingClearIn(workspace, top, drawn, past);
}

bool PlaceLoneHeaderHangingClearIn(Workspace& workspace, Window& top, DrawnAs drawn, float past) {
    const auto hung = [&](engine::Rect room) {
        if (placement::RunButtonsReach(workspace, top))
            return placement::PastTheRightEdge(workspace, top, room);
        room.min.x -= past;
        room.max.x += past;
        return room;
    };
    const Sights sights = TitleBarsAsShown(workspace, top, SightsAsDrawn(workspace, top, drawn));
    const engine::Rect room = hung(RoomInView(workspace));
    if (placement::PlaceClear(top, room, placement::BarsKept(workspace, sights)))
        return true;
    const std::array<Sights, 2> closer = placement::CloserToTheDrone(workspace, sights);
    if (std::ranges::any_of(closer, [&](const Sights& nearer) {
            return placement::PlaceClear(top, room, placement::BarsKept(workspace, nearer));
        }))
        return true;
    // A hair from the title bars, or up against them, where the usual gap leaves the header no room between
    // them, as a header on the screen lies.
    Sights tight = placement::BarsKept(workspace, closer.back());
    for (const engine::Rect& within : {room, hung(placement::HeaderRoomToTheEdges(workspace))}) {
        for (const float gap : {placement::HAIR, 0.0f}) {
            tight.gap = gap;
            if (placement::PlaceClear(top, within, tight))
                return true;
        }
    }
    return false;
}

// For a page's lone header that finds no such place even past a side of the screen, the nearest that lies
// partly under the windows in front of it, with a grab of its title bar beside them on the screen, as far
// past a side as the hanging place goes, over no title bar of the windows behind it, where `accepts` holds
// too. A code window's header, which shows its run buttons, is not laid under others.
bool PlacePagesHeaderUnderTheFrontWithAGrab(Workspace& workspace, Window& top,
                                            const std::function<bool()>& accepts) {
    if (!top.IsMinimized() || top.DockedChild() || placement::RunButtonsReach(workspace, top))
        return false;
    const engine::Rect header = placement::ChainRect(top);
    const float past = std::max(0.0f, header.Width() - header.Height() - placement::GAP);
    return placement::MoveToGrabsBehind(workspace, top, placement::DrawnNow(workspace), accepts, past);
}

// The same, or for a chain that finds no such place as wide as it is, its headers narrowed together.
bool PlaceClearOrNarrowedBehindTheFront(Workspace& workspace, Window& top) {
    const Sights behind = placement::SightsBehind(workspace, top, placement::DrawnNow(workspace));
    return placement::PlaceHeadersClear(workspace, top, RoomInView(workspace), behind) ||
           placement::PlaceChainHeadersNarrowed(workspace, top, RoomInView(workspace), behind);
}

// Each header that this placement laid where `hides` holds of it takes the nearest place behind the windows
// in front of it that leaves the drone and every title bar in sight, narrower where it must; else it stays.
template <typename Hides>
void LaidHeadersTakeClearPlaces(Workspace& workspace, std::span<const TurnedWindow> turned,
                                std::span<Window* const> standing, const Hides& hides) {
    for (const TurnedWindow& turnedWindow : turned) {
        if (!LaidByThisPlacement(workspace, turnedWindow, standing))
            continue;
        Window& top = *turnedWindow.window;
        if (!hides(top))
            continue;
        Window* const laid[] = {&top};
        const placement::StandsHeld asLaid(laid);
        if (!PlaceClearOrNarrowedBehindTheFront(workspace, top))
            asLaid.PutBack(workspace);
    }
}

// Whether a window of the chain of `front` lies over a title bar of the chain of `top`.
bool TitleBarUnder(const Window& top, const Window& front) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        for (const Window* cover = &front; cover; cover = cover->DockedChild()) {
            if (WindowContainerRect(*cover).Overlaps(placement::TitleBarOf(*link)))
                return true;
        }
    }
    return false;
}

// The tops of the chains drawn in front of that of `window` over its title bar: lone headers, or headers
// docked together, which slide along their rows; none where any of those chains holds other than headers.
// Those `staying` where they stand are not among them.
std::vector<Window*> HeadersOverItsTitleBar(Workspace& workspace, const Window& window,
                                            const engine::Rect& titleBar, const placement::DrawnAt& drawn,
                                            std::span<Window* const> staying) {
    const Window& chainTop = placement::ChainTop(window);
    const int place = placement::DrawnPlace(drawn, chainTop);
    std::vector<Window*> over;
    for (Window* top : workspace.OpenWindows()) {
        if (IsPlaced(*top) && !top->DockedParent() && top != &chainTop && !placement::Stays(staying, *top) &&
            placement::DrawnPlace(drawn, *top) > place && placement::ChainRect(*top).Overlaps(titleBar))
            over.push_back(top);
    }
    if (!std::ranges::all_of(over, [](const Window* top) { return placement::OnlyHeaders(*top); }))
        return {};
    return over;
}

// What the headers' slide must leave as clear as they found it: the window's own title bar in reach, every
// other that had a grab, the run buttons in sight, the title bars behind each header and the drone.
class ClearAsBefore {
public:
    ClearAsBefore(const Workspace& workspace, const Window& window, std::span<Window* const> over,
                  const placement::DrawnAt& drawn)
        : workspace(workspace),
          window(window),
          over(over),
          grablessBefore(placement::WithoutAGrabOnTheScreen(workspace, drawn)),
          buttonsUnderBefore(RunButtonsThemselvesUnder(workspace)),
          drone(placement::DroneSight(workspace)) {
        for (const Window* top : over) {
            if (OverTheDrone(*top))
                overTheDroneBefore.push_back(top);
        }
        for (const Window* top : over)
            underBefore.push_back(TitleBarsUnder(*top));
    }

    bool LeavesAllClear() const { return TakenOnTheScreen(workspace, window) && LeavesTheOthersClear(); }

    // All but the window's own title bar, which may keep only a grab.
    bool LeavesTheOthersClear() const {
        const placement::DrawnAt now = placement::DrawnNow(workspace);
        return OverNoOtherTitleBars() &&
               std::ranges::all_of(
                   placement::WithoutAGrabOnTheScreen(workspace, now),
                   [&](const Window* link) { return placement::Among(grablessBefore, *link); }) &&
               std::ranges::all_of(
                   RunButtonsThemselvesUnder(workspace),
                   [&](const Window* top) { return placement::Among(buttonsUnderBefore, *top); }) &&
               std::ranges::all_of(over, [&](const Window* top) {
                   return !OverTheDrone(*top) || placement::Among(overTheDroneBefore, *top);
               });
    }

private:
    bool OverTheDrone(const Window& top) const { return drone && placement::ChainRect(top).Overlaps(*drone); }

    // The title bars drawn behind the header that it lies over.
    std::vector<const Window*> TitleBarsUnder(const Window& header) const {
        const placement::DrawnAt now = placement::DrawnNow(workspace);
        const int at = placement::DrawnPlace(now, header);
        const engine::Rect chain = placement::ChainRect(header);
        std::vector<const Window*> under;
        for (const Window* other : workspace.OpenWindows()) {
            if (IsPlaced(*other) && &placement::ChainTop(*other) != &header &&
                placement::DrawnPlace(now, placement::ChainTop(*other)) < at &&
                chain.Overlaps(placement::TitleBarOf(*other)))
                under.push_back(other);
        }
        return under;
    }

    bool OverNoOtherTitleBars() const {
        for (std::size_t i = 0; i < over.size(); ++i) {
            if (!std::ranges::all_of(TitleBarsUnder(*over[i]), [&](const Window* other) {
                    return placement::Among(underBefore[i], *other);
                }))
                return false;
        }
        return true;
    }

    const Workspace& workspace;
    const Window& window;
    std::span<Window* const> over;
    std::vector<const Window*> grablessBefore;
    std::vector<const Window*> buttonsUnderBefore;
    std::optional<engine::Rect> drone;
    std::vector<const Window*> overTheDroneBefore;
    std::vector<std::vector<const Window*>> underBefore;
};

// What the screen shows of the title bar from the first grab at that end beside the bars, as past the
// counters' items where they lie over its end; all that it shows where the bars leave it none.
engine::Rect ShownFromTheGrabBesideTheBars(const Workspace& workspace, const engine::Rect& titleBar,
                                           engine::Rect shown, bool atTheLeft) {
    const auto seen = [&](const engine::Rect& rect) {
        return atTheLeft ? rect : engine::Rect{{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
    };
    std::vector<engine::Rect> bars = placement::BarsOverWindows(workspace);
    for (engine::Rect& bar : bars)
        bar = seen(bar);
    const std::optional<engine::Rect> grab =
        placement::GrabOf(seen(titleBar), seen(shown), bars, placement::Reach(workspace).pixel);
    if (grab && atTheLeft)
        shown.min.x = grab->min.x;
    else if (grab)
        shown.max.x = -grab->min.x;
    return shown;
}

// Each header's slide to leave a grab as wide as the title bar is high, and a gap, at the left end of what
// the screen shows of the title bar beside the bars, or at its right.
std::vector<float> SlidesLeavingAGrab(const Workspace& workspace, std::span<Window* const> over,
                                      const engine::Rect& titleBar, const engine::Rect& shown,
                                      bool atTheLeft) {
    const engine::Rect beside = ShownFromTheGrabBesideTheBars(workspace, titleBar, shown, atTheLeft);
    const float grab = shown.Height();
    std::vector<float> moves;
    for (const Window* top : over) {
        const engine::Rect chain = placement::ChainRect(*top);
        moves.push_back(atTheLeft ? std::max(0.0f, beside.min.x + grab + placement::GAP - chain.min.x)
                                  : std::min(0.0f, beside.max.x - grab - placement::GAP - chain.max.x));
    }
    return moves;
}

// Whether this placement laid the chain of `top` where it stands, and may move it again.
bool ChainLaidByThisPlacement(const Workspace& workspace, std::span<const TurnedWindow> turned,
                              std::span<Window* const> standing, const Window& top) {
    const auto laid = std::ranges::find(
        turned, &top, [](const TurnedWindow& turnedWindow) { return turnedWindow.window.Get(); });
    return laid != turned.end() && LaidByThisPlacement(workspace, *laid, standing);
}

// The windows that the player left over run buttons of the chain of `window`, which lie over them still and
// which this placement did not lay where they stand: they stay, with the buttons under them.
std::vector<const Window*> CoversThatStay(const Workspace& workspace, std::span<const TurnedWindow> turned,
                                          std::span<Window* const> standing, const Window& window,
                                          std::span<const RunButtonsCover> coversKept) {
    std::vector<const Window*> stay;
    const auto kept = std::ranges::find(coversKept, &window, &RunButtonsCover::under);
    if (kept == coversKept.end())
        return stay;
    std::ranges::copy_if(kept->over, std::back_inserter(stay), [&](const Window* cover) {
        return !ChainLaidByThisPlacement(workspace, turned, standing, placement::ChainTop(*cover));
    });
    return stay;
}

// The run buttons that the links of the chain of `window` show beside the windows `covers`.
std::vector<engine::Rect> RunButtonsBeside(const Workspace& workspace, const Window& window,
                                           std::span<const Window* const> covers) {
    std::vector<engine::Rect> over;
    for (const Window* cover : covers)
        over.push_back(WindowContainerRect(*cover));
    std::vector<engine::Rect> beside;
    for (const Window* link = &window; link; link = link->DockedChild()) {
        for (const engine::Rect& button : placement::RunButtonsShown(workspace, *link)) {
            if (!placement::ButtonsUnder(over, std::span(&button, 1)))
                beside.push_back(button);
        }
    }
    return beside;
}

// The headers laid by this placement drawn in front of the chain of `window` over the run `buttons` of its
// links, which the player saw clear of them; none unless all of them are such headers, or chains of the
// `covers` that stay over the others.
std::vector<Window*> LaidHeadersOverRunButtons(Workspace& workspace, std::span<const TurnedWindow> turned,
                                               std::span<Window* const> standing, const Window& window,
                                               std::span<const engine::Rect> buttons,
                                               std::span<const Window* const> covers,
                                               const placement::DrawnAt& drawn) {
    const int place = placement::DrawnPlace(drawn, window);
    std::vector<Window*> over;
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent() || top == &window ||
            placement::DrawnPlace(drawn, *top) <= place ||
            std::ranges::any_of(covers,
                                [&](const Window* cover) { return &placement::ChainTop(*cover) == top; }))
            continue;
        const engine::Rect chain = placement::ChainRect(*top);
        if (!placement::ButtonsUnder(std::span(&chain, 1), buttons))
            continue;
        if (!ChainLaidByThisPlacement(workspace, turned, standing, *top))
            return {};
        over.push_back(top);
    }
    return over;
}

// What a finger taps on the title bars of the chain of `window`.
std::vector<engine::Rect> ControlsOf(const Workspace& workspace, const Window& window) {
    std::vector<engine::Rect> controls;
    for (const Window* link = &window; link; link = link->DockedChild())
        std::ranges::copy(placement::HeaderControls(workspace, *link, placement::Controls::All),
                          std::back_inserter(controls));
    return controls;
}

// Whether one of the `headers` lies over one of the `controls`.
bool HeadersOver(std::span<Window* const> headers, std::span<const engine::Rect> controls) {
    std::vector<engine::Rect> over;
    for (const Window* top : headers)
        over.push_back(placement::ChainRect(*top));
    return placement::ButtonsUnder(over, controls);
}

// The chains as `drawn`, with the `headers` behind all the others.
placement::DrawnAt DrawnBehindAll(placement::DrawnAt drawn, std::span<Window* const> headers) {
    for (auto& [top, place] : drawn) {
        if (std::ranges::find(headers, top) != headers.end())
            place = -1;
    }
    return drawn;
}

// Each header's slide to lie the gap beyond the row of run buttons, to its right or to its left.
std::vector<float> SlidesOffTheButtons(std::span<Window* const> over, const engine::Rect& buttons,
                                       bool toTheRight) {
    std::vector<float> moves;
    for (const Window* top : over) {
        const engine::Rect chain = placement::ChainRect(*top);
        moves.push_back(toTheRight ? std::max(0.0f, buttons.max.x + placement::GAP - chain.min.x)
                                   : std::min(0.0f, buttons.min.x - placement::GAP - chain.max.x));
    }
    return moves;
}

float FarOf(const std::vector<float>& moves) {
    float far = 0;
    for (const float move : moves)
        far += std::abs(move);
    return far;
}

// Slides the headers `over` by the nearer of the `tries` first, each header by its move, and keeps the first
// that leaves them `clear`; else they stay as they were laid.
template <typename Clear>
bool SlideTheNearerFirst(Workspace& workspace, std::span<Window* const> over,
                         std::vector<std::vector<float>> tries, const Clear& clear) {
    std::ranges::sort(tries, {}, FarOf);
    const placement::StandsHeld asLaid(over);
    for (const std::vector<float>& moves : tries) {
        for (std::size_t i = 0; i < over.size(); ++i)
            MoveChainBy(*over[i], engine::Vec2(moves[i], 0));
        if (clear())
            return true;
        asLaid.PutBack(workspace);
    }
    return false;
}

// A lone header that no slide along its row takes off the run buttons, as one wider than the screen that
// hangs past a side over them, takes the nearest place behind the windows in front that leaves each title bar
// a grab, its own too, and its run buttons clear, as far past a side as it is wider than the room, where that
// leaves `clear` holding; else it stays where it lies.
template <typename Clear>
void BehindTheFrontWithAGrab(Workspace& workspace, std::span<Window* const> over, const Clear& clear) {
    if (over.size() != 1)
        return;
    Window& header = *over.front();
    const float past = std::max(0.0f, placement::ChainRect(header).Width() - RoomInView(workspace).Width());
    placement::MoveToGrabsBehind(workspace, header, placement::DrawnNow(workspace), clear, past);
}

} // namespace

std::vector<Window*> OffTheDroneWhereTheOthersLeaveRoom(Workspace& workspace, StackingKept& stacking,
                                                        std::span<TurnedWindow> turned,
                                                        std::span<Window* const> standing) {
    const std::optional<engine::Rect> drone = placement::DroneSight(workspace);
    if (!drone)
        return {};
    const Sights droneParts = placement::BesideTheDronesParts(workspace, {{*drone}});
    std::vector<Window*> cameToFront;
    // Whether the header came off the drone.
    const auto offTheDrone = [&](TurnedWindow& turnedWindow) {
        if (!LaidByThisPlacement(workspace, turnedWindow, standing, MainsChain::MovesAsALoneHeader))
            return false;
        Window& top = *turnedWindow.window;
        if (!CoversKept(placement::ChainRect(top), droneParts))
            return false;
        Window* const chain[] = {&top};
        const placement::StandsHeld overTheDrone(chain);
        const auto placedClearAs = [&](DrawnAs drawn) {
            const auto clearOfTheDrone = [&] { return !CoversKept(placement::ChainRect(top), droneParts); };
            if (PlaceClearAsDrawn(workspace, top, drawn) && clearOfTheDrone())
                return true;
            overTheDrone.PutBack(workspace);
            if (PlaceBesideTheDronesPartsToTheEdges(workspace, top, drawn) && clearOfTheDrone())
                return true;
            overTheDrone.PutBack(workspace);
            if (PlaceLoneHeaderHangingClear(workspace, top, drawn) && clearOfTheDrone())
                return true;
            overTheDrone.PutBack(workspace);
            return false;
        };
        if (placedClearAs(DrawnAs::BehindTheFront))
            return true;
        if (!placement::InFrontOf(top, placement::DrawnNow(workspace)).empty() &&
            placedClearAs(DrawnAs::InFrontOfAll)) {
            top.MoveToFront();
            cameToFront.push_back(&top);
            return true;
        }
        // A page that came to the front as it came into reach is drawn where the player had it among the
        // others again, where a grab of its title bar beside the windows in front leaves the drone clear.
        if (!placement::Among(stacking.KeptInFront(), top))
            return false;
        stacking.LeaveTheFront(top);
        const auto clearOfTheDrone = [&] { return !CoversKept(placement::ChainRect(top), droneParts); };
        if (PlacePagesHeaderUnderTheFrontWithAGrab(workspace, top, clearOfTheDrone)) {
            turnedWindow.drawnBefore = -1;
            return true;
        }
        stacking.BackToTheFront();
        overTheDrone.PutBack(workspace);
        return false;
    };
    bool moved = false;
    for (TurnedWindow& turnedWindow : turned)
        moved = offTheDrone(turnedWindow) || moved;
    // One that came off may leave room where it lay for a header tried before it.
    if (moved) {
        for (TurnedWindow& turnedWindow : turned)
            offTheDrone(turnedWindow);
    }
    return cameToFront;
}

void OffTitleBarsWhereTheOthersLeaveRoom(Workspace& workspace, std::span<const TurnedWindow> turned,
                                         std::span<Window* const> standing) {
    LaidHeadersTakeClearPlaces(workspace, turned, standing, [&](const Window& top) {
        const engine::Rect chain = placement::ChainRect(top);
        return std::ranges::any_of(placement::OthersThan(workspace, top).titleBars,
                                   [&](const engine::Rect& titleBar) { return chain.Overlaps(titleBar); });
    });
}

void LaidHeadersOutFromUnderMain(Workspace& workspace, std::span<const TurnedWindow> turned,
                                 std::span<Window* const> standing, const Window& main) {
    LaidHeadersTakeClearPlaces(workspace, turned, standing,
                               [&](const Window& top) { return TitleBarUnder(top, main); });
}

void HeadersOverItSlideAside(Workspace& workspace, const Window& window, std::span<Window* const> staying) {
    if (!IsPlaced(window) || TakenOnTheScreen(workspace, window))
        return;
    const engine::Rect titleBar = placement::TitleBarOf(window);
    const std::optional<engine::Rect> shown = placement::Reach(workspace).Shown(titleBar);
    if (!shown)
        return;
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const std::vector<Window*> over = HeadersOverItsTitleBar(workspace, window, titleBar, drawn, staying);
    if (over.empty())
        return;
    const ClearAsBefore clear(workspace, window, over, drawn);
    SlideTheNearerFirst(workspace, over,
                        {SlidesLeavingAGrab(workspace, over, titleBar, *shown, true),
                         SlidesLeavingAGrab(workspace, over, titleBar, *shown, false)},
                        [&] { return clear.LeavesAllClear(); });
}

void HeadersOffRunButtonsSlideAside(Workspace& workspace, std::span<const TurnedWindow> turned,
                                    std::span<Window* const> standing,
                                    std::span<const Window* const> buttonsLeftUnder,
                                    std::span<const RunButtonsCover> coversKept) {
    for (const Window* window : RunButtonsThemselvesUnder(workspace)) {
        if (placement::Among(buttonsLeftUnder, *window))
            continue;
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const std::vector<const Window*> covers =
            CoversThatStay(workspace, turned, standing, *window, coversKept);
        const std::vector<engine::Rect> seen = RunButtonsBeside(workspace, *window, covers);
        const std::vector<Window*> over =
            LaidHeadersOverRunButtons(workspace, turned, standing, *window, seen, covers, drawn);
        std::optional<engine::Rect> buttons;
        for (const engine::Rect& button : seen)
            buttons = buttons ? buttons->Union(button) : button;
        if (over.empty() || !buttons)
            continue;
        // Where no window stays over them, a header over the start of their row, before the first of them,
        // leaves them under it too: one that slides to their left clears the start of the title bar.
        if (covers.empty())
            buttons->min.x = std::min(buttons->min.x, placement::TitleBarOf(*window).min.x);
        const ClearAsBefore clear(workspace, *window, over, drawn);
        const bool needsAGrab = covers.empty() || !placement::TitleBarWithoutAGrabOnTheScreen(
                                                      workspace, *window, DrawnBehindAll(drawn, over));
        const auto seenClear = [&](const placement::DrawnAt& now) {
            return covers.empty() ? !placement::RunButtonsUnderAWindowInFront(workspace, *window, now)
                                  : !placement::ButtonsUnder(placement::LinksInFrontOf(*window, now), seen);
        };
        // What the screen does not show of a title bar lacks no grab there: a slide wholly past its edge
        // would take one that a finger took out of reach all the same.
        std::vector<const Window*> taken;
        for (const Window* top : over) {
            for (const Window* link = top; link; link = link->DockedChild()) {
                if (TakenOnTheScreen(workspace, *link, drawn))
                    taken.push_back(link);
            }
        }
        const auto offTheButtons = [&] {
            const placement::DrawnAt now = placement::DrawnNow(workspace);
            return seenClear(now) &&
                   std::ranges::all_of(
                       taken, [&](const Window* link) { return TakenOnTheScreen(workspace, *link, now); }) &&
                   (!needsAGrab || !placement::TitleBarWithoutAGrabOnTheScreen(workspace, *window, now)) &&
                   std::ranges::all_of(over, [&](const Window* top) {
                       for (const Window* link = top; link; link = link->DockedChild()) {
                           if (!placement::RunButtonsOnTheScreen(workspace, *link))
                               return false;
                       }
                       return !placement::TitleBarWithoutAGrabOnTheScreen(workspace, *top, now);
                   });
        };
        const auto allClear = [&] { return offTheButtons() && clear.LeavesTheOthersClear(); };
        // A slide that lays them over the window's name or its fold, fullscreen and close buttons, which they
        // left in sight, comes only after one that leaves those in sight too, though that be further: the
        // player still tells which window it is, and can unfold it.
        std::vector<engine::Rect> controls = ControlsOf(workspace, *window);
        std::erase_if(controls,
                      [&](const engine::Rect& control) { return HeadersOver(over, std::span(&control, 1)); });
        const auto controlsKept = [&] { return !HeadersOver(over, controls); };
        const std::vector<std::vector<float>> slides{SlidesOffTheButtons(over, *buttons, true),
                                                     SlidesOffTheButtons(over, *buttons, false)};
        if (!SlideTheNearerFirst(workspace, over, slides, [&] { return allClear() && controlsKept(); }) &&
            !SlideTheNearerFirst(workspace, over, slides, allClear))
            BehindTheFrontWithAGrab(workspace, over, allClear);
    }
}

} // namespace qeld
