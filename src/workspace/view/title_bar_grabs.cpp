#include "workspace/view/title_bar_grabs.h"

#include "engine/canvas/rect_transform.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld::placement {

namespace {

// The rectangle as seen in a mirror along the y axis.
Rect Mirrored(const Rect& rect) {
    return {{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
}

// The grab that a finger finds first on each title bar of the chain, from that end of it, on what the screen
// shows of it and beside the bars and the windows drawn in front of it, each link of their chains apart,
// since a title bar beside a narrower link is not under it; none for one that it shows with none, and the
// whole title bar for one that it does not show. The bars are those over the windows, the same for every
// chain that one step weighs.
std::vector<std::optional<Rect>> GrabsOnTheScreen(const Workspace& workspace, std::span<const Rect> bars,
                                                  const Window& top, const DrawnAt& drawn,
                                                  End end = End::Left) {
    const Reach reach(workspace);
    std::vector<Rect> over(bars.begin(), bars.end());
    std::ranges::copy(LinksInFrontOf(top, drawn), std::back_inserter(over));
    const auto seen = [&](const Rect& rect) { return end == End::Left ? rect : Mirrored(rect); };
    for (Rect& rect : over)
        rect = seen(rect);
    std::vector<std::optional<Rect>> grabs;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        const std::optional<Rect> grab =
            shown ? GrabOf(seen(titleBar), seen(*shown), over, reach.pixel) : titleBar;
        grabs.push_back(grab && shown ? std::optional(seen(*grab)) : grab);
    }
    return grabs;
}

// The start of the window's title bar out to the end of its run buttons, which the player taps to run the
// code it holds and to step through it, folded or open; none for a window that runs no code.
std::optional<Rect> RunButtonsOf(const Workspace& workspace, const Window& window) {
    const std::optional<float> reach = RunButtonsReach(workspace, window);
    if (!reach)
        return std::nullopt;
    const Rect titleBar = TitleBarOf(window);
    return Rect{titleBar.min, {titleBar.min.x + *reach, titleBar.max.y}};
}

} // namespace

const Window* OpenMainIn(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMain(workspace);
    return main && &ChainTop(*main) == &top ? main : nullptr;
}

namespace {

// The run buttons of "main", open in the chain; none for another chain.
std::optional<Rect> MainsRunButtons(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMainIn(workspace, top);
    return main ? RunButtonsOf(workspace, *main) : std::nullopt;
}

} // namespace

std::vector<Window*> ChainsOverTitleBars(Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    std::vector<Window*> over;
    for (Window* other : workspace.OpenWindows()) {
        if (!IsPlaced(*other) || other->DockedParent() || other == &top ||
            DrawnPlace(drawn, *other) <= DrawnPlace(drawn, top))
            continue;
        const Rect chain = ChainRect(*other);
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (chain.Overlaps(TitleBarOf(*link))) {
                over.push_back(other);
                break;
            }
        }
    }
    return over;
}

bool TitleBarWithoutAGrabInFrontOnTheScreen(const Workspace& workspace, const Window& top,
                                            const DrawnAt& drawn, std::span<const Window* const> under) {
    const Reach reach(workspace);
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        if (!HasAGrab(titleBar, shown.value_or(titleBar), front, reach.pixel))
            return true;
    }
    return false;
}

bool TitleBarWithoutAGrabOnTheScreen(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> under) {
    const Window* link = &top;
    for (const std::optional<Rect>& grab :
         GrabsOnTheScreen(workspace, BarsOverWindows(workspace), top, drawn)) {
        if (!grab && !Among(under, *link))
            return true;
        link = link->DockedChild();
    }
    return false;
}

namespace {

// Whether one of the windows in front lies over the run buttons. They are the windows of the chains in front,
// each apart: beside a narrower link of a chain the buttons show, and a chain's outline would hide them.
bool UnderAWindowIn(std::span<const Rect> front, const std::optional<Rect>& buttons) {
    if (!buttons)
        return false;
    const Rect inner = buttons->Expanded(-HAIR / 2);
    return std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(inner); });
}

} // namespace

bool MainsRunButtonsUnderAWindowInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    return UnderAWindowIn(LinksInFrontOf(top, drawn), MainsRunButtons(workspace, top));
}

bool RunButtonsUnderAWindowInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    const std::vector<Rect> front = LinksInFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (UnderAWindowIn(front, RunButtonsOf(workspace, *link)))
            return true;
    }
    return false;
}

