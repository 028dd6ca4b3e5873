/*
 * Works out which chains are drawn in front of which, and whether a title bar still has a free
 * stretch, as long as it is tall, for a finger to take. The queries take a `DrawnAt`, a snapshot
 * that a caller may alter to try another order, and read the windows' rectangles as they stand
 * now. `GrabOf` is the measure under all the tests for a grab, given either the whole title bar or
 * what `Reach` says the screen shows of it. `DrawingOrder` and `StandsHeld` record the order and
 * the stands before a trial, to put them back if it does not help.
 */
#include "workspace/view/drawing_order.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/onboarding_layout.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>

namespace qeld::placement {

int DrawnPlace(const DrawnAt& drawn, const Window& top) {
    const auto at = std::ranges::find(drawn, &top, &DrawnAt::value_type::first);
    // A chain that is not in the snapshot counts as place 0, so those at higher places are in
    // front of it.
    return at == drawn.end() ? 0 : at->second;
}

DrawnAt DrawnNow(const Workspace& workspace) {
    DrawnAt drawn;
    for (const Window* window : workspace.OpenWindows()) {
        // Only the top of each chain is listed; its docked windows are reached through it.
        if (!window->DockedParent())
            drawn.emplace_back(window, window->Owner().SiblingIndex());
    }
    return drawn;
}

std::vector<Rect> InFrontOf(const Window& top, const DrawnAt& drawn) {
    std::vector<Rect> front;
    for (const auto& [other, place] : drawn) {
        if (other != &top && IsPlaced(*other) && place > DrawnPlace(drawn, top))
            front.push_back(ChainRect(*other));
    }
    return front;
}

std::vector<Rect> LinksInFrontOf(const Window& top, const DrawnAt& drawn) {
    std::vector<Rect> front;
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other) || place <= DrawnPlace(drawn, top))
            continue;
        // Each link gives its own rectangle, where `InFrontOf` gives one for the whole chain.
        for (const Window* link = other; link; link = link->DockedChild())
            front.push_back(WindowContainerRect(*link));
    }
    return front;
}

Sights SightsBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    Sights sights = SightsAround(workspace, top);
    std::ranges::copy(InFrontOf(top, drawn), std::back_inserter(sights.kept));
    return sights;
}

bool Among(std::span<const Window* const> windows, const Window& window) {
    return std::ranges::find(windows, &window) != windows.end();
}

bool TitleBarUnderAWindowInFront(const Window& top, const DrawnAt& drawn,
                                 std::span<const Window* const> under) {
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

DrawingOrder::DrawingOrder(const Workspace& workspace) {
    for (const auto& child : workspace.container.Owner().Children()) {
        if (child->Get<Window>())
            places.emplace_back(child.get(), child->SiblingIndex());
    }
}

void DrawingOrder::Restore() const {
    for (const auto& [window, index] : places) {
        // A window may be gone since the order was taken, so its reference is checked before use.
        if (window && !window->IsDestroyed())
            window->SetSiblingIndex(index);
    }
}

int DrawingOrder::PlaceOf(const engine::Object& window) const {
    const auto at = std::ranges::find(places, &window, [](const auto& place) { return place.first.Get(); });
    return at == places.end() ? -1 : at->second;
}

StandsHeld::StandsHeld(std::span<Window* const> tops) {
    for (Window* top : tops) {
        // The links are held by plain pointer, so they must outlive this record.
        for (Window* link = top; link; link = link->DockedChild())
            stood.push_back({link, link->GetRect().AnchoredPosition(), link->playerSetSize,
                             link->automaticHeightCap, link->minimizedSize.x, link->IsMinimized()});
    }
}

void StandsHeld::PutBack(Workspace& workspace) const {
    for (const Stood& was : stood) {
        // The fold comes first, so that the sizes and the position written after it are the ones
        // that last. The workspace hears of each window once it stands as it was.
        if (was.window->IsMinimized() != was.minimized)
            was.window->SetMinimized(was.minimized);
        was.window->playerSetSize = was.size;
        was.window->automaticHeightCap = was.heightCap;
        was.window->minimizedSize.x = was.headerWidth;
        was.window->UpdateSize();
        was.window->GetRect().SetAnchoredPosition(was.at);
        workspace.OnWindowRectChanged(*was.window);
    }
}

void ComeToFront(Window& top, DrawnAt& drawn) {
    int front = 0;
    for (const auto& [window, place] : drawn)
        front = std::max(front, place);
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) { return at.first == &top; });
    // Only the order of the places counts, not their values: with chains at 2, 5 and 7, the one at
    // 2 becomes 8 and the others keep theirs.
    drawn.emplace_back(&top, front + 1);
    top.MoveToFront();
}

void GoBehindTheOthers(Window& top) {
    engine::Object& window = top.Owner();
    // The lowest place held by a window, not 0, so that children without a window that are drawn
    // behind them all stay there: with such a child at 0 and windows at 1 to 3, the one at 3 goes
    // to 1.
    int back = window.SiblingIndex();
    for (const auto& child : window.Parent()->Children()) {
        if (child->Get<Window>())
            back = std::min(back, child->SiblingIndex());
    }
    window.SetSiblingIndex(back);
}

