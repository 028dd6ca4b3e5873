// How a chain fits the room that a placement finds for it: moved to a clear place, and smaller where it fits
// nowhere whole, a window shrunk as the resize grip would, a code window grown from its least height, its
// headers folded, narrowed or widened so that each keeps a grab of its title bar on the screen.
#include "engine/canvas/layout/layout.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace placement {

namespace {

// A lone window whose height follows its code, which the player has not sized.
bool GrowsInPlace(const Window& top) {
    return !top.DockedChild() && !top.IsMinimized() && top.FollowsContentHeight() &&
           top.Content<ICodeWindowContent>();
}

// The window at its least height, with its top where it is.
Rect LeastOf(const Window& top) {
    const Rect rect = WindowContainerRect(top);
    return {{rect.min.x, rect.max.y - top.minSize.y}, rect.max};
}

// A window whose height follows its code, with no room for all of it, takes the place that its least height
// finds, where the line being typed shows as well as anywhere, and grows from there into the room below, as
// far as what it leaves in sight. So a placement never sets a height that the player did not choose, and the
// next one, as a turn of the screen makes, starts again from the least.
bool PlaceGrowing(Window& top, ICodeWindowContent& code, const Rect& room, const Sights& sights) {
    const Rect chain = ChainRect(top);
    const std::optional<Rect> place = ClearPlace(room, LeastOf(top), top.minSize, sights, chain.Height());
    if (!place)
        return false;
    if (!engine::Approximately(place->Width(), chain.Width()))
        top.playerSetSize.x = place->Width();
    top.automaticHeightCap = 0;
    top.GetRect().SetAnchoredPosition({place->min.x, place->max.y});
    code.UpdateSize();
    const Rect grown = WindowContainerRect(top);
    float lowest = grown.min.y;
    for (const Rect& kept : sights.kept) {
        if (kept.Overlaps(grown))
            lowest = std::max(lowest, kept.max.y + GAP);
    }
    if (lowest > grown.min.y) {
        top.automaticHeightCap = std::max(grown.max.y - lowest, top.minSize.y);
        top.UpdateSize();
    }
    top.workspace->OnWindowRectChanged(top);
    return true;
}

// A lone header, which keeps its height, in the container's units.
Vec2 LeastHeaderOf(const Window& header) {
    const Rect rect = WindowContainerRect(header);
    return {header.LeastHeaderWidth() * rect.Width() / header.GetRect().Size().x, rect.Height()};
}

void NarrowHeader(Window& header, float width) {
    header.minimizedSize.x = width * header.GetRect().Size().x / WindowContainerRect(header).Width();
    header.UpdateSize();
}

// As narrow as the widest of the chain's headers may be, where every link of it shows only its header; none
// where one is open.
std::optional<float> LeastChainHeaderWidth(const Window& top) {
    float leastWidth = 0;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!link->IsMinimized())
            return std::nullopt;
        leastWidth = std::max(leastWidth, LeastHeaderOf(*link).x);
    }
    return leastWidth;
}

// The headers of the chain that are wider than `width` narrowed to it, together.
void NarrowChainHeaders(Window& top, float width) {
    for (Window* link = &top; link; link = link->DockedChild()) {
        if (WindowContainerRect(*link).Width() > width)
            NarrowHeader(*link, width);
    }
    engine::UpdateLayoutsNow();
}

// Whether the screen shows the title bar only where the bars lie over it, as the counters' items over the end
// of a header that hangs past the left edge up at the top: a finger finds no grab of it there.
bool GrabTakenByTheBars(const Workspace& workspace, const Rect& titleBar) {
    const Reach reach(workspace);
    const std::optional<Rect> shown = reach.Shown(titleBar);
    return shown && !HasAGrab(titleBar, *shown, BarsOverWindows(workspace), reach.pixel);
}

} // namespace

