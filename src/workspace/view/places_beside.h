// The corners from which a clear place search starts: beside the sights that lie nearest the rectangle,
// beside the room's edges and the bars, and in the rows above and below the title bars.
//
// The places grow with the square of the obstacles that they stand beside, so only the nearest few give
// them; the buffers are the caller's, so that the many sizes of one search reuse their room.
#pragma once

#include "engine/base/math/math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace qeld::clear_place {

// A place beside a far obstacle is seldom the nearest free place, so only this many of the nearest give
// places: a turn of the screen with a hundred windows open would otherwise stall the game for seconds.
constexpr size_t PLACED_BESIDE = 16;

// An obstacle with how far its centre lies from the rectangle's.
struct Afar {
    float distance;
    engine::Rect obstacle;
};

// The lower left corners beside the obstacles, and the bottoms above and below the rows, of `PlacesBeside`.
struct Corners {
    std::vector<engine::Vec2> lowerLeft;
    std::vector<float> bottoms;
    // The nearest obstacles, where more lie about than give places.
    std::vector<Afar> afar;
    std::vector<engine::Rect> nearest;
};

void CornersBeside(std::span<const engine::Rect> obstacles, const engine::Rect& rect, float gap,
                   std::span<const engine::Rect> always, std::span<const engine::Rect> rows,
                   Corners& corners);

} // namespace qeld::clear_place