std::vector<Rect> BarsOverWindows(const Workspace& workspace) {
    std::vector<Rect> bars;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        // A control that holds the resource bar is left out whole, as the items are added by
        // themselves below.
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control) &&
            !control->GetInChildren<ResourceBar>())
            bars.push_back(engine::RectOf(*control)->RectIn(workspace.container));
    }
    if (const std::optional<Rect> items = ResourceItemsIn(workspace))
        bars.push_back(*items);
    std::erase_if(bars, [](const Rect& bar) { return bar.IsEmpty(); });
    return bars;
}

Reach::Reach(const Workspace& workspace) {
    const Rect safe = ScreenIn(workspace);
    // The container's units to one pixel of the screen: a safe area 960 units wide over 1920
    // pixels gives 0.5, and the screen then grows by 0.25 on each side.
    pixel = safe.Width() / ScreenSafeArea().Width();
    screen = safe.Expanded(pixel / 2);
}

std::optional<Rect> Reach::Shown(const Rect& titleBar) const {
    const Rect shown = titleBar.Intersection(screen);
    // A title bar 40 tall with a pixel of 1 must show at least 39 of its height, or it counts as
    // not shown at all.
    if (shown.IsEmpty() || shown.Height() < titleBar.Height() - pixel)
        return std::nullopt;
    return shown;
}

bool Reach::Takes(const Rect& titleBar) const {
    const std::optional<Rect> shown = Shown(titleBar);
    // One narrower than it is tall must show its whole width; a longer one needs only its height,
    // less half a pixel.
    return shown && shown->Width() >= std::min(titleBar.Width(), titleBar.Height() - pixel / 2);
}

std::optional<Rect> GrabOf(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel) {
    std::vector<Rect> over;
    for (const Rect& bar : bars) {
        if (bar.Expanded(-pixel / 2).Overlaps(shown))
            over.push_back(bar);
    }
    // The sweep below goes from left to right and needs the bars in the order of their left ends.
    std::ranges::sort(over, {}, [](const Rect& bar) { return bar.min.x; });
    const float grab = titleBar.Height();
    const auto from = [&](float x) { return Rect{{x, shown.min.y}, {x + grab, shown.max.y}}; };
    float left = shown.min.x;
    for (const Rect& bar : over) {
        // With a title bar from 0 to 300, 40 tall, a pixel of 1 and bars at 20 to 100 and 130 to
        // 200, the gaps are 20.5 and 31, both too short. `left` ends at 199.5, and the 100.5 that
        // remain hold a grab from 199.5 to 239.5.
        if (bar.min.x + pixel / 2 - left >= grab)
            return from(left);
        // A long bar may reach past the end of a later, shorter one, so `left` must not go back.
        left = std::max(left, bar.max.x - pixel / 2);
    }
    if (shown.max.x - left >= grab)
        return from(left);
    return std::nullopt;
}

bool HasAGrab(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel) {
    return GrabOf(titleBar, shown, bars, pixel).has_value();
}

namespace {

// Whether the windows in front lie over what the screen shows of the title bar and leave no grab of it there.
bool CoveredWhereShown(const Rect& titleBar, const Rect& shown, std::span<const Rect> front, float pixel) {
    // Something must lie over the shown part: a piece that the screen's edge alone cuts too short
    // for a grab is not the doing of the windows in front.
    return std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(shown); }) &&
           !HasAGrab(titleBar, shown, front, pixel);
}

} // namespace

std::vector<const Window*> LinksWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel) {
    const std::vector<Rect> front = LinksInFrontOf(top, drawn);
    std::vector<const Window*> links;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        // The title bar stands in for its shown part too, so the screen's edges play no role here.
        if (!HasAGrab(titleBar, titleBar, front, pixel))
            links.push_back(link);
    }
    return links;
}

std::vector<const Window*> LinksWithoutAGrabInFront(const Window& top, const DrawnAt& drawn,
                                                    const Reach& reach) {
    const std::vector<Rect> front = LinksInFrontOf(top, drawn);
    std::vector<const Window*> links = LinksWithoutAGrabInFront(top, drawn, reach.pixel);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        // A title bar from 0 to 300, 40 tall, has a grab at its left end; but if the screen begins
        // at 250 and a window covers 240 to 280, only about 20 of it can be reached, and it is
        // added. Those already listed are skipped, so none is listed twice.
        if (!Among(links, *link) && shown && CoveredWhereShown(titleBar, *shown, front, reach.pixel))
            links.push_back(link);
    }
    return links;
}

bool TitleBarWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel,
                                 std::span<const Window* const> under) {
    // Whole chains are taken here, one rectangle each, so this can find no grab where
    // `LinksWithoutAGrabInFront`, which takes the links apart, still finds one.
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        if (!HasAGrab(titleBar, titleBar, front, pixel))
            return true;
    }
    return false;
}

} // namespace qeld::placement