std::vector<Rect> RunButtonsShown(const Workspace& workspace, const Window& link) {
    std::vector<Rect> shown;
    const auto* runnable = link.Content<IRunnableWindowContent>();
    if (!runnable || !RunButtonsReach(workspace, link))
        return shown;
    for (const engine::RectTransform* button : runnable->RunButtons()) {
        if (button && button->Owner().IsActiveInHierarchy())
            shown.push_back(button->RectIn(workspace.container));
    }
    return shown;
}

bool RunButtonsOnTheScreen(const Workspace& workspace, const Window& link) {
    const Reach reach(workspace);
    return std::ranges::all_of(RunButtonsShown(workspace, link),
                               [&](const Rect& button) { return reach.screen.Contains(button.Center()); });
}

std::vector<Rect> HeaderControls(const Workspace& workspace, const Window& link, Controls which) {
    std::vector<const engine::RectTransform*> controls;
    if (const auto* runnable = link.Content<IRunnableWindowContent>())
        controls = runnable->RunButtons();
    const engine::RectTransform* header =
        link.titleBar && which == Controls::All ? link.titleBar->ParentRect() : nullptr;
    if (header) {
        for (const char* button : {"Minimize", "Fullscreen", "Close"}) {
            if (const engine::Object* found = header->Owner().FindDescendant(button))
                controls.push_back(engine::RectOf(*found));
        }
    }
    std::vector<Rect> places;
    for (const engine::RectTransform* control : controls) {
        if (control && control->Owner().IsActiveInHierarchy())
            places.push_back(control->RectIn(workspace.container));
    }
    // Its first letters, as far along as the title bar is tall.
    for (const char* name : {"FileName", "Title"}) {
        const engine::Object* found = header ? link.titleBar->Owner().FindDescendant(name) : nullptr;
        if (found && found->IsActiveInHierarchy()) {
            const Rect place = engine::RectOf(*found)->RectIn(workspace.container);
            places.push_back(
                {place.min, {std::min(place.max.x, place.min.x + TitleBarOf(link).Height()), place.max.y}});
        }
    }
    return places;
}

std::optional<Rect> RunButtonsRow(const Workspace& workspace, const Window& link) {
    const std::vector<Rect> buttons = RunButtonsShown(workspace, link);
    if (buttons.empty())
        return std::nullopt;
    Rect row = buttons.front();
    for (const Rect& button : buttons)
        row = row.Union(button);
    row.min.x = TitleBarOf(link).min.x;
    row.max.x += MarginIn(workspace, GAP);
    return row;
}

bool ButtonsUnder(std::span<const Rect> front, std::span<const Rect> buttons) {
    return std::ranges::any_of(buttons, [&](const Rect& button) {
        const Rect inner = button.Expanded(-HAIR / 2);
        return std::ranges::any_of(front, [&](const Rect& window) { return window.Overlaps(inner); });
    });
}

bool RunButtonsThemselvesUnderAWindowInFront(const Workspace& workspace, const Window& top,
                                             const DrawnAt& drawn) {
    const std::vector<Rect> front = LinksInFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (ButtonsUnder(front, RunButtonsShown(workspace, *link)))
            return true;
    }
    return false;
}

std::vector<const Window*> LinksWithRunButtonsUnderAWindowInFront(const Workspace& workspace,
                                                                  const Window& top, const DrawnAt& drawn) {
    const std::vector<Rect> front = LinksInFrontOf(top, drawn);
    std::vector<const Window*> under;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (ButtonsUnder(front, RunButtonsShown(workspace, *link)))
            under.push_back(link);
    }
    return under;
}

namespace {

// The grabs of the chain's title bars, from that end, beside the windows in front of them where the chain
// `top` came: a title bar that it leaves a grab keeps that one, and one that it hides whole keeps the grab
// that it finds with `top` gone, which is leaving.
std::vector<std::optional<Rect>> GrabsWhereItCame(const Workspace& workspace, std::span<const Rect> bars,
                                                  const Window& other, const Window& top,
                                                  const DrawnAt& drawn, End end) {
    std::vector<std::optional<Rect>> grabs = GrabsOnTheScreen(workspace, bars, other, drawn, end);
    if (std::ranges::all_of(grabs, [](const std::optional<Rect>& grab) { return grab.has_value(); }))
        return grabs;
    DrawnAt gone = drawn;
    std::erase_if(gone, [&](const DrawnAt::value_type& at) { return at.first == &top; });
    const std::vector<std::optional<Rect>> withItGone = GrabsOnTheScreen(workspace, bars, other, gone, end);
    for (std::size_t i = 0; i < grabs.size(); ++i) {
        if (!grabs[i])
            grabs[i] = withItGone[i];
    }
    return grabs;
}

} // namespace

