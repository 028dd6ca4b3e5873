#pragma once

#include "engine/base/math/math.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace qeld {

// A way across the farm; x grows to the east and y to the north.
enum class GridDirection : std::int32_t { North, East, South, West };

inline constexpr std::array ALL_DIRECTIONS{GridDirection::North, GridDirection::East, GridDirection::South,
                                           GridDirection::West};

namespace GridDirectionMethods {

constexpr std::string_view GetName(GridDirection dir) {
    constexpr std::array<std::string_view, 4> NAMES{"North", "East", "South", "West"};
    return NAMES[static_cast<int>(dir)];
}

inline engine::Vec2i GetDirectionVector(GridDirection dir) {
    switch (dir) {
    case GridDirection::North: return {0, 1};
    case GridDirection::East: return {1, 0};
    case GridDirection::South: return {0, -1};
    default: return {-1, 0};
    }
}

constexpr GridDirection Turn(GridDirection dir, int quarters) {
    return ALL_DIRECTIONS[(static_cast<int>(dir) + quarters) % ALL_DIRECTIONS.size()];
}

// Left and right are those of the scene, which mirrors x: left of North is East.
constexpr GridDirection RotateLeft(GridDirection dir) {
    return Turn(dir, 1);
}
constexpr GridDirection Reverse(GridDirection dir) {
    return Turn(dir, 2);
}
constexpr GridDirection RotateRight(GridDirection dir) {
    return Turn(dir, 3);
}

// In degrees.
constexpr float GetAngle(GridDirection dir) {
    return 90.0f * static_cast<float>(dir);
}

inline engine::Quat GetQuaternion(GridDirection dir) {
    return glm::angleAxis(glm::radians(GetAngle(dir)), engine::Vec3(0, 0, 1));
}

template <typename Random>
GridDirection RandomGridDirection(Random& random) {
    return ALL_DIRECTIONS[random.Next(0, static_cast<int>(ALL_DIRECTIONS.size()))];
}

// The direction of the longer component; a tie goes to the vertical one.
inline GridDirection FromVector(engine::Vec2i v) {
    if (std::abs(v.y) >= std::abs(v.x))
        return v.y < 0 ? GridDirection::South : GridDirection::North;
    return v.x < 0 ? GridDirection::West : GridDirection::East;
}

} // namespace GridDirectionMethods
} // namespace qeld
