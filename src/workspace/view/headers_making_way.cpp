#include "workspace/view/headers_making_way.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace placement {

bool MayMakeWay(const Window& window, const Window& other) {
    return &other != &window && other.foldedForRoom && other.IsMinimized() && IsPlaced(other) &&
           !other.DockedParent() && !other.DockedChild();
}

std::vector<Window*> HeadersUnderItsChain(Workspace& workspace, const Window& window) {
    const Window& top = ChainTop(window);
    const Rect chain = ChainRect(top);
    std::vector<Window*> under;
    for (Window* other : workspace.OpenWindows()) {
        if (&ChainTop(*other) != &top && MayMakeWay(window, *other) && chain.Overlaps(TitleBarOf(*other)))
            under.push_back(other);
    }
    return under;
}

bool HidesASight(const Workspace& workspace, const Window& header) {
    return CoversKept(WindowContainerRect(header),
                      CloserToTheDrone(workspace, NewWindowSights(workspace, header, {})).back());
}

} // namespace placement

namespace {

// Where a header lies, as wide as it is.
struct HeaderStand {
    Window* header;
    Vec2 position;
    float width;
};

std::vector<HeaderStand> StandsOf(std::span<Window* const> headers) {
    std::vector<HeaderStand> stands;
    for (Window* header : headers)
        stands.push_back({header, header->GetRect().AnchoredPosition(), header->minimizedSize.x});
    return stands;
}

void StandAgain(std::span<const HeaderStand> stands) {
    for (const auto& [header, position, width] : stands) {
        header->minimizedSize.x = width;
        header->UpdateSize();
        header->GetRect().SetAnchoredPosition(position);
        header->workspace->OnWindowRectChanged(*header);
    }
}

// Each a hair from the others, the drone's picture and the bars, out to the screen's safe edge, where those
// after it leave it the room that they are about to leave. False where one finds no such place.
bool PlaceTight(Workspace& workspace, std::span<Window* const> headers) {
    for (auto header = headers.begin(); header != headers.end(); ++header) {
        const Sights sights = NewWindowSights(workspace, **header, std::span(header + 1, headers.end()));
        Sights tight = BarsKept(workspace, CloserToTheDrone(workspace, sights).back());
        tight.gap = HAIR;
        if (!PlaceClear(**header, HeaderRoom(workspace), tight, Gives::HeaderWidth))
            return false;
    }
    return true;
}

// Those of the headers whose title bars a later one lies over take places anew in front, where the others
// stand now; none where none lies under a later one.
std::vector<Window*> RetakeUnderLaterOnes(Workspace& workspace, std::span<Window* const> headers) {
    std::vector<Window*> under;
    for (auto header = headers.begin(); header != headers.end(); ++header) {
        const Rect titleBar = TitleBarOf(**header);
        if (std::any_of(header + 1, headers.end(),
                        [&](const Window* later) { return WindowContainerRect(*later).Overlaps(titleBar); }))
            under.push_back(*header);
    }
    for (Window* header : under) {
        header->MoveToFront();
        PlaceNewWindow(workspace, *header);
    }
    return under;
}

// Those of the headers that still lie over another's title bar, the drone's picture or an error message, as
// one that found no clear place as they went does, take a place again in front where they all stand now,
// which the room that a retaken one left may hold. Each keeps it only where it hides nothing there and lays
// none of the others over what they left in sight.
void RetakeThoseThatHide(Workspace& workspace, std::span<Window* const> headers) {
    const auto hiding = [&] {
        std::vector<const Window*> hide;
        std::ranges::copy_if(headers, std::back_inserter(hide),
                             [&](const Window* header) { return HidesASight(workspace, *header); });
        return hide;
    };
    for (Window* header : headers) {
        const std::vector<const Window*> hidBefore = hiding();
        if (!std::ranges::count(hidBefore, header))
            continue;
        const std::vector<HeaderStand> stood = StandsOf(std::span(&header, 1));
        const DrawingOrder drawn(workspace);
        header->MoveToFront();
        PlaceNewWindow(workspace, *header);
        const std::vector<const Window*> hideNow = hiding();
        if (std::ranges::count(hideNow, header) || !std::ranges::all_of(hideNow, [&](const Window* other) {
                return std::ranges::count(hidBefore, other);
            })) {
            StandAgain(stood);
            drawn.Restore();
        }
    }
}

// The folded headers under an unfolded window's title bar, and where they lay folded and were drawn then.
class HeadersMakingWay {
public:
    HeadersMakingWay(Workspace& workspace, Window& window, std::vector<Window*> mayMakeWay)
        : workspace(workspace), window(window), mayMakeWay(std::move(mayMakeWay)), drawnFolded(workspace) {}

