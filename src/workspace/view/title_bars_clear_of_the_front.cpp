/*
 * Places a chain by searching for a spot for one rectangle of it, either all its title bars or a
 * given part of them. The search works on its own copy of the sights, shifted by how far the chain
 * reaches past that rectangle, and moves the chain only once a place is found, so a failed search
 * leaves it where it was.
 */
#include "workspace/view/title_bars_clear_of_the_front.h"

#include "workspace/view/settling.h"
#include "workspace/window/window.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace qeld::placement {

Rect TitleBarsOf(const Window& top) {
    Rect titleBars = TitleBarOf(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        titleBars = titleBars.Union(TitleBarOf(*link));
    return titleBars;
}

Sights OnTheScreen(const Workspace& workspace, Sights sights) {
    const Rect screen = ScreenIn(workspace);
    for (Rect& kept : sights.kept)
        kept = kept.Intersection(screen);
    std::erase_if(sights.kept, [](const Rect& kept) { return kept.IsEmpty(); });
    return sights;
}

bool PlaceTitleBarClearOfTheFront(Window& top, const Rect& room, Sights sights, std::span<const Rect> front) {
    return PlaceTitleBarPartClearOfTheFront(top, room, std::move(sights), front, TitleBarsOf(top));
}

bool PlaceTitleBarPartClearOfTheFront(Window& top, const Rect& room, Sights sights,
                                      std::span<const Rect> front, const Rect& part) {
    const Rect chain = ChainRect(top);
    // How far the chain reaches past the part on each side.
    const Vec2 before = part.min - chain.min;
    const Vec2 after = chain.max - part.max;
    // With y upward, a part at 80 to 100 of a chain at 0 to 100 has 80 below it: a kept rectangle
    // ending at 50 then ends at 130, which holds the chain's bottom at 50 or higher.
    const auto spread = [&](Rect& rect) {
        rect.min -= after;
        rect.max += before;
    };
    for (Rect& kept : sights.kept)
        spread(kept);
    for (auto& [left, right] : sights.keptEither) {
        left.min.x -= after.x;
        right.min.x -= after.x;
    }
    for (Rect& beside : sights.besideAlways)
        spread(beside);
    for (Spared& spared : sights.spared)
        spread(spared.rect);
    // Added after the spreading, so these keep their true size and bind the part alone; spread
    // too, they would push the body out from under the front.
    std::ranges::copy(front, std::back_inserter(sights.kept));
    const Rect partRoom{room.min + before, room.max - after};
    if (part != TitleBarsOf(top) && (partRoom.Width() < part.Width() || partRoom.Height() < part.Height()))
        return false;
    const std::optional<Rect> place = ClearPlace(partRoom, part, part.Size(), sights);
    if (!place)
        return false;
    MoveChainBy(top, place->min - part.min);
    return true;
}

} // namespace qeld::placement