bool PlaceClear(Window& top, const Rect& room, const Sights& sights, Gives gives) {
    const Rect chain = ChainRect(top);
    const bool lone = !top.DockedChild();
    const bool narrows = lone && top.IsMinimized() && gives != Gives::Size;
    const std::optional<float> headerWidth =
        !lone && gives == Gives::ChainHeaderWidth ? LeastChainHeaderWidth(top) : std::nullopt;
    const Vec2 least = headerWidth         ? Vec2(std::min(*headerWidth, chain.Width()), chain.Height())
                       : !lone             ? chain.Size()
                       : top.IsMinimized() ? (narrows ? LeastHeaderOf(top) : chain.Size())
                                           : top.minSize;
    const std::optional<Rect> place = top.workspace->PlacesFound().Find(room, chain, least, sights);
    if (!place)
        return false;
    if (engine::Approximately(place->Width(), chain.Width()) &&
        engine::Approximately(place->Height(), chain.Height())) {
        MoveChainBy(top, place->min - chain.min);
        return true;
    }
    if (narrows) {
        NarrowHeader(top, place->Width());
        MoveChainBy(top, place->min - WindowContainerRect(top).min);
        return true;
    }
    if (headerWidth) {
        NarrowChainHeaders(top, place->Width());
        MoveChainBy(top, place->min - ChainRect(top).min);
        return true;
    }
    if (GrowsInPlace(top) && !engine::Approximately(chain.Height(), top.minSize.y))
        return PlaceGrowing(top, *top.Content<ICodeWindowContent>(), room, sights);
    FitWindowInto(*place, top);
    return true;
}

bool WiderThanTheRoom(const Window& top, const Rect& room) {
    return (top.DockedChild() ? ChainRect(top).Width() : top.minSize.x) > room.Width();
}

bool NarrowestWiderThan(const Window& top, const Rect& room) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (link->IsMinimized() && LeastHeaderOf(*link).x > room.Width())
            return true;
    }
    return false;
}

bool PlaceClearInItsColumn(Window& top, const Rect& room, const Sights& sights) {
    const Rect chain = ChainRect(top);
    return PlaceClear(top, Rect{{chain.min.x, room.min.y}, {chain.max.x, room.max.y}}, sights);
}

void ShrinkInto(Window& window, Vec2 room) {
    const Vec2 size = WindowContainerRect(window).Size();
    const Vec2 scale = window.GetRect().Size() / size;
    bool shrinks = false;
    for (const engine::Axis axis : engine::BOTH_AXES) {
        const float fitted = std::max(room[axis] * scale[axis], window.minSize[axis]);
        if (size[axis] > room[axis] && fitted < window.GetRect().Size()[axis]) {
            window.playerSetSize[axis] = fitted;
            shrinks = true;
        }
    }
    if (shrinks)
        window.UpdateSize();
}

void MinimizeChain(Window& top, float roomWidth, const Window* keptOpen) {
    for (Window* link = &top; link; link = link->DockedChild()) {
        if (link != keptOpen && link->minimizable && !link->IsMinimized()) {
            link->SetMinimized(true);
            link->minimizedSize.x = std::min(link->minimizedSize.x, roomWidth);
            link->UpdateSize();
        }
    }
}

void WidenLinksIntoReach(Window& top, const Rect& room) {
    engine::UpdateLayoutsNow();
    const float widest = TitleBarOf(top).Width();
    for (Window* link = top.DockedChild(); link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (link->IsMinimized() && titleBar.max.x < room.min.x + titleBar.Height() &&
            titleBar.Width() < widest) {
            link->minimizedSize.x = widest;
            link->UpdateSize();
        }
    }
    engine::UpdateLayoutsNow();
}

void WidenTopIntoReach(const Workspace& workspace, Window& top) {
    if (!top.IsMinimized() || !top.DockedChild())
        return;
    engine::UpdateLayoutsNow();
    const Rect titleBar = TitleBarOf(top);
    if (titleBar.max.x >= HeaderRoom(workspace).min.x + titleBar.Height() &&
        !GrabTakenByTheBars(workspace, titleBar))
        return;
    float widest = 0;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        widest = std::max(widest, TitleBarOf(*link).Width());
    const float reaching = std::min(widest, SafeRoom(workspace).max.x - titleBar.min.x);
    if (reaching <= titleBar.Width())
        return;
    top.minimizedSize.x = reaching;
    top.UpdateSize();
    engine::UpdateLayoutsNow();
}

} // namespace placement
} // namespace qeld