    // Where the first of them, each with the usual margin, leave a later one no clear place, and where the
    // window's title bar splits the room so that they fit on neither side of it, it takes another of its
    // places `elsewhere` that leaves them room, and else the first, where they lie packed tight.
    void Place(std::span<const Rect> elsewhere) {
        MakeWay();
        if (HideNone())
            return;
        if (!elsewhere.empty()) {
            const Rect first = WindowContainerRect(window);
            for (const Rect& other : elsewhere) {
                if (MakeWayFrom(other))
                    return;
            }
            if (MakeWayFrom(first))
                return;
        }
        PackTight();
    }

private:
    // Those of them that lie under the window's title bar take places in turn.
    void MakeWay() {
        const Rect placed = WindowContainerRect(window);
        makingWay = mayMakeWay;
        std::erase_if(makingWay, [&](const Window* other) { return !placed.Overlaps(TitleBarOf(*other)); });
        folded = StandsOf(makingWay);
        for (auto other = makingWay.begin(); other != makingWay.end(); ++other) {
            (*other)->MoveToFront();
            PlaceNewWindow(workspace, **other, std::span(other + 1, makingWay.end()));
        }
    }

    bool HideNone() const {
        return std::ranges::none_of(makingWay,
                                    [&](const Window* other) { return HidesASight(workspace, *other); });
    }

    // With the window moved to `place`, from where the headers lay folded.
    bool MakeWayFrom(const Rect& place) {
        StandAgain(folded);
        drawnFolded.Restore();
        MoveChainBy(window, place.min - WindowContainerRect(window).min);
        MakeWay();
        return HideNone();
    }

    // One whose title bar a later one came to lie over takes a place again where they all stand now, which
    // may have left room beside the later one that the first placing kept for it; else they lie packed
    // tight from where they lay folded, or as they went. As they went, the room beside a later one may hold
    // one of those under it though not all of them: each that still hides a sight takes a place again in
    // front where it then hides nothing.
    void PackTight() {
        const std::vector<HeaderStand> spaced = StandsOf(makingWay);
        const DrawingOrder drawnSpaced(workspace);
        if (!RetakeUnderLaterOnes(workspace, makingWay).empty()) {
            if (HideNone())
                return;
            drawnSpaced.Restore();
        }
        StandAgain(folded);
        if (PlaceTight(workspace, makingWay))
            return;
        StandAgain(spaced);
        RetakeThoseThatHide(workspace, makingWay);
    }

    Workspace& workspace;
    Window& window;
    const std::vector<Window*> mayMakeWay;
    std::vector<Window*> makingWay;
    std::vector<HeaderStand> folded;
    const DrawingOrder drawnFolded;
};

} // namespace

void placement::MakeWayForUnfoldedWindow(Workspace& workspace, Window& window,
                                         std::vector<Window*> mayMakeWay, std::span<const Rect> elsewhere) {
    HeadersMakingWay(workspace, window, std::move(mayMakeWay)).Place(elsewhere);
}

void MakeWayForWindowUnfoldedInPlace(Workspace& workspace, Window& window) {
    if (!IsPlaced(ChainTop(window)))
        return;
    const std::vector<Window*> makingWay = HeadersUnderItsChain(workspace, window);
    for (auto other = makingWay.begin(); other != makingWay.end(); ++other) {
        (*other)->MoveToFront();
        PlaceNewWindow(workspace, **other, std::span(other + 1, makingWay.end()));
    }
    // Each took the room that those after it were about to leave, and one of those, finding no clear place,
    // may have come to lie over its title bar: it takes a place again where they all stand now, which the
    // room that the later one left may hold. Where it finds none that hides nothing, they stand as they went.
    const std::vector<HeaderStand> spaced = StandsOf(makingWay);
    const DrawingOrder drawnSpaced(workspace);
    const std::vector<Window*> retaken = RetakeUnderLaterOnes(workspace, makingWay);
    if (std::ranges::any_of(retaken, [&](const Window* other) { return HidesASight(workspace, *other); })) {
        StandAgain(spaced);
        drawnSpaced.Restore();
    }
    RetakeThoseThatHide(workspace, makingWay);
}

} // namespace qeld
