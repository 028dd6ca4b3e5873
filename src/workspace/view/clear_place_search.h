// What a clear place search fills as it goes, shared by the one-off search and the remembered ones.
//
// A search tries many sizes, and a turn many searches, so the buffers outlive each: only their room is
// reused, never what they hold, except an axis that knows it was filled from the same starts.
#pragma once

#include "workspace/view/clear_place.h"
#include "workspace/view/place_stretches.h"
#include "workspace/view/places_beside.h"

namespace qeld {

namespace clear_place {

// What a search fills anew for each size that it tries.
struct SearchBuffers {
    Corners corners;
    Stretches stretches;
    Runs runs;
};

} // namespace clear_place

struct ClearPlacesFound::Buffers {
    std::vector<engine::Rect> obstacles;
    std::vector<engine::Rect> edges;
    std::vector<engine::Vec2> sizes;
    clear_place::SearchBuffers ofSize;
};

namespace clear_place {

// As `ClearPlace`, in the caller's buffers.
std::optional<engine::Rect> ClearPlaceWith(const engine::Rect& room, const engine::Rect& wanted,
                                           engine::Vec2 minSize, const Sights& sights, float tallest,
                                           ClearPlacesFound::Buffers& buffers);

} // namespace clear_place

} // namespace qeld
