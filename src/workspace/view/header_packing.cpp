#include "workspace/view/header_packing.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace qeld::placement {

namespace {

std::vector<Window*> HeadersThatPack(const Workspace& workspace, std::span<Window* const> tops,
                                     std::span<Window* const> standing) {
    std::vector<Window*> headers;
    for (Window* top : tops) {
        if (top->IsMinimized() && !top->DockedChild() && !Stays(standing, *top) &&
            ChainRect(*top).Overlaps(ScreenIn(workspace)))
            headers.push_back(top);
    }
    // From the top of the screen down, as they stood.
    std::ranges::sort(headers, std::greater{}, [](const Window* header) { return ChainRect(*header).max.y; });
    return headers;
}

// Each leaves the room until it packs up, so that none stands in the way of those that pack before it. The
// widths that they stood at.
std::vector<float> LeaveTheRoom(std::span<Window* const> headers, const Rect& room, Packed packed) {
    const Vec2 away(4 * room.Width(), 0);
    std::vector<float> widths;
    for (Window* header : headers) {
        MoveChainBy(*header, away);
        widths.push_back(header->minimizedSize.x);
        if (packed == Packed::Narrowest) {
            header->minimizedSize.x = header->LeastHeaderWidth();
            header->UpdateSize();
        }
    }
    return widths;
}

void PackUpFromTheTopLeft(Workspace& workspace, std::span<Window* const> headers, const Rect& room,
                          const DrawnAt& drawn, const std::function<void(Window&)>& toFront) {
    for (Window* header : headers) {
        const Rect rect = ChainRect(*header);
        MoveChainBy(*header, Vec2(room.min.x, room.max.y) - Vec2(rect.min.x, rect.max.y));
        toFront(*header);
        PlaceClearOrMinimized(workspace, *header, room, SightsBehind(workspace, *header, drawn));
    }
}

// Each widens again, up to the width that it stood at, along its row as far as the room beside it leaves,
// moving only to the right.
void WidenAlongTheirRows(const Workspace& workspace, std::span<Window* const> headers,
                         std::span<const float> widths, const Rect& room, const DrawnAt& drawn) {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        Window& header = *headers[i];
        const Rect narrow = ChainRect(header);
        const float narrowWidth = header.minimizedSize.x;
        header.minimizedSize.x = std::max(widths[i], narrowWidth);
        header.UpdateSize();
        const Rect row{narrow.min, {std::max(room.max.x, narrow.max.x), narrow.max.y}};
        Sights sights = SightsBehind(workspace, header, drawn);
        sights.gap = HAIR;
        if (PlaceClear(header, row, sights, Gives::HeaderWidth))
            continue;
        header.minimizedSize.x = narrowWidth;
        header.UpdateSize();
        MoveChainBy(header, narrow.min - ChainRect(header).min);
    }
}

} // namespace

void PackHeaders(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> standing,
                 const DrawnAt& drawn, const std::function<void(Window&)>& toFront, Packed packed) {
    const Rect room = RoomInView(workspace);
    const std::vector<Window*> headers = HeadersThatPack(workspace, tops, standing);
    const std::vector<float> widths = LeaveTheRoom(headers, room, packed);
    PackUpFromTheTopLeft(workspace, headers, room, drawn, toFront);
    if (packed == Packed::Narrowest)
        WidenAlongTheirRows(workspace, headers, widths, room, drawn);
}

} // namespace qeld::placement