namespace {

// The grabs that a window drawn behind `top` has on the screen, before what the sights keep of it is chosen.
struct GrabsBehind {
    const Window* other;
    std::vector<std::optional<Rect>> grabs;
    std::vector<std::optional<Rect>> fromTheRight;
};

std::vector<GrabsBehind> GrabsBehindTop(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                        End end) {
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    std::vector<GrabsBehind> found;
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        std::vector<std::optional<Rect>> grabs =
            GrabsWhereItCame(workspace, bars, *other, top, drawn, end == End::Right ? End::Right : End::Left);
        std::vector<std::optional<Rect>> fromTheRight;
        if (end == End::Outer || end == End::Either)
            fromTheRight = GrabsWhereItCame(workspace, bars, *other, top, drawn, End::Right);
        if (end == End::Outer) {
            const float middle = ScreenIn(workspace).Center().x;
            const Window* link = other;
            for (std::size_t i = 0; i < grabs.size(); ++i, link = link->DockedChild()) {
                if (fromTheRight[i] && (!grabs[i] || TitleBarOf(*link).Center().x > middle))
                    grabs[i] = fromTheRight[i];
            }
        }
        found.push_back({other, std::move(grabs), std::move(fromTheRight)});
    }
    return found;
}

Sights KeepingGrabs(const Workspace& workspace, Sights sights, std::span<const GrabsBehind> found, End end,
                    MainsKept mains, RunButtons buttons) {
    for (const auto& [other, grabs, fromTheRight] : found) {
        const Window* link = other;
        for (std::size_t i = 0; i < grabs.size(); ++i) {
            const std::optional<Rect>& grab = grabs[i];
            if (end == End::Either && grab && fromTheRight[i] && *fromTheRight[i] != *grab)
                sights.keptEither.emplace_back(*grab, *fromTheRight[i]);
            else
                sights.kept.push_back(grab.value_or(TitleBarOf(*link)));
            if (const std::optional<Rect> runButtons = RunButtonsOf(workspace, *link);
                runButtons && buttons == RunButtons::OfEach)
                sights.kept.push_back(*runButtons);
            link = link->DockedChild();
        }
        // The player runs the code from it.
        if (const std::optional<Rect> buttons = MainsRunButtons(workspace, *other);
            buttons && mains != MainsKept::AGrab)
            sights.kept.push_back(mains == MainsKept::Whole ? TitleBarOf(*OpenMainIn(workspace, *other))
                                                            : *buttons);
    }
    return sights;
}

} // namespace

Sights GrabsKept(const Workspace& workspace, const Window& top, const DrawnAt& drawn, End end,
                 MainsKept mains, RunButtons buttons) {
    return KeepingGrabs(workspace, SightsAround(workspace, top, true, false),
                        GrabsBehindTop(workspace, top, drawn, end), end, mains, buttons);
}

std::vector<Sights> GrabsKeptEach(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                  End end, std::span<const GrabsAsked> asked) {
    const Sights around = SightsAround(workspace, top, true, false);
    const std::vector<GrabsBehind> found = GrabsBehindTop(workspace, top, drawn, end);
    std::vector<Sights> each;
    for (const GrabsAsked& ask : asked)
        each.push_back(KeepingGrabs(workspace, around, found, end, ask.mains, ask.buttons));
    return each;
}

Sights DroneSpared(const Workspace& workspace, Sights sights) {
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        std::erase(sights.kept, *drone);
        sights.spared.push_back({*drone});
    }
    return sights;
}

std::vector<const Window*> WithoutAGrabOnTheScreen(const Workspace& workspace, const DrawnAt& drawn) {
    std::vector<const Window*> without;
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    for (const auto& [top, place] : drawn) {
        if (!IsPlaced(*top))
            continue;
        const Window* link = top;
        for (const std::optional<Rect>& grab : GrabsOnTheScreen(workspace, bars, *top, drawn)) {
            if (!grab)
                without.push_back(link);
            link = link->DockedChild();
        }
    }
    return without;
}

Sights BesideTitleBarsLeftWithoutAGrab(const Workspace& workspace, const DrawnAt& drawn, Sights sights,
                                       std::span<const Window* const> leftWithout) {
    for (const Window* link : WithoutAGrabOnTheScreen(workspace, drawn)) {
        if (Among(leftWithout, *link))
            std::erase(sights.kept, TitleBarOf(*link));
    }
    return sights;
}

} // namespace qeld::placement
