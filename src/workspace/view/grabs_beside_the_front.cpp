/*
 * Finds the part of a title bar that a finger can still take beside what is drawn over it, and
 * turns those parts into places that a moving chain must keep clear. One search, run from either
 * end of the bar, answers both whether a grab exists and where it lies. The drawing order comes in
 * as a parameter and is never changed here, while positions are read from the windows as they
 * stand at the call, so an answer holds only until one of them moves.
 */
#include "workspace/view/grabs_beside_the_front.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qeld {
namespace placement {

namespace {

// The first grab of the title bar from that end on what the screen shows of it, beside the bars and the
// chains drawn in front of it but that of `skipped`; none where it has none.
std::optional<Rect> GrabFrom(const Workspace& workspace, const Window& link, const DrawnAt& drawn, GrabAt end,
                             const Window* skipped) {
    const Reach reach(workspace);
    const Rect titleBar = TitleBarOf(link);
    const std::optional<Rect> shown = reach.Shown(titleBar);
    if (!shown)
        return std::nullopt;
    // For the right end everything is mirrored about x = 0, so that the same search from the left
    // finds the rightmost grab: a span from 10 to 30 becomes -30 to -10, with min still below max.
    // Mirroring twice gives the rectangle back, which is how the result returns to container
    // units.
    const auto seen = [&](const Rect& rect) {
        return end == GrabAt::Left ? rect : Rect{{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
    };
    std::vector<Rect> over = BarsOverWindows(workspace);
    const int place = DrawnPlace(drawn, ChainTop(link));
    for (const auto& [other, at] : drawn) {
        // The whole chain counts as cover, its hanging links included, not just its top window.
        if (other != skipped && at > place && IsPlaced(*other))
            over.push_back(ChainRect(*other));
    }
    for (Rect& rect : over)
        rect = seen(rect);
    const std::optional<Rect> grab = GrabOf(seen(titleBar), seen(*shown), over, reach.pixel);
    return grab ? std::optional(seen(*grab)) : std::nullopt;
}

} // namespace

bool LeftWithoutAGrab(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                      std::span<const Window* const> standing) {
    const Reach reach(workspace);
    if (!Among(standing, link) || !reach.Shown(TitleBarOf(link)))
        return false;
    const DrawnAt standsDrawn = StandingDrawn(drawn, standing);
    const Window& top = ChainTop(link);
    // With no standing window in front the answer is false, even where the bars alone take the
    // grab.
    return !InFrontOf(top, standsDrawn).empty() &&
           Among(LinksWithoutAGrabInFront(top, standsDrawn, reach.pixel), link);
}

bool HasAGrabBeside(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                    const Window* skipped) {
    return GrabFrom(workspace, link, drawn, GrabAt::Left, skipped) ||
           GrabFrom(workspace, link, drawn, GrabAt::Right, skipped);
}

bool EachLinkHasAGrabBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!HasAGrabBeside(workspace, *link, drawn))
            return false;
    }
    return true;
}

std::vector<const Window*> StandingGrabbedBehind(const Workspace& workspace, const Window& top,
                                                 const DrawnAt& drawn,
                                                 std::span<const Window* const> standing) {
    std::vector<const Window*> grabbed;
    for (const Window* window : standing) {
        // The strict comparison leaves out the links of `top` itself, which share its place.
        // Passing `top` as skipped keeps its present position from hiding a grab that it could
        // leave free by moving.
        if (DrawnPlace(drawn, ChainTop(*window)) < DrawnPlace(drawn, top) &&
            HasAGrabBeside(workspace, *window, drawn, &top))
            grabbed.push_back(window);
    }
    return grabbed;
}

Sights GrabsLeftBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> grabbed, GrabAt end) {
    Sights around = SightsAround(workspace, top, true, false);
    if (!top.DockedChild()) {
        const std::vector<Rect> front = LinksInFrontOf(top, drawn);
        std::erase_if(around.spared, [&](const Spared& spared) {
            // Matched by exact equality, so both lists must be taken before any window moves.
            return std::ranges::find(front, spared.rect) != front.end();
        });
    }
    Sights sights = OnTheScreen(workspace, std::move(around));
    // A link with no grab from this end adds nothing, so the caller's choice of end decides which
    // title bars are kept.
    for (const Window* link : grabbed) {
        if (const std::optional<Rect> grab = GrabFrom(workspace, *link, drawn, end, &top))
            sights.kept.push_back(*grab);
    }
    return sights;
}

DrawnAt StandingDrawn(const DrawnAt& drawn, std::span<const Window* const> standing, const Window* also) {
    DrawnAt standsDrawn = drawn;
    // Entries are only removed, so those left keep their order among themselves.
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != also && !Among(standing, *at.first);
    });
    return standsDrawn;
}

} // namespace placement
} // namespace qeld
