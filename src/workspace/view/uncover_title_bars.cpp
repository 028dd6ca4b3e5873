#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/uncovering.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <span>
#include <vector>

namespace qeld {

using namespace placement;

namespace {

// The windows are drawn in the order that the list gives them, as a try that brought one to the front and
// was taken back leaves them listed but not drawn.
void DrawAsListed(DrawnAt drawn) {
    std::ranges::sort(drawn, {}, &DrawnAt::value_type::second);
    for (const auto& [top, place] : drawn)
        top->Owner().SetAsLastSibling();
}

std::vector<Window*> UncoverAsDrawn(Workspace& workspace, std::span<const Window* const> leftUnder,
                                    std::span<const Window* const> putBack, std::span<Window* const> standing,
                                    MainWasLeft mainWasLeft, DrawnAt& drawn) {
    Uncovering uncovering(workspace, leftUnder, putBack, standing, drawn);
    const std::vector<Rect> standingAt = uncovering.StandingAt();
    // Once more for one that a window coming to the front has come to lie over.
    uncovering.MakeWay();
    uncovering.MakeWay();
    uncovering.PackHeadersWhereStillUnder();
    if (!uncovering.ComeToFrontInAStair(standingAt, mainWasLeft))
        // Where no stair leaves fewer, a header that the room would hold slides aside along its row too, as
        // one wider than the room does, rather than stay over the whole of a title bar that stands.
        uncovering.MakeWay(Slides::AnyWidth);
    uncovering.BackWholeOnTheScreen();
    return uncovering.cameToFront;
}

// Headers that this placement may move whose title bar is still left under a window in front, as a stair
// leaves one under the edge of a header that came in over it, take the nearest place behind the windows in
// front that leaves every title bar clear, where there is one, out to the screen's edges: on a screen too
// short for them all with the usual gap, the one that came in front found no room until they had moved, and
// theirs is the room that it leaves them. Where there is none, they stay in the stair.
void OutFromUnderTheStair(Workspace& workspace, std::span<const Window* const> leftUnder,
                          std::span<Window* const> standing, const DrawnAt& drawn) {
    std::vector<Window*> headers;
    for (Window* top : workspace.OpenWindows()) {
        if (IsPlaced(*top) && !top->DockedParent() && OnlyHeaders(*top) && !Stays(standing, *top) &&
            TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
            headers.push_back(top);
    }
    std::ranges::sort(headers, {}, [&](const Window* top) { return DrawnPlace(drawn, *top); });
    for (Window* header : headers)
        PlaceHeadersClear(workspace, *header, RoomInView(workspace), SightsBehind(workspace, *header, drawn));
}

// An open window, not main, that this placement may move and whose title bar the stair still leaves under
// a window in front, takes the nearest place behind them that leaves every title bar clear, or else comes to
// the front of them all where it finds one clear of every title bar there, as a window that opens does: the
// player, who took it from under none, finds it whole and clear. Where it finds neither, it stays in the
// stair, which leaves it a grab.
void OpenOnesOutFromUnderTheStair(Workspace& workspace, std::span<const Window* const> leftUnder,
                                  std::span<Window* const> standing, DrawnAt& drawn,
                                  std::vector<Window*>& cameToFront) {
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent() || top->DockedChild() || top->IsMinimized() ||
            top == FramedChain(workspace) || Stays(standing, *top) ||
            !TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
            continue;
        if (PlaceClear(*top, RoomInView(workspace), SightsBehind(workspace, *top, drawn)))
            continue;
        const DrawnAt drawnBefore = drawn;
        const int siblingBefore = top->Owner().SiblingIndex();
        ComeToFront(*top, drawn);
        if (PlaceClear(*top, RoomInView(workspace), SightsAround(workspace, *top))) {
            std::erase(cameToFront, top);
            cameToFront.push_back(top);
        } else {
            drawn = drawnBefore;
            top->Owner().SetSiblingIndex(siblingBefore);
        }
    }
}

} // namespace

std::vector<Window*> UncoverTitleBarsUnderWindowsInFront(Workspace& workspace,
                                                         std::span<const Window* const> leftUnder,
                                                         std::span<const Window* const> putBack,
                                                         std::span<Window* const> standing,
                                                         MainWasLeft mainWasLeft) {
    DrawnAt drawn = DrawnNow(workspace);
    std::vector<Window*> cameToFront =
        UncoverAsDrawn(workspace, leftUnder, putBack, standing, mainWasLeft, drawn);
    OutFromUnderTheStair(workspace, leftUnder, standing, drawn);
    OpenOnesOutFromUnderTheStair(workspace, leftUnder, standing, drawn, cameToFront);
    DrawAsListed(drawn);
    return cameToFront;
}

} // namespace qeld
